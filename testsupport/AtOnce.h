#pragma once
// Several workstations starting the same work at the same moment: each on a connection of its
// own, in a thread of its own, released together once all are connected.

#include "platform/db/Database.h"

#include <functional>

// Runs work(connection, i) for i = 0..count-1 and waits for all. Returns each run's error text,
// empty for a run that succeeded.
QStringList runAtOnce(const db::ConnectionParams &params, int count,
                      const std::function<void(db::Database &, int)> &work);
