/*
 * Finds the rows still to be sent to the register, hands them out in pages, and marks them once
 * sent. A row is pending while its SyncState is null or above 0. nextPage returns each row with
 * its body values and one text of its compared columns; the caller gives that text back to
 * markSent or markFolderSent, which set the state to 0 only if the row still reads the same, so a
 * row edited in between stays pending. Persons have a paging of their own because a pending case
 * file brings its persons along, while the other passes share one keyed query. The register's
 * account and last update date are kept in the Setting table.
 */
#include "messaging/data/RegisterData.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibData.h"
#include "messaging/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace messaging::RegisterData {

namespace {

const QString kUser = QStringLiteral("KuvUsername");
const QString kPassword = QStringLiteral("KuvPassword");
const QString kKheirieh = QStringLiteral("KuvKheiriehId");
const QString kLastUpdate = QStringLiteral("KuvLastUpdate");

QString setting(db::Database &d, const QString &name)
{
    return d.scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"), {name}).toString();
}

// Null counts as pending, 0 and below do not. The brackets belong to the result: callers join it
// with AND and OR, and without them its own OR would split their conditions.
QString pending(const QString &alias)
{
    return QStringLiteral("(%1.SyncState IS NULL OR %1.SyncState > 0)").arg(alias);
}

// A national code that names one person: the blank and the all-zero "no code" value do not.
const QString kHasCode =
    QStringLiteral("p.NatCode IS NOT NULL AND TRIM(p.NatCode) <> '' AND TRIM(p.NatCode) <> '0000000000'");

// A column as text on both engines, NULL as empty.
QString asText(const QString &column)
{
    // A null joined with || makes the whole result null, and a null text would never equal the one
    // bound in the mark. It also means that a change from null to empty is not seen as a change.
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(column);
}

// The compared columns as one text, each as its length, ':' and itself (so no two rows' values
// run together alike): what is read for a row and compared when it is marked, one value bound.
QString sentText(const QStringList &columns, const QString &alias = {})
{
    // Values 'ab' and 'c' give 2:ab1:c, while 'a' and 'bc' give 1:a2:bc; without the lengths both
    // would read abc. The alias is needed in selects that join tables and is left out in the
    // mark's UPDATE, which names its table without one.
    QStringList parts;
    for (const QString &c : columns) {
        const QString text = asText(alias.isEmpty() ? c : alias + QLatin1Char('.') + c);
        parts << QStringLiteral("CAST(LENGTH(%1) AS TEXT) || ':' || %1").arg(text);
    }
    return parts.join(QStringLiteral(" || "));
}

// What the queries need to know of one table. The select and the mark both build their text from
// the same list of compared columns, in the same order; if the two differed, no row would ever
// match its mark.
struct Table
{
    QString name;
    QString key;
    QString alias;
    QStringList compared; // the columns whose values went into the body
    QString markSql;      // the mark, made once: it runs for every row sent

