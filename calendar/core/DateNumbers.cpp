/*
 * Lets date controls ask for calendar numbers while their text is still incomplete, by running the
 * TPublicUtils calculations behind one guard. Each function hands its calculation as a lambda to
 * numberOf, which trims the text, skips the call for a blank one and turns EConvertError into a
 * result.
 */
#include "calendar/core/DateNumbers.h"

#include "calendar/core/SolarCalendarPackage.h"

namespace calendar {

namespace {

template <typename F> int numberOf(const QString &date, F f)
{
    const QString text = date.trimmed();
    if (text.isEmpty())
        return -1;
    try {
        return f(text);
    } catch (const EConvertError &) {
        return -1;
    }
}

} // namespace

namespace DateNumbers {

int weekRemainDays(const QString &date, TDateKind kind)
{
    return numberOf(date, [kind](const QString &d) { return TPublicUtils::IntGetWeekRemainDays(d, kind); });
}

int DayOfWeek(const QString &date, TDateKind kind)
{
    return numberOf(date, [kind](const QString &d) { return TPublicUtils::IntDayOfWeek(d, kind); });
}

int monthRemainDay(const QString &date, TDateKind kind)
{
    return numberOf(date, [kind](const QString &d) { return TPublicUtils::IntGetMonthRemainDay(d, kind); });
}

int yearRemainDays(const QString &date, TDateKind kind)
{
    return numberOf(date, [kind](const QString &d) { return TPublicUtils::IntGetYearRemainDays(d, kind); });
}

int WeekOfTheYear(const QString &date, TDateKind kind)
{
    return numberOf(date, [kind](const QString &d) { return int(TPublicUtils::GetWeekOfTheYear(d, kind)); });
}

int DaysBetween(const QString &now, const QString &then, const QString &current, TDateKind kind)
{
    // Only a blank now is replaced; a wrong one is not. A wrong then raises inside the lambda, so
    // numberOf turns that into -1 as well.
    const QString from = now.trimmed().isEmpty() ? current : now;
    if (then.trimmed().isEmpty())
        return -1;
    return numberOf(from,
                    [&then, kind](const QString &d) { return TPublicUtils::DaysBetween(d, then.trimmed(), kind); });
}

} // namespace DateNumbers

} // namespace calendar
