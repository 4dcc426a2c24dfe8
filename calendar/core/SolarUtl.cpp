/*
 * Converts, validates and counts solar and Gregorian dates, handing the year limit kMaxYear to the
 * shared CalendarRules. Texts are read in two ways: SplitSolarDate scans character by character
 * and reports failure by its result, while the functions built on DateText::readFixed read set
 * positions and raise for an invalid date. Day counts go from the text through SplitSolarDate and
 * SolarDayNumber, with -1 passed on as the failure mark.
 */
#include "calendar/core/SolarUtl.h"

#include "calendar/core/CalendarRules.h"
#include "calendar/core/DateText.h"

#include <QDateTime>

#include <cstdlib>

namespace calendar {

using DateText::Pad;

namespace SolarUtl {

namespace {

constexpr Word kMaxYear = 9999;

QString shortYearText(Word y, Word m, Word d)
{
    return QString::number(y) + u'/' + Pad(m, 2) + u'/' + Pad(d, 2);
}

// Reads a solar text but hands back Gregorian numbers: the conversion replaces y, m and d in
// place. For "1403/01/01" they end as 2024, 3, 20.
void readSolarFixed(const QString &text, Word &y, Word &m, Word &d)
{
    DateText::readFixed(text, y, m, d);
    if (!SolarToGregorian(y, m, d))
        DateText::throwInvalidDate(text);
}

} // namespace

// No year limit is passed here or in DaysOfMonth, so kMaxYear does not bound these two.
bool IsLeapYear(TDateKind kind, Word year)
{
    return CalendarRules::IsLeapYear(kind, year);
}

Word DaysOfMonth(TDateKind kind, Word year, Word month)
{
    return CalendarRules::DaysOfMonth(kind, year, month);
}

bool IsDateValid(TDateKind kind, Word year, Word month, Word day)
{
    return CalendarRules::IsDateValid(kind, year, month, day, kMaxYear);
}

Word DaysToDate(TDateKind kind, Word year, Word month, Word day)
{
    return CalendarRules::DaysToDate(kind, year, month, day, kMaxYear);
}

bool DateOfDay(TDateKind kind, Word days, Word year, Word &month, Word &day)
{
    return CalendarRules::DateOfDay(kind, days, year, month, day, kMaxYear);
}

bool GregorianToSolar(Word &year, Word &month, Word &day)
{
    return CalendarRules::convert(dkGregorian, year, month, day, kMaxYear);
}

bool SolarToGregorian(Word &year, Word &month, Word &day)
{
    return CalendarRules::convert(dkSolar, year, month, day, kMaxYear);
}

bool DateToSolar(const QDate &Date, Word &Y, Word &M, Word &D)
{
    if (!Date.isValid() || Date.year() < 1 || Date.year() > kMaxYear)
        return false;
    // Works on locals, so Y, M and D change only on success. A date before solar year 1, such as
    // one in 600, passes the range test above and fails in the conversion.
    Word y = Word(Date.year()), m = Word(Date.month()), d = Word(Date.day());
    if (!GregorianToSolar(y, m, d))
        return false;
    Y = y;
    M = m;
    D = d;
    return true;
}

bool DateToSolar(const QDateTime &Date, Word &Y, Word &M, Word &D)
{
    return DateToSolar(Date.date(), Y, M, D);
}

int SolarDayNumber(Word Y, Word M, Word D)
{
    // 0 days means an invalid date; this test also applies the 9999 limit, which dayNumber is not
    // given.
    if (DaysToDate(dkSolar, Y, M, D) == 0)
        return -1;
    return int(CalendarRules::dayNumber(dkSolar, Y, M, D));
}

QString SolarDateToStr(TDateKind kind, Word Y, Word M, Word D)
{
    if (!IsDateValid(kind, Y, M, D))
        return {};
    return Pad(Y, 4) + u'/' + Pad(M, 2) + u'/' + Pad(D, 2);
}

QString DateTimeToSolarStr(const QDate &Date)
{
    Word y = 0, m = 0, d = 0;
    if (!DateToSolar(Date, y, m, d))
        return {};
    return SolarDateToStr(dkSolar, y, m, d);
}

QString DateTimeToSolarStr(const QDateTime &Date)
{
    return DateTimeToSolarStr(Date.date());
}

bool SplitSolarDate(const QString &Text, Word &Y, Word &M, Word &D)
{
    int parts[3] = {0, 0, 0};
    int part = 0;
    bool partHasDigit = false;
    for (const QChar c : Text) {
        if (c == u'/') {
            // An empty part is a malformed text, not a conversion error.
            if (!partHasDigit || ++part > 2)
                return false;
            partHasDigit = false;
        } else if (c >= u'0' && c <= u'9') {
            // The limit is tested after each digit, so a part is at most 65535 before the next one
            // and the int cannot overflow, however long the text is.
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
            if (parts[part] > 65535)
                return false;
            partHasDigit = true;
        } else {
            return false;
        }
    }
    if (part != 2 || !partHasDigit)
        return false;
    // The results are written before the calendar check, so "1404/12/30" returns false with 1404,
    // 12, 30 stored, while a malformed text leaves them untouched.
    Y = Word(parts[0]);
    M = Word(parts[1]);
    D = Word(parts[2]);
    return IsDateValid(dkSolar, Y, M, D);
}

bool TrySplitSolarDate(const QString &Text, Word &Y, Word &M, Word &D)
{
    return SplitSolarDate(Text, Y, M, D);
}

bool IsDigits(const QString &Text)
{
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int SolarStrToDayNumber(const QString &Text)
{
    Word y = 0, m = 0, d = 0;
    if (!SplitSolarDate(Text, y, m, d))
        return -1;
    return SolarDayNumber(y, m, d);
}

int SolarDaysBetween(const QString &Text1, const QString &Text2)
{
    const int a = SolarStrToDayNumber(Text1);
    const int b = SolarStrToDayNumber(Text2);
    // Valid day numbers start at 1, so a negative one is a failure. The order of the texts does
    // not matter: 1403/01/01 and 1403/01/08 are 7 days apart either way.
    if (a < 0 || b < 0)
        return -1;
    return std::abs(a - b);
}

QDateTime SolarStrToDateTime(const QString &Text)
{
    Word y = 0, m = 0, d = 0;
    readSolarFixed(Text, y, m, d);
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

QString SolarStrToGregorianStr(const QString &Text)
{
    Word y = 0, m = 0, d = 0;
    readSolarFixed(Text, y, m, d);
    return shortYearText(y, m, d);
}

QString GregorianStrToSolarStr(const QString &Text)
{
    Word y = 0, m = 0, d = 0;
    DateText::readFixed(Text, y, m, d);
    // Raises also for a real Gregorian date that lies before solar year 1.
    if (!GregorianToSolar(y, m, d))
        DateText::throwInvalidDate(Text);
    return shortYearText(y, m, d);
}

} // namespace SolarUtl

} // namespace calendar
