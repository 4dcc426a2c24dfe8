/*
 * Reads numbers and dates out of text for the calendar code. readGregorian splits at the slashes
 * and reports failure by its result, while readFixed cuts at fixed positions and raises; both rely
 * on readInt for the parts.
 */
#include "calendar/core/DateText.h"

#include "calendar/core/CalendarRules.h"

#include <QStringList>

namespace calendar {

namespace DateText {

bool readInt(QStringView text, int &value)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return false;
    qint64 result = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c.unicode() - u'0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        // The limit applies before the sign, so -2147483648 is refused too.
        if (result > 0x7fffffffLL)
            return false;
    }
    value = int(negative ? -result : result);
    return true;
}

QString trimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString Pad(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

bool readGregorian(const QString &text, Word &year, Word &month, Word &day)
{
    const QStringList parts = trimControls(text).split(u'/');
    if (parts.size() != 3)
        return false;
    int y = 0, m = 0, d = 0;
    if (!readInt(parts[0], y) || !readInt(parts[1], m) || !readInt(parts[2], d))
        return false;
    // The range check must come before the casts to Word, where a year of 65537 would wrap to 1.
    if (y < 1 || y > 65535 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    if (!CalendarRules::IsDateValid(dkGregorian, Word(y), Word(m), Word(d), 65535))
        return false;
    year = Word(y);
    month = Word(m);
    day = Word(d);
    return true;
}

void readFixed(const QString &text, Word &year, Word &month, Word &day)
{
    // The characters between the parts and after the tenth are not looked at, and the calendar is
    // not consulted: 1403-13-45 gives 1403, 13 and 45.
    int y = 0, m = 0, d = 0;
    if (text.size() < 10 || !readInt(QStringView(text).mid(0, 4), y) || !readInt(QStringView(text).mid(5, 2), m) ||
        !readInt(QStringView(text).mid(8, 2), d) || y < 0 || m < 0 || d < 0)
        throwInvalidDate(text);
    year = Word(y);
    month = Word(m);
    day = Word(d);
}

void throwInvalidDate(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

} // namespace DateText

} // namespace calendar
