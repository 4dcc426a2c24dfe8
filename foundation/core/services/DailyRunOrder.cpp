#include "foundation/core/services/DailyRunOrder.h"
#include "foundation/core/services/AutoDeactivation.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

DailyRunResult DailyRunOrder(ServiceContext &ctx)
{
    DailyRunResult result;
    // Deactivation first, so a household whose date has come is not paid today.
    result.deactivated = AutoDeactivation::run(ctx);
    result.orders = OrderRun::daily(ctx);
    return result;
}

} // namespace foundation
