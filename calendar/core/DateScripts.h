#pragma once

#include "calendar/core/CalendarTypes.h"

namespace calendar {

// Dates in Persian words for the date controls, which pass their current year, month and
// day (and, for YMDScript, the month's name and whether their text holds a valid date).
namespace DateScripts {

// Words of Year (the current year when 0); fShort with a four-digit Year spells its last
// two digits.
QString YearScript(int Year, TFormat Format, int CurrentYear);
// Words of Month; for 0 the current month's words with one trailing blank.
QString MonthScript(int Month, int CurrentMonth);
// Words of Day (the current day when 0).
QString DayScript(int Day, int CurrentDay);
// Day words, Divider, month (name or words), Divider, year words; empty when the
// control's text is not a valid date (dateIsValid false).
QString YMDScript(TMonthType MonthType, const QString &Divider, bool dateIsValid, int CurrentYear, int CurrentMonth,
                  int CurrentDay, const QString &MonthName);

} // namespace DateScripts

} // namespace calendar
