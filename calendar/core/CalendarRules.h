#pragma once

#include "calendar/core/CalendarTypes.h"

namespace calendar {

// The one implementation of the calendar rules behind both TPublicUtils and SolarUtl.
// maxYear is the last valid year of the caller's face (65535 or 9999).
namespace CalendarRules {

// Solar years follow the 33-year arithmetic rule: leap when (25 * Y + 11) mod 33 < 8.
bool IsLeapYear(TDateKind kind, Word year);
// 0 for year 0 or a month outside 1..12.
Word DaysOfMonth(TDateKind kind, Word year, Word month);
bool IsDateValid(TDateKind kind, Word year, Word month, Word day, Word maxYear);
// Day of the year 1..366, 0 when the date is not valid.
Word DaysToDate(TDateKind kind, Word year, Word month, Word day, Word maxYear);
// Month and day of a day of the year; false for 0 or a day beyond the year.
bool DateOfDay(TDateKind kind, Word days, Word year, Word &month, Word &day, Word maxYear);

// Days on one axis for both calendars: solar 1/01/01 is day 1. Gregorian dates before it
// give 0 or less. The date must be valid.
qint64 dayNumber(TDateKind kind, Word year, Word month, Word day);
// The date of a day number in a calendar; false when its year falls outside 1..maxYear.
bool fromDayNumber(TDateKind kind, qint64 dayNumber, Word maxYear, Word &year, Word &month, Word &day);

// Converts a valid date of kind `from` in place into the other calendar. False, with the
// values unchanged, when the date is not valid or the result's year is outside 1..maxYear.
bool convert(TDateKind from, Word &year, Word &month, Word &day, Word maxYear);

// The platform weekday of a day number: Sunday 1 .. Saturday 7.
int platformWeekday(qint64 dayNumber);

} // namespace CalendarRules

} // namespace calendar
