/*
 * Turns a string of decimal digits into Persian words. NumberToWords checks the text, pads it to
 * whole groups of three and joins the words of each group with its scale name; groupWords spells
 * one group. Empty input gives an empty text, and input that is too long or not all digits gives a
 * refusal sentence.
 */
#include "foundation/text/NumberToString.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

namespace {

const char16_t *const kOnes[10] = {u"", u"يک", u"دو", u"سه", u"چهار", u"پنج", u"شش", u"هفت", u"هشت", u"نه"};
const char16_t *const kTeens[10] = {u"ده",     u"يازده",  u"دوازده", u"سيزده", u"چهارده",
                                    u"پانزده", u"شانزده", u"هفده",   u"هجده",  u"نوزده"};
const char16_t *const kTens[10] = {u"", u"", u"بيست", u"سي", u"چهل", u"پنجاه", u"شصت", u"هفتاد", u"هشتاد", u"نود"};
const char16_t *const kHundreds[10] = {u"",      u"يکصد", u"دويست", u"سيصد",  u"چهارصد",
                                       u"پانصد", u"ششصد", u"هفتصد", u"هشتصد", u"نهصد"};
// From the right-most group: none, thousand, million, billion, trillion.
const char16_t *const kScales[5] = {u"", u"هزار", u"ميليون", u"ميليارد", u"تريليون"};
const char16_t *const kZero = u"صفر";
const char16_t *const kAnd = u" و ";
const char16_t *const kRefusal = u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست";
// Five groups of three digits, one for each entry of kScales; a higher limit needs more scale
// names.
constexpr int kMaxDigits = 15;

// Words of 1..999, each part followed by the connector, the last one cut off again.
QString groupWords(int value)
{
    QString words;
    if (value >= 100)
        words += QString::fromUtf16(kHundreds[value / 100]) + QString::fromUtf16(kAnd);
    const int rest = value % 100;
    // 10 to 19 are single words, so they return at once with no connector to cut off.
    if (rest >= 10 && rest <= 19)
        return words + QString::fromUtf16(kTeens[rest - 10]);
    if (rest >= 20)
        words += QString::fromUtf16(kTens[rest / 10]) + QString::fromUtf16(kAnd);
    if (rest % 10 != 0)
        words += QString::fromUtf16(kOnes[rest % 10]) + QString::fromUtf16(kAnd);
    // The connector is three characters long. 21 is built as twenty, connector, one, connector,
    // and loses the last one here.
    words.chop(3);
    return words;
}

} // namespace

QString NumberToWords(const QString &Number)
{
    const QString digits = Number.trimmed();
    if (digits.isEmpty())
        return {};
    // Leading zeros count towards the limit.
    if (digits.size() > kMaxDigits)
        return QString::fromUtf16(kRefusal);
    bool allZero = true;
    for (const QChar c : digits) {
        // Only ASCII digits pass; a sign, a decimal point or Persian digits are refused.
        if (c < u'0' || c > u'9')
            return QString::fromUtf16(kRefusal);
        allZero = allZero && c == u'0';
    }
    // "00" and other runs of zeros are zero too, not an empty amount.
    if (allZero)
        return QString::fromUtf16(kZero);

    // Rounds the length up to a multiple of three: "1234" has 4 digits, (4 + 2) / 3 * 3 = 6,
    // giving "001234".
    const QString padded = digits.rightJustified((digits.size() + 2) / 3 * 3, u'0');
    const qsizetype groups = padded.size() / 3;
    QString words;
    for (qsizetype i = 0; i < groups; ++i) {
        const int value = padded.mid(i * 3, 3).toInt();
        // An empty group is left out with its scale: 1000000 gives only the million part.
        if (value == 0)
            continue;
        words += groupWords(value) + u' ' + QString::fromUtf16(kScales[groups - 1 - i]) + QString::fromUtf16(kAnd);
    }
    words.chop(3);
    return words;
}

} // namespace foundation
