// The month calendar's date operations on its chosen date (OutDate).
#include "calendar/widgets/SolarCalendar.h"

#include "calendar/core/DateScripts.h"
#include "calendar/core/SolarCalendarPackage.h"

namespace {

// A calendar number of a date text; -1 when the text is blank or not a valid date.
template <typename F>
int numberOf(const QString &date, F f)
{
    if (date.trimmed().isEmpty())
        return -1;
    try {
        return f(date.trimmed());
    } catch (const EConvertError &) {
        return -1;
    }
}

} // namespace

QString TCustomSolarCalendar::ConvertDate() const
{
    return TPublicUtils::ConvertDate(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::ConvertYear() const
{
    return TPublicUtils::ConvertYear(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::ConvertMonth() const
{
    return TPublicUtils::ConvertMonth(m_OutDate, m_DateKind);
}

QString TCustomSolarCalendar::GetRawDate() const
{
    return TPublicUtils::IntGetRawDate(m_OutDate);
}

QString TCustomSolarCalendar::GetDateWithDiv(const QString &divider) const
{
    return TPublicUtils::IntGetDateWithDiv(m_OutDate, divider);
}

int TCustomSolarCalendar::GetWeekRemainDays() const
{
    return numberOf(m_OutDate, [this](const QString &d) { return TPublicUtils::IntGetWeekRemainDays(d, m_DateKind); });
}

int TCustomSolarCalendar::DayOfWeek() const
{
    return numberOf(m_OutDate, [this](const QString &d) { return TPublicUtils::IntDayOfWeek(d, m_DateKind); });
}

int TCustomSolarCalendar::GetMonthRemainDay() const
{
    return numberOf(m_OutDate, [this](const QString &d) { return TPublicUtils::IntGetMonthRemainDay(d, m_DateKind); });
}

int TCustomSolarCalendar::GetYearRemainDays() const
{
    return numberOf(m_OutDate, [this](const QString &d) { return TPublicUtils::IntGetYearRemainDays(d, m_DateKind); });
}

int TCustomSolarCalendar::WeekOfTheYear() const
{
    return numberOf(m_OutDate, [this](const QString &d) { return int(TPublicUtils::GetWeekOfTheYear(d, m_DateKind)); });
}

int TCustomSolarCalendar::DaysBetween(const QString &now, const QString &then) const
{
    const QString from = now.trimmed().isEmpty() ? m_OutDate.trimmed() : now.trimmed();
    if (from.isEmpty() || then.trimmed().isEmpty())
        return -1;
    try {
        return TPublicUtils::DaysBetween(from, then.trimmed(), m_DateKind);
    } catch (const EConvertError &) {
        return -1;
    }
}

QString TCustomSolarCalendar::YearScript(int year, TFormat format) const
{
    return DateScripts::YearScript(year, format, m_CurrYear);
}

QString TCustomSolarCalendar::MonthScript(int month) const
{
    return DateScripts::MonthScript(month, m_CurrMonth);
}

QString TCustomSolarCalendar::DayScript(int day) const
{
    return DateScripts::DayScript(day, m_CurrDay);
}

QString TCustomSolarCalendar::YMDScript(TMonthType monthType, const QString &divider) const
{
    return DateScripts::YMDScript(monthType, divider, true, m_CurrYear, m_CurrMonth, m_CurrDay, MonthName());
}
