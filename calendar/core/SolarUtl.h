#pragma once

#include "calendar/core/CalendarTypes.h"

class QDate;
class QDateTime;

namespace calendar {

// The calendar functions of the helper library and the screens. Same rules as TPublicUtils,
// but years are valid only from 1 to 9999. Stored solar texts are "yyyy/mm/dd" with a
// four-digit year.
namespace SolarUtl {

bool IsLeapYear(TDateKind kind, Word year);
Word DaysOfMonth(TDateKind kind, Word year, Word month);
bool IsDateValid(TDateKind kind, Word year, Word month, Word day);
Word DaysToDate(TDateKind kind, Word year, Word month, Word day);
bool DateOfDay(TDateKind kind, Word days, Word year, Word &month, Word &day);
// In place; false with the values unchanged when the date or its result is not valid.
bool GregorianToSolar(Word &year, Word &month, Word &day);
bool SolarToGregorian(Word &year, Word &month, Word &day);
// Solar numbers of the day of a date (the time of day is ignored).
bool DateToSolar(const QDate &Date, Word &Y, Word &M, Word &D);
bool DateToSolar(const QDateTime &Date, Word &Y, Word &M, Word &D);
// 1/01/01 is day 1; -1 for an invalid date.
int SolarDayNumber(Word Y, Word M, Word D);

// "yyyy/mm/dd" with the year padded to four digits; empty unless the date is valid.
QString SolarDateToStr(TDateKind kind, Word Y, Word M, Word D);
// Stored solar text of a date; empty before the solar year 1.
QString DateTimeToSolarStr(const QDate &Date);
QString DateTimeToSolarStr(const QDateTime &Date);
// Strict: digits and exactly two "/" with non-empty parts, and a valid solar date.
// Never raises.
bool SplitSolarDate(const QString &Text, Word &Y, Word &M, Word &D);
bool TrySplitSolarDate(const QString &Text, Word &Y, Word &M, Word &D);
// Non-empty after trimming and only the digits 0-9.
bool IsDigits(const QString &Text);
// Solar day number of a text; -1 when the text is not a valid solar date.
int SolarStrToDayNumber(const QString &Text);
// Whole days between two solar texts; -1 when either text is not a valid solar date.
int SolarDaysBetween(const QString &Text1, const QString &Text2);
// The Gregorian day (at midnight, local time) of a solar text read at fixed positions
// (year 1-4, month 6-7, day 9-10). Raises EConvertError when these do not hold a valid
// solar date.
QDateTime SolarStrToDateTime(const QString &Text);
// Same reading; "yyyy/mm/dd" Gregorian text with the year without leading zeros.
// Raises EConvertError as above.
QString SolarStrToGregorianStr(const QString &Text);
// Reads a Gregorian text at fixed positions (any separator at 5 and 8: "2024-03-20" works)
// and gives the solar text, year without leading zeros. Raises EConvertError when the text
// does not hold a valid Gregorian date of solar year 1..9999.
QString GregorianStrToSolarStr(const QString &Text);

} // namespace SolarUtl

} // namespace calendar
