/*
 * Gathers the program's connection, today's date and the audit stamp; date and stamp are taken
 * once, at the call.
 */
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

ServiceContext ServiceContext::current()
{
    return ServiceContext{SQLConn(), todayDate().ShamsiToday, TLib::UserInfo()};
}

} // namespace foundation
