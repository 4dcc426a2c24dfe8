#pragma once

#include "calendar/core/CalendarTypes.h"

namespace calendar {

// Small text readers shared by TPublicUtils and SolarUtl.
namespace DateText {

// Reads a whole decimal number (blanks around it allowed, an optional sign); false when the
// text is anything else or does not fit in an int.
bool readInt(QStringView text, int &value);
// The text without leading and trailing blanks and control characters.
QString trimControls(const QString &text);
// The number padded with "0" to at least `width` digits.
QString Pad(int value, int width);
// A Gregorian "y/m/d" text as the program's date format reads it; false when not a date.
bool readGregorian(const QString &text, Word &year, Word &month, Word &day);
// Year, month and day at the fixed positions 1-4, 6-7 and 9-10; raises EConvertError when a
// part is missing or not a number.
void readFixed(const QString &text, Word &year, Word &month, Word &day);
[[noreturn]] void throwInvalidDate(const QString &text);

} // namespace DateText

} // namespace calendar
