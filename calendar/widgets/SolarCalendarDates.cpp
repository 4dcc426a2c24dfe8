// The month calendar's date operations on its chosen date (OutDate).
#include "calendar/widgets/SolarCalendar.h"

#include "calendar/core/DateNumbers.h"
#include "calendar/core/DateScripts.h"
#include "calendar/core/SolarCalendarPackage.h"

namespace calendar {

// Gives OutDate as text in the other calendar kind and leaves the shown date alone; switchLayout
// is the call that changes the calendar itself.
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
    // No kind is passed along: the work is done on the text alone, as in GetDateWithDiv.
    return TPublicUtils::IntGetRawDate(m_OutDate);
}

QString TCustomSolarCalendar::GetDateWithDiv(const QString &divider) const
{
    return TPublicUtils::IntGetDateWithDiv(m_OutDate, divider);
}

int TCustomSolarCalendar::GetWeekRemainDays() const
{
    return DateNumbers::weekRemainDays(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::DayOfWeek() const
{
    return DateNumbers::DayOfWeek(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::GetMonthRemainDay() const
{
    return DateNumbers::monthRemainDay(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::GetYearRemainDays() const
{
    return DateNumbers::yearRemainDays(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::WeekOfTheYear() const
{
    return DateNumbers::WeekOfTheYear(m_OutDate, m_DateKind);
}

int TCustomSolarCalendar::DaysBetween(const QString &now, const QString &then) const
{
    // OutDate goes along as the third date because it stands in for an empty now.
    return DateNumbers::DaysBetween(now, then, m_OutDate, m_DateKind);
}

QString TCustomSolarCalendar::YearScript(int year, TFormat format) const
{
    // The shown year is handed over beside the argument, whose default is 0; MonthScript and
    // DayScript do the same with month and day.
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
    // The fixed true takes the place of a validity check. The numbers come from the m_Curr fields
    // and the month name from OutDate; the two agree because the methods that change the date
    // update both together.
    return DateScripts::YMDScript(monthType, divider, true, m_CurrYear, m_CurrMonth, m_CurrDay, MonthName());
}

} // namespace calendar
