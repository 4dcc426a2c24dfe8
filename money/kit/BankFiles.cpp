/*
 * Turns a list of deposit rows into two byte strings for one of two banks, a transfer file and a
 * numbered control list, and saves them as a pair in a folder. Rows are checked first: write calls
 * refused for single fields and refusedTotal for the sum, and returns their text before it opens a
 * file. The builders transfer and control repeat no check, so their fixed widths hold only for
 * rows that passed. Text passes through toAnsi last, one byte per UTF-16 unit, so a width counted
 * in characters is the same width in bytes.
 */
#include "money/kit/BankFiles.h"
#include "foundation/core/data/ValueGuard.h"
#include "money/data/FoundationNamespaces.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace money::BankFiles {

namespace {

// Code page 1256, bytes 0x80 to 0xFF.
constexpr char16_t kHigh[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2};

// Mellat output puts this before each row, after the header, and so ends without a line break;
// Melli output puts it after each line.
const QByteArray kCrLf("\r\n");

// Digits are folded to ASCII before the table is searched, because the table has no entry for them
// and they would come out as '?'.
char ansiByte(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= 0x06F0 && c <= 0x06F9) // Persian digits
        return char('0' + (c - 0x06F0));
    if (c >= 0x0660 && c <= 0x0669) // Arabic-Indic digits
        return char('0' + (c - 0x0660));
    if (c == 0x06CC) // Persian yeh: the Arabic yeh's byte
        return char(0xED);
    // The index is the byte less 0x80: U+067E stands at index 1 and becomes 0x81.
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

// Persian and Arabic-Indic digits as ASCII, blanks around removed.
QString digitsOf(const QString &text)
{
    // Only digits are changed. Letters, signs and inner blanks stay, so allDigits still refuses
    // them afterwards.
    QString out = text.trimmed();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return out;
}

// Both bounds are inclusive, and a lower bound of 0 lets an empty text through. Only ASCII digits
// count, so typed fields go through digitsOf first.
bool allDigits(const QString &text, int from, int to)
{
    if (text.size() < from || text.size() > to)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Zeros on the left up to n characters; a longer text stays whole.
QString pad(const QString &text, int n)
{
    return text.size() >= n ? text : QString(n - text.size(), QLatin1Char('0')) + text;
}

// The check in refused and both files use this same text, so the length checked is the length
// written.
QString amountText(const DepositRow &r)
{
    return QString::number(r.amount);
}

// "-" code "-" national code "-" name family, trimmed: the control lists' tail.
QString readable(const DepositRow &r)
{
    return QLatin1Char('-') + QString::number(r.personCode) + QLatin1Char('-') + r.natCode.trimmed() +
           QLatin1Char('-') + r.name.trimmed() + QLatin1Char(' ') + r.family.trimmed();
}

// The rows' amounts added up; nullopt past 64 bits.
std::optional<qint64> totalOf(const QList<DepositRow> &rows)
{
    // On overflow the builtin leaves a wrapped sum in total, which the early return discards.
    qint64 total = 0;
    for (const DepositRow &r : rows)
        if (__builtin_add_overflow(total, r.amount, &total))
            return std::nullopt;
    return total;
}

// Row count in 10 digits, then the sum in 15: three rows adding up to 4500 give
// 0000000003000000000004500. The 0 stands in only for an overflowing sum, which refusedTotal has
// already turned away in write.
QString mellatHeader(const QList<DepositRow> &rows)
{
    return pad(QString::number(rows.size()), 10) + pad(QString::number(totalOf(rows).value_or(0)), 15);
}

// A name or family as a text field of the bank's file: no line break, control character or bidi
// override anywhere, and no comma in the Melli lines, whose fields commas separate.
bool fitsText(Bank bank, const QString &text)
{
    return ValueGuard::plainLine(text) && (bank != Bank::Melli || !text.contains(QLatin1Char(',')));
}

// The name as the refusal shows it: what cannot be shown becomes a blank.
QString shownName(const DepositRow &r)
{
    // The name goes into a message with one line per row, which a line break inside it would
    // split.
    QString name = r.name.trimmed() + QLatin1Char(' ') + r.family.trimmed();
    for (QChar &c : name)
        if (!ValueGuard::plainLine(QString(c)))
            c = QLatin1Char(' ');
    return name;
}

// Cuts by position, so the date must be zero-padded with a four-digit year and one separator
// between parts: 1403/05/09 gives 030509.
QString stamp(const QString &date)
{
    const QString d = date.trimmed();
    return d.mid(2, 2) + d.mid(5, 2) + d.mid(8, 2);
}

} // namespace

QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(ansiByte(c.unicode()));
    return out;
}

