// Live formatters of money, number and date fields, and the shown/stored forms of amounts.

#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibCheck.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace foundation {

namespace {

// Event filter that puts today's date into a date field on Insert. The watched object is cast to
// QLineEdit without a check, so it may be installed on line edits alone, as todayOnInsert does.
class TodayOnInsert : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Insert)
            return false;
        auto *field = static_cast<QLineEdit *>(watched);
        if (!field->isReadOnly())
            field->setText(todayDate().ShamsiToday);
        // Insert is consumed for a read-only field too, so QLineEdit's own handling of the key is
        // not reached.
        return true;
    }
};

// Digits that still fit a 64-bit amount.
constexpr int kMaxAmountDigits = 18;

// Expects bare digits without a sign. A comma goes in wherever the number of digits still to come
// is a multiple of three: "1234567" gets one before index 1 (6 left) and index 4 (3 left), giving
// "1,234,567".
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Position in `text` just after its `count`-th character accepted by `counts`.
template <typename Pred> int positionAfter(const QString &text, int count, Pred counts)
{
    if (count <= 0) {
        int i = 0;
        while (i < text.size() && !counts(text.at(i)))
            ++i;
        return count < 0 ? 0 : qMin(i, int(text.size()));
    }
    // Counting accepted characters instead of positions lets the caret survive inserted
    // separators: in "1,234" the second digit is at index 2, so the caret goes to 3.
    int seen = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (counts(text.at(i)) && ++seen == count)
            return i + 1;
    }
    return int(text.size());
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Sets the text only when it changed, and puts the caret after the same kept characters.
void apply(QLineEdit *edit, const QString &text, int keptBeforeCaret, bool (*kept)(QChar))
{
    // setText moves the caret to the end and drops the undo history, so it is skipped for
    // unchanged text and the caret is set afterwards in either case.
    if (edit->text() != text)
        edit->setText(text);
    edit->setCursorPosition(keptBeforeCaret == 0 ? 0 : positionAfter(text, keptBeforeCaret, kept));
}

} // namespace

} // namespace foundation

namespace foundation::TLib {

// Rebuilds the text from the accepted characters and counts in `before` how many of them stood
// left of the caret. The caret is an index into the field's text but is compared with indexes into
// the converted text, so this relies on latinDigits keeping the length.
void NumberEdit(QLineEdit *Edit, bool AllowMinus)
{
    if (!Edit)
        return;
    const QString text = latinDigits(Edit->text());
    const int caret = Edit->cursorPosition();
    QString out;
    int before = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c) || (AllowMinus && c == QLatin1Char('-'))) {
            out += c;
            if (i < caret)
                ++before;
        }
    }
    if (AllowMinus)
        apply(Edit, out, before, [](QChar c) { return isDigit(c) || c == QLatin1Char('-'); });
    else
        apply(Edit, out, before, isDigit);
}

// Formats an amount while it is typed, a space standing for three zeros. "5" followed by a space
// becomes the digits "5000" with `before` at 4, so the field shows "5,000" with the caret at its
// end.
void PriceEdit(QLineEdit *Edit)
{
    if (!Edit)
        return;
    const QString text = latinDigits(Edit->text());
    const int caret = Edit->cursorPosition();
    QString digits;
    int before = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QString add = isDigit(c) ? QString(c) : c == QLatin1Char(' ') ? QStringLiteral("000") : QString();
        digits += add;
        if (i < caret)
            before += int(add.size());
    }
    // Stops one digit short of the end, so "007" becomes "7" but a lone "0" stays. The caret count
    // drops by the same number and is held at 0 for a caret that stood among the removed zeros.
    int zeros = 0;
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    before = qMax(0, before - zeros);
    // The largest qint64 has 19 digits, so any 18 digits can be read back by StringToPrice. Digits
    // beyond that are cut from the end.
    if (digits.size() > kMaxAmountDigits) {
        digits.truncate(kMaxAmountDigits);
        before = qMin(before, kMaxAmountDigits);
    }
    apply(Edit, digits.isEmpty() ? QString() : groupThousands(digits), before, isDigit);
}

// Keeps digits and "_" placeholders, at most eight, and lays them out as 4/2/2: "14030512" becomes
// "1403/05/12" and "14030" becomes "1403/0". Only the shape is made here; month and day are not
// checked.
void DateEdit(QLineEdit *Edit)
{
    if (!Edit)
        return;
    const QString text = latinDigits(Edit->text());
    const int caret = Edit->cursorPosition();
    auto keep = [](QChar c) { return isDigit(c) || c == QLatin1Char('_'); };
    QString s;
    int before = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (keep(text.at(i))) {
            s += text.at(i);
            if (i < caret)
                ++before;
        }
    }
    s.truncate(8);
    before = qMin(before, 8);
    // The "/" goes in once the next part starts, so a typed "/" can still be deleted.
    QString out = s.left(4);
    if (s.size() > 4)
        out += QLatin1Char('/') + s.mid(4, 2);
    if (s.size() > 6)
        out += QLatin1Char('/') + s.mid(6, 2);
    apply(Edit, out, before, [](QChar c) { return isDigit(c) || c == QLatin1Char('_'); });
}

void todayOnInsert(QLineEdit *DateField)
{
    if (DateField)
        DateField->installEventFilter(new TodayOnInsert(DateField));
}

// textEdited is emitted for the user's edits but not for setText, so the formatter does not
// trigger itself when it rewrites the field. For the same reason, text set by the program is left
// as it is.
void attachFormatter(QLineEdit *Edit, LiveFormat format)
{
    if (!Edit)
        return;
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit, format] {
        switch (format) {
        case LiveFormat::Number:
            NumberEdit(Edit, true);
            break;
        case LiveFormat::NumberDigitsOnly:
            NumberEdit(Edit, false);
            break;
        case LiveFormat::Price:
            PriceEdit(Edit);
            break;
        case LiveFormat::Date:
            DateEdit(Edit);
            break;
        }
    });
}

void limitMemo(QPlainTextEdit *Memo, int max)
{
    QObject::connect(Memo, &QPlainTextEdit::textChanged, Memo, [Memo, max] {
        if (Memo->toPlainText().size() <= max)
            return;
        // setPlainText emits textChanged again; that nested call finds the text within the limit
        // and returns. The limit must not be negative, because left() would then return the whole
        // text and the nesting would not end.
        Memo->setPlainText(Memo->toPlainText().left(max));
        Memo->moveCursor(QTextCursor::End);
    });
}

// Turns a typed or stored amount into its grouped form. Empty input gives an empty string with ok
// true; text that is no 64-bit integer gives an empty string with ok false, so only `ok` tells the
// two apart.
QString StringToPrice(const QString &Pstring, bool *ok)
{
    QString t = latinDigits(Pstring.trimmed());
    t.remove(QLatin1Char(','));
    t.remove(QChar(0x066C)); // Arabic thousands separator
    if (ok)
        *ok = true;
    if (t.isEmpty())
        return QString();
    bool valid = false;
    const qint64 v = t.toLongLong(&valid);
    if (!valid) {
        if (ok)
            *ok = false;
        return QString();
    }
    // The sign is taken off before grouping because groupThousands counts every character:
    // "-123456" would come out as "-,123,456" instead of "-123,456".
    const QString digits = QString::number(v).remove(QLatin1Char('-'));
    return (v < 0 ? QStringLiteral("-") : QString()) + groupThousands(digits);
}

QString PriceToString(const QString &Pstring)
{
    return GetNumber(Pstring.trimmed());
}

} // namespace foundation::TLib
