/*
 * Spells whole numbers in Persian words and builds the year, month, day and full-date texts from
 * them. The number is read from the right in groups of three digits, and each group's words go in
 * front of its scale word. The DateScripts functions choose which number to spell and where a
 * blank follows it.
 */
#include "calendar/core/DateScripts.h"
#include "calendar/core/SolarCalendarPackage.h"

namespace calendar {

namespace {

// Every word keeps its trailing blank, so two blanks stand before each connector.
const char16_t *const kUnits[10] = {u"", u"يك ", u"دو ", u"سه ", u"چهار ", u"پنج ", u"شش ", u"هفت ", u"هشت ", u"نه "};
const char16_t *const kTeens[10] = {u"ده ",     u"يازده ",  u"دوازده ", u"سيزده ", u"چهارده ",
                                    u"پانزده ", u"شانزده ", u"هفده ",   u"هجده ",  u"نوزده "};
const char16_t *const kTens[10] = {u"",       u"",     u"بيست ",  u"سي ",    u"چهل ",
                                   u"پنجاه ", u"شصت ", u"هفتاد ", u"هشتاد ", u"نود "};
const char16_t *const kHundreds[10] = {u"",       u"صد ",   u"دويست ", u"سيصد ",  u"چهارصد ",
                                       u"پانصد ", u"ششصد ", u"هفتصد ", u"هشتصد ", u"نهصد "};
// Four scales are enough for a 32-bit int: its largest value has ten digits, so group ends at 3.
const char16_t *const kScales[4] = {u"", u"هزار ", u"ميليون ", u"ميليارد "};
const char16_t *const kConnector = u" و ";

// Positions outside the number count as 0, so the leftmost group may have fewer than three digits.
int digitAt(const QString &digits, qsizetype index)
{
    return index >= 0 && index < digits.size() ? digits.at(index).unicode() - u'0' : 0;
}

} // namespace

// Built from the last digit to the first, each piece going in front of the text so far.
QString TPublicUtils::ConvertToPersianAlpha(int Number)
{
    if (Number <= 0)
        return {};
    const QString digits = QString::number(Number);
    const qsizetype count = digits.size();
    QString result;
    bool written = false;
    auto prepend = [&result](const char16_t *piece) { result.prepend(QString::fromUtf16(piece)); };
    for (qsizetype i = count - 1; i >= 0; --i) {
        const qsizetype fromRight = count - 1 - i;
        const int place = int(fromRight % 3);
        const int group = int(fromRight / 3);
        const int digit = digitAt(digits, i);
        if (place == 0) {
            // A group of three zeros adds no scale word: 2000000 is spelled without the thousands
            // word.
            if (digit != 0 || digitAt(digits, i - 1) != 0 || digitAt(digits, i - 2) != 0) {
                if (written)
                    prepend(kConnector);
                if (group > 0) {
                    prepend(kScales[group]);
                    // Clearing written keeps the connector from coming between the scale and its
                    // own count. For 1005 the pieces put in front are, in turn, the unit 5, the
                    // connector, the thousands word and the unit 1.
                    written = false;
                }
            }
            // When the tens digit is 1 the unit is left out here, and the tens step takes the pair
            // from kTeens: 15 uses kTeens[5].
            if (digitAt(digits, i - 1) != 1 && digit != 0) {
                if (written)
                    prepend(kConnector);
                prepend(kUnits[digit]);
                written = true;
            }
        } else if (place == 1) {
            if (digit >= 1) {
                if (written)
                    prepend(kConnector);
                prepend(digit == 1 ? kTeens[digitAt(digits, i + 1)] : kTens[digit]);
                written = true;
            }
        } else if (digit != 0) {
            if (written)
                prepend(kConnector);
            prepend(kHundreds[digit]);
            written = true;
        }
    }
    return result.trimmed();
}

// Trimming first makes the result end in exactly one blank; an empty text becomes a single blank.
QString TPublicUtils::FullDigitConvert(const QString &Alpha)
{
    return Alpha.trimmed() + u' ';
}

namespace DateScripts {

QString YearScript(int Year, TFormat Format, int CurrentYear)
{
    if (Format == fShort && Year != 0 && QString::number(Year).size() == 4)
        return TPublicUtils::ConvertToPersianAlpha(Year % 100);
    // A Year of 0 takes the current year, spelled whole even for fShort.
    return TPublicUtils::ConvertToPersianAlpha(Year != 0 ? Year : CurrentYear);
}

QString MonthScript(int Month, int CurrentMonth)
{
    if (Month != 0)
        return TPublicUtils::ConvertToPersianAlpha(Month);
    return TPublicUtils::FullDigitConvert(TPublicUtils::ConvertToPersianAlpha(CurrentMonth));
}

QString DayScript(int Day, int CurrentDay)
{
    return TPublicUtils::ConvertToPersianAlpha(Day != 0 ? Day : CurrentDay);
}

QString YMDScript(TMonthType MonthType, const QString &Divider, bool dateIsValid, int CurrentYear, int CurrentMonth,
                  int CurrentDay, const QString &MonthName)
{
    if (!dateIsValid)
        return {};
    const QString month = MonthType == mtAlphabet ? MonthName : TPublicUtils::ConvertToPersianAlpha(CurrentMonth);
    return TPublicUtils::FullDigitConvert(TPublicUtils::ConvertToPersianAlpha(CurrentDay)) + Divider + month + Divider +
           TPublicUtils::ConvertToPersianAlpha(CurrentYear);
}

} // namespace DateScripts

} // namespace calendar
