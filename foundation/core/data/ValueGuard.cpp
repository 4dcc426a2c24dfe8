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
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
};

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
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return out;
}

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
    if (__builtin_add_overflow(a, b, &sum) || sum > MaxMoney || sum < -MaxMoney)
        throw Refused(MsgSum);
    return sum;
}

void checkRow(db::Database &database, const QString &table, QVariantMap &values)
{
    const Columns columns = columnsOf(database, table);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto col = columns.constFind(it.key().toLower());
        if (col == columns.constEnd())
            continue;
        const QVariant checked = whole(it.value(), kindOf(it.key()), col->min, col->max, it.key());
        *it = checked.isValid() ? checked : QVariant(QMetaType::fromType<qint64>());
    }
}

} // namespace ValueGuard

} // namespace foundation
