#pragma once
// Several workstations starting the same work at the same moment: each on a connection of its
// own, in a thread of its own, released together once all are connected.

#include "platform/db/Database.h"

#include <functional>

// Runs work(connection, i) for i = 0..count-1 and waits for all. Returns each run's error text,
// empty for a run that succeeded.
QStringList runAtOnce(const db::ConnectionParams &params, int count,
                      const std::function<void(db::Database &, int)> &work);

// A write of one workstation meeting another's open transaction: `held` runs inside a
// transaction that stays open a moment (holdMs after `held` has run), and `meanwhile` starts on
// a second connection once `held` has run, while that transaction is open, so it must wait for
// the first to commit and then see what it wrote. Returns each side's error text, as runAtOnce.
QStringList runWhileHeld(const db::ConnectionParams &params, const std::function<void(db::Database &)> &held,
                         const std::function<void(db::Database &)> &meanwhile, int holdMs = 400);