    Table(const QString &name, const QString &key, const QString &alias, const QStringList &compared)
        : name(name), key(key), alias(alias), compared(compared)
    {
        // Takes two bound values, the key first and the text read with the row second. For
        // HavalehPay it begins UPDATE HavalehPay SET SyncState = 0 WHERE HavalehPayID = ?.
        markSql =
            QStringLiteral("UPDATE %1 SET SyncState = 0 WHERE %2 = ? AND %3 = ?").arg(name, key, sentText(compared));
    }
};

// FolderId is among the compared columns, so a person moved to another case file while being sent
// stays pending. NatCode is compared as stored, though the body gets it trimmed.
const Table kPerson{QStringLiteral("Person"),
                    QStringLiteral("Person_Code"),
                    QStringLiteral("p"),
                    {QStringLiteral("FolderId"), QStringLiteral("Name"), QStringLiteral("Family"),
                     QStringLiteral("FatherName"), QStringLiteral("Sex"), QStringLiteral("Sayyed"),
                     QStringLiteral("Sarparast"), QStringLiteral("NatCode"), QStringLiteral("Cell")}};
// Has no pass of its own: its columns travel with the persons and it is marked through
// markFolderSent.
const Table kFolder{QStringLiteral("Folder"),
                    QStringLiteral("FolderId"),
                    QStringLiteral("f"),
                    {QStringLiteral("HomeAddress"), QStringLiteral("HomeTel"), QStringLiteral("Active")}};
// The scholar is compared by id; the name that goes into the body comes from the joined Scholar
// row and takes no part.
const Table kResearch{QStringLiteral("Research"),
                      QStringLiteral("ResearchId"),
                      QStringLiteral("r"),
                      {QStringLiteral("Person_Code"), QStringLiteral("ScholarId"), QStringLiteral("ResearchDate"),
                       QStringLiteral("ResearchView"), QStringLiteral("HelpComment")}};
const Table kDirect{QStringLiteral("DirectPayment"),
                    QStringLiteral("DirectPaymentId"),
                    QStringLiteral("d"),
                    {QStringLiteral("FolderId"), QStringLiteral("Person_Code"), QStringLiteral("KhadamatTypeId"),
                     QStringLiteral("PaymentTypeID"), QStringLiteral("Cmnt"), QStringLiteral("Date"),
                     QStringLiteral("Year"), QStringLiteral("Amount")}};
// Only this table's own columns are listed, because the mark is an UPDATE of this table alone. The
// comment and payment type in the body come from the joined Havaleh row.
const Table kRemittancePay{QStringLiteral("HavalehPay"),
                           QStringLiteral("HavalehPayID"),
                           QStringLiteral("hp"),
                           {QStringLiteral("HavalehId"), QStringLiteral("Date"), QStringLiteral("Amount")}};
// Bestankar is compared although it is not in the body: it decides whether the row belongs to the
// pass, so a row whose flag changed meanwhile is not marked.
const Table kCredit{QStringLiteral("Variz"),
                    QStringLiteral("VarizID"),
                    QStringLiteral("v"),
                    {QStringLiteral("Person_Code"), QStringLiteral("KhadamatTypeId"), QStringLiteral("Bestankar"),
                     QStringLiteral("Cmnt"), QStringLiteral("Date"), QStringLiteral("Year"), QStringLiteral("Amount")}};

// For persons this gives the Person table only; the case file is handled apart.
const Table &tableOf(Pass pass)
{
    switch (pass) {
    case Pass::Persons:
        return kPerson;
    case Pass::Research:
        return kResearch;
    case Pass::DirectPayments:
        return kDirect;
    case Pass::RemittancePayments:
        return kRemittancePay;
    case Pass::CreditPayments:
        break;
    }
    return kCredit;
}

// ", <the compared columns of `t` as one text> AS <name>".
QString comparedSelect(const Table &t, const QString &name)
{
    // Opens with a comma so that it can follow a finished column list. The name is cp for the row
    // itself and cf for a person's case file, and layoutOf looks for exactly these.
    return QStringLiteral(", %1 AS %2").arg(sentText(t.compared, t.alias), name);
}

// FROM and WHERE of each pass but the first (the key condition and order added by the caller).
QString paymentSelect(Pass pass)
{
    // Left joins, so a payment whose service type or group is not found is still sent, with null
    // names. The placeholder takes the alias of the table that holds KhadamatTypeId: d, h or v.
    const QString service = QStringLiteral(" LEFT JOIN KhadamatType t ON t.KhadamatTypeId = %1.KhadamatTypeId"
                                           " LEFT JOIN KhadamatGroup g ON g.KhadamatGroupID = t.KhadamatGroupID");
    // Each select ends inside its WHERE, so a caller can go on with AND. Column aliases must match
    // kSources, since a value under another name would not reach the body.
    switch (pass) {
    // Research without a person drops out through the inner join, while one without a scholar is
    // kept with a null name.
    case Pass::Research:
        return QStringLiteral("SELECT r.ResearchId AS RowKey, p.FolderId AS FolderId, r.ResearchId AS ResearchId, "
                              "s.Name AS ScholarName, s.Family AS ScholarFamily, r.ResearchDate AS ResearchDate, "
                              "r.ResearchView AS ResearchView, r.HelpComment AS HelpComment") +
               comparedSelect(kResearch, QStringLiteral("cp")) +
               QStringLiteral(" FROM Research r JOIN Person p ON p.Person_Code = r.Person_Code"
                              " LEFT JOIN Scholar s ON s.ScholarId = r.ScholarId WHERE ") +
               pending(QStringLiteral("r")) + QStringLiteral(" AND ") + kHasCode;
    // With d.FolderId 0 and a person in case file 12, the row goes out under 12. Naghd is 1 for
    // payment type 1 and 0 for others, null included.
    case Pass::DirectPayments:
        // A group payment carries no case file of its own: it goes under its person's.
        return QStringLiteral("SELECT d.DirectPaymentId AS RowKey, "
                              "CASE WHEN d.FolderId IS NULL OR d.FolderId = 0 THEN p.FolderId ELSE d.FolderId END "
                              "AS FolderId, g.KhadamatGroup AS KhadamatGroupName, t.Text AS KhadamatTypeName, "
                              "d.Cmnt AS Cmnt, d.Date AS Date, d.Year AS Year, "
                              "CASE WHEN d.PaymentTypeID = 1 THEN 1 ELSE 0 END AS Naghd, "
                              "d.DirectPaymentId AS FactorId, d.Amount AS Amount") +
               comparedSelect(kDirect, QStringLiteral("cp")) +
               QStringLiteral(" FROM DirectPayment d JOIN Person p ON p.Person_Code = d.Person_Code") +
               service.arg(QStringLiteral("d")) + QStringLiteral(" WHERE ") + pending(QStringLiteral("d")) +
               QStringLiteral(" AND ") + kHasCode;
    // Person, service, comment and payment type are reached through Havaleh; date, amount and key
    // are the pay row's own. No Year is selected, so that value stays unset in the row.
    case Pass::RemittancePayments:
        return QStringLiteral("SELECT hp.HavalehPayID AS RowKey, p.FolderId AS FolderId, "
                              "g.KhadamatGroup AS KhadamatGroupName, t.Text AS KhadamatTypeName, h.Cmnt AS Cmnt, "
                              "hp.Date AS Date, CASE WHEN h.PaymentTypeID = 1 THEN 1 ELSE 0 END AS Naghd, "
                              "hp.HavalehPayID AS FactorId, hp.Amount AS Amount") +
               comparedSelect(kRemittancePay, QStringLiteral("cp")) +
               QStringLiteral(" FROM HavalehPay hp JOIN Havaleh h ON h.HavalehId = hp.HavalehId"
                              " JOIN Person p ON p.Person_Code = h.Person_Code") +
               service.arg(QStringLiteral("h")) + QStringLiteral(" WHERE ") + pending(QStringLiteral("hp")) +
               QStringLiteral(" AND ") + kHasCode;
    // The amount goes out without its sign, -5000 as 5000, and Naghd is fixed at 1. A null
    // Bestankar does not equal 0, so such a row is left out.
    case Pass::CreditPayments:
        // Payments out of a credit account; the credits themselves are never sent.
        return QStringLiteral("SELECT v.VarizID AS RowKey, p.FolderId AS FolderId, "
                              "g.KhadamatGroup AS KhadamatGroupName, t.Text AS KhadamatTypeName, v.Cmnt AS Cmnt, "
                              "v.Date AS Date, v.Year AS Year, 1 AS Naghd, v.VarizID AS FactorId, "
                              "ABS(v.Amount) AS Amount") +
               comparedSelect(kCredit, QStringLiteral("cp")) +
               QStringLiteral(" FROM Variz v JOIN Person p ON p.Person_Code = v.Person_Code") +
               service.arg(QStringLiteral("v")) + QStringLiteral(" WHERE v.Bestankar = 0 AND ") +
               pending(QStringLiteral("v")) + QStringLiteral(" AND ") + kHasCode;
    case Pass::Persons:
        break;
    }
    // Persons have no select here; pendingCount and nextPage both turn to their own queries before
    // they would ask for one.
    return {};
}

// Leaves out FROM, so whoever uses it must join Person as p and Folder as f. A person without a
// case file gets a null address and IsActive 0.
const QString kPersonColumns =
    QStringLiteral("SELECT p.Person_Code AS RowKey, p.FolderId AS FolderId, f.HomeAddress AS Address, "
                   "f.HomeTel AS PhoneNumber, p.Cell AS MobileNumber, COALESCE(f.Active, 0) AS IsActive, "
                   "COALESCE(p.Sarparast, 0) AS Sarparast, TRIM(p.NatCode) AS NationalCode, p.Name AS Name, "
                   "p.Family AS Family, p.FatherName AS FatherName, p.Sex AS Sex, "
                   "COALESCE(p.Sayyed, 0) AS Sayyed");

// The body sources by Source, as a pass names them in its select (PostgreSQL hands the aliases
// back in lower case, so they are looked up rather than listed from the record).
const QStringList kSources = {QStringLiteral("FolderId"),
                              QStringLiteral("Address"),
                              QStringLiteral("PhoneNumber"),
                              QStringLiteral("MobileNumber"),
                              QStringLiteral("IsActive"),
                              QStringLiteral("Sarparast"),
                              QStringLiteral("NationalCode"),
                              QStringLiteral("Name"),
                              QStringLiteral("Family"),
                              QStringLiteral("FatherName"),
                              QStringLiteral("Sex"),
                              QStringLiteral("Sayyed"),
                              QStringLiteral("ResearchId"),
                              QStringLiteral("ScholarName"),
                              QStringLiteral("ScholarFamily"),
                              QStringLiteral("ResearchDate"),
                              QStringLiteral("ResearchView"),
                              QStringLiteral("HelpComment"),
                              QStringLiteral("KhadamatGroupName"),
                              QStringLiteral("KhadamatTypeName"),
                              QStringLiteral("Cmnt"),
                              QStringLiteral("Date"),
                              QStringLiteral("Year"),
                              QStringLiteral("Naghd"),
                              QStringLiteral("FactorId"),
                              QStringLiteral("Amount")};
// Fails to compile once the enum gains or loses a Source, which is the moment to change kSources
// as well. The order has to be kept by hand: a Source's number is its index in this list.
static_assert(kSourceCount == 26, "kSources names every Source in order");

// Where each value sits in a page's rows: looked up once per page, not per row.
struct Layout
{
    // Columns are -1 until found. folderSent is looked up for the persons pass alone, and sources
    // lists only what the pass selects.
    int key = -1;
    int folder = -1;
    QList<QPair<int, int>> sources; // Source, column
    int sent = -1;
    int folderSent = -1;
};

// QSqlRecord::indexOf ignores case, which lets rowkey from PostgreSQL match RowKey. Sources
// missing from the select are skipped, as Amount is in the research pass.
Layout layoutOf(const QSqlQuery &q, Pass pass)
{
    const QSqlRecord rec = q.record();
    Layout l;
    l.key = rec.indexOf(QStringLiteral("RowKey"));
    l.folder = rec.indexOf(QStringLiteral("FolderId"));
    for (int s = 0; s < kSourceCount; ++s) {
        const int i = rec.indexOf(kSources.at(s));
        if (i >= 0)
            l.sources.append({s, i});
    }
    l.sent = rec.indexOf(QStringLiteral("cp"));
    if (pass == Pass::Persons)
        l.folderSent = rec.indexOf(QStringLiteral("cf"));
    return l;
}

// The rows of a page query, each with its body sources and compared columns.
QList<PendingRow> rowsOf(QSqlQuery &q, Pass pass)
{
    QList<PendingRow> rows;
    Layout l;
    bool first = true;
    while (q.next()) {
        // The layout is taken at the first row and serves the whole page, since the columns do not
        // change within a query. An empty result never needs one.
        if (first) {
            l = layoutOf(q, pass);
            first = false;
        }
        PendingRow r;
        r.key = q.value(l.key).toLongLong();
        // Every row has a slot for each Source, so a value can be taken by its number in any pass;
        // those the pass did not select stay invalid.
        r.values.resize(kSourceCount);
        for (const auto &[s, i] : std::as_const(l.sources))
            r.values[s] = q.value(i);
        r.sent = q.value(l.sent).toString();
        // Only persons carry a case file to be marked as well. Without one, folderId becomes 0.
        if (pass == Pass::Persons) {
            r.folderId = q.value(l.folder).toLongLong();
            r.folderSent = q.value(l.folderSent).toString();
        }
        rows << r;
    }
    return rows;
}

// Works in two stages kept in the cursor: first persons without a case file, then case files with
// their persons. The cursor's key is a Person_Code in the first and a FolderId in the second.
QList<PendingRow> personsPage(db::Database &d, PageCursor &cursor, int limit)
{
    const QString columns = kPersonColumns + comparedSelect(kPerson, QStringLiteral("cp")) +
                            comparedSelect(kFolder, QStringLiteral("cf")) +
                            QStringLiteral(" FROM Person p LEFT JOIN Folder f ON f.FolderId = p.FolderId");
    QList<PendingRow> rows;
    if (!cursor.folders) {
        // Persons without a case file: pending only by their own state.
        QSqlQuery q = d.exec(columns + QStringLiteral(" WHERE p.FolderId IS NULL AND p.Person_Code > ? AND ") +
                                 pending(QStringLiteral("p")) + QStringLiteral(" AND ") + kHasCode +
                                 QStringLiteral(" ORDER BY p.Person_Code LIMIT ?"),
                             {cursor.key, limit});
        rows = rowsOf(q, Pass::Persons);
        if (!rows.isEmpty()) {
            cursor.key = rows.last().key;
            return rows;
        }
        // The first stage is over. The key goes back to 0 because it now counts case files, and
        // the same call carries on with them rather than returning an empty page, which a caller
        // would take for the end.
        cursor = {0, true, false};
    }
    // Case files that are pending themselves or hold a pending person with a code, a few at a
    // time, each with every person to send.
    for (;;) {
        QList<qint64> folders;
        // UNION drops repeats, so a case file that is pending and also holds a pending person
        // comes once. The order matters, as the last id becomes the cursor. A limit of 200 reads
        // 50 case files, and a limit under 4 still reads one.
        QSqlQuery f = d.exec(QStringLiteral("SELECT f.FolderId FROM Folder f WHERE f.FolderId > ? AND ") +
                                 pending(QStringLiteral("f")) +
                                 QStringLiteral(" UNION SELECT p.FolderId FROM Person p WHERE p.FolderId > ? AND ") +
                                 pending(QStringLiteral("p")) + QStringLiteral(" AND ") + kHasCode +
                                 QStringLiteral(" ORDER BY 1 LIMIT ?"),
                             {cursor.key, cursor.key, qMax(1, limit / 4)});
        while (f.next())
            folders << f.value(0).toLongLong();
        f.finish();
        if (folders.isEmpty()) {
            cursor.done = true;
            return rows;
        }
        // Moved on before the persons are read, so a batch that yields nobody is passed over and
        // the loop comes to an end.
        cursor.key = folders.last();
        // Builds one placeholder per id: three case files give ?, ?, ?.
        QString marks;
        QVariantList binds;
        for (qint64 id : std::as_const(folders)) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            binds << id;
        }
        // A pending case file brings all its persons with a code, those already sent too;
        // otherwise only its pending persons come. No limit is set, so a page may exceed the one
        // asked for, but a case file's persons are never split between pages.
        QSqlQuery q =
            d.exec(columns + QStringLiteral(" WHERE p.FolderId IN (") + marks + QStringLiteral(") AND ") + kHasCode +
                       QStringLiteral(" AND (") + pending(QStringLiteral("f")) + QStringLiteral(" OR ") +
                       pending(QStringLiteral("p")) + QStringLiteral(") ORDER BY p.FolderId, p.Person_Code"),
                   binds);
        rows = rowsOf(q, Pass::Persons);
        // A pending case file without a person to send adds nothing: read on.
        if (!rows.isEmpty())
            return rows;
    }
}

