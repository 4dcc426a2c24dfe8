#include "platform/db/TextOrder.h"

#include "platform/db/NativeHandle.h"

#include <QRecursiveMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uversion.h>

#include <stdexcept>

namespace db {

namespace {

// A collator may not be used by two threads at once: each thread opens its own, closed when the
// thread ends. Connections closed after that (at the end of the process) get one that stays open.
UCollator *collator()
{
    struct Held
    {
        UCollator *collator = nullptr;
        bool ended = false;
        ~Held()
        {
            if (collator)
                ucol_close(collator);
            collator = nullptr;
            ended = true;
        }
    };
    thread_local Held held;
    thread_local UCollator *late = nullptr;
    UCollator *&c = held.ended ? late : held.collator;
    if (!c) {
        UErrorCode status = U_ZERO_ERROR;
        c = ucol_open(kTextOrderLocale, &status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("ICU cannot open the Persian collation: ") + u_errorName(status));
    }
    return c;
}

const UChar *units(QStringView text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

const QString registry = QStringLiteral("OrderTwins");

QString stampName(const QString &table, const QString &column, const char *what)
{
    return table + column + QLatin1String(what);
}

// The connection's own triggers: a text written through it gets its key at once. A write of the
// twin itself (the file's triggers emptying it) is put right too.
QStringList keepingTriggers(const QString &table, const QString &column)
{
    const QString twin = orderedName(column);
    const QString differs = QStringLiteral("NEW.%1 IS NOT persian_key(NEW.%2)").arg(twin, column);
    const QString set =
        QStringLiteral("UPDATE %1 SET %2 = persian_key(NEW.%3) WHERE rowid = NEW.rowid; ").arg(table, twin, column);
    return {QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4END")
                .arg(stampName(table, column, "OrderKeepInsert"), table, differs, set),
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2, %3 ON %4 WHEN %5 BEGIN %6END")
                .arg(stampName(table, column, "OrderKeepUpdate"), column, twin, table, differs, set)};
}

void run(QSqlQuery &query, const QString &sql, const QVariantList &binds = {})
{
    query.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    if (!query.exec())
        throw DbError(ErrorKind::Other, query.lastError().nativeErrorCode(), query.lastError().text().trimmed(), sql);
}

int collate(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    UErrorCode status = U_ZERO_ERROR; // the texts as SQLite stores them
    const UCollationResult r = ucol_strcollUTF8(collator(), static_cast<const char *>(left), leftBytes,
                                                static_cast<const char *>(right), rightBytes, &status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void keyFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(values[0]));
    const int bytes = sqlite3_value_bytes16(values[0]);
    const QString key = textOrderKey(QStringView(text, bytes / 2));
    sqlite3_result_text16(context, key.utf16(), int(key.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

QString ordered(const QString &expr)
{
    return expr + QStringLiteral(" COLLATE ") + QLatin1String(kTextOrderCollation);
}

int compareText(QStringView a, QStringView b)
{
    const UCollationResult r = ucol_strcoll(collator(), units(a), int32_t(a.size()), units(b), int32_t(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

QByteArray textSortKey(QStringView text)
{
    uint8_t buffer[256];
    UCollator *c = collator();
    int32_t size = ucol_getSortKey(c, units(text), int32_t(text.size()), buffer, sizeof buffer);
    if (size <= int32_t(sizeof buffer))
        return QByteArray(reinterpret_cast<const char *>(buffer), qMax(0, size - 1)); // less the closing zero
    QByteArray key(size, Qt::Uninitialized);
    size = ucol_getSortKey(c, units(text), int32_t(text.size()), reinterpret_cast<uint8_t *>(key.data()), size);
    key.truncate(qMax(0, size - 1));
    return key;
}

QString textOrderKey(QStringView text)
{
    return QString::fromLatin1(textSortKey(text).toHex());
}

QString textOrderVersion()
{
    UVersionInfo version;
    ucol_getVersion(collator(), version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return QString::fromLatin1(text);
}

void installTextOrder(const QSqlDatabase &connection)
{
    if (connection.driver() && connection.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return;
    sqlite3 *handle = sqliteConnection(connection);
    if (!handle)
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("no SQLite connection to give the Persian order"));
    collator(); // fails here, not in a statement, when ICU lacks the collation
    // Once per connection: SQLite refuses to replace a collation while a statement runs. The
    // connection forgets its handle when it closes (the collation's destructor).
    // Kept for the whole process: a connection may close during its end, after static objects went.
    static auto *lock = new QRecursiveMutex;
    static auto *installed = new QSet<sqlite3 *>;
    QMutexLocker locked(lock);
    if (installed->contains(handle))
        return;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    const auto forget = [](void *h) {
        QMutexLocker relock(lock);
        installed->remove(static_cast<sqlite3 *>(h));
    };
    if (sqlite3_create_function_v2(handle, "persian_key", 1, flags, nullptr, keyFunction, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_collation_v2(handle, kTextOrderCollation, SQLITE_UTF8, handle, collate, forget) != SQLITE_OK)
        throw DbError(ErrorKind::Other, QString(), QString::fromUtf8(sqlite3_errmsg(handle)));
    installed->insert(handle);
}

QSet<QString> numberColumns(const QSqlDatabase &connection, const QString &select)
{
    QSet<QString> numbers;
    sqlite3 *handle = sqliteConnection(connection);
    if (!handle)
        return numbers;
    const QByteArray sql = select.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return numbers;
    }
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        // SQLite's affinity rules: a type naming INT is integer; else CHAR, CLOB or TEXT is text;
        // REAL, FLOA or DOUB is real. Numeric affinity (DECIMAL, DATE) may keep text, so it is not
        // counted.
        const QString type = QString::fromUtf8(sqlite3_column_decltype(statement, c)).toUpper();
        const bool integer = type.contains(QLatin1String("INT"));
        const bool text = type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
                          type.contains(QLatin1String("TEXT"));
        const bool real = type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
                          type.contains(QLatin1String("DOUB"));
        if (integer || (!text && real))
            numbers.insert(QString::fromUtf8(sqlite3_column_name(statement, c)).toLower());
    }
    sqlite3_finalize(statement);
    return numbers;
}

void keepOrderTwins(const QSqlDatabase &connection)
{
    if (connection.driver() && connection.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return;
    QSqlQuery query(connection);
    run(query, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {registry});
    if (!query.next() || query.value(0).toInt() == 0)
        return;
    run(query, QStringLiteral("SELECT TableName, ColumnName, Collator FROM OrderTwins ORDER BY TableName, ColumnName"));
    struct Twin
    {
        QString table, column, version;
    };
    QList<Twin> twins;
    while (query.next())
        twins.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    query.finish();
    const QString version = textOrderVersion();
    for (const Twin &t : twins) {
        if (!isIdentifier(t.table) || !isIdentifier(t.column))
            continue;
        QSqlQuery q(connection);
        for (const QString &sql : keepingTriggers(t.table, t.column))
            run(q, sql);
        const QString twin = orderedName(t.column);
        // Rows written without the program, or keyed by another ICU version, get their keys now.
        QString stale = QStringLiteral("%1 IS NULL AND %2 IS NOT NULL").arg(twin, t.column);
        if (t.version != version)
            stale = QStringLiteral("%1 IS NOT persian_key(%2)").arg(twin, t.column);
        run(q, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(t.table, stale));
        const bool any = q.next();
        q.finish();
        if (!any && t.version == version)
            continue;
        try {
            run(q, QStringLiteral("UPDATE %1 SET %2 = persian_key(%3) WHERE %4").arg(t.table, twin, t.column, stale));
            run(q, QStringLiteral("UPDATE OrderTwins SET Collator = ? WHERE TableName = ? AND ColumnName = ?"),
                {version, t.table, t.column});
        } catch (const DbError &) {
            // A file opened read-only: its lists read as they are, and a later opening puts them right.
        }
    }
}

QString textOrderRefusal(bool hasIcu)
{
    if (hasIcu)
        return {};
    return QStringLiteral(
               "سرور PostgreSQL ترتیب الفبایی فارسی را ندارد: این سرور بدون ICU ساخته شده است و "
               "ردیف‌بندی «%1» را نمی‌شناسد. PostgreSQL را با پشتیبانی ICU نصب "
               "کنید.")
        .arg(QLatin1String(kTextOrderLocale));
}

QString orderedName(const QString &column)
{
    return column + QStringLiteral("Order");
}

QStringList textOrderStatements(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return {
            QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = '%2', deterministic = false)")
                .arg(QLatin1String(kTextOrderCollation), QLatin1String(kTextOrderLocale))};
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS OrderTwins (TableName VARCHAR(100) NOT NULL, "
                           "ColumnName VARCHAR(100) NOT NULL, Collator VARCHAR(40) NOT NULL, "
                           "PRIMARY KEY (TableName, ColumnName))")};
}

QStringList orderTwinStatements(Engine engine, const QString &table, const QString &key, const QStringList &columns)
{
    requireIdentifier(table);
    requireIdentifier(key);
    for (const QString &c : columns)
        requireIdentifier(c);
    QStringList out;
    if (engine == Engine::PostgreSQL) {
        // The twin is the text under the collation; a trigger copies it, so a script or a restore
        // writing the text alone keeps it right. Empty values first, as the lists order them.
        QStringList sets, fills;
        for (const QString &c : columns) {
            out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT COLLATE %3")
                       .arg(table, orderedName(c), QLatin1String(kTextOrderCollation));
            sets << QStringLiteral("NEW.%1 := NEW.%2; ").arg(orderedName(c), c);
            fills << QStringLiteral("%1 = %2").arg(orderedName(c), c);
        }
        out << QStringLiteral("CREATE FUNCTION %1Order() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ").arg(table) +
                   sets.join(QString()) + QStringLiteral("RETURN NEW; END $$");
        out << QStringLiteral("CREATE TRIGGER %1Order BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                              "%1Order()")
                   .arg(table);
        out << QStringLiteral("UPDATE %1 SET %2").arg(table, fills.join(QStringLiteral(", ")));
        for (const QString &c : columns)
            out << QStringLiteral("CREATE INDEX %1 ON %2 (%3 NULLS FIRST, %4 NULLS FIRST)")
                       .arg(stampName(table, c, "Order"), table, orderedName(c), key);
        return out;
    }
    for (const QString &c : columns) {
        const QString twin = orderedName(c);
        out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, twin);
        out << QStringLiteral("UPDATE %1 SET %2 = persian_key(%3)").arg(table, twin, c);
        out << QStringLiteral("CREATE INDEX %1 ON %2 (%3, %4)").arg(stampName(table, c, "Order"), table, twin, key);
        // The file's own triggers, which any writer runs: a text written without the program's
        // triggers leaves its twin empty, to be keyed by the next connection that keeps the twins.
        out << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NOT NULL BEGIN "
                              "UPDATE %2 SET %3 = NULL WHERE rowid = NEW.rowid; END")
                   .arg(stampName(table, c, "OrderInsert"), table, twin);
        out << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN NEW.%2 IS NOT OLD.%2 BEGIN "
                              "UPDATE %3 SET %4 = NULL WHERE rowid = NEW.rowid; END")
                   .arg(stampName(table, c, "OrderStale"), c, table, twin);
        out << keepingTriggers(table, c);
        out << QStringLiteral("INSERT INTO OrderTwins (TableName, ColumnName, Collator) VALUES ('%1', '%2', '%3')")
                   .arg(table, c, textOrderVersion());
    }
    return out;
}

} // namespace db
