/*
 * Builds the SQL that lists, reads, stores and deletes counselling sessions; ReportConditions
 * gathers the filters, and CaseRecordData carries out the saves and deletes. The two lists, the
 * single read and the report share one FROM clause, so the aliases c, p, f, ft and a mean the same
 * tables in each. The functions that return a ListQuery only describe a query, while read()
 * fetches through SQLConn() and record() and save() use the connection they are given. An edit
 * goes from record() to a changed Council and back through save(), which supplies both an insert
 * and an update step.
 */
#include "casefiles/data/CouncilData.h"

#include "casefiles/data/CaseRecordData.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Database.h"

namespace casefiles {

namespace CouncilData {

namespace {

const QString kKey = QStringLiteral("CouncilId");
// Passed to save() and remove() alike, so both work on the same table, key, picture table and
// captions.
const CaseRecordData::Table kRecord{QStringLiteral("Council"),          kKey,
                                    QStringLiteral("CouncilPics"),      {QStringLiteral("Pic")},
                                    QStringLiteral("حذف مشاوره شماره"), QStringLiteral("شماره مشاوره")};

// Left joins keep a session whose person, case file or advisor is missing; the columns of that
// side then come back null. The case file hangs on the person and the type on the case file, so
// without a person all three are null.
const QString kJoins = QStringLiteral(" FROM Council c "
                                      "LEFT JOIN Person p ON p.Person_Code = c.Person_Code "
                                      "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
                                      "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                                      "LEFT JOIN Advisor a ON a.AdvisorId = c.AdvisorId");
// In SQL a null operand makes the whole || result null, so each part falls back to ''. With both
// parts missing the result is a single space, not an empty text.
const QString kPerson = QStringLiteral("COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, '')");
const QString kAdvisor = QStringLiteral("COALESCE(a.Name, '') || ' ' || COALESCE(a.Family, '')");

} // namespace

// The session's row as read() gives it.
static QVariantMap readRow(db::Database &database, qint64 id);

ListQuery list(const Filter &f)
{
    ReportConditions c;
    // The year is a condition in each case, 0 included, so the caller has to set it.
    c.add(QStringLiteral("c.Year = ?"), {f.year}).equals(QStringLiteral("c.AdvisorId"), f.advisorId);
    c.dateRange(QStringLiteral("c.CouncilDate"), f.from, f.to);
    // Zero means no case file was chosen. A plain number cannot be left invalid as advisorId can,
    // hence the test here.
    if (f.folderId > 0)
        c.equals(QStringLiteral("p.FolderId"), f.folderId);
    // arg() binds tighter than +, so it fills only the SELECT text and leaves the joins alone.
    return c.query(QStringLiteral("SELECT c.CouncilId, c.CouncilDate, p.FolderId, p.Name, p.Family, ft.FolderType, "
                                  "%1 AS moshaver")
                           .arg(kAdvisor) +
                       kJoins,
                   QStringLiteral(" ORDER BY c.CouncilId, c.Person_Code"), kKey);
}

// The case file is tested on the joined person, so a session whose person row is missing belongs
// to no case file here.
ListQuery folderCouncils(qint64 folderId, const QVariant &personCode)
{
    ReportConditions c;
    c.equals(QStringLiteral("p.FolderId"), folderId).equals(QStringLiteral("c.Person_Code"), personCode);
    return c.query(QStringLiteral("SELECT c.CouncilId, c.CouncilDate, a.Name, a.Family") + kJoins, {}, kKey);
}

// Its signature matters beyond its callers: remove() passes its address to CaseRecordData.
QVariantMap read(qint64 id)
{
    return readRow(SQLConn(), id);
}

// Reads through the caller's connection, so it can take part in work already under way there.
std::optional<Council> record(db::Database &database, qint64 id)
{
    const QVariantMap row = readRow(database, id);
    if (row.isEmpty())
        return std::nullopt;
    using ColumnValue::keyOf;
    // Keys pass through keyOf() so that null stays distinct from 0, while a null text simply
    // becomes an empty string.
    return Council{.id = id,
                   .personCode = keyOf(row.value(QStringLiteral("Person_Code"))),
                   .advisorId = keyOf(row.value(QStringLiteral("AdvisorId"))),
                   .date = row.value(QStringLiteral("CouncilDate")).toString(),
                   .sickStatus = row.value(QStringLiteral("SickStatus")).toString(),
                   .view = row.value(QStringLiteral("CouncilView")).toString(),
                   .folderId = keyOf(row.value(QStringLiteral("FolderId")))};
}

QVariantMap readRow(db::Database &database, qint64 id)
{
    // Matched to the SELECT columns by position, eleven of each: the ninth, Shakhs, is the joined
    // person name, and the last two rename the advisor's Name and Family. A column added to one
    // list needs its name at the same place in the other.
    static const QStringList names = {
        QStringLiteral("CouncilId"),   QStringLiteral("Person_Code"),  QStringLiteral("AdvisorId"),
        QStringLiteral("CouncilDate"), QStringLiteral("SickStatus"),   QStringLiteral("CouncilView"),
        QStringLiteral("Year"),        QStringLiteral("FolderId"),     QStringLiteral("Shakhs"),
        QStringLiteral("AdvisorName"), QStringLiteral("AdvisorFamily")};
    return RowAccess::firstRow(
        database,
        QStringLiteral("SELECT c.CouncilId, c.Person_Code, c.AdvisorId, c.CouncilDate, c.SickStatus, c.CouncilView, "
                       "c.Year, p.FolderId, %1, a.Name, a.Family")
                .arg(kPerson) +
            kJoins + QStringLiteral(" WHERE c.CouncilId = ?"),
        {id}, names);
}

SaveOutcome save(db::Database &database, const Council &c, const QString &logText, const QString &folderText,
                 const QObject *form)
{
    // Shared by both statements below, so the order must fit each: the insert puts the key in
    // front and CreateInfo behind (1 + 7 + 1 = 9 marks), the update adds only the id (7 + 1 = 8).
    const QVariantList values = {ColumnValue::orNull(c.personCode),
                                 ColumnValue::orNull(c.advisorId),
                                 c.date.trimmed(),
                                 c.sickStatus,
                                 c.view,
                                 CaseRecordData::yearOf({c.date}),
                                 TLib::UserInfo()};
    return CaseRecordData::save(
        database, kRecord, c.id, logText, folderText, form,
        [&](db::Database &d, qint64 key) {
            // A new row gets the user stamp twice, as EditInfo from the shared values and as
            // CreateInfo at the end.
            d.exec(QStringLiteral("INSERT INTO Council (CouncilId, Person_Code, AdvisorId, CouncilDate, SickStatus, "
                                  "CouncilView, Year, EditInfo, CreateInfo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{key} + values + QVariantList{TLib::UserInfo()});
        },
        [&](db::Database &d) {
            // CreateInfo is not in the SET list, so a change leaves the creator's stamp as it was.
            updateShownRow(
                d,
                QStringLiteral("UPDATE Council SET Person_Code = ?, AdvisorId = ?, CouncilDate = ?, "
                               "SickStatus = ?, CouncilView = ?, Year = ?, EditInfo = ? WHERE CouncilId = ?"),
                values + QVariantList{c.id});
        });
}

SaveOutcome remove(qint64 id, const QObject *form, const QString &actionName)
{
    return CaseRecordData::remove(kRecord, id, &read, form, actionName);
}

ListQuery report(const ReportFilter &f)
{
    // True for each stored session, as Council is the left side of the joins; the filters below
    // only narrow it.
    ReportConditions c(QStringLiteral("c.CouncilId IS NOT NULL"));
    c.folderState(f.folderState, QStringLiteral("f"));
    c.dateRange(QStringLiteral("c.CouncilDate"), f.from, f.to);
    // The advisor is tested on the joined row, not on c.AdvisorId, so a session pointing to a
    // missing advisor drops out once an advisor is chosen.
    c.equals(QStringLiteral("f.FolderTypeId"), f.folderType).equals(QStringLiteral("a.AdvisorId"), f.advisorId);
    return c.query(QStringLiteral("SELECT c.CouncilId, c.Person_Code, c.CouncilDate, c.SickStatus, c.CouncilView, "
                                  "c.AdvisorId, c.Year, p.Name, p.Family, p.Sex, p.Married, p.Sayyed, p.Deleted, "
                                  "p.FatherName, ft.FolderType, %1 AS moshaver, p.FolderId")
                           .arg(kAdvisor) +
                       kJoins,
                   QStringLiteral(" ORDER BY p.FolderId, c.CouncilId"), kKey);
}

} // namespace CouncilData

} // namespace casefiles