// False means no row matched: it was changed since it was read, or is gone. A row already at 0
// that still reads the same is matched again and gives true.
bool mark(db::Database &d, const Table &t, qint64 key, const QString &sent)
{
    return d.execPrepared(t.markSql, {key, sent}).numRowsAffected() > 0;
}

} // namespace

Account account(db::Database &d)
{
    Account a;
    QSqlQuery q = d.exec(QStringLiteral("SELECT SettingName, SettingValue FROM Setting WHERE SettingName IN (?, ?, ?)"),
                         {kUser, kPassword, kKheirieh});
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString value = q.value(1).toString();
        // Rows come in no set order and are told apart by name. The query lets three names
        // through, so the last branch can only be the KuvKheiriehId row.
        if (name == kUser)
            a.userName = value;
        else if (name == kPassword)
            a.password = value;
        else
            a.kheiriehId = value.trimmed();
    }
    TLib::rememberSecret(a.password);
    return a;
}

QString lastUpdate(db::Database &d)
{
    return setting(d, kLastUpdate);
}

// Updates without inserting, so the KuvLastUpdate row must already exist.
void setLastUpdate(db::Database &d, const QString &solarDate)
{
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {solarDate, kLastUpdate});
}

// Both values and the log entry are written inside one saveInTransaction call. The KuvKheiriehId
// row is left as it is.
SaveOutcome saveAccount(db::Database &d, const QString &userName, const QString &password, const QObject *form)
{
    TLib::rememberSecret(password);
    return saveInTransaction(d, form, QStringLiteral("تنظیمات استعلام"), [&](db::Database &db) {
        for (const auto &[name, value] : {std::pair{kUser, userName}, std::pair{kPassword, password}})
            db.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {value, name});
        // The entry names the table and the form but neither of the values, so the password does
        // not get into the log. The form may be null, which leaves its name empty.
        LogData::write(db, {.Work = QStringLiteral("ویرایش تنظیمات استعلام"),
                            .TableName = QStringLiteral("Setting"),
                            .TableIdName = QStringLiteral("SettingName"),
                            .FormName = form ? form->objectName() : QString()});
        return qint64(0);
    });
}

