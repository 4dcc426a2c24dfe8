/*
 * Builds the SQL for request lists, reads single requests, saves and deletes them, and moves them
 * from state to state. The list functions run nothing: they return a ListQuery made of
 * selectRequests(), conditions and bound values, and since that select holds the :st placeholders,
 * stateParams() has to go with it. Single reads go through readRow(), which record() and queued()
 * turn into typed structs. insert() and update() hand over an audit entry with the change, while
 * move() and saveReply() rely on a state test in the UPDATE itself. New requests start in state 0,
 * and fromState() and toState() define the steps from there.
 */
#include "casefiles/data/RequestData.h"

#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace casefiles {

namespace RequestData {

namespace {

const QString kTable = QStringLiteral("Request");
const QString kKey = QStringLiteral("Request_Code");
const QString kKeyText = QStringLiteral("كد درخواست");
const QString kPics = QStringLiteral("RequestPics");
const QStringList kPicColumns = {QStringLiteral("Pic"), QStringLiteral("Pic2"), QStringLiteral("Pic3")};

// The columns every request screen reads, with the state's name computed from the bound names.
QString selectRequests()
{
    // The LEFT JOINs keep a request whose type, person or case file is missing, with nulls in
    // those columns. COALESCE guards the name parts because || with a null gives null for the
    // whole text; a missing person therefore shows as a single blank. A null state takes the name
    // of state 0, and a code outside 0-4 gives ''.
    return QStringLiteral(
        "SELECT r.Request_Code, r.RequestTypeId, r.Person_Code, r.RequestDate, r.Request, r.Year, r.Comment, "
        "r.RequestStateId, r.DarmanOrder, r.ManagerView, r.MadadKaryReply, r.DarmanView, r.CreateInfo, r.EditInfo, "
        "t.Text AS RequestType, t.Text, COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, '') AS Shakhs, p.FolderId, "
        "ft.FolderType AS FolderType, "
        "CASE COALESCE(r.RequestStateId, 0) WHEN 0 THEN :st0 WHEN 1 THEN :st1 WHEN 2 THEN :st2 WHEN 3 THEN :st3 "
        "WHEN 4 THEN :st4 ELSE '' END AS State "
        "FROM Request r "
        "LEFT JOIN RequestType t ON t.RequestTypeId = r.RequestTypeId "
        "LEFT JOIN Person p ON p.Person_Code = r.Person_Code "
        "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
        "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId");
}

// One bound name per state, :st0 to :st4, matching the five placeholders in the CASE of
// selectRequests(). A sixth state name would also need its own WHEN there, or its value would be
// bound to a placeholder the statement lacks.
QVariantMap stateParams()
{
    QVariantMap p;
    for (int i = 0; i < RequestStateNames().size(); ++i)
        p.insert(QStringLiteral(":st%1").arg(i), RequestStateNames().at(i));
    return p;
}

// The first four characters as a number: "1402/05/01" gives 1402. A text that does not start with
// four digits, such as "" or "14/5", gives 0, because toInt() returns 0 on failure.
int yearOf(const QString &date)
{
    return date.left(4).toInt();
}

// The result is joined into the UPDATE text in move(), so it must stay a fixed column name. The
// empty text for approve and reject tells move() to write the state alone.
QString textColumn(Move m)
{
    switch (m) {
    case Move::ToProcessing:
        return QStringLiteral("DarmanOrder");
    case Move::ToDecision:
        return QStringLiteral("DarmanView");
    case Move::BackToReview:
        return QStringLiteral("MadadKaryReply");
    default:
        return {};
    }
}

LogData::LogEntry entry(const QString &work, const QString &cmnt)
{
    // The request's own log rows name no table, key or screen: the text says it all.
    LogData::LogEntry e;
    e.Work = work;
    e.Cmnt = cmnt;
    return e;
}

} // namespace

// The request's row as read() gives it.
static QVariantMap readRow(db::Database &database, qint64 code);

const QStringList &RequestStateNames()
{
    // The position is the state code, so the order must agree with the CASE in selectRequests()
    // and with toState().
    static const QStringList names = {QStringLiteral("درحال بررسی"), QStringLiteral("درحال پردازش"),
                                      QStringLiteral("درحال تصمیم گیری"), QStringLiteral("تایید شده"),
                                      QStringLiteral("رد شده")};
    return names;
}

QString stateName(const QVariant &stateId)
{
    // Null, empty and non-numeric values all end up as 0 and so give the first name; 4 gives the
    // last one, while 5 or -1 fails the range test and gives an empty text.
    const int id = stateId.isNull() || stateId.toString().isEmpty() ? 0 : stateId.toInt();
    return id >= 0 && id < RequestStateNames().size() ? RequestStateNames().at(id) : QString();
}

ListQuery list(const Filter &f)
{
    QString sql = selectRequests() + QStringLiteral(" WHERE r.Year = :Year");
    QVariantMap p = stateParams();
    p.insert(QStringLiteral(":Year"), f.year);
    if (f.state >= 0) {
        sql += QStringLiteral(" AND r.RequestStateId = :RequestStateId");
        p.insert(QStringLiteral(":RequestStateId"), f.state);
    }
    if (f.typeId.isValid() && !f.typeId.isNull()) {
        sql += QStringLiteral(" AND r.RequestTypeId = :RequestTypeId");
        p.insert(QStringLiteral(":RequestTypeId"), f.typeId);
    }
    // Dates are compared as texts, which follows the calendar as long as both sides are
    // zero-padded: "1402/02/10" sorts before "1402/10/01". Each bound is optional and inclusive.
    if (!f.from.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND r.RequestDate >= :DateStart");
        p.insert(QStringLiteral(":DateStart"), f.from.trimmed());
    }
    if (!f.to.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND r.RequestDate <= :DateEnd");
        p.insert(QStringLiteral(":DateEnd"), f.to.trimmed());
    }
    // The case file belongs to the person, so this condition also drops requests whose person row
    // is missing.
    if (f.folderId > 0) {
        sql += QStringLiteral(" AND p.FolderId = :FolderId");
        p.insert(QStringLiteral(":FolderId"), f.folderId);
    }
    return {sql, p, kKey};
}

ListQuery report(const ReportFilter &f)
{
    // Request_Code is the key, so this base condition removes no request; it only gives the WHERE
    // clause a fixed start when no filter is chosen.
    ReportConditions c(QStringLiteral("r.Request_Code IS NOT NULL"));
    c.folderState(f.folderState, QStringLiteral("f")).contains(QStringLiteral("r.Request"), f.subject);
    c.dateRange(QStringLiteral("r.RequestDate"), f.from, f.to);
    c.equals(QStringLiteral("f.FolderTypeId"), f.folderType);
    c.equals(QStringLiteral("r.RequestTypeId"), f.requestType);
    c.equals(QStringLiteral("r.RequestStateId"), f.state);
    ListQuery q = c.query(selectRequests(), QStringLiteral(" ORDER BY p.FolderId, r.Request_Code"), kKey);
    // The select's :st0 to :st4 are merged into the filter values. The filters are bound as :c1,
    // :c2 and so on, so the two sets of names cannot collide.
    q.params.insert(stateParams());
    return q;
}

ListQuery queue(int state, qint64 folderId)
{
    // A request whose state was never set counts as state 0 here, in line with the CASE that names
    // it and the guard in move().
    QString sql = selectRequests() + QStringLiteral(" WHERE COALESCE(r.RequestStateId, 0) = :RequestStateId");
    QVariantMap p = stateParams();
    p.insert(QStringLiteral(":RequestStateId"), state);
    if (folderId > 0) {
        sql += QStringLiteral(" AND p.FolderId = :FolderId");
        p.insert(QStringLiteral(":FolderId"), folderId);
    }
    return {sql, p, kKey};
}

ListQuery folderRequests(qint64 folderId, const QVariant &personCode)
{
    QString sql = selectRequests() + QStringLiteral(" WHERE p.FolderId = :FolderId");
    QVariantMap p = stateParams();
    p.insert(QStringLiteral(":FolderId"), folderId);
    // Without a valid member code the whole case file is listed. The folder condition stays in
    // either case, so a member of another case file yields no rows.
    if (personCode.isValid() && !personCode.isNull()) {
        sql += QStringLiteral(" AND r.Person_Code = :Person_Code");
        p.insert(QStringLiteral(":Person_Code"), personCode.toLongLong());
    }
    return {sql, p, kKey};
}

QVariantMap read(qint64 code)
{
    return readRow(SQLConn(), code);
}

std::optional<Request> record(db::Database &database, qint64 code)
{
    const QVariantMap row = readRow(database, code);
    if (row.isEmpty())
        return std::nullopt;
    using ColumnValue::keyOf;
    // The code comes from the argument, not from the row; the other keys pass through keyOf() into
    // optionals.
    return Request{.code = code,
                   .typeId = keyOf(row.value(QStringLiteral("RequestTypeId"))),
                   .personCode = keyOf(row.value(QStringLiteral("Person_Code"))),
                   .date = row.value(QStringLiteral("RequestDate")).toString(),
                   .subject = row.value(QStringLiteral("Request")).toString(),
                   .folderId = keyOf(row.value(QStringLiteral("FolderId")))};
}

std::optional<QueuedRequest> queued(db::Database &database, qint64 code)
{
    const QVariantMap row = readRow(database, code);
    if (row.isEmpty())
        return std::nullopt;
    using ColumnValue::keyOf;
    const auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    return QueuedRequest{.code = code,
                         .date = text("RequestDate"),
                         .state = text("State"),
                         .type = text("RequestType"),
                         .subject = text("Request"),
                         .folderId = keyOf(row.value(QStringLiteral("FolderId"))),
                         .applicant = text("Shakhs"),
                         .order = text("DarmanOrder"),
                         .reply = text("MadadKaryReply"),
                         .opinion = text("DarmanView")};
}

// Internal to this file through the static declaration above. An empty map means that no row was
// found, which record() and queued() turn into nullopt; a failed query throws instead, so the two
// cases stay apart.
QVariantMap readRow(db::Database &database, qint64 code)
{
    QString sql = selectRequests() + QStringLiteral(" WHERE r.Request_Code = :RequestId");
    QSqlQuery q(database.handle());
    q.prepare(sql);
    const QVariantMap p = stateParams();
    for (auto it = p.begin(); it != p.end(); ++it)
        q.bindValue(it.key(), it.value());
    q.bindValue(QStringLiteral(":RequestId"), code);
    if (!q.exec())
        throw db::DbError(db::ErrorKind::Other, q.lastError().nativeErrorCode(), q.lastError().text(), sql);
    QVariantMap row;
    if (q.next()) {
        // PostgreSQL folds the unquoted names to lower case: give them back as written.
        static const QStringList names = {
            QStringLiteral("Request_Code"), QStringLiteral("RequestTypeId"),  QStringLiteral("Person_Code"),
            QStringLiteral("RequestDate"),  QStringLiteral("Request"),        QStringLiteral("Year"),
            QStringLiteral("Comment"),      QStringLiteral("RequestStateId"), QStringLiteral("DarmanOrder"),
            QStringLiteral("ManagerView"),  QStringLiteral("MadadKaryReply"), QStringLiteral("DarmanView"),
            QStringLiteral("CreateInfo"),   QStringLiteral("EditInfo"),       QStringLiteral("RequestType"),
            QStringLiteral("Shakhs"),       QStringLiteral("FolderId"),       QStringLiteral("FolderType"),
            QStringLiteral("State")};
        // QSqlRecord::indexOf() ignores case, so "Request_Code" finds the column reported as
        // request_code, and the map keeps the mixed-case key that callers look up. A column added
        // to selectRequests() reaches them only when its name is in this list too.
        const QSqlRecord rec = q.record();
        for (const QString &name : names)
            row.insert(name, q.value(rec.indexOf(name)));
    }
    return row;
}

qint64 nextCode()
{
    return TLib::NewMaxKey(kKey, kTable);
}

bool exists(qint64 code)
{
    // A code of 0 or less is answered without a query. Otherwise a valid scalar means that a row
    // came back.
    return code > 0 &&
           SQLConn().scalar(QStringLiteral("SELECT 1 FROM Request WHERE Request_Code = ?"), {code}).isValid();
}

// The state is the literal 0 in the statement, so eight values fill nine columns. Year is derived
// from the date here, and the same user text goes into CreateInfo and EditInfo.
SaveOutcome insert(db::Database &database, const Request &r, const QString &logText, const QString &folderText,
                   const QObject *form)
{
    return saveRowChange(
        database, r.code.value_or(0), form, kKeyText,
        [&](db::Database &d) {
            d.exec(
                QStringLiteral("INSERT INTO Request (Request_Code, RequestTypeId, Person_Code, RequestDate, Request, "
                               "Year, RequestStateId, CreateInfo, EditInfo) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                {ColumnValue::orNull(r.code), ColumnValue::orNull(r.typeId), ColumnValue::orNull(r.personCode), r.date,
                 r.subject, yearOf(r.date), TLib::UserInfo(), TLib::UserInfo()});
        },
        entry(logText, folderText));
}

// State, reply, opinion and CreateInfo are left as stored, so editing a request does not move it.
// The code serves only to find the row and cannot be changed here; Year is derived again because
// the date may have changed.
SaveOutcome update(db::Database &database, const Request &r, const QString &logText, const QString &folderText,
                   const QObject *form)
{
    return saveRowChange(
        database, r.code.value_or(0), form, kKeyText,
        [&](db::Database &d) {
            updateShownRow(
                d,
                QStringLiteral("UPDATE Request SET RequestTypeId = ?, Person_Code = ?, RequestDate = ?, Request = ?, "
                               "Year = ?, EditInfo = ? WHERE Request_Code = ?"),
                {ColumnValue::orNull(r.typeId), ColumnValue::orNull(r.personCode), r.date, r.subject, yearOf(r.date),
                 TLib::UserInfo(), ColumnValue::orNull(r.code)});
        },
        entry(logText, folderText));
}

void remove(qint64 code, const QString &formName, const QString &actionName)
{
    db::Database &d = SQLConn();
    {
        db::Transaction tx(d);
        // Has to be read before the delete, because the audit row below quotes the request's text.
        const QVariantMap row = read(code);
        d.exec(QStringLiteral("DELETE FROM RequestPics WHERE Request_Code = ?"), {code});
        // Returning here skips the audit row, the commit and also the file removal after the
        // block.
        if (d.exec(QStringLiteral("DELETE FROM Request WHERE Request_Code = ?"), {code}).numRowsAffected() == 0)
            return; // deleted at another workstation meanwhile: no delete of ours to log
        LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("حذف درخواست ") + QString::number(code),
                                            .Cmnt = row.value(QStringLiteral("Request")).toString(),
                                            .TableName = kTable,
                                            .TableIdName = kKey,
                                            .TableIdValue = code,
                                            .FormName = formName,
                                            .ActionName = actionName});
        tx.commit();
    }
    // The files go once the rows are gone for good; a file left behind is only clutter.
    for (const QString &column : kPicColumns)
        TLib::DeleteFromFileFolder(kPics, column, {{kKey, code}});
}

