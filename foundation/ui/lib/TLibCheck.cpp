/*
 * Judges what was typed into form fields, marks each checked widget with a red or green frame and
 * keeps the form's count of red frames. The CheckEdit, CheckCombo and CheckMemo functions read the
 * widget's value, pass it to a predicate such as CheckDate, and hand the verdict to setFrame. The
 * last colour lives on the widget itself, so checking the same field twice does not count it
 * twice. The counter is passed in and returned, so a caller must carry each result into the next
 * call.
 */
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/Look.h"

#include "calendar/core/CalendarRules.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace foundation {

namespace {

const char *const kFrameProperty = "velnoraFrame";

bool isLatinLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A trimmed whole number in plain digits (Persian digits allowed); nullopt-like via ok.
qint64 readWhole(const QString &text, bool *ok)
{
    // Empty text, a lone sign and a number outside the qint64 range all leave ok false, so the
    // caller needs no separate overflow test.
    const QString t = TLib::latinDigits(text.trimmed());
    return t.toLongLong(ok);
}

QString fieldText(const QWidget *w, const char *property)
{
    return w ? w->property(property).toString() : QString();
}

// Valid when empty (optional fields) or when the test passes; required fields must not be empty.
bool judge(const QString &text, bool required, bool passes)
{
    // The length is that of the trimmed text, so blanks alone count as empty. Callers compute
    // passes even for empty text, where CheckDate for one refuses; the second return keeps an
    // empty optional field valid all the same.
    const int len = TLib::CounterStr(text);
    if (required)
        return len > 0 && passes;
    return len == 0 || passes;
}

} // namespace

} // namespace foundation

