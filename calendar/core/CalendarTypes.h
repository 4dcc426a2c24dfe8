#pragma once

#include <QString>

#include <stdexcept>

namespace calendar {

// Calendar numbers are 16-bit unsigned everywhere; year arithmetic wraps at 65536.
using Word = quint16;

// The ordinal indexes the tables in CalendarTables.
enum TDateKind { dkSolar = 0, dkGregorian = 1 };

// A colour as 0xAARRGGBB, the layout of QRgb (QColor::rgba()).
using TColor = quint32;

// Divider characters a date picker may show instead of "/".
enum TDivider { dSlash, dBackSlash, dLine, dUnderScore, dDot, dComma };

// Year spelled whole (fLong) or by its last two digits (fShort).
enum TFormat { fLong, fShort };

// Month spelled as a number in words or by its name.
enum TMonthType { mtNumeral, mtAlphabet };

// Raised where a date text or date numbers cannot be turned into a real date: an impossible
// Gregorian date given to ConcatenateDate, a text that does not hold a valid date given to the
// date-taking calculations (weekday, remaining days, week of year, days between, stepping by
// days), and the fixed-position conversions of SolarUtl (SolarStrToDateTime and friends).
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

namespace CalendarTables {

// Month holding the extra day of a leap year: Esfand, February.
inline constexpr Word LeapMonth[2] = {12, 2};

// Month lengths of a common year.
inline constexpr Word MonthDays[2][12] = {
    {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// Entry m: days of months 1..m of a common year.
inline constexpr Word DaysBeforeMonth[2][13] = {
    {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365},
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
};

// The character of a divider.
constexpr char16_t dividerChar(TDivider divider)
{
    constexpr char16_t chars[] = {u'/', u'\\', u'-', u'_', u'.', u','};
    return chars[divider];
}

} // namespace CalendarTables

} // namespace calendar
