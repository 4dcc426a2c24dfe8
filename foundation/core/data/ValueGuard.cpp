/*
 * Checks values before they reach number and name columns, and converts accepted ones to 64-bit
 * integers. checkRow takes the column sizes from the database schema, cached per engine and table,
 * picks a kind from the column name and sends each value through whole(). There wholeOf() reads
 * the number and the kind narrows the range. The single-value functions use whole() too, while the
 * sum and product functions check their results against MaxMoney. A value that fails ends in a
 * Refused exception carrying the user's sentence.
 */
#include "foundation/core/data/ValueGuard.h"

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <optional>

namespace foundation {

namespace {

struct Size
{
    // The defaults span all 64 bits, so a plain Size{} is the range of a BIGINT.
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
};

// Gives nullopt for a type that is not a whole number, such as VARCHAR(20) or NUMERIC; readColumns
// then leaves the column out and checkRow passes its values unchanged.
std::optional<Size> sizeOfType(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.contains(QLatin1String("BIGINT")))
        return Size{};
    if (t.contains(QLatin1String("SMALLINT")))
        return Size{std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT"))
        return Size{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    return std::nullopt;
}

using Columns = QHash<QString, Size>; // lower-case column name -> size

Columns readColumns(db::Database &database, const QString &table)
{
    Columns columns;
    // Both queries give the name first and the type second, as the loop below expects. PostgreSQL
    // folds unquoted names to lower case, hence the lowered table name.
    QSqlQuery q = database.engine() == db::Engine::SQLite
                      ? database.exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table})
                      : database.exec(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns"
                                                     " WHERE table_schema = current_schema() AND table_name = ?"),
                                      {table.toLower()});
    while (q.next())
        if (const std::optional<Size> size = sizeOfType(q.value(1).toString()))
            columns.insert(q.value(0).toString().toLower(), *size);
    return columns;
}

Columns columnsOf(db::Database &database, const QString &table)
{
    static QMutex mutex;
    static QHash<QString, Columns> cache;
    const QString key = db::engineName(database.engine()) + QLatin1Char('/') + table.toLower();
    // Held during the schema read as well, so two threads asking for the same table do not both
    // read it. An entry stays until the process ends: a column added later is not seen before a
    // restart.
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        Columns read = readColumns(database, table);
        if (read.isEmpty())
            return read; // a table not there yet is read again next time
        it = cache.insert(key, std::move(read));
    }
    return *it;
}

// The exact FolderId test comes first, then the money names: UnitPrice and AmountPaid are Money,
// but PriceId is Whole. Count is not chosen here; count() passes it itself.
ValueGuard::Kind kindOf(const QString &column)
{
    if (column.compare(QLatin1String("FolderId"), Qt::CaseInsensitive) == 0)
        return ValueGuard::Kind::FolderNo;
    if (column.endsWith(QLatin1String("Price"), Qt::CaseInsensitive) ||
        column.contains(QLatin1String("Amount"), Qt::CaseInsensitive))
        return ValueGuard::Kind::Money;
    return ValueGuard::Kind::Whole;
}

QString textFor(ValueGuard::Kind kind)
{
    switch (kind) {
    case ValueGuard::Kind::Money:
        return ValueGuard::MsgMoney;
    case ValueGuard::Kind::FolderNo:
        return ValueGuard::MsgFolderNo;
    case ValueGuard::Kind::Count:
        return ValueGuard::MsgCount;
    case ValueGuard::Kind::Whole:
        break;
    }
    return ValueGuard::MsgNumber;
}

// Persian and Arabic-Indic digits read as 0-9.
QString latin(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // U+06F5, the Persian five, lies 5 above U+06F0 and becomes '0' + 5, which is '5'. Other
        // characters stay as they are.
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return out;
}

