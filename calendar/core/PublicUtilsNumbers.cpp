/*
 * Does calendar arithmetic on date texts: SeparateYMD splits the text, the parts are worked on as
 * Word numbers with CalendarRules, and ConcatenateDate joins them again. Functions that count days
 * go through requireDayNumber, which raises EConvertError for a text without a valid date. The
 * year and month steps and the Goto functions work on the split parts directly and make no such
 * check here.
 */
#include "calendar/core/CalendarRules.h"
#include "calendar/core/DateText.h"
#include "calendar/core/SolarCalendarPackage.h"

#include <QDate>

#include <cstdlib>

namespace calendar {

namespace {

constexpr Word kMaxYear = 65535;

// Common-year length of a month; 0 outside 1..12.
Word commonMonthDays(TDateKind kind, Word month)
{
    return month >= 1 && month <= 12 ? CalendarTables::MonthDays[kind][month - 1] : 0;
}

// Cuts the day to the common-year length, so a month step into Esfand gives at most 29 and into
// February at most 28, in leap years too. A month outside 1..12 has no cap and leaves the day
// alone.
void capDay(TDateKind kind, Word month, Word &day)
{
    const Word cap = commonMonthDays(kind, month);
    if (cap != 0 && day > cap)
        day = cap;
}

// Reads a date text that must hold a valid date of its kind; its day number.
qint64 requireDayNumber(const QString &text, TDateKind kind, Word &year, Word &month, Word &day)
{
    TPublicUtils::SeparateYMD(text, year, month, day, kind);
    if (!CalendarRules::IsDateValid(kind, year, month, day, kMaxYear))
        DateText::throwInvalidDate(text);
    return CalendarRules::dayNumber(kind, year, month, day);
}

qint64 requireDayNumber(const QString &text, TDateKind kind)
{
    Word y = 0, m = 0, d = 0;
    return requireDayNumber(text, kind, y, m, d);
}

// Adds whole years first and then up to 11 months, so one carry is enough. 14 months after month
// 11 of 1402 gives year 1403, month 13, hence month 1 of 1404. The count must not be negative.
QString stepMonthsForward(const QString &date, TDateKind kind, int count)
{
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(date, y, m, d, kind);
    y = Word(y + count / 12);
    m = Word(m + count % 12);
    if (m > 12) {
        ++y;
        m = Word(m % 12);
    }
    capDay(kind, m, d);
    return TPublicUtils::ConcatenateDate(y, m, d, kind);
}

QString stepMonthsBack(const QString &date, TDateKind kind, int count)
{
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(date, y, m, d, kind);
    y = Word(y - count / 12);
    // Kept as int because the difference can fall below 1. 15 months before month 2 of 1403 gives
    // year 1402 and 2 - 3 = -1, hence month 11 of 1401.
    const int back = int(m) - count % 12;
    if (back < 1) {
        --y;
        m = Word(back + 12);
    } else {
        m = Word(back);
    }
    capDay(kind, m, d);
    return TPublicUtils::ConcatenateDate(y, m, d, kind);
}

QString stepDays(const QString &date, TDateKind kind, qint64 count)
{
    Word y = 0, m = 0, d = 0;
    const qint64 target = requireDayNumber(date, kind, y, m, d) + count;
    // Fails when the target's year is outside 1..65535; the error then names the starting text.
    if (!CalendarRules::fromDayNumber(kind, target, kMaxYear, y, m, d))
        DateText::throwInvalidDate(date);
    return TPublicUtils::ConcatenateDate(y, m, d, kind);
}

} // namespace

bool TPublicUtils::IsLeapYear(TDateKind DateKind, Word Year)
{
    return CalendarRules::IsLeapYear(DateKind, Year);
}

Word TPublicUtils::DaysOfMonth(TDateKind DateKind, Word Year, Word Month)
{
    return CalendarRules::DaysOfMonth(DateKind, Year, Month);
}

bool TPublicUtils::IsDateValid(TDateKind DateKind, Word Year, Word Month, Word Day)
{
    return CalendarRules::IsDateValid(DateKind, Year, Month, Day, kMaxYear);
}

Word TPublicUtils::DaysToDate(TDateKind DateKind, Word Year, Word Month, Word Day)
{
    return CalendarRules::DaysToDate(DateKind, Year, Month, Day, kMaxYear);
}

bool TPublicUtils::DateOfDay(TDateKind DateKind, Word Days, Word Year, Word &Month, Word &Day)
{
    return CalendarRules::DateOfDay(DateKind, Days, Year, Month, Day, kMaxYear);
}

bool TPublicUtils::GregorianToSolar(Word &Year, Word &Month, Word &Day)
{
    return CalendarRules::convert(dkGregorian, Year, Month, Day, kMaxYear);
}

bool TPublicUtils::SolarToGregorian(Word &Year, Word &Month, Word &Day)
{
    return CalendarRules::convert(dkSolar, Year, Month, Day, kMaxYear);
}

QString TPublicUtils::IncYear(const QString &ADate, TDateKind DateKind, int ANumberOfYear)
{
    Word y = 0, m = 0, d = 0;
    SeparateYMD(ADate, y, m, d, DateKind);
    // The cast wraps the year at 65536. The day is passed on as it was, without the cap of the
    // month steps.
    return ConcatenateDate(Word(y + ANumberOfYear), m, d, DateKind);
}

QString TPublicUtils::DecYear(const QString &ADate, TDateKind DateKind, int ANumberOfYear)
{
    return IncYear(ADate, DateKind, -ANumberOfYear);
}

QString TPublicUtils::IncMonth(const QString &ADate, TDateKind DateKind, int ANumberOfMonth)
{
    // A negative count is negated and handed to the opposite step, since both expect a count that
    // is not negative.
    return ANumberOfMonth >= 0 ? stepMonthsForward(ADate, DateKind, ANumberOfMonth)
                               : stepMonthsBack(ADate, DateKind, -ANumberOfMonth);
}

QString TPublicUtils::DecMonth(const QString &ADate, TDateKind DateKind, int ANumberOfMonth)
{
    return ANumberOfMonth >= 0 ? stepMonthsBack(ADate, DateKind, ANumberOfMonth)
                               : stepMonthsForward(ADate, DateKind, -ANumberOfMonth);
}

QString TPublicUtils::IncDay(const QString &ADate, TDateKind DateKind, int ANumberOfDay)
{
    return stepDays(ADate, DateKind, ANumberOfDay);
}

QString TPublicUtils::DecDay(const QString &ADate, TDateKind DateKind, int ANumberOfDay)
{
    // Widened before the sign change, because the lowest int has no positive int counterpart.
    return stepDays(ADate, DateKind, -qint64(ANumberOfDay));
}

QString TPublicUtils::GotoYear(const QString &ADate, int AYear, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    SeparateYMD(ADate, y, m, d, DateKind);
    return ConcatenateDate(Word(AYear), m, d, DateKind);
}

QString TPublicUtils::GotoMonth(const QString &ADate, quint8 AMonth, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    SeparateYMD(ADate, y, m, d, DateKind);
    if (AMonth >= 1 && AMonth <= 12)
        m = AMonth;
    return ConcatenateDate(y, m, d, DateKind);
}

QString TPublicUtils::GotoDay(const QString &ADate, quint8 ADay, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    SeparateYMD(ADate, y, m, d, DateKind);
    // A day beyond the common-year length is ignored and the date keeps its own day.
    if (ADay >= 1 && ADay <= commonMonthDays(DateKind, m))
        d = ADay;
    return ConcatenateDate(y, m, d, DateKind);
}

int TPublicUtils::IntDayOfWeek(const QString &Date, TDateKind DateKind)
{
    const int w = CalendarRules::platformWeekday(requireDayNumber(Date, DateKind));
    if (DateKind == dkGregorian)
        return w;
    // Solar weeks start on Friday (1) and end on Thursday (7).
    return w <= 5 ? w + 2 : w - 5;
}

int TPublicUtils::IntGetWeekRemainDays(const QString &Date, TDateKind DateKind)
{
    const int w = CalendarRules::platformWeekday(requireDayNumber(Date, DateKind));
    if (DateKind == dkGregorian)
        return 7 - w;
    // Thursday, 5, ends the solar week and leaves 0; Friday leaves 12 - 6 = 6. Together with
    // IntDayOfWeek the sum is always 7.
    return w <= 5 ? 5 - w : 12 - w;
}

// Both remaining-day counts use the real month and year lengths, so the last day of a
// leap year's Esfand has 0 days left, not -1.
int TPublicUtils::IntGetMonthRemainDay(const QString &Date, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    // Called for the check and for y, m and d; the day number itself is not needed.
    requireDayNumber(Date, DateKind, y, m, d);
    return DaysOfMonth(DateKind, y, m) - d;
}

int TPublicUtils::IntGetYearRemainDays(const QString &Date, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    requireDayNumber(Date, DateKind, y, m, d);
    return (IsLeapYear(DateKind, y) ? 366 : 365) - DaysToDate(DateKind, y, m, d);
}

Word TPublicUtils::GetWeekOfTheYear(const QString &ADate, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    requireDayNumber(ADate, DateKind, y, m, d);
    // QDate counts ISO weeks, so the first days of January can belong to week 52 or 53 of the year
    // before.
    if (DateKind == dkGregorian)
        return Word(QDate(y, m, d).weekNumber());
    // Solar weeks here are blocks of seven days from 1 Farvardin, whatever its weekday: day 7 is
    // in week 1, day 8 in week 2, day 366 in week 53. The leap day needs no correction, being the
    // last of the year.
    const int n = CalendarTables::DaysBeforeMonth[dkSolar][m - 1] + d;
    return Word(n / 7 + (n % 7 > 0 ? 1 : 0));
}

int TPublicUtils::DaysBetween(const QString &ANow, const QString &AThen, TDateKind DateKind)
{
    // The absolute value makes the order of the two dates irrelevant.
    return int(std::llabs(requireDayNumber(ANow, DateKind) - requireDayNumber(AThen, DateKind)));
}

} // namespace calendar
