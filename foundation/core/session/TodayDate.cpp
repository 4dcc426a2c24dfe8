/*
 * Keeps the one shared date and cuts its parts from the text.
 */
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

TodayDate &todayDate()
{
    static TodayDate t;
    return t;
}

// Cuts by position without checking: "1403/05/09" gives "1403", "05" and "09".
void TodayDate::setToday(const QString &solarDate, const QString &longText)
{
    ShamsiToday = solarDate;
    ShamsiTodayText = solarDate;
    ShamsiTodayLong = longText;
    ShamsiYear = solarDate.left(4);
    ShamsiMonth = solarDate.mid(5, 2);
    ShamsiDay = solarDate.mid(8, 2);
}

} // namespace foundation
