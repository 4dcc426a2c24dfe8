#pragma once
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

// Scheduled deactivation of case files: a Folder with AutoInactivate 1 whose Gregorian
// AutoInactivateDate has come becomes inactive. Runs at start-up and at every login.

struct ServiceContext;

namespace AutoDeactivation {

// One transaction; returns the number of case files switched off. Throws db::DbError (nothing
// written) on failure.
int run(ServiceContext &ctx);

} // namespace AutoDeactivation

} // namespace foundation