QString transferName(const QString &date)
{
    return QStringLiteral("FL") + stamp(date) + QStringLiteral(".PAY");
}

QString controlName(const QString &date)
{
    return QStringLiteral("Nik") + stamp(date) + QStringLiteral(".PAY");
}

// Gives one entry per bad row, with all its problems joined, so the user can correct everything in
// one pass. An empty result means every row passed, which also holds for an empty list.
QList<RefusedRow> refused(Bank bank, const QList<DepositRow> &rows)
{
    QList<RefusedRow> out;
    for (const DepositRow &r : rows) {
        QStringList problems;
        // The Mellat rows carry the account; the Melli transfer file the Sheba, its control list
        // the account in the Sheba's place.
        if (bank == Bank::Mellat && !allDigits(digitsOf(r.account), 1, 10))
            problems << QStringLiteral("شماره حساب باید ۱ تا ۱۰ رقم باشد");
        // An empty account is accepted here; the control list then shows 24 zeros.
        if (bank == Bank::Melli && !allDigits(digitsOf(r.account), 0, 24))
            problems << QStringLiteral("شماره حساب باید حداکثر ۲۴ رقم باشد");
        // The digits alone are expected, since the Melli line adds the IR itself; a number typed
        // with its letters is refused.
        if (bank == Bank::Melli && !allDigits(digitsOf(r.sheba), 24, 24))
            problems << QStringLiteral("شماره شبا باید ۲۴ رقم باشد");
        // A qint64 can run to 19 digits, while the Mellat column holds 15.
        if (r.amount < 1 || !allDigits(amountText(r), 1, 15))
            problems << QStringLiteral("مبلغ باید ۱ تا ۱۵ رقم باشد");
        // The control list separates its tail with '-', so a minus sign would read as one more
        // separator.
        if (r.personCode < 0)
            problems << QStringLiteral("شماره شخص معتبر نیست");
        if (!allDigits(digitsOf(r.natCode), 0, 10))
            problems << QStringLiteral("کد ملی باید حداکثر ۱۰ رقم باشد");
        if (!fitsText(bank, r.name) || !fitsText(bank, r.family))
            problems << (bank == Bank::Melli ? QStringLiteral("نام نباید ویرگول، سطر جدید یا نویسه کنترلی داشته باشد")
                                             : QStringLiteral("نام نباید سطر جدید یا نویسه کنترلی داشته باشد"));
        if (!problems.isEmpty())
            out.append({r.folderId, shownName(r), problems.join(QStringLiteral("، "))});
    }
    return out;
}

// Only the Mellat files carry a sum. Rows that pass one by one can still exceed it: two of
// 600000000000000 make 1200000000000000, 16 digits.
std::optional<QString> refusedTotal(Bank bank, const QList<DepositRow> &rows)
{
    if (bank != Bank::Mellat)
        return std::nullopt;
    const std::optional<qint64> total = totalOf(rows);
    if (total && allDigits(QString::number(*total), 1, 15))
        return std::nullopt;
    return QStringLiteral("فایل ساخته نشد. جمع مبالغ بیش از ۱۵ رقم است و در سرآیند فایل بانک ملت جا "
                          "نمی‌گیرد.");
}

