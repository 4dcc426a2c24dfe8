/*
 * Reads and changes the Folder row behind the case-file window. The header row comes from one long
 * SELECT whose own text also supplies the keys of the returned map, so the statement and rowMap()
 * have to be kept in step. Changing the main person first reads the person and the former contact,
 * then hands the update and a prepared log entry to saveRowChange. The contact's name and mobile
 * are copied into Folder, so the header reads them there and not from Person.
 */
#include "casefiles/data/CaseFileData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonRules.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/services/ActivePersons.h"
#include "foundation/core/services/ServiceContext.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace casefiles {

namespace {

// rowMap() parses this text, so its form matters: the select list must end at the first " FROM ",
// no item may contain a comma, and each item is either alias.Column or has an upper-case " AS "
// name. The LEFT JOINs keep the case file's row when a lookup id is null or unknown; the joined
// text is then null.
const QString HeaderSql = QStringLiteral(
    "SELECT f.FolderId, f.PazireshDate, f.Name, f.Family, f.BoysNo, f.GirlsNo, f.RentAmount, f.RahnAmount, "
    "f.HomeTel, f.PostalCode, f.HomeAddress, f.Description, f.CreateInfo, f.EditInfo, f.Active, f.Hazf, "
    "f.Mostamribegir, f.Sayyed, f.DarsadMosharekat, f.AmountMonth, f.ErjaeeNumber, f.FolderMobile, "
    "f.ActiveMemberNum, f.BankOwner, f.BankSheba, f.BankNumber, f.MainPersonId, f.UpdateDate, "
    "f.AutoInactivate, f.AutoInactivateDate, f.DeactiveDate, f.DeactiveReasonId, f.HazfDate, f.HazfReasonId, "
    "f.FolderTypeId, f.CountryId, f.OstanId, f.CityId, f.AreaId, f.InsuranceId, f.FinancialSituationId, "
    "f.HomeStateId, f.FolderGroupTitleId, f.DalileOzviatId, f.ZamaneMorajeeId, f.BankId, f.BankRelationId, "
    "ft.FolderType, co.Country, pr.Province, ci.City, a.Area, ins.Insurance, fs.FinancialSituation, "
    "hs.HomeState, fg.FolderGroupTitleName, dz.Text AS DalileOzviatName, zm.ZamaneMorajeeName, b.Bank, "
    "r.Text AS BankRelationName "
    "FROM Folder f "
    "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
    "LEFT JOIN Country co ON co.CountryId = f.CountryId "
    "LEFT JOIN Province pr ON pr.ProvinceID = f.OstanId "
    "LEFT JOIN City ci ON ci.CityId = f.CityId "
    "LEFT JOIN Area a ON a.AreaId = f.AreaId "
    "LEFT JOIN Insurance ins ON ins.InsuranceId = f.InsuranceId "
    "LEFT JOIN FinancialSituation fs ON fs.FinancialSituationId = f.FinancialSituationId "
    "LEFT JOIN HomeState hs ON hs.HomeStateId = f.HomeStateId "
    "LEFT JOIN FolderGroupTitle fg ON fg.FolderGroupTitleId = f.FolderGroupTitleId "
    "LEFT JOIN DalileOzviat dz ON dz.DalileOzviatId = f.DalileOzviatId "
    "LEFT JOIN ZamaneMorajee zm ON zm.ZamaneMorajeeId = f.ZamaneMorajeeId "
    "LEFT JOIN Bank b ON b.BankId = f.BankId "
    "LEFT JOIN Relation r ON r.RelationId = f.BankRelationId "
    "WHERE f.FolderId = ?");

// The row as field -> value, under the names the query gives (PostgreSQL folds them to lower
// case, so they are matched against the list above).
QVariantMap rowMap(const QSqlQuery &q)
{
    // Built once, on the first call, since HeaderSql never changes.
    static const QStringList names = [] {
        QStringList out;
        // mid(7) cuts off "SELECT " with its trailing space, leaving only the comma-separated
        // items.
        const QString select = HeaderSql.section(QStringLiteral(" FROM "), 0, 0).mid(7);
        for (QString part : select.split(QLatin1Char(','))) {
            part = part.trimmed();
            const qsizetype as = part.indexOf(QStringLiteral(" AS "));
            // "f.FolderId" gives "FolderId", the part after the dot, while "dz.Text AS
            // DalileOzviatName" gives "DalileOzviatName", as " AS " is four characters long.
            out << (as >= 0 ? part.mid(as + 4) : part.section(QLatin1Char('.'), 1));
        }
        return out;
    }();
    QVariantMap row;
    const QSqlRecord rec = q.record();
    // QSqlRecord::indexOf ignores case, so "FolderId" finds the column that the server returns as
    // "folderid", and the map still carries the mixed-case key that callers look up.
    for (const QString &name : names)
        row.insert(name, q.value(rec.indexOf(name)));
    return row;
}

QString personName(const QVariant &name, const QVariant &family)
{
    // Trimming removes the joining space when either part is empty or null, so a person with only
    // a family name does not start with a blank.
    return QString(name.toString() + QLatin1Char(' ') + family.toString()).trimmed();
}

} // namespace