namespace foundation::TLib {

FieldFrame frameOf(const QWidget *field)
{
    const QString f = field ? field->property(kFrameProperty).toString() : QString();
    if (f == QLatin1String("red"))
        return FieldFrame::Red;
    if (f == QLatin1String("green"))
        return FieldFrame::Green;
    return FieldFrame::None;
}

// A style sheet names a class of a namespace as "ns--Class".
static QString styleClassName(const QWidget *field)
{
    // The ".Class" selector matches this exact class and not its subclasses, which keeps the
    // border from spreading to child widgets of other classes. For example "foundation::Box"
    // becomes "foundation--Box".
    return QString::fromLatin1(field->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("--"));
}

int setFrame(QWidget *field, FieldFrame frame, int errorCounter)
{
    // None is not a colour to paint: it leaves field and counter alone, and removing a frame is
    // the job of clearFrame.
    if (!field || frame == FieldFrame::None)
        return errorCounter;
    const FieldFrame before = frameOf(field);
    // This return keeps the count right on repeated checks. Starting from 0, an unframed field
    // that fails gives 1, failing again stays 1, and passing then gives 0. A field going from
    // unframed to green changes nothing.
    if (before == frame)
        return errorCounter;
    if (frame == FieldFrame::Red)
        ++errorCounter;
    else if (before == FieldFrame::Red)
        --errorCounter;
    const bool red = frame == FieldFrame::Red;
    field->setProperty(kFrameProperty, red ? QStringLiteral("red") : QStringLiteral("green"));
    field->setStyleSheet(QStringLiteral(".%1 { border: 2px solid %2; }")
                             .arg(styleClassName(field), Look::css(red ? Look::kRed : Look::kGreen)));
    return errorCounter;
}

// The error counter is not passed here, so a caller that clears a red frame has to account for
// that field itself.
void clearFrame(QWidget *field)
{
    if (!field || frameOf(field) == FieldFrame::None)
        return;
    // Setting an invalid QVariant removes a dynamic property, so frameOf reads None again and the
    // next check counts from a fresh start.
    field->setProperty(kFrameProperty, QVariant());
    field->setStyleSheet(QString());
}

int CheckEdit(QWidget *Edit, IMEditType EditType, bool Requier, int errorCounter, qint64 Min, qint64 Max)
{
    if (!Edit)
        return errorCounter;
    const QString text = fieldText(Edit, "text");
    const int len = CounterStr(text);
    bool valid = true;
    // A pasted line break, NUL or bidi override has no place in a one-line field: in a name it
    // forges a line of a bank file.
    if (!ValueGuard::plainLine(text))
        return setFrame(Edit, FieldFrame::Red, errorCounter);
    switch (EditType) {
    case IMEditType::AllText:
    case IMEditType::Price:
    case IMEditType::Decimal:
        valid = !Requier || len > 0;
        break;
    case IMEditType::TextFarsi:
        valid = judge(text, Requier, CheckFarsi(text));
        break;
    case IMEditType::TextEnglish:
        valid = judge(text, Requier, CheckEnglish(text));
        break;
    case IMEditType::Number:
        if (Requier) {
            bool ok = false;
            // Both bounds are inclusive and Persian digits are converted first: with Min 1 and Max
            // 12 the text "۱۲" is read as 12 and passes.
            const qint64 v = readWhole(text, &ok);
            valid = len > 0 && ok && v >= Min && v <= Max;
        }
        break;
    case IMEditType::Tel:
        valid = judge(text, Requier, len == 7 || len == 8 || len == 11);
        break;
    case IMEditType::Mobile:
        valid = judge(text, Requier, len == 11);
        break;
    case IMEditType::Date:
        valid = judge(text, Requier, CheckDate(text) == QLatin1String("ACCEPTED"));
        break;
    case IMEditType::Codemeli:
        valid = judge(text, Requier, CheckCodemeli(text));
        break;
    case IMEditType::email:
        valid = judge(text, Requier, checkEmail(text));
        break;
    case IMEditType::Sheba:
        // Returns before setFrame, so an existing frame and its share in the counter stay as they
        // are.
        return errorCounter;
    case IMEditType::TimeType:
        valid = judge(text, Requier, CheckTime(text));
        break;
    case IMEditType::TimeType2:
        valid = Requier ? len > 0 : len == 0;
        break;
    }
    return setFrame(Edit, valid ? FieldFrame::Green : FieldFrame::Red, errorCounter);
}

int CheckCombo(QComboBox *Combo, bool Requier, int errorCounter)
{
    if (!Combo)
        return errorCounter;
    // The item's data decides, not its visible label. With nothing chosen the data is invalid and
    // reads as an empty string, so a required combo fails in the same way as on an entry with
    // blank data.
    const bool valid = !Requier || !Combo->currentData().toString().trimmed().isEmpty();
    return setFrame(Combo, valid ? FieldFrame::Green : FieldFrame::Red, errorCounter);
}

int CheckMemo(QWidget *Edit, IMEditType EditType, bool Requier, int errorCounter)
{
    if (!Edit)
        return errorCounter;
    const QString text = fieldText(Edit, "plainText");
    bool valid = true;
    switch (EditType) {
    case IMEditType::AllText:
        valid = !Requier || CounterStr(text) > 0;
        break;
    case IMEditType::TextFarsi:
        valid = judge(text, Requier, CheckFarsi(text));
        break;
    case IMEditType::TextEnglish:
        valid = judge(text, Requier, CheckEnglish(text));
        break;
    default:
        // The other kinds leave both the frame and the counter untouched.
        return errorCounter;
    }
    return setFrame(Edit, valid ? FieldFrame::Green : FieldFrame::Red, errorCounter);
}

bool CheckCodemeli(const QString &MelliCode)
{
    QString code = latinDigits(MelliCode.trimmed());
    if (code.isEmpty() || code.size() > 10)
        return false;
    for (QChar c : code) {
        if (!isAsciiDigit(c))
            return false;
    }
    // Ten zeros typed in full is the stored "no code" value; any other digit repeated ten times
    // (also zeros padded from a shorter text) has a fitting check digit but is no real code.
    if (code == QLatin1String("0000000000"))
        return true;
    // Padding puts each digit at its proper weight, and the repeated-digit test must come after
    // it: "0" becomes ten zeros here and is refused, while ten typed zeros have already returned.
    code = code.rightJustified(10, QLatin1Char('0'));
    if (code.count(code.at(0)) == 10)
        return false;
    // The first nine digits are weighted 10 down to 2 and summed. "19" is padded to 0000000019,
    // giving s = 1 * 2 = 2 and r = 2, so the last digit must be 11 - 2 = 9 and the code passes.
    // For 1234567891 the sum is 210 and r = 1, which must equal the last digit itself.
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += code.at(i).digitValue() * (10 - i);
    const int r = s % 11;
    const int c = code.at(9).digitValue();
    return r < 2 ? c == r : c == 11 - r;
}

namespace {

// Gives 0 for a blank or absent part and -1 for one with a non-digit. Both lie outside every range
// CheckDate accepts, so bad input ends in an ordinary range message.
int datePart(const QString &text, int from, int length)
{
    const QString part = text.mid(from, length).trimmed();
    if (part.isEmpty())
        return 0;
    for (QChar c : part) {
        if (!isAsciiDigit(c))
            return -1;
    }
    return part.toInt();
}

} // namespace

QString CheckDate(const QString &InputDate)
{
    const QString text = latinDigits(InputDate);
    // Parts are cut by position, as in "1403/07/15": year at 0, month at 5, day at 8. A month or
    // day without its leading zero would shift what follows.
    const int y = datePart(text, 0, 4);
    const int m = datePart(text, 5, 2);
    const int d = datePart(text, 8, 2);
    const QString accepted = QStringLiteral("ACCEPTED");
    if (y < 1250 || y > 1500)
        return QStringLiteral("سال باید بین ") + QStringLiteral("1250") + QStringLiteral(" تا ") +
               QStringLiteral("1500") + QStringLiteral(" باشد.");

    const int tm = todayDate().ShamsiToday.mid(5, 2).trimmed().toInt();
    const int td = todayDate().ShamsiToday.mid(8, 2).trimmed().toInt();
    const bool lastYear = y == 1500;
    if (lastYear && m == tm) {
        if (d >= 1 && d <= td)
            return accepted;
        return QStringLiteral("روز باید بین ۱ تا ") + QString::number(td) + QStringLiteral(" باشد.");
    }
    if (lastYear && m > tm)
        return QStringLiteral("ماه باید بین ۱ تا ") + QString::number(tm) + QStringLiteral(" باشد.");

    // The month is tested before the calendar is asked, so 0 or -1 from datePart never reaches the
    // Word conversion; days = 0 then selects the month message.
    const int days = (m >= 1 && m <= 12) ? int(CalendarRules::DaysOfMonth(dkSolar, Word(y), Word(m))) : 0;
    if (days == 0)
        return QStringLiteral("ماه باید بین 1 و 12 باشد.");
    if (d >= 1 && d <= days)
        return accepted;
    if (days == 31)
        return lastYear ? QStringLiteral("روز باید بین ۱ تا 31 باشد.") : QStringLiteral("روز باید بین ۱ تا ۳۱ باشد.");
    if (days == 30)
        return lastYear ? QStringLiteral("روز باید بین ۱ تا 30 باشد.") : QStringLiteral("روز باید بین ۱ تا ۳0 باشد.");
    return QStringLiteral("روز باید بین ۱ تا 29 باشد.");
}

bool CheckFarsi(const QString &Str)
{
    const QString t = Str.trimmed();
    for (QChar c : t) {
        if (isLatinLetter(c))
            return false;
    }
    return true;
}

bool CheckEnglish(const QString &Str)
{
    const QString t = Str.trimmed();
    for (QChar c : t) {
        if (!isLatinLetter(c) && !isAsciiDigit(c) && !QStringLiteral(".,;_-").contains(c))
            return false;
    }
    return true;
}

bool checkEmail(const QString &Str)
{
    // The lookaheads allow a dot before the @, or a hyphen after it, only when a lower-case letter
    // or digit follows, so a doubled or trailing dot fails. Capitals fail as well, since the
    // pattern is case-sensitive.
    static const QRegularExpression re(
        QStringLiteral("^[a-z0-9](?:[a-z0-9_]|\\.(?=[a-z0-9]))*@(?:[a-z0-9]|-(?=[a-z0-9]))+\\.[a-z]+$"));
    return re.match(Str.trimmed()).hasMatch();
}

bool CheckTime(const QString &InputTime)
{
    QString t = latinDigits(InputTime);
    // "7:05" becomes "07:05", so the fixed positions below serve both forms.
    if (t.size() == 4)
        t.prepend(QLatin1Char('0'));
    if (t.size() != 5 || t.at(2) != QLatin1Char(':'))
        return false;
    for (int i : {0, 1, 3, 4}) {
        if (!isAsciiDigit(t.at(i)))
            return false;
    }
    if (t.at(0) > QLatin1Char('2'))
        return false;
    return t.left(2).toInt() <= 23 && t.mid(3, 2).toInt() < 60;
}

int CounterStr(const QString &Str)
{
    return int(Str.trimmed().size());
}

QString latinDigits(const QString &Str)
{
    // Works on a copy and swaps characters one for one, so length and positions stay the same;
    // CheckDate and CheckTime cut the result by position. U+06F5 and U+0665 both become "5".
    QString out = Str;
    for (QChar &c : out) {
        const ushort u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u - 0x06F0 + '0');
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u - 0x0660 + '0');
    }
    return out;
}

QString GetNumber(const QString &Str)
{
    // Signs and separators are dropped along with letters: "-1,250" gives "1250".
    QString out;
    for (QChar c : latinDigits(Str)) {
        if (isAsciiDigit(c))
            out += c;
    }
    return out;
}

} // namespace foundation::TLib
