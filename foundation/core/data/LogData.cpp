/*
 * Stores audit rows in table Log, builds or runs the queries that show them, and empties the
 * table. Single rows and batches both take their values from rowValues(), which joins the entry
 * with the session, the date and the clock; they differ in how the key is found. Today() and
 * Search() only return SQL with its bound values for a list to run, while Users() and
 * recordHistory() run theirs at once. The date is stored as zero-padded texts, so writers and
 * queries must pad it the same way.
 */
#include "foundation/core/data/LogData.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/TextFold.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QTime>
#include <stdexcept>

namespace foundation {

namespace LogData {

// Id 0 stands for nobody logged in. Negative ids count as users, since the first user of a new
// database has -1.
bool canWrite()
{
    const Session &s = session();
    return s.CurrentUserId != 0 && !s.CurrentUserDisplayName.isEmpty();
}

// The row is skipped without a sign to the caller, so code that depends on it must ask canWrite()
// first, as deleteAll() does.
void write(db::Database &database, const LogEntry &entry)
{
    if (canWrite())
        writeUnattended(database, entry);
}

namespace {

// The columns, the fifteen placeholders, the list in rowValues() and the names in Batch's
// constructor share one order; a change to one has to be made in all four.
const QString InsertLog = QStringLiteral("INSERT INTO Log (LogId, Year, Mounth, Day, Time, PCName, UserId, Karbar, "
                                         "FormName, ActionName, TableName, TableIdName, TableIdValue, Work, Cmnt) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The bound values of a row: its key, the session's date, time, computer and user, the entry.
QVariantList rowValues(qint64 key, const LogEntry &entry)
{
    // The date is cut by position, so it must be in the form yyyy/mm/dd: 1403/05/09 gives 1403, 05
    // and 09.
    const QString today = todayDate().ShamsiToday;
    const Session &s = session();
    return {key,
            today.left(4),
            today.mid(5, 2),
            today.mid(8, 2),
            QTime::currentTime().toString(QStringLiteral("hh:mm:ss")),
            programSettings().ThisComputerName.left(50),
            s.CurrentUserId,
            s.CurrentUserDisplayName.left(100),
            entry.FormName.left(100),
            entry.ActionName.left(100),
            entry.TableName.left(50),
            entry.TableIdName.left(50),
            entry.TableIdValue,
            entry.Work.left(100),
            entry.Cmnt.left(250)};
}

} // namespace

void writeUnattended(db::Database &database, const LogEntry &entry)
{
    // The insert is handed over as a function because its key is known only once
    // insertWithNewKey() has chosen it.
    db::insertWithNewKey(database, QStringLiteral("LogId"), QStringLiteral("Log"),
                         [&](qint64 key) { database.exec(InsertLog, rowValues(key, entry)); });
}

Batch::Batch(db::Database &database)
    : m_rows(std::make_unique<db::BatchInsert>(
          database, QStringLiteral("Log"),
          QStringList{QStringLiteral("LogId"), QStringLiteral("Year"), QStringLiteral("Mounth"), QStringLiteral("Day"),
                      QStringLiteral("Time"), QStringLiteral("PCName"), QStringLiteral("UserId"),
                      QStringLiteral("Karbar"), QStringLiteral("FormName"), QStringLiteral("ActionName"),
                      QStringLiteral("TableName"), QStringLiteral("TableIdName"), QStringLiteral("TableIdValue"),
                      QStringLiteral("Work"), QStringLiteral("Cmnt")}))
{
    db::Transaction tx(database);
    // The lock comes before the maximum is read; otherwise another writer using the same lock
    // could take the same number in between.
    tx.lock(db::tableLockKey(QStringLiteral("Log")));
    m_next = db::maxPlusOne(database, QStringLiteral("LogId"), QStringLiteral("Log"));
    tx.commit();
}

// Defined here because the header only declares db::BatchInsert, and unique_ptr needs the full
// type to delete it.
Batch::~Batch() = default;

void Batch::write(const LogEntry &entry)
{
    // Keys are counted in memory without asking the table again: with a maximum of 120, the rows
    // get 121, 122 and so on. The count moves on only when add() has returned.
    m_rows->add(rowValues(m_next, entry));
    ++m_next;
}

void Batch::flush()
{
    m_rows->flush();
}

QList<QPair<qint64, QString>> Users()
{
    QList<QPair<qint64, QString>> users;
    // The connection must know the collation "persian", or the statement fails.
    QSqlQuery q =
        TLib::RunQuery(QStringLiteral("SELECT UserId, Name, Family FROM Users ORDER BY Family COLLATE persian"));
    while (q.next())
        users.append({q.value(0).toLongLong(), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()});
    return users;
}

namespace {

// The date's parts as rows store them (characters 1-4, 6-7 and 9-10 of the date), compared as
// texts so the index on (Year, Mounth, Day, LogId) serves the day or month.
QString yearText(int year)
{
    // Year 99 becomes "0099", while 1403 stays as it is.
    return QString::number(year).rightJustified(4, QLatin1Char('0'));
}

QString twoDigits(int part)
{
    return QString::number(part).rightJustified(2, QLatin1Char('0'));
}

} // namespace

ListQuery Today(int year, int month, int day, qint64 userId)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT LogId, Time, PCName, UserId, Karbar, Work, Cmnt FROM Log "
                           "WHERE Year = :year AND Mounth = :month AND Day = :day");
    // The numbers are bound as padded texts, month 5 as "05", because a plain "5" would not equal
    // the stored text.
    q.params = {{QStringLiteral(":year"), yearText(year)},
                {QStringLiteral(":month"), twoDigits(month)},
                {QStringLiteral(":day"), twoDigits(day)}};
    if (userId != -1) {
        q.sql += QStringLiteral(" AND UserId = :userId");
        q.params.insert(QStringLiteral(":userId"), userId);
    }
    return q;
}

ListQuery Search(const Filter &f)
{
    ListQuery q;
    // The condition on LogId supplies the WHERE, so that each filter below can simply add its own
    // AND.
    q.sql = QStringLiteral("SELECT LogId, Year || '/' || Mounth || '/' || Day AS LogDate, Time, Karbar, "
                           "PCName, UserId, Work, Cmnt FROM Log WHERE LogId IS NOT NULL");
    if (f.year.trimmed().isEmpty())
        return q;
    // A year always brings the month with it: year 1403, month 5 and an empty day select all of
    // 1403/05. A year that is not a number is searched as "0000", since toInt() gives 0.
    q.sql += QStringLiteral(" AND Year = :year AND Mounth = :month");
    q.params.insert(QStringLiteral(":year"), yearText(f.year.trimmed().toInt()));
    q.params.insert(QStringLiteral(":month"), twoDigits(f.month));
    if (!f.day.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND Day = :day");
        q.params.insert(QStringLiteral(":day"), twoDigits(f.day.trimmed().toInt()));
    }
    if (f.byUser) {
        q.sql += QStringLiteral(" AND UserId = :userId");
        q.params.insert(QStringLiteral(":userId"), f.userId);
    }
    // Work and Cmnt are not trimmed, unlike year and day, so a single space counts as a filter.
    // The pattern from likeContains() and the clause from likeEscape() belong together and are
    // used as a pair.
    if (!f.work.isEmpty()) {
        q.sql += QStringLiteral(" AND Work LIKE :work") + db::likeEscape();
        q.params.insert(QStringLiteral(":work"), db::likeContains(f.work));
    }
    if (!f.cmnt.isEmpty()) {
        q.sql += QStringLiteral(" AND Cmnt LIKE :cmnt") + db::likeEscape();
        q.params.insert(QStringLiteral(":cmnt"), db::likeContains(f.cmnt));
    }
    return q;
}

QStringList recordHistory(const QString &tableName, const QString &tableIdName, const QString &tableIdValue)
{
    QStringList lines;
    bool isNumber = false;
    // The whole trimmed text must be a number: " 12 " is accepted, "12a" and an empty text are
    // not.
    const qint64 id = tableIdValue.trimmed().toLongLong(&isNumber);
    if (tableName.isEmpty() || tableIdName.isEmpty() || !isNumber)
        return lines;
    // Both names are cut to 50 characters as rowValues() does on writing, so a longer name still
    // finds its rows. Sorting the date parts as texts gives the right order because they are
    // padded: "10" comes after "05".
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT Work, Karbar, Year, Mounth, Day, Time, PCName FROM Log "
                                                "WHERE TableIdName = ? AND TableIdValue = ? AND TableName = ? "
                                                "ORDER BY Year DESC, Mounth DESC, Day DESC, Time DESC"),
                                 {tableIdName.left(50), id, tableName.left(50)});
    while (q.next()) {
        lines.append(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                     q.value(2).toString() + QLatin1Char('/') + q.value(3).toString() + QLatin1Char('/') +
                     q.value(4).toString() + QLatin1Char('|') + q.value(5).toString() + QLatin1Char('|') +
                     q.value(6).toString());
    }
    return lines;
}

QString purgeWork()
{
    return QStringLiteral("حذف كامل Log");
}

QString purgeComment(qint64 count)
{
    return QStringLiteral("تعداد ردیف های حذف شده : ") + QString::number(count);
}

qint64 deleteAll(const QString &formName, const QString &actionName)
{
    // Without a user to name in the record of the purge, nothing is deleted.
    if (!canWrite())
        throw std::runtime_error("the log can be emptied only by a logged-in user");
    db::Database &conn = SQLConn();
    db::Transaction tx(conn);
    // Counted before the delete, because afterwards the number for the comment and the return
    // value would be gone.
    const qint64 count = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong();
    conn.exec(QStringLiteral("DELETE FROM Log"));
    // Written after the delete, or the record would be removed with the rest. With 120 rows
    // before, the table is left with this one row, its comment ends in 120, and 120 is returned.
    write(conn,
          {purgeWork(), purgeComment(count), QStringLiteral("Log"), QStringLiteral("LogId"), 0, formName, actionName});
    tx.commit();
    return count;
}

} // namespace LogData

} // namespace foundation
