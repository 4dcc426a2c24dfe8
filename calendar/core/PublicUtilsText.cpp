/*
 * Reads, writes and converts date texts of the solar and Gregorian calendars and offers small
 * checks for typed dates. Conversions take one path: SeparateYMD cuts the text into numbers, the
 * numeric overloads convert them in place, and ConcatenateDate writes the result in the other
 * calendar's form. A solar part that cannot be read travels as 0, which the validity rules refuse,
 * so a failed conversion ends as an empty text or 0. No state is kept between calls.
 */
#include "calendar/core/CalendarRules.h"
#include "calendar/core/DateText.h"
#include "calendar/core/SolarCalendarPackage.h"

#include <QDate>

namespace calendar {

using DateText::Pad;
using DateText::readInt;

namespace {

// A number part of a solar text: 0 when it is not a number or above `limit`.
Word solarPart(QStringView text, int limit)
{
    int value = 0;
    if (!readInt(text, value) || value < 0 || value > limit)
        return 0;
    return Word(value);
}

QString gregorianText(Word year, Word month, Word day)
{
    return Pad(year, 4) + u'/' + Pad(month, 2) + u'/' + Pad(day, 2);
}

// Reads the date in `kind` and converts it; false when it is not a valid date.
bool convertText(const QString &date, TDateKind kind, Word &y, Word &m, Word &d)
{
    TPublicUtils::SeparateYMD(date, y, m, d, kind);
    // The numeric call overwrites y, m and d only on success. After a failure they still hold the
    // parts as read, so callers must go by the result: for solar "1404/12/30" y stays 1404.
    return kind == dkSolar ? TPublicUtils::SolarToGregorian(y, m, d) : TPublicUtils::GregorianToSolar(y, m, d);
}

} // namespace

void TPublicUtils::SeparateYMD(const QString &ADate, Word &Year, Word &Month, Word &Day, TDateKind ADateKind)
{
    if (DateText::trimControls(ADate).isEmpty()) {
        Year = Month = Day = 0;
        return;
    }
    if (ADateKind == dkSolar) {
        QStringView rest(ADate);
        qsizetype slash = rest.indexOf(u'/');
        // Kept in an int until the range is tested, since narrowing to Word first could turn a
        // larger number into a plausible year.
        int year = 0;
        // Years below 1000 are not solar years of this program.
        Year = slash >= 0 && readInt(rest.left(slash), year) && year >= 1000 && year <= 65535 ? Word(year) : 0;
        // Without a slash the index is -1, so mid(0) keeps the whole text for the next part:
        // "1403/05" has no second slash, which gives month 0 and day 5.
        rest = rest.mid(slash + 1);
        slash = rest.indexOf(u'/');
        Month = slash >= 0 ? solarPart(rest.left(slash), 12) : 0;
        rest = rest.mid(slash + 1);
        Day = solarPart(rest, 31);
        return;
    }
    if (DateText::readGregorian(ADate, Year, Month, Day))
        return;
    // Fixed positions; the first part that is not a number ends the reading.
    int value = 0;
    // The digits are taken from positions 0-3, 5-6 and 8-9; the characters at 4 and 7 are not
    // looked at, so any separator fits there.
    if (!readInt(QStringView(ADate).mid(0, 4), value))
        return;
    Year = Word(value);
    if (!readInt(QStringView(ADate).mid(5, 2), value))
        return;
    Month = Word(value);
    if (!readInt(QStringView(ADate).mid(8, 2), value))
        return;
    Day = Word(value);
}

void TPublicUtils::ResetYMD(const QString &Date, Word &Year, Word &Month, Word &Day, TDateKind ADateKind)
{
    SeparateYMD(Date, Year, Month, Day, ADateKind);
    // Only zeros are tested here, not the calendar: solar "1403/13/05" is read as 1403, 0, 5 and
    // becomes three zeros, while "1404/12/30" keeps its parts.
    if (DateText::trimControls(Date).isEmpty() || Year == 0 || Month == 0 || Day == 0)
        Year = Month = Day = 0;
}

void TPublicUtils::SeparateParts(const QString &ADate, QString &YPart, QString &MPart, QString &DPart,
                                 TDateKind ADateKind)
{
    const QString text = DateText::trimControls(ADate);
    if (text.size() != 10)
        return;
    // Solar parts are cut out as typed, without a check of their values; a Gregorian text has to
    // be a real date and gets its month and day padded.
    if (ADateKind == dkSolar) {
        QStringView rest(text);
        qsizetype slash = rest.indexOf(u'/');
        YPart = (slash >= 0 ? rest.left(slash) : rest).toString();
        rest = rest.mid(slash + 1);
        slash = rest.indexOf(u'/');
        MPart = slash >= 0 ? rest.left(slash).toString() : QString();
        DPart = rest.mid(slash + 1).toString();
        return;
    }
    Word y = 0, m = 0, d = 0;
    if (!DateText::readGregorian(text, y, m, d))
        DateText::throwInvalidDate(ADate);
    YPart = QString::number(y);
    MPart = Pad(m, 2);
    DPart = Pad(d, 2);
}

QString TPublicUtils::ConcatenateDate(Word AYear, Word AMonth, Word ADay, TDateKind ADateKind)
{
    if (ADateKind == dkSolar)
        return QString::number(AYear) + u'/' + Pad(AMonth, 2) + u'/' + Pad(ADay, 2);
    // Capped at the month's real length, so 29 February of a leap year stays.
    const Word length = DaysOfMonth(dkGregorian, AYear, AMonth);
    // A length of 0 marks a year or month out of range. The day is then left alone and the check
    // below raises; otherwise 2023, 2, 31 becomes 2023/02/28.
    if (length != 0 && ADay > length)
        ADay = length;
    if (!IsDateValid(dkGregorian, AYear, AMonth, ADay))
        DateText::throwInvalidDate(QStringLiteral("%1/%2/%3").arg(AYear).arg(AMonth).arg(ADay));
    return gregorianText(AYear, AMonth, ADay);
}

bool TPublicUtils::IsDateValid(TDateKind DateKind, const QString &ADate)
{
    Word y = 0, m = 0, d = 0;
    SeparateYMD(ADate, y, m, d, DateKind);
    return IsDateValid(DateKind, y, m, d);
}

QString TPublicUtils::GregorianToSolar(const QString &AMiladiDate)
{
    return ConvertDate(AMiladiDate, dkGregorian);
}

QString TPublicUtils::GregorianToSolar(const QDate &ADate)
{
    // The range is tested before narrowing to Word, since QDate also holds negative years and
    // years above 65535.
    if (!ADate.isValid() || ADate.year() < 1 || ADate.year() > 65535)
        return {};
    Word y = Word(ADate.year()), m = Word(ADate.month()), d = Word(ADate.day());
    if (!GregorianToSolar(y, m, d))
        return {};
    return ConcatenateDate(y, m, d, dkSolar);
}

QString TPublicUtils::SolarToGregorian(const QString &ASolarDate)
{
    return ConvertDate(ASolarDate, dkSolar);
}

QString TPublicUtils::ConvertDate(const QString &ADate, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    if (!convertText(ADate, DateKind, y, m, d))
        return {};
    return ConcatenateDate(y, m, d, DateKind == dkSolar ? dkGregorian : dkSolar);
}

int TPublicUtils::ConvertYear(const QString &ADate, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    // No valid date has year 0, so 0 can stand for failure.
    return convertText(ADate, DateKind, y, m, d) ? y : 0;
}

int TPublicUtils::ConvertMonth(const QString &ADate, TDateKind DateKind)
{
    Word y = 0, m = 0, d = 0;
    return convertText(ADate, DateKind, y, m, d) ? m : 0;
}

QString TPublicUtils::MiladiDate(const QDate &ADate)
{
    if (!ADate.isValid() || ADate.year() < 1 || ADate.year() > 65535)
        return {};
    return gregorianText(Word(ADate.year()), Word(ADate.month()), Word(ADate.day()));
}

QString TPublicUtils::MiladiFormat()
{
    return QStringLiteral("yyyy/MM/dd");
}

QString TPublicUtils::FillDate(TDateKind ADateKind)
{
    const QDate today = QDate::currentDate();
    return ADateKind == dkGregorian ? MiladiDate(today) : GregorianToSolar(today);
}

QString TPublicUtils::IntGetRawDate(const QString &Date)
{
    if (DateText::trimControls(Date).isEmpty())
        return {};
    QString raw = Date;
    // At most three slashes go; "1403/01/05" loses two and the third pass ends the loop.
    for (int i = 0; i < 3; ++i) {
        const qsizetype slash = raw.indexOf(u'/');
        if (slash < 0)
            break;
        raw.remove(slash, 1);
    }
    return raw;
}

QString TPublicUtils::IntGetDateWithDiv(const QString &Date, const QString &Divider)
{
    if (DateText::trimControls(Date).isEmpty())
        return {};
    return QString(Date).replace(u'/', Divider);
}

int TPublicUtils::CountsSeparator(const QString &MainString)
{
    return int(MainString.count(u'/'));
}

bool TPublicUtils::CheckPrevChar(const QString &MainString, int Index, const QString &Char)
{
    if (Index < 1 || Index > MainString.size())
        return false;
    // Index counts from 1: 5 in "1403/01/05" is the first slash. Just one character is compared,
    // so a longer Char gives false.
    return QStringView(MainString).mid(Index - 1, 1) == Char;
}

bool TPublicUtils::MonthValidityCheck(const QString &Month)
{
    if (Month.isEmpty())
        return true;
    int value = 0;
    if (!readInt(Month, value))
        return false;
    // A single "0" is the start of a two-digit month.
    if (Month.size() == 1 && value == 0)
        return true;
    // "00" ends up here and is refused, as is 13 or more.
    return value >= 1 && value <= 12;
}

} // namespace calendar