// The state a request must be in for the move; move() puts it into its WHERE clause. The -1 after
// the switch matches none of the codes 0-4, so a move without a case here would change nothing.
int fromState(Move m)
{
    switch (m) {
    case Move::ToProcessing:
    case Move::ToDecision:
        return 0;
    case Move::BackToReview:
        return 1;
    case Move::Approve:
    case Move::Reject:
        return 2;
    }
    return -1;
}

int toState(Move m)
{
    switch (m) {
    case Move::ToProcessing:
        return 1;
    case Move::ToDecision:
        return 2;
    case Move::BackToReview:
        return 0;
    case Move::Approve:
        return 3;
    case Move::Reject:
        return 4;
    }
    return -1;
}

// The values are appended in the order of the placeholders: new state, text if the move has a
// column, code, old state. BackToReview on request 57 sets RequestStateId = 0 and MadadKaryReply =
// text where the code is 57 and the state is 1; Approve binds just 3, 57 and 2.
SaveOutcome move(db::Database &database, Move m, qint64 code, const QString &text, const QObject *form)
{
    const QString column = textColumn(m);
    QString sql = QStringLiteral("UPDATE Request SET RequestStateId = ?");
    QVariantList binds = {toState(m)};
    if (!column.isEmpty()) {
        sql += QStringLiteral(", ") + column + QStringLiteral(" = ?");
        binds << text;
    }
    sql += QStringLiteral(" WHERE Request_Code = ? AND COALESCE(RequestStateId, 0) = ?");
    binds << code << fromState(m);
    // Test and change are one statement, so when two screens move the same request, the second
    // finds the old state gone, matches no row and gets 0.
    return saveInTransaction(database, form, kKeyText, [&](db::Database &d) -> qint64 {
        return d.exec(sql, binds).numRowsAffected() > 0 ? 1 : 0;
    });
}

// The state stays 1, so the reply can be saved repeatedly while processing lasts. BackToReview
// writes the same column and replaces what was saved here. Once the request has left processing,
// no row matches and the key is 0.
SaveOutcome saveReply(db::Database &database, qint64 code, const QString &reply, const QObject *form)
{
    return saveInTransaction(database, form, kKeyText, [&](db::Database &d) -> qint64 {
        return d.exec(QStringLiteral("UPDATE Request SET MadadKaryReply = ? WHERE Request_Code = ? AND "
                                     "COALESCE(RequestStateId, 0) = 1"),
                      {reply, code})
                           .numRowsAffected() > 0
                   ? 1
                   : 0;
    });
}

} // namespace RequestData

} // namespace casefiles