QByteArray transfer(Bank bank, const QList<DepositRow> &rows)
{
    QByteArray out;
    if (bank == Bank::Mellat) {
        out = toAnsi(mellatHeader(rows));
        // Account and amount stand side by side without a separator, so only the widths tell them
        // apart: account 12345 with 5000 gives 0000012345000000000005000.
        for (const DepositRow &r : rows)
            out += kCrLf + toAnsi(pad(digitsOf(r.account), 10) + pad(amountText(r), 15));
        return out;
    }
    for (const DepositRow &r : rows)
        out += toAnsi(amountText(r) + QStringLiteral(",IR") + pad(digitsOf(r.sheba), 24) + QStringLiteral(",,") +
                      r.name + QLatin1Char(' ') + r.family) +
               kCrLf;
    return out;
}

// Rows keep the order of transfer and are numbered from 1, so a control line can be matched to its
// transfer row by position.
QByteArray control(Bank bank, const QList<DepositRow> &rows)
{
    QByteArray out;
    if (bank == Bank::Mellat) {
        out = toAnsi(mellatHeader(rows));
        int number = 0;
        for (const DepositRow &r : rows) {
            ++number;
            out += kCrLf + toAnsi(QString::number(number) + QLatin1Char('-') + pad(digitsOf(r.account), 10) +
                                  pad(amountText(r), 15) + readable(r));
        }
        return out;
    }
    int number = 0;
    for (const DepositRow &r : rows) {
        ++number;
        // the readable list carries the account number where the transfer file has the Sheba
        out += toAnsi(QString::number(number) + QLatin1Char('-') + amountText(r) + QStringLiteral(",IR") +
                      pad(digitsOf(r.account), 24) + QStringLiteral(",,") + r.name + QLatin1Char(' ') + r.family +
                      readable(r)) +
               kCrLf;
    }
    return out;
}

QString refusalText(const QList<RefusedRow> &rows)
{
    QStringList lines{QStringLiteral("فایل ساخته نشد. این ردیف‌ها را اصلاح کنید:")};
    for (const RefusedRow &r : rows)
        lines << QStringLiteral("پرونده ") + r.folderId + QStringLiteral(" - ") + r.name + QStringLiteral(" : ") +
                     r.problem;
    return lines.join(QLatin1Char('\n'));
}

// Returns an empty string on success, otherwise the message to show.
QString write(const QString &folder, Bank bank, const QString &date, const QList<DepositRow> &rows)
{
    const QList<RefusedRow> bad = refused(bank, rows);
    if (!bad.isEmpty())
        return refusalText(bad);
    if (const std::optional<QString> total = refusedTotal(bank, rows))
        return *total;
    const QDir dir(folder);
    // both files are complete under temporary names before either replaces its old file
    QSaveFile first(dir.filePath(transferName(date)));
    QSaveFile second(dir.filePath(controlName(date)));
    const auto failed = [&](QSaveFile &f) {
        // The error text is read before the cancelling, because cancelWriting sets an error of its
        // own.
        const QString error = QStringLiteral("فایل ساخته نشد: ") + QDir::toNativeSeparators(f.fileName()) +
                              QStringLiteral("\n") + f.errorString();
        first.cancelWriting();
        second.cancelWriting();
        return error;
    };
    // A short write counts as a failure too. Nothing is committed inside the loop, so a failure
    // here leaves the old files of that date untouched.
    for (auto [file, bytes] : {std::pair{&first, transfer(bank, rows)}, std::pair{&second, control(bank, rows)}}) {
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size())
            return failed(*file);
    }
    if (!first.commit())
        return failed(first);
    // The first file is already in place by now and cancelling cannot undo that, so failed is not
    // used and the file itself is removed.
    if (!second.commit()) {
        // the transfer file is never left without its control list
        QFile::remove(first.fileName());
        return QStringLiteral("فایل ساخته نشد: ") + QDir::toNativeSeparators(second.fileName()) + QStringLiteral("\n") +
               second.errorString();
    }
    return {};
}

} // namespace money::BankFiles