// An index out of range is pulled to the nearest pass: -1 gives the first, kPassCount the last.
Pass passAt(int index)
{
    return static_cast<Pass>(qBound(0, index, kPassCount - 1));
}

// For persons the two counts never overlap, since the second asks for SyncState <= 0, which a null
// fails. A pending case file with three coded persons, one of them pending, gives 1 + 2 = 3, the
// rows that paging returns for it.
qint64 pendingCount(db::Database &d, Pass pass)
{
    if (pass == Pass::Persons)
        // Persons pending themselves, and those sent already whose case file is pending.
        return d
            .scalar(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM Person p WHERE ") + pending(QStringLiteral("p")) +
                QStringLiteral(" AND ") + kHasCode +
                QStringLiteral(") + (SELECT COUNT(*) FROM Folder f JOIN Person p ON p.FolderId = f.FolderId WHERE ") +
                pending(QStringLiteral("f")) + QStringLiteral(" AND p.SyncState <= 0 AND ") + kHasCode +
                QStringLiteral(")"))
            .toLongLong();
    // Counts over the select that paging uses, so the figure follows the same joins and
    // conditions.
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + paymentSelect(pass) + QStringLiteral(") c"))
        .toLongLong();
}

// Pages go on from the last key, not from an offset: rows marked between two pages leave the
// result, and an offset would then skip others. A row that stays pending is not returned again
// with the same cursor; a new cursor starts from the beginning.
QList<PendingRow> nextPage(db::Database &d, Pass pass, PageCursor &cursor, int limit)
{
    if (cursor.done)
        return {};
    if (pass == Pass::Persons)
        return personsPage(d, cursor, limit);
    const Table &t = tableOf(pass);
    // Kept prepared: a pass reads page after page with it, each read to its end.
    QSqlQuery q = d.execPrepared(paymentSelect(pass) +
                                     QStringLiteral(" AND %1.%2 > ? ORDER BY %1.%2 LIMIT ?").arg(t.alias, t.key),
                                 {cursor.key, limit});
    const QList<PendingRow> rows = rowsOf(q, pass);
    // An empty page ends the pass: later calls with this cursor return at once without a query.
    if (rows.isEmpty())
        cursor.done = true;
    else
        cursor.key = rows.last().key;
    return rows;
}

// SQLite then copies its write-ahead log back into the database after 10,000 pages instead of the
// usual 1,000, so many small marks cause fewer copies. The setting holds for this connection only;
// PostgreSQL needs nothing here.
void checkpointSeldom(db::Database &d)
{
    if (d.engine() == db::Engine::SQLite)
        d.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 10000"));
}

// Copies what it can of the log without waiting for other readers or writers, so part may remain
// for a later call.
void checkpoint(db::Database &d)
{
    if (d.engine() == db::Engine::SQLite)
        d.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

// In the persons pass this marks the person alone. The text must be the row's sent value,
// unaltered.
bool markSent(db::Database &d, Pass pass, qint64 key, const QString &sent)
{
    return mark(d, tableOf(pass), key, sent);
}

// Takes the folderSent text of a person's row, not its sent text, which is made of other columns
// and would not match.
bool markFolderSent(db::Database &d, qint64 folderId, const QString &sent)
{
    return mark(d, kFolder, folderId, sent);
}

} // namespace messaging::RegisterData