namespace CaseFileData {

QVariantMap header(db::Database &database, qint64 folderId)
{
    ServiceContext ctx{database, {}, {}};
    // The refresh must come before the SELECT, because the header row includes ActiveMemberNum and
    // would otherwise show the count from before it.
    ActivePersons::refresh(ctx, folderId);
    QSqlQuery q = database.exec(HeaderSql, {folderId});
    if (!q.next())
        return {};
    QVariantMap row = rowMap(q);
    // Only the value 1 gives the positive text, here and for SayyedStr. A null converts to 0 and
    // so gets the negative one.
    row.insert(QStringLiteral("MostamariStr"), row.value(QStringLiteral("Mostamribegir")).toInt() == 1
                                                   ? QStringLiteral("مستمری بگیر")
                                                   : QStringLiteral("بدون مستمری"));
    row.insert(QStringLiteral("SayyedStr"),
               row.value(QStringLiteral("Sayyed")).toInt() == 1 ? QStringLiteral("سید") : QStringLiteral("غیر سید"));
    return row;
}

std::optional<qint64> minFolderId(db::Database &database)
{
    // MIN over an empty table still returns one row, holding null, so the null test is what tells
    // "no case files" from a real number.
    const QVariant v = database.scalar(QStringLiteral("SELECT MIN(FolderId) FROM Folder"));
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

std::optional<qint64> maxFolderId(db::Database &database)
{
    const QVariant v = database.scalar(QStringLiteral("SELECT MAX(FolderId) FROM Folder"));
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

QList<LookupItem> persons(db::Database &database, qint64 folderId)
{
    QList<LookupItem> out;
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT Person_Code, Name, Family FROM Person WHERE FolderId = ? ORDER BY Person_Code"),
        {folderId});
    while (q.next())
        out.append({q.value(0), personName(q.value(1), q.value(2))});
    return out;
}

SaveOutcome setMainPerson(qint64 folderId, qint64 personCode, const QObject *form, const QString &actionName)
{
    db::Database &d = SQLConn();
    // Asking for both the person and the case file makes a person of another case file look like
    // no row at all, which ends the call before anything is written.
    QSqlQuery person =
        d.exec(QStringLiteral("SELECT Name, Family, Cell FROM Person WHERE Person_Code = ? AND FolderId = ?"),
               {personCode, folderId});
    if (!person.next())
        return {};
    const QString newName = personName(person.value(0), person.value(1));
    // The former contact has to be read before the update, which overwrites these same Folder
    // columns.
    QSqlQuery folder =
        d.exec(QStringLiteral("SELECT MainPersonId, Name, Family FROM Folder WHERE FolderId = ?"), {folderId});
    QString former;
    if (folder.next())
        former =
            QStringLiteral("%1 (%2)").arg(personName(folder.value(1), folder.value(2)), folder.value(0).toString());
    // The comment text names both contacts with their codes: former "A B" with code 12 and new "C
    // D" with code 15 give "از A B (12) به C D (15)". The first code is already part of `former`;
    // the second is filled in as %3.
    const LogData::LogEntry audit{.Work = QStringLiteral("تغییر رابط پرونده ") + QString::number(folderId),
                                  .Cmnt = QStringLiteral("از %1 به %2 (%3)").arg(former, newName).arg(personCode),
                                  .TableName = QStringLiteral("Folder"),
                                  .TableIdName = QStringLiteral("FolderId"),
                                  .TableIdValue = folderId,
                                  .FormName = form ? form->objectName() : QString(),
                                  .ActionName = actionName};
    return saveRowChange(
        folderId, form, QStringLiteral("رابط پرونده"),
        [&](db::Database &db) {
            // The callback still reads from `person`, so that query must stay on its row until the
            // save has run. The person's Cell becomes FolderMobile, and the old number is replaced
            // even when Cell is empty.
            db.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ?, FolderMobile = ?, Name = ?, Family = ? "
                                   "WHERE FolderId = ?"),
                    {personCode, person.value(2), person.value(0), person.value(1), folderId});
            PersonRules::markFolderChanged(db, folderId);
        },
        audit);
}

} // namespace CaseFileData

} // namespace casefiles
