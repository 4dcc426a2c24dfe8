#pragma once
// Getting the program's connection back after the server went away: one attempt at a time.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <exception>

namespace foundation {

namespace ConnectionGuard {

// Whether an error means the connection to the database was lost.
bool isConnectionLost(const std::exception &error);

// Waits 1.5 s on this thread, then closes the connection and opens it again with the same settings.
// A call made while another attempt runs returns false at once. `error` gets the reason.
bool reconnect(QString *error = nullptr);

// True while an attempt is running.
bool isReconnecting();

// Number of attempts made so far (for checks that an outage costs one attempt).
int attemptCount();

// Pause between closing and reopening, in milliseconds (tests shorten it).
void setPauseMs(int ms);

} // namespace ConnectionGuard

} // namespace foundation
