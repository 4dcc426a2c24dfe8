/*
 * Gives each object its own named SQLite connection and runs the reads and writes of the table
 * through it. The constructor opens the file and creates the table. Writes go through exec(),
 * which binds the values and records the error text and whether a key collided. readAll() and
 * maxValue() run their own queries: the first reports failure through the error text, the second
 * by throwing. The object keeps just the connection's name and looks the connection up for each
 * call.
 */
#include "scripteditor/data/UpdateData.h"
#include "scripteditor/data/FoundationNamespaces.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <stdexcept>

namespace rostavel {

namespace {
// Connection names are shared by the whole process, and adding a name already in use replaces the
// older connection. The counter yields rostavel_1, rostavel_2 and so on.
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("rostavel_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// A new user starts with an empty list, not with a window that cannot read its table.
const char *const createTable = "CREATE TABLE IF NOT EXISTS \"Update\" ("
                                "id INTEGER NOT NULL PRIMARY KEY, DBVer REAL NOT NULL, Date TEXT NOT NULL, "
                                "SqlText TEXT NOT NULL, AppVer TEXT NOT NULL, Comment TEXT)";
} // namespace

UpdateData::UpdateData(const QString &databaseFile) : m_connection(nextConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databaseFile);
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    // SQLite may open a file without reading it, so one that is not a database can first fail
    // here; the object then counts as not open.
    m_open = exec(QString::fromLatin1(createTable), {});
}

UpdateData::~UpdateData()
{
    // The false keeps Qt from reopening a closed connection. The temporary handle is gone at the
    // end of this statement, before removeDatabase(), which expects no handle in use.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool UpdateData::exec(const QString &sql, const QVariantList &values, int *rowsAffected)
{
    m_error.clear();
    m_duplicate = false;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // A failed prepare keeps its own error (a damaged file says so), not exec's "No query".
    if (q.prepare(sql)) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (q.exec()) {
            if (rowsAffected)
                *rowsAffected = q.numRowsAffected();
            return true;
        }
    }
    const QSqlError e = q.lastError();
    m_error = e.text();
    // SQLite extended result codes of a unique and of a primary-key collision.
    m_duplicate = e.nativeErrorCode() == QLatin1String("2067") || e.nativeErrorCode() == QLatin1String("1555");
    return false;
}

bool UpdateData::readAll(QList<UpdateRow> &rows)
{
    // Cleared first, so a failed query leaves the caller with an empty list rather than old rows.
    rows.clear();
    m_error.clear();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT id, DBVer, AppVer, Date, SqlText, Comment FROM \"Update\" ORDER BY id DESC"))) {
        m_error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        UpdateRow r;
        r.id = q.value(0).toLongLong();
        r.DBVer = q.value(1).toDouble();
        r.AppVer = q.value(2).toString();
        r.Date = q.value(3).toString();
        r.SqlText = q.value(4).toString();
        r.Comment = q.value(5).toString();
        rows.append(r);
    }
    return true;
}

qint64 UpdateData::maxValue(const QString &table, const QString &column)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // SQLite takes the quoted name in FROM as the table's name.
    if (!q.exec(QStringLiteral("Select Max(") + column + QStringLiteral(") as MaxValue From '") + table +
                QStringLiteral("'")) ||
        !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    // Max() over no rows still returns one row, holding NULL.
    const QVariant v = q.value(0);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double value = v.toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw std::runtime_error(QStringLiteral("'%1' is not a valid number").arg(v.toString()).toStdString());
    // A fractional version left by hand counts by its whole part.
    return static_cast<qint64>(std::trunc(value));
}

// An empty comment is stored as NULL and comes back from readAll() as an empty string.
bool UpdateData::insert(const UpdateRow &row)
{
    return exec(QStringLiteral("INSERT INTO \"Update\" (id, DBVer, AppVer, Date, SqlText, Comment) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {row.id, row.DBVer, row.AppVer, row.Date, row.SqlText,
                 row.Comment.isEmpty() ? QVariant() : QVariant(row.Comment)});
}

bool UpdateData::update(qint64 oldId, const UpdateRow &row)
{
    // An UPDATE that matches no row succeeds in SQL, so the row count is needed to tell it from a
    // real save.
    int changed = 0;
    if (!exec(QStringLiteral("UPDATE \"Update\" SET id = ?, DBVer = ?, AppVer = ?, Date = ?, SqlText = ?, "
                             "Comment = ? WHERE id = ?"),
              {row.id, row.DBVer, row.AppVer, row.Date, row.SqlText,
               row.Comment.isEmpty() ? QVariant() : QVariant(row.Comment), oldId},
              &changed))
        return false;
    // The row was deleted meanwhile (another window on the same file): nothing was saved.
    if (changed == 0) {
        m_error = QStringLiteral("ردیف شماره %1 دیگر در پایگاه داده نیست؛ تغییرات ذخیره نشد.").arg(oldId);
        return false;
    }
    return true;
}

// Deleting an id that is not there counts as success.
bool UpdateData::remove(qint64 id)
{
    return exec(QStringLiteral("DELETE FROM \"Update\" WHERE id = ?"), {id});
}

} // namespace rostavel
