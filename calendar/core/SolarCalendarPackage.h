#pragma once

#include "calendar/core/CalendarTypes.h"

class QDate;

namespace calendar {

// Calendar operations used by the date controls: a class of class methods only. Years are
// valid from 1 to 65535 here (SolarUtl stops at 9999). Texts use "/" between the parts;
// solar texts are written with the year without leading zeros ("1403/01/05"), Gregorian
// texts as "yyyy/MM/dd".
class TPublicUtils
{
public:
    TPublicUtils() = delete;

    // --- numbers ---
    static bool IsLeapYear(TDateKind DateKind, Word Year);
    static Word DaysOfMonth(TDateKind DateKind, Word Year, Word Month);
    static bool IsDateValid(TDateKind DateKind, Word Year, Word Month, Word Day);
    static Word DaysToDate(TDateKind DateKind, Word Year, Word Month, Word Day);
    static bool DateOfDay(TDateKind DateKind, Word Days, Word Year, Word &Month, Word &Day);
    // In place; false with the values unchanged when the date is not valid.
    static bool GregorianToSolar(Word &Year, Word &Month, Word &Day);
    static bool SolarToGregorian(Word &Year, Word &Month, Word &Day);

    // --- texts ---
    // Never raises: parts that cannot be read become 0 (solar years below 1000 too, months
    // above 12 and days above 31).
    static void SeparateYMD(const QString &ADate, Word &Year, Word &Month, Word &Day, TDateKind ADateKind);
    // As SeparateYMD, then all three 0 when the text is blank or any part is 0.
    static void ResetYMD(const QString &Date, Word &Year, Word &Month, Word &Day, TDateKind ADateKind);
    // Only for texts whose trimmed length is 10; others leave the parts as they were.
    // Raises EConvertError for a Gregorian text that is not a date.
    static void SeparateParts(const QString &ADate, QString &YPart, QString &MPart, QString &DPart,
                              TDateKind ADateKind);
    // Solar: year + "/" + mm + "/" + dd. Gregorian: the day is capped at the month's real
    // length, then "yyyy/MM/dd"; raises EConvertError for an impossible Gregorian date.
    static QString ConcatenateDate(Word AYear, Word AMonth, Word ADay, TDateKind ADateKind);
    static bool IsDateValid(TDateKind DateKind, const QString &ADate);
    // Solar text of a Gregorian text or date; empty when the Gregorian date is not valid.
    static QString GregorianToSolar(const QString &AMiladiDate);
    static QString GregorianToSolar(const QDate &ADate);
    // Gregorian text of a solar text; empty when the solar date is not valid.
    static QString SolarToGregorian(const QString &ASolarDate);
    // The date in the other calendar, in its text form; empty when not a valid date.
    static QString ConvertDate(const QString &ADate, TDateKind DateKind);
    // Year or month in the other calendar; 0 when not a valid date.
    static int ConvertYear(const QString &ADate, TDateKind DateKind);
    static int ConvertMonth(const QString &ADate, TDateKind DateKind);
    static QString MiladiDate(const QDate &ADate);
    // The Gregorian text format, as a QDate format string ("yyyy/MM/dd").
    static QString MiladiFormat();
    // Today in the given calendar.
    static QString FillDate(TDateKind ADateKind);
    // "1403/01/05" -> "14030105".
    static QString IntGetRawDate(const QString &Date);
    // Every "/" replaced by Divider.
    static QString IntGetDateWithDiv(const QString &Date, const QString &Divider);
    static int CountsSeparator(const QString &MainString);
    // Whether character number Index (from 1) equals Char.
    static bool CheckPrevChar(const QString &MainString, int Index, const QString &Char);
    // A partly typed month (digits only): empty, a single "0", or 1..12.
    static bool MonthValidityCheck(const QString &Month);

    // --- stepping (results are texts of the same kind) ---
    // By years and months the result is not validated; days are capped at the common-year
    // month length (Esfand 29, February 28).
    static QString IncYear(const QString &ADate, TDateKind DateKind, int ANumberOfYear);
    static QString DecYear(const QString &ADate, TDateKind DateKind, int ANumberOfYear);
    static QString IncMonth(const QString &ADate, TDateKind DateKind, int ANumberOfMonth);
    static QString DecMonth(const QString &ADate, TDateKind DateKind, int ANumberOfMonth);
    // By days: exact; raises EConvertError when the text is not a valid date.
    static QString IncDay(const QString &ADate, TDateKind DateKind, int ANumberOfDay);
    static QString DecDay(const QString &ADate, TDateKind DateKind, int ANumberOfDay);
    static QString GotoYear(const QString &ADate, int AYear, TDateKind DateKind);
    // Unchanged date when the month is outside 1..12.
    static QString GotoMonth(const QString &ADate, quint8 AMonth, TDateKind DateKind);
    // Unchanged date when the day is outside 1..the common-year month length.
    static QString GotoDay(const QString &ADate, quint8 ADay, TDateKind DateKind);

    // --- calendar numbers of a date text; all raise EConvertError for an invalid date ---
    // Solar: Friday 1 .. Thursday 7. Gregorian: Sunday 1 .. Saturday 7.
    static int IntDayOfWeek(const QString &Date, TDateKind DateKind);
    // Solar: days left until Thursday. Gregorian: 7 - weekday.
    static int IntGetWeekRemainDays(const QString &Date, TDateKind DateKind);
    static int IntGetMonthRemainDay(const QString &Date, TDateKind DateKind);
    static int IntGetYearRemainDays(const QString &Date, TDateKind DateKind);
    // Solar: blocks of seven days from 1 Farvardin. Gregorian: ISO 8601 week.
    static Word GetWeekOfTheYear(const QString &ADate, TDateKind DateKind);
    // Whole days between two dates, zero or more.
    static int DaysBetween(const QString &ANow, const QString &AThen, TDateKind DateKind);

    // --- look ---
    // Spreads two colours apart until their luminances (0..240 scale) differ by at least 80;
    // the header buttons' hover gradient.
    static void ChangeColor(TColor &Color1, TColor &Color2);

    // --- words ---
    // A positive number in Persian words (the calendar's own spelling); empty for 0 or less.
    static QString ConvertToPersianAlpha(int Number);
    // The text trimmed with one blank appended.
    static QString FullDigitConvert(const QString &Alpha);
};

} // namespace calendar
