#pragma once
// The daily run called at login, once after each successful check, before the home page: the
// automatic deactivation of case files, then the standing orders.

#include "foundation/core/services/OrderRun.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

struct ServiceContext;

struct DailyRunResult
{
    int deactivated = 0;
    OrderRunResult orders;
};

DailyRunResult DailyRunOrder(ServiceContext &ctx);

} // namespace foundation
