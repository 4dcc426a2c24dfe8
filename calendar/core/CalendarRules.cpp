/*
 * Places dates of both calendars on one shared day axis and reads them back from it, so a
 * conversion is one step onto the axis and one off it. Each kind has its own leap-year rule and
 * month tables, and a constant offset lines the Gregorian count up with the solar one. The
 * day-number arithmetic indexes the tables by month without a check, so convert validates the date
 * first.
 */
#include "calendar/core/CalendarRules.h"

namespace calendar {

namespace CalendarRules {

namespace {

constexpr int kCycleYears = 33;
// 25 and 33 share no factor, so the 33 years of a cycle all get different remainders and 8 of them
// are leap.
constexpr qint64 kCycleDays = 33 * 365 + 8;
constexpr qint64 kGregorianCycleDays = 146097; // 400 years

constexpr bool solarLeap(qint64 year)
{
    // Adding 33 keeps the remainder non-negative for negative years. 1403 gives 35086 mod 33 = 7,
    // a leap year.
    return ((25 * year + 11) % 33 + 33) % 33 < 8;
}

constexpr bool gregorianLeap(qint64 year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Leap years among 1..year-1 of the solar calendar (year >= 1); the rule repeats every 33.
constexpr qint64 solarLeapsBefore(qint64 year)
{
    const qint64 past = year - 1;
    // For 1403 the 1402 past years hold 42 cycles with 336 leap years, plus years 1, 5, 9 and 13
    // of the next cycle: 340.
    qint64 count = past / kCycleYears * 8;
    for (qint64 y = 1; y <= past % kCycleYears; ++y)
        count += solarLeap(y) ? 1 : 0;
    return count;
}

constexpr qint64 dayOfYear(TDateKind kind, qint64 year, int month, int day)
{
    const bool leap = kind == dkSolar ? solarLeap(year) : gregorianLeap(year);
    return CalendarTables::DaysBeforeMonth[kind][month - 1] + day +
           (leap && month > CalendarTables::LeapMonth[kind] ? 1 : 0);
}

constexpr qint64 solarOrdinal(qint64 year, int month, int day)
{
    return 365 * (year - 1) + solarLeapsBefore(year) + dayOfYear(dkSolar, year, month, day);
}

// Proleptic Gregorian: 0001-01-01 is day 1.
constexpr qint64 gregorianOrdinal(qint64 year, int month, int day)
{
    const qint64 past = year - 1;
    return 365 * past + past / 4 - past / 100 + past / 400 + dayOfYear(dkGregorian, year, month, day);
}

// 1 Farvardin 1403 fell on 20 March 2024.
constexpr qint64 kGregorianOffset = gregorianOrdinal(2024, 3, 20) - solarOrdinal(1403, 1, 1);

qint64 yearStart(TDateKind kind, qint64 year)
{
    return kind == dkSolar ? solarOrdinal(year, 1, 1) : gregorianOrdinal(year, 1, 1) - kGregorianOffset;
}

} // namespace

bool IsLeapYear(TDateKind kind, Word year)
{
    return kind == dkSolar ? solarLeap(year) : gregorianLeap(year);
}

Word DaysOfMonth(TDateKind kind, Word year, Word month)
{
    if (year == 0 || month < 1 || month > 12)
        return 0;
    Word days = CalendarTables::MonthDays[kind][month - 1];
    if (month == CalendarTables::LeapMonth[kind] && IsLeapYear(kind, year))
        ++days;
    return days;
}

bool IsDateValid(TDateKind kind, Word year, Word month, Word day, Word maxYear)
{
    return year != 0 && year <= maxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysOfMonth(kind, year, month);
}

Word DaysToDate(TDateKind kind, Word year, Word month, Word day, Word maxYear)
{
    if (!IsDateValid(kind, year, month, day, maxYear))
        return 0;
    return Word(dayOfYear(kind, year, month, day));
}

bool DateOfDay(TDateKind kind, Word days, Word year, Word &month, Word &day, Word maxYear)
{
    month = 0;
    day = 0;
    const bool leap = IsLeapYear(kind, year);
    const Word leapMonth = CalendarTables::LeapMonth[kind];
    Word extra = 0;
    // Finds the first month whose last day reaches days. Day 60 of a Gregorian leap year stops at
    // i = 3, since 59 + 1 >= 60; the month is 2, extra drops back to 0 and the day is 60 - 31 =
    // 29.
    for (int i = 2; i <= 13; ++i) {
        if (i > leapMonth && leap)
            extra = 1;
        if (CalendarTables::DaysBeforeMonth[kind][i - 1] + extra >= days) {
            month = Word(i - 1);
            if (month <= leapMonth)
                extra = 0;
            day = Word(days - (CalendarTables::DaysBeforeMonth[kind][month - 1] + extra));
            break;
        }
    }
    // Day 0 leaves day at 0 and a day past the year's end leaves month at 0; both fail here.
    return IsDateValid(kind, year, month, day, maxYear);
}

qint64 dayNumber(TDateKind kind, Word year, Word month, Word day)
{
    return kind == dkSolar ? solarOrdinal(year, month, day) : gregorianOrdinal(year, month, day) - kGregorianOffset;
}

bool fromDayNumber(TDateKind kind, qint64 dayNumber, Word maxYear, Word &year, Word &month, Word &day)
{
    // Estimate from the mean year length, then settle on the exact year.
    qint64 y = kind == dkSolar ? (dayNumber - 1) * kCycleYears / kCycleDays + 1
                               : (dayNumber + kGregorianOffset - 1) * 400 / kGregorianCycleDays + 1;
    // The margin of one year on either side leaves room for an estimate that is slightly off.
    if (y < 0 || y > maxYear + 1)
        return false;
    while (yearStart(kind, y) > dayNumber)
        --y;
    while (yearStart(kind, y + 1) <= dayNumber)
        ++y;
    if (y < 1 || y > maxYear)
        return false;
    const Word days = Word(dayNumber - yearStart(kind, y) + 1);
    Word m = 0;
    Word d = 0;
    if (!DateOfDay(kind, days, Word(y), m, d, maxYear))
        return false;
    // Written only after all checks have passed, which lets convert use its own input variables as
    // the outputs.
    year = Word(y);
    month = m;
    day = d;
    return true;
}

bool convert(TDateKind from, Word &year, Word &month, Word &day, Word maxYear)
{
    if (!IsDateValid(from, year, month, day, maxYear))
        return false;
    const TDateKind to = from == dkSolar ? dkGregorian : dkSolar;
    return fromDayNumber(to, dayNumber(from, year, month, day), maxYear, year, month, day);
}

int platformWeekday(qint64 dayNumber)
{
    // Gregorian 0001-01-01 was a Monday (2).
    const qint64 ordinal = dayNumber + kGregorianOffset;
    // 20 March 2024 has ordinal 738965, remainder 3, so the result is 4, a Wednesday.
    return int((ordinal % 7 + 7) % 7) + 1;
}

} // namespace CalendarRules

} // namespace calendar
