/*
 * Lists, reads, saves, deletes and reports research visits. The queries share kJoins and the two
 * full-name expressions, so the aliases r, p, f, ft, s and h mean the same in all of them. list(),
 * folderResearch() and report() only compose a ListQuery through ReportConditions, while read()
 * and record() fetch one row through readRow(). save() and remove() leave the common steps to
 * CaseRecordData, which they give the table description kRecord along with the statements or the
 * reader specific to this table.
 */
#include "casefiles/data/ResearchData.h"

#include "casefiles/data/CaseRecordData.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Database.h"

namespace casefiles {

namespace ResearchData {

namespace {

const QString kKey = QStringLiteral("ResearchId");
// Must stay below kKey: globals in one source file are initialized in the order they are defined,
// and this one reads kKey.
const CaseRecordData::Table kRecord{QStringLiteral("Research"),        kKey,
                                    QStringLiteral("ResearchPics"),    {QStringLiteral("Pic"), QStringLiteral("Pic2")},
                                    QStringLiteral("حذف تحقیق شماره"), QStringLiteral("شماره تحقیق")};

// LEFT JOINs keep a visit whose person, case file, scholar or home state is missing. The case file
// is reached through the person, so a visit without a person has no folder columns either.
const QString kJoins = QStringLiteral(" FROM Research r "
                                      "LEFT JOIN Person p ON p.Person_Code = r.Person_Code "
                                      "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
                                      "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                                      "LEFT JOIN Scholar s ON s.ScholarId = r.ScholarId "
                                      "LEFT JOIN HomeState h ON h.HomeStateId = r.HomeStateId");
// COALESCE keeps one missing name part from turning the whole text null, as || does with a null
// operand.
const QString kPerson = QStringLiteral("COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, '')");
const QString kScholar = QStringLiteral("COALESCE(s.Name, '') || ' ' || COALESCE(s.Family, '')");

} // namespace

// The visit's row as read() gives it.
static QVariantMap readRow(db::Database &database, qint64 id);

ListQuery list(const Filter &f)
{
    ReportConditions c;
    // The year is always a condition, even when it is 0; the scholar counts only when one is
    // chosen.
    c.add(QStringLiteral("r.Year = ?"), {f.year}).equals(QStringLiteral("r.ScholarId"), f.scholarId);
    c.dateRange(QStringLiteral("r.ResearchDate"), f.from, f.to);
    // The test is needed because equals() skips null and empty values but not the number 0, which
    // would otherwise look for case file 0. With folder 12 and no scholar or dates, the clause has
    // two conditions, on r.Year and p.FolderId.
    if (f.folderId > 0)
        c.equals(QStringLiteral("p.FolderId"), f.folderId);
    return c.query(QStringLiteral("SELECT r.ResearchId, r.ErjaDate, r.ResearchDate, p.FolderId, %1 AS shakhs, "
                                  "ft.FolderType, %2 AS Moahaghegh, s.Tell, s.Addr, h.HomeState")
                           .arg(kPerson, kScholar) +
                       kJoins,
                   QStringLiteral(" ORDER BY r.ResearchId, p.FolderId, r.Person_Code"), kKey);
}

ListQuery folderResearch(qint64 folderId, const QVariant &personCode)
{
    ReportConditions c;
    // The folder is always applied, so 0 does not mean every case file here. An invalid or null
    // member code adds nothing and leaves the visits of the whole case file.
    c.equals(QStringLiteral("p.FolderId"), folderId).equals(QStringLiteral("r.Person_Code"), personCode);
    return c.query(QStringLiteral("SELECT r.ResearchId, r.ErjaDate, r.ResearchDate, h.HomeState, s.Name, s.Family") +
                       kJoins,
                   {}, kKey);
}

QVariantMap read(qint64 id)
{
    return readRow(SQLConn(), id);
}

QVariantMap readRow(db::Database &database, qint64 id)
{
    // The two full-name expressions in the select have no alias, so Shakhs and Mohaghegh can be
    // matched to them by position alone. Keep this list in the exact order of the select, fifteen
    // entries on both sides.
    static const QStringList names = {
        QStringLiteral("ResearchId"),  QStringLiteral("Person_Code"),  QStringLiteral("ScholarId"),
        QStringLiteral("HamrahId"),    QStringLiteral("ErjaDate"),     QStringLiteral("ResearchDate"),
        QStringLiteral("HomeStateId"), QStringLiteral("ResearchView"), QStringLiteral("HelpComment"),
        QStringLiteral("Year"),        QStringLiteral("SyncState"),    QStringLiteral("FolderId"),
        QStringLiteral("Shakhs"),      QStringLiteral("Mohaghegh"),    QStringLiteral("HomeState")};
    return RowAccess::firstRow(
        database,
        QStringLiteral("SELECT r.ResearchId, r.Person_Code, r.ScholarId, r.HamrahId, r.ErjaDate, r.ResearchDate, "
                       "r.HomeStateId, r.ResearchView, r.HelpComment, r.Year, r.SyncState, p.FolderId, %1, %2, "
                       "h.HomeState")
                .arg(kPerson, kScholar) +
            kJoins + QStringLiteral(" WHERE r.ResearchId = ?"),
        {id}, names);
}

// The result is stored as Year, the column list() filters on, so a change in how it is derived
// changes the yearly list a visit appears in.
int yearOf(const Research &r)
{
    return CaseRecordData::yearOf({r.researchDate, r.erjaDate});
}

std::optional<Research> record(db::Database &database, qint64 id)
{
    const QVariantMap row = readRow(database, id);
    if (row.isEmpty())
        return std::nullopt;
    using ColumnValue::keyOf;
    // The stored Year is not carried over, because save() derives it again from the two dates.
    return Research{.id = id,
                    .personCode = keyOf(row.value(QStringLiteral("Person_Code"))),
                    .scholarId = keyOf(row.value(QStringLiteral("ScholarId"))),
                    .hamrahId = keyOf(row.value(QStringLiteral("HamrahId"))),
                    .homeStateId = keyOf(row.value(QStringLiteral("HomeStateId"))),
                    .erjaDate = row.value(QStringLiteral("ErjaDate")).toString(),
                    .researchDate = row.value(QStringLiteral("ResearchDate")).toString(),
                    .view = row.value(QStringLiteral("ResearchView")).toString(),
                    .help = row.value(QStringLiteral("HelpComment")).toString(),
                    .folderId = keyOf(row.value(QStringLiteral("FolderId")))};
}

SaveOutcome save(db::Database &database, const Research &r, const QString &logText, const QString &folderText,
                 const QObject *form)
{
    using ColumnValue::orNull;
    // Ten values shared by both statements, in the column order from Person_Code to EditInfo. A
    // new column has to go into this list and into the same place in the INSERT and the UPDATE, or
    // the later values shift into the wrong columns.
    const QVariantList values = {orNull(r.personCode),
                                 orNull(r.scholarId),
                                 orNull(r.hamrahId),
                                 orNull(r.homeStateId),
                                 r.erjaDate.trimmed(),
                                 r.researchDate.trimmed(),
                                 r.view,
                                 r.help,
                                 yearOf(r),
                                 TLib::UserInfo()};
    return CaseRecordData::save(
        database, kRecord, r.id, logText, folderText, form,
        [&](db::Database &d, qint64 key) {
            // The key goes in front and CreateInfo at the end, which makes twelve bound values for
            // thirteen columns; SyncState is the literal 1. The key is the one passed to the
            // lambda, not r.id.
            d.exec(QStringLiteral("INSERT INTO Research (ResearchId, Person_Code, ScholarId, HamrahId, HomeStateId, "
                                  "ErjaDate, ResearchDate, ResearchView, HelpComment, Year, EditInfo, CreateInfo, "
                                  "SyncState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                   QVariantList{key} + values + QVariantList{TLib::UserInfo()});
        },
        [&](db::Database &d) {
            // The id follows the ten values because its placeholder stands last, in the WHERE
            // clause. CreateInfo is not touched, and SyncState becomes 2 whatever it was before.
            updateShownRow(
                d,
                QStringLiteral("UPDATE Research SET Person_Code = ?, ScholarId = ?, HamrahId = ?, "
                               "HomeStateId = ?, ErjaDate = ?, ResearchDate = ?, ResearchView = ?, "
                               "HelpComment = ?, Year = ?, EditInfo = ?, SyncState = 2 WHERE ResearchId = ?"),
                values + QVariantList{r.id});
        });
}

SaveOutcome remove(qint64 id, const QObject *form, const QString &actionName)
{
    // read() is handed over as a function, so the row's content can be fetched as part of the
    // removal.
    return CaseRecordData::remove(kRecord, id, &read, form, actionName);
}

ListQuery report(const ReportFilter &f)
{
    // Holds for every visit, since ResearchId is the key. Choosing a case-file state or type does
    // drop visits without a case file, because a null column equals nothing.
    ReportConditions c(QStringLiteral("r.ResearchId IS NOT NULL"));
    c.folderState(f.folderState, QStringLiteral("f")).equals(QStringLiteral("f.FolderTypeId"), f.folderType);
    // The two date ranges are independent and both must hold. There is no year condition, so
    // without dates the report covers all years.
    c.dateRange(QStringLiteral("r.ErjaDate"), f.erjaFrom, f.erjaTo);
    c.dateRange(QStringLiteral("r.ResearchDate"), f.researchFrom, f.researchTo);
    c.equals(QStringLiteral("r.ScholarId"), f.scholarId);
    return c.query(QStringLiteral("SELECT r.ResearchId, r.Person_Code, r.ErjaDate, r.ResearchDate, r.ScholarId, "
                                  "r.ResearchView, r.HelpComment, r.HomeStateId, r.Year, %1 AS Shakhs, p.Sayyed, "
                                  "p.Sex, p.Deleted, p.FatherName, p.Cell, %2 AS mohaghegh, h.HomeState, "
                                  "ft.FolderType, p.FolderId, f.PazireshDate")
                           .arg(kPerson, kScholar) +
                       kJoins,
                   QStringLiteral(" ORDER BY p.FolderId, r.ResearchId"), kKey);
}

} // namespace ResearchData

} // namespace casefiles
