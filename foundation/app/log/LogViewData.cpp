/*
 * Builds the queries behind the log screens and carries out the emptying of the log. Today and
 * Search only assemble SQL text with its named values and hand both back as a ListQuery, while
 * Users, RecordHistory and DeleteAll go to the database themselves. In the assembled queries a
 * placeholder and its value are added in the same branch, so the two stay in step. DeleteAll
 * counts, deletes and records the purge inside one transaction.
 */
#include "foundation/app/log/LogViewData.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <stdexcept>

namespace LogViewData {

namespace {

// A LIKE pattern matching `text` anywhere, with the wildcards typed by the user taken literally.
// The escape character is "!": a backslash in a literal means something else to a PostgreSQL
// server with standard_conforming_strings off.
QString containsPattern(const QString &text)
{
    // "!" has to be doubled first, or the escapes added for "%" and "_" would be doubled as well.
    // Typing 50%_! gives 50%_!!, then 50!%_!!, then 50!%!_!!, and finally %50!%!_!!%.
    QString escaped = text;
    escaped.replace(QLatin1Char('!'), QStringLiteral("!!"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("!%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

// Each pair is the user's id and "Name Family". The rows are sorted by family name although the
// first name is shown first.
QList<QPair<qint64, QString>> Users()
{
    QList<QPair<qint64, QString>> users;
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT UserId, Name, Family FROM Users ORDER BY Family"));
    while (q.next())
        users.append({q.value(0).toLongLong(), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()});
    return users;
}

ListQuery Today(int year, int month, int day, qint64 userId)
{
    ListQuery q;
    // Year, Mounth and Day are cast so that they compare as numbers: a stored "05" matches 5.
    // There is no ORDER BY here, so the row order is left to whoever runs the query.
    q.sql = QStringLiteral("SELECT LogId, Time, PCName, UserId, Karbar, Work, Cmnt FROM Log "
                           "WHERE CAST(Year AS INTEGER) = :year AND CAST(Mounth AS INTEGER) = :month "
                           "AND CAST(Day AS INTEGER) = :day");
    q.params = {{QStringLiteral(":year"), year}, {QStringLiteral(":month"), month}, {QStringLiteral(":day"), day}};
    // -1 stands for every user; any other id narrows the rows to that user.
    if (userId != -1) {
        q.sql += QStringLiteral(" AND UserId = :userId");
        q.params.insert(QStringLiteral(":userId"), userId);
    }
    return q;
}

ListQuery Search(const Filter &f)
{
    ListQuery q;
    // The condition on LogId gives the query a WHERE, so each later filter can simply be appended
    // with AND.
    q.sql = QStringLiteral("SELECT LogId, Year || '/' || Mounth || '/' || Day AS LogDate, Time, Karbar, "
                           "PCName, UserId, Work, Cmnt FROM Log WHERE LogId IS NOT NULL");
    // A blank year switches off all the other filters too: month, day, user and both texts are
    // ignored and the query covers the whole log.
    if (f.year.trimmed().isEmpty())
        return q;
    q.sql += QStringLiteral(" AND CAST(Year AS INTEGER) = :year AND CAST(Mounth AS INTEGER) = :month");
    // toInt gives 0 for text that is not a number, so such a year is searched as year 0 and does
    // not count as blank.
    q.params.insert(QStringLiteral(":year"), f.year.trimmed().toInt());
    q.params.insert(QStringLiteral(":month"), f.month);
    if (!f.day.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND CAST(Day AS INTEGER) = :day");
        q.params.insert(QStringLiteral(":day"), f.day.trimmed().toInt());
    }
    if (f.byUser) {
        q.sql += QStringLiteral(" AND UserId = :userId");
        q.params.insert(QStringLiteral(":userId"), f.userId);
    }
    // Unlike year and day, the two texts are not trimmed, so spaces typed around a word are part
    // of what must match.
    if (!f.work.isEmpty()) {
        q.sql += QStringLiteral(" AND Work LIKE :work ESCAPE '!'");
        q.params.insert(QStringLiteral(":work"), containsPattern(f.work));
    }
    if (!f.cmnt.isEmpty()) {
        q.sql += QStringLiteral(" AND Cmnt LIKE :cmnt ESCAPE '!'");
        q.params.insert(QStringLiteral(":cmnt"), containsPattern(f.cmnt));
    }
    return q;
}

QStringList RecordHistory(const QString &tableName, const QString &tableIdName, const QString &tableIdValue)
{
    QStringList lines;
    bool isNumber = false;
    // The key must be a whole number once trimmed: " 42 " is looked up as 42, while "12a" or an
    // empty text returns an empty list without touching the database.
    const qint64 id = tableIdValue.trimmed().toLongLong(&isNumber);
    if (tableName.isEmpty() || tableIdName.isEmpty() || !isNumber)
        return lines;
    // The values are bound by position, so their order must follow the question marks: key column,
    // key value, table. Names longer than 50 characters are looked up by their first 50.
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT Work, Karbar, Year, Mounth, Day, Time, PCName FROM Log "
                                                "WHERE TableIdName = ? AND TableIdValue = ? AND TableName = ? "
                                                "ORDER BY Year DESC, Mounth DESC, Day DESC, Time DESC"),
                                 {tableIdName.left(50), id, tableName.left(50)});
    while (q.next()) {
        // One line per row in the form work|user|year/month/day|time|computer.
        lines.append(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                     q.value(2).toString() + QLatin1Char('/') + q.value(3).toString() + QLatin1Char('/') +
                     q.value(4).toString() + QLatin1Char('|') + q.value(5).toString() + QLatin1Char('|') +
                     q.value(6).toString());
    }
    return lines;
}

QString PurgeWork()
{
    return QStringLiteral("حذف كامل Log");
}

QString PurgeComment(qint64 count)
{
    return QStringLiteral("تعداد ردیف های حذف شده : ") + QString::number(count);
}

qint64 DeleteAll(const QString &formName, const QString &actionName)
{
    // Without a user to name in the record of the purge, nothing is deleted.
    if (!LogData::canWrite())
        throw std::runtime_error("the log can be emptied only by a logged-in user");
    db::Database &conn = SQLConn();
    db::Transaction tx(conn);
    // Counted before the DELETE, since afterwards the number would be lost. It goes into the purge
    // record and back to the caller.
    const qint64 count = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong();
    conn.exec(QStringLiteral("DELETE FROM Log"));
    // Written after the DELETE so that the purge does not wipe its own record, and before the
    // commit so that the deletion and its record take effect together.
    LogData::write(conn, PurgeWork(), PurgeComment(count), QStringLiteral("Log"), QStringLiteral("LogId"), 0, formName,
                   actionName);
    tx.commit();
    return count;
}

} // namespace LogViewData
