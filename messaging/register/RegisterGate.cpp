/*
 * Compares solar dates to decide whether searching is open, and supplies the current day.
 */
#include "messaging/register/RegisterGate.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/core/session/TodayDate.h"
#include "messaging/data/FoundationNamespaces.h"

#include <QDate>

namespace messaging {

bool searchAllowed(const QString &lastUpdate, const QString &today)
{
    // Six days still pass and seven do not; a negative count is refused too.
    const int days = SolarUtl::SolarDaysBetween(lastUpdate.trimmed(), today);
    return days >= 0 && days <= 6;
}

QString registerToday()
{
    const QString known = todayDate().ShamsiToday;
    return known.isEmpty() ? SolarUtl::DateTimeToSolarStr(QDate::currentDate()) : known;
}

} // namespace messaging