// Reads a variant as a whole number, or gives nullopt when it is not exactly one. Negative numbers
// pass here; the range test in whole() decides about them.
std::optional<qint64> wholeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 u = value.toULongLong();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // The range is tested before the cast, since casting a double outside it is undefined. The
        // negated form also catches NaN, whose comparisons are false. 1.5 casts to 1, differs from
        // 1.0 and is refused.
        const double d = value.toDouble();
        // 2^63 itself is not a 64-bit value; every double below it in size is exact here.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != double(qint64(d)))
            return std::nullopt;
        return qint64(d);
    }
    default:
        break;
    }
    const QString t = latin(value.toString().trimmed());
    const int start = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.size() == start)
        return std::nullopt;
    // toLongLong alone would accept a leading plus sign, so each character is checked first.
    // Digits beyond 64 bits pass this loop and fail in the conversion.
    for (int i = start; i < t.size(); ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool isEmpty(const QVariant &value)
{
    return !value.isValid() || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

} // namespace

namespace ValueGuard {

Refused::Refused(const QString &text, const QString &column) : TLib::SaveRefusal(text), m_column(column) {}

// The kind can narrow the caller's range but not widen it: Money in a SMALLINT column still ends
// at 32767, because min(32767, MaxMoney) is 32767. Null and blank text return an invalid QVariant
// before any check, so callers that need a value must test isValid().
QVariant whole(const QVariant &value, Kind kind, qint64 min, qint64 max, const QString &column)
{
    if (isEmpty(value))
        return {};
    const std::optional<qint64> v = wholeOf(value);
    if (kind == Kind::Money) {
        min = std::max<qint64>(min, 0);
        max = std::min(max, MaxMoney);
    } else if (kind == Kind::FolderNo) {
        min = std::max<qint64>(min, 1);
    } else if (kind == Kind::Count) {
        min = std::max<qint64>(min, 0);
        max = std::min(max, MaxCount);
    }
    if (!v || *v < min || *v > max)
        throw Refused(textFor(kind), column);
    return QVariant::fromValue<qint64>(*v);
}

QVariant money(const QVariant &value, const QString &column)
{
    return whole(value, Kind::Money, 0, MaxMoney, column);
}

qint64 folderNo(const QVariant &value)
{
    const QVariant v = whole(value, Kind::FolderNo, 1, std::numeric_limits<qint64>::max(), QStringLiteral("FolderId"));
    if (!v.isValid())
        throw Refused(MsgFolderNo, QStringLiteral("FolderId"));
    return v.toLongLong();
}

qint64 addMoney(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The overflow test runs first because a wrapped sum could fall back inside the limits.
    // MaxMoney itself is accepted, MaxMoney + 1 is refused, and negative results down to -MaxMoney
    // pass.
    if (__builtin_add_overflow(a, b, &sum) || sum > MaxMoney || sum < -MaxMoney)
        throw Refused(MsgSum);
    return sum;
}

qint64 mulMoney(qint64 a, qint64 b)
{
    qint64 product = 0;
    // 1,000,000,000 times 1,000,000 is 10^15, one more than MaxMoney, and is refused although it
    // fits 64 bits.
    if (__builtin_mul_overflow(a, b, &product) || product > MaxMoney || product < -MaxMoney)
        throw Refused(MsgSum);
    return product;
}

namespace {

// Like whole(), but an empty value is refused as well. The lower bound of 1 survives whole(),
// which raises a minimum and does not lower it.
qint64 required(const QVariant &value, Kind kind, bool zeroTaken, qint64 max, const QString &column)
{
    const QVariant v = whole(value, kind, zeroTaken ? 0 : 1, max, column);
    if (!v.isValid())
        throw Refused(textFor(kind), column);
    return v.toLongLong();
}

bool isNameColumn(const QString &column)
{
    // Whole names are compared, so TagName is not treated as a person's name.
    for (const char *n : {"Name", "Family", "FatherName"})
        if (column.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

qint64 amount(const QVariant &value, bool zeroTaken)
{
    return required(value, Kind::Money, zeroTaken, MaxMoney, {});
}

qint64 count(const QVariant &value, bool zeroTaken)
{
    return required(value, Kind::Count, zeroTaken, MaxCount, {});
}

std::optional<qint64> typedWhole(const QString &typed)
{
    const QString t = latin(typed.trimmed());
    QString digits;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            continue;
        }
        // a thousands separator (Latin, Arabic) only between digits
        const bool separator = c == QLatin1Char(',') || c == QChar(0x066C) || c == QChar(0x060C);
        // Looks at both neighbours, so "1,234" gives 1234 while "1,,2" and "5," are refused. Group
        // length is not checked: "12,34" gives 1234.
        const bool between = i > 0 && i + 1 < t.size() && t.at(i - 1).isDigit() && t.at(i + 1).isDigit();
        if (!separator || !between)
            return std::nullopt;
    }
    // Eighteen digits stay below 2^63, so the conversion cannot overflow. Leading zeros count
    // towards the limit.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    return digits.toLongLong();
}

bool plainLine(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Other format characters pass, among them the zero-width non-joiner U+200C that Persian
        // spelling uses.
        if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069))
            return false;
    }
    return true;
}

void name(const QString &text, const QString &column)
{
    if (!plainLine(text))
        throw Refused(MsgName, column);
    // An empty name passes here; text made of blanks is refused.
    if (!text.isEmpty() && text.trimmed().isEmpty())
        throw Refused(MsgNameBlank, column);
}

void checkRow(db::Database &database, const QString &table, QVariantMap &values)
{
    // Names are checked before any value is rewritten, so a refused name leaves the map as it was.
    // A refusal in the second loop can leave earlier entries already converted.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (isNameColumn(it.key()) && it.value().typeId() == QMetaType::QString)
            name(it.value().toString(), it.key());
    const Columns columns = columnsOf(database, table);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto col = columns.constFind(it.key().toLower());
        // Columns that are not whole numbers, or not in the table, keep their value. For the rest,
        // an empty value becomes a null typed as a 64-bit integer.
        if (col == columns.constEnd())
            continue;
        // no whole-number column of these tables holds less than 0: a count, a key, a switch
        const QVariant checked = whole(it.value(), kindOf(it.key()), std::max<qint64>(col->min, 0), col->max, it.key());
        *it = checked.isValid() ? checked : QVariant(QMetaType::fromType<qint64>());
    }
}

} // namespace ValueGuard

} // namespace foundation
