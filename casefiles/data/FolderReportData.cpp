#include "casefiles/data/FolderReportData.h"

#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/services/ActivePersons.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

using ListMatch = ReportConditions::ListMatch;

QString yesNo(const QString &expr, const QString &yes, const QString &no, const QString &as)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN '%2' ELSE '%3' END AS %4").arg(expr, yes, no, as);
}

// name + " " + family of the person `alias`, NULL when there is no such person.
QString fullName(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.Person_Code IS NULL THEN NULL ELSE COALESCE(%1.Name, '') || ' ' || "
                          "COALESCE(%1.Family, '') END")
        .arg(alias);
}

// The case file's head (lowest Person_Code when old data has several).
QString headJoin(const QString &alias, const QString &folderExpr)
{
    return QStringLiteral(" LEFT JOIN Person %1 ON %1.Person_Code = (SELECT MIN(h.Person_Code) FROM Person h WHERE "
                          "h.FolderId = %2 AND h.Sarparast = 1 AND h.Deleted = 0)")
        .arg(alias, folderExpr);
}

const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

// The case file's lookups, over the case file's own place columns.
const QString FolderLookups =
    QStringLiteral(" LEFT JOIN FolderType ft ON ft.FolderTypeId = Folder.FolderTypeId"
                   " LEFT JOIN FolderGroupTitle fgt ON fgt.FolderGroupTitleId = Folder.FolderGroupTitleId"
                   " LEFT JOIN DalileOzviat dal ON dal.DalileOzviatId = Folder.DalileOzviatId"
                   " LEFT JOIN Area a ON a.AreaId = Folder.AreaId"
                   " LEFT JOIN City ci ON ci.CityId = Folder.CityId"
                   " LEFT JOIN Province pr ON pr.ProvinceID = Folder.OstanId"
                   " LEFT JOIN Country co ON co.CountryId = Folder.CountryId");

} // namespace

namespace FolderReportData {

ListQuery folderReport(const FolderReportFilter &f)
{
    // Only Folder in FROM: every text is a scalar subquery, so counting the rows reads no other
    // table and a page looks its texts up for its own rows only.
    const auto text = [](const QString &table, const QString &column, const QString &key, const QString &value,
                         const QString &as) {
        return QStringLiteral("(SELECT t.%2 FROM %1 t WHERE t.%3 = %4) AS %5").arg(table, column, key, value, as);
    };
    const auto typeName = [](const QString &list, const QString &value, const QString &as) {
        return QStringLiteral("(SELECT t.TypeName FROM Types t WHERE t.PartName = '%1' AND t.TypeID = %2) AS %3")
            .arg(list, value, as);
    };
    const QString head = QStringLiteral("(SELECT MIN(h.Person_Code) FROM Person h WHERE h.FolderId = Folder.FolderId "
                                        "AND h.Sarparast = 1 AND h.Deleted = 0)");
    const auto ofHead = [&head](const QString &expr, const QString &as) {
        return QStringLiteral("(SELECT %1 FROM Person sp WHERE sp.Person_Code = %2) AS %3").arg(expr, head, as);
    };
    const auto ofMain = [](const QString &column) {
        return QStringLiteral(
                   "(SELECT mp.%1 FROM Person mp WHERE mp.Person_Code = Folder.MainPersonId) AS MainPerson%1")
            .arg(column);
    };
    QStringList columns{QStringLiteral(
        "Folder.FolderId, Folder.PazireshDate, Folder.DeactiveReasonId, Folder.DeactiveDate, Folder.FolderTypeId, "
        "Folder.Sayyed, Folder.Mostamribegir, Folder.InsuranceId, Folder.AreaId, Folder.Name, Folder.Family, "
        "Folder.CountryId, Folder.BoysNo, Folder.GirlsNo, Folder.ActiveMemberNum, Folder.FinancialSituationId, "
        "Folder.HomeStateId, Folder.RentAmount, Folder.HomeTel, Folder.PostalCode, Folder.HomeAddress, "
        "Folder.Description, Folder.Hazf, Folder.HazfNo, Folder.HazfReasonId, Folder.HazfDate, Folder.PrintDate, "
        "Folder.PrintNumber, Folder.AutoInactivate, Folder.AutoInactivateDate, Folder.CreateInfo, Folder.EditInfo, "
        "Folder.Active, Folder.ZamaneMorajeeId, Folder.DalileOzviatId, Folder.DocPlaceId, Folder.DocPlaceDate, "
        "Folder.FolderMobile, Folder.BankId, Folder.BankNumber, Folder.BankSheba, Folder.BankOwner, "
        "Folder.ErjaeeNumber, Folder.BankRelationId, Folder.DarsadMosharekat, Folder.AmountMonth, "
        "Folder.FolderGroupTitleId, Folder.MainPersonId")};
    columns << text(QStringLiteral("FolderType"), QStringLiteral("FolderType"), QStringLiteral("FolderTypeId"),
                    QStringLiteral("Folder.FolderTypeId"), QStringLiteral("FolderType"))
            << text(QStringLiteral("FinancialSituation"), QStringLiteral("FinancialSituation"),
                    QStringLiteral("FinancialSituationId"), QStringLiteral("Folder.FinancialSituationId"),
                    QStringLiteral("FinancialSituation"))
            << text(QStringLiteral("HomeState"), QStringLiteral("HomeState"), QStringLiteral("HomeStateId"),
                    QStringLiteral("Folder.HomeStateId"), QStringLiteral("HomeState"))
            << text(QStringLiteral("Area"), QStringLiteral("Area"), QStringLiteral("AreaId"),
                    QStringLiteral("Folder.AreaId"), QStringLiteral("Area"))
            << text(QStringLiteral("City"), QStringLiteral("City"), QStringLiteral("CityId"),
                    QStringLiteral("Folder.CityId"), QStringLiteral("City"))
            << text(QStringLiteral("Province"), QStringLiteral("Province"), QStringLiteral("ProvinceID"),
                    QStringLiteral("Folder.OstanId"), QStringLiteral("Province"))
            << text(QStringLiteral("Country"), QStringLiteral("Country"), QStringLiteral("CountryId"),
                    QStringLiteral("Folder.CountryId"), QStringLiteral("Country"))
            << text(QStringLiteral("Insurance"), QStringLiteral("Insurance"), QStringLiteral("InsuranceId"),
                    QStringLiteral("Folder.InsuranceId"), QStringLiteral("Insurance"))
            << typeName(QStringLiteral("DeactivateReasonId"), QStringLiteral("Folder.DeactiveReasonId"),
                        QStringLiteral("DeactiveReason"))
            << typeName(QStringLiteral("DeleteReasonId"), QStringLiteral("Folder.HazfReasonId"),
                        QStringLiteral("HazfReason"))
            << text(QStringLiteral("ZamaneMorajee"), QStringLiteral("ZamaneMorajeeName"),
                    QStringLiteral("ZamaneMorajeeId"), QStringLiteral("Folder.ZamaneMorajeeId"),
                    QStringLiteral("ZamaneMorajeeName"))
            << text(QStringLiteral("DalileOzviat"), QStringLiteral("Text"), QStringLiteral("DalileOzviatId"),
                    QStringLiteral("Folder.DalileOzviatId"), QStringLiteral("DalileOzviatName"))
            << text(QStringLiteral("FolderGroupTitle"), QStringLiteral("FolderGroupTitleName"),
                    QStringLiteral("FolderGroupTitleId"), QStringLiteral("Folder.FolderGroupTitleId"),
                    QStringLiteral("FolderGroupTitleName"))
            << text(QStringLiteral("Bank"), QStringLiteral("Bank"), QStringLiteral("BankId"),
                    QStringLiteral("Folder.BankId"), QStringLiteral("Bank"))
            << text(QStringLiteral("Relation"), QStringLiteral("Text"), QStringLiteral("RelationId"),
                    QStringLiteral("Folder.BankRelationId"), QStringLiteral("BankRelationName"))
            << QLatin1Char('(') + ActivePersons::countSql(QStringLiteral("Folder.FolderId")) +
                   QStringLiteral(") AS ActiveNumberNo")
            << QStringLiteral("CASE WHEN Folder.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END AS ActiveStr")
            << yesNo(QStringLiteral("Folder.Hazf"), Yes, No, QStringLiteral("HazfStr"))
            << yesNo(QStringLiteral("Folder.Mostamribegir"), Yes, No, QStringLiteral("MostamribegirStr"))
            << yesNo(QStringLiteral("Folder.AutoInactivate"), Yes, No, QStringLiteral("AutoInactivateStr"))
            << yesNo(QStringLiteral("Folder.Sayyed"), QStringLiteral("سید"), QStringLiteral("غیرسید"),
                     QStringLiteral("SayyedStr"))
            << ofHead(QStringLiteral("COALESCE(sp.Name, '') || ' ' || COALESCE(sp.Family, '')"),
                      QStringLiteral("Sarparast"))
            << ofHead(QStringLiteral("sp.Cell"), QStringLiteral("Cell"))
            << ofHead(QStringLiteral("sp.NatCode"), QStringLiteral("SarparastNatCode"));
    for (const char *column :
         {"Sex", "Married", "Sayyed", "FatherName", "BirthDate", "IdCertNo", "NatCode", "Sarparast"})
        columns << ofMain(QString::fromLatin1(column));
    const QString select =
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Folder");

    ReportConditions c;
    c.folderState(f.state);
    c.dateRange(QStringLiteral("Folder.PazireshDate"), f.pazireshFrom, f.pazireshTo);
    c.countRange(ActivePersons::countSql(QStringLiteral("Folder.FolderId")), f.activeFrom, f.activeTo);
    c.dateRange(QStringLiteral("Folder.DeactiveDate"), f.deactiveFrom, f.deactiveTo);
    c.dateRange(QStringLiteral("Folder.HazfDate"), f.hazfFrom, f.hazfTo);
    c.contains(QStringLiteral("Folder.Name"), f.name);
    c.contains(QStringLiteral("Folder.Family"), f.family);
    c.equals(QStringLiteral("Folder.FolderTypeId"), f.folderTypeId);
    c.equals(QStringLiteral("Folder.FolderGroupTitleId"), f.folderGroupTitleId);
    c.equals(QStringLiteral("Folder.DalileOzviatId"), f.dalileOzviatId);
    c.equals(QStringLiteral("Folder.ZamaneMorajeeId"), f.zamaneMorajeeId);
    c.equals(QStringLiteral("Folder.FinancialSituationId"), f.financialSituationId);
    c.equals(QStringLiteral("Folder.InsuranceId"), f.insuranceId);
    c.equals(QStringLiteral("Folder.HomeStateId"), f.homeStateId);
    c.equals(QStringLiteral("Folder.OstanId"), f.provinceId);
    c.equals(QStringLiteral("Folder.CityId"), f.cityId);
    c.equals(QStringLiteral("Folder.AreaId"), f.areaId);
    c.equals(QStringLiteral("Folder.Sayyed"), f.sayyed);
    const QString folder = QStringLiteral("Folder.FolderId");
    c.idList(folder, QStringLiteral("FolderTag"), QStringLiteral("TagId"), f.tags, f.tagMatch, true);
    c.idList(folder, QStringLiteral("FolderTag"), QStringLiteral("TagId"), f.notTags, f.tagMatch, false);
    c.idList(folder, QStringLiteral("FolderGroup"), QStringLiteral("GroupId"), f.groups, f.groupMatch, true);
    c.idList(folder, QStringLiteral("FolderGroup"), QStringLiteral("GroupId"), f.notGroups, f.groupMatch, false);
    c.properties(folder, f.properties);
    return c.query(select, {}, QStringLiteral("FolderId"));
}

ListQuery personReport(const PersonReportFilter &f)
{
    const QString select =
        QStringLiteral(
            "SELECT Person.Person_Code, Person.Name, Person.Family, Person.FatherName, Person.IdCertNo, Person.Cell, "
            "Person.GradeId, Person.Deleted, Person.Sayyed, Person.Married, Person.Sex, Person.NatCode, "
            "Person.BirthDate, Person.BankNumber, Person.JobId, Person.BirthCityId, Person.CreateInfo, "
            "Person.EditInfo, Person.InsuranceId, Person.BankId, Person.MilitaryStateId, Person.MentalConditionId, "
            "Person.PhysicalConditionId, Person.BankCard, Person.SecondaryInsuranceId, Person.EmdadCode, "
            "Person.IsDead, Person.DeathReasonId, Person.DeathDate, Person.Description, Person.Sarparast, "
            "Person.FolderId, Person.FamilyTypeId, "
            "dth.DeathReason, si.SecondaryInsurance, ms.MilitaryState, mc.MentalCondition, pc.PhysicalCondition, "
            "j.Job, ins.Insurance, g.Grade, bc.City AS BirthCity, fam.FamilyTypeName, ft.FolderType, a.Area, ci.City, "
            "pr.Province, co.Country, fgt.FolderGroupTitleName, dal.Text AS DalileOzviatName, "
            "Folder.Active, Folder.Hazf, Folder.FolderTypeId, Folder.AreaId, Folder.CityId, "
            "Folder.OstanId AS ProvinceId, Folder.CountryId, Folder.DeactiveDate, Folder.PazireshDate, "
            "Folder.HazfDate, Folder.HomeTel, Folder.HomeAddress, Folder.PostalCode, Folder.Name AS PedarName, "
            "Folder.Family AS PedarFamily, %1 AS SarparastFullName, %2 AS MainPerson, "
            "Folder.MainPersonId AS MainPerson_Code, "
            "CASE WHEN Person.Sex = 1 THEN 'مذکر' ELSE 'مونث' END AS SexStr, "
            "CASE WHEN Person.Married = 1 THEN 'متاهل' ELSE 'مجرد' END AS MarriedStr, "
            "CASE WHEN Person.Sayyed = 1 THEN 'سيد' ELSE 'غير سيد' END AS SayyedStr, "
            "CASE WHEN Person.Deleted = 1 THEN 'خروج از پوشش' ELSE 'تحت پوشش' END AS DeletedStr, "
            "CASE WHEN Person.Sarparast = 1 THEN 'بلی' ELSE 'خیر' END AS SarparastStr, "
            "CASE WHEN Folder.Hazf = 1 THEN 'حذفی' WHEN Folder.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END "
            "AS FolderState, "
            "COALESCE(Folder.Name, '') || ' ' || COALESCE(Folder.Family, '') AS PedarStr "
            "FROM Person LEFT JOIN Folder ON Folder.FolderId = Person.FolderId")
            .arg(fullName(QStringLiteral("sp")), fullName(QStringLiteral("mp"))) +
        FolderLookups +
        QStringLiteral(" LEFT JOIN DeathReason dth ON dth.DeathReasonId = Person.DeathReasonId"
                       " LEFT JOIN SecondaryInsurance si ON si.SecondaryInsuranceId = Person.SecondaryInsuranceId"
                       " LEFT JOIN MilitaryState ms ON ms.MilitaryStateId = Person.MilitaryStateId"
                       " LEFT JOIN MentalCondition mc ON mc.MentalConditionId = Person.MentalConditionId"
                       " LEFT JOIN PhysicalCondition pc ON pc.PhysicalConditionId = Person.PhysicalConditionId"
                       " LEFT JOIN Job j ON j.JobId = Person.JobId"
                       " LEFT JOIN Insurance ins ON ins.InsuranceId = Person.InsuranceId"
                       " LEFT JOIN Grade g ON g.GradeId = Person.GradeId"
                       " LEFT JOIN City bc ON bc.CityId = Person.BirthCityId"
                       " LEFT JOIN FamilyType fam ON fam.FamilyTypeId = Person.FamilyTypeId"
                       " LEFT JOIN Person mp ON mp.Person_Code = Folder.MainPersonId") +
        headJoin(QStringLiteral("sp"), QStringLiteral("Person.FolderId"));

    ReportConditions c(QStringLiteral("Person.Person_Code IS NOT NULL"));
    c.folderState(f.folderState);
    c.equals(QStringLiteral("Folder.FolderTypeId"), f.folderTypeId);
    if (f.mainPerson.isValid() && !f.mainPerson.isNull()) {
        c.add(f.mainPerson.toInt() == 1
                  ? QStringLiteral("Person.Person_Code = Folder.MainPersonId")
                  : QStringLiteral("(Folder.MainPersonId IS NULL OR Person.Person_Code <> Folder.MainPersonId)"));
    }
    c.equals(QStringLiteral("Folder.FolderGroupTitleId"), f.folderGroupTitleId);
    c.equals(QStringLiteral("Person.Sarparast"), f.sarparast);
    c.equals(QStringLiteral("Person.FamilyTypeId"), f.familyTypeId);
    c.equals(QStringLiteral("Person.Deleted"), f.deleted);
    c.dateRange(QStringLiteral("Folder.PazireshDate"), f.pazireshFrom, f.pazireshTo);
    c.dateRange(QStringLiteral("Folder.DeactiveDate"), f.deactiveFrom, f.deactiveTo);
    c.dateRange(QStringLiteral("Folder.HazfDate"), f.hazfFrom, f.hazfTo);
    c.equals(QStringLiteral("Person.Sex"), f.sex);
    c.equals(QStringLiteral("Person.Married"), f.married);
    c.equals(QStringLiteral("Person.Sayyed"), f.sayyed);
    c.equals(QStringLiteral("Person.GradeId"), f.gradeId);
    c.equals(QStringLiteral("Person.MilitaryStateId"), f.militaryStateId);
    c.equals(QStringLiteral("Person.MentalConditionId"), f.mentalConditionId);
    c.equals(QStringLiteral("Person.PhysicalConditionId"), f.physicalConditionId);
    c.birthday(QStringLiteral("Person.BirthDate"), f.birthFrom, f.birthTo, f.ignoreBirthYear);
    c.equals(QStringLiteral("Person.BirthCityId"), f.birthCityId);
    c.equals(QStringLiteral("Person.JobId"), f.jobId);
    c.equals(QStringLiteral("Person.InsuranceId"), f.insuranceId);
    c.equals(QStringLiteral("Person.SecondaryInsuranceId"), f.secondaryInsuranceId);
    c.equals(QStringLiteral("Person.IsDead"), f.isDead);
    c.dateRange(QStringLiteral("Person.DeathDate"), f.deathFrom, f.deathTo);
    c.equals(QStringLiteral("Person.DeathReasonId"), f.deathReasonId);
    c.contains(QStringLiteral("Person.Name"), f.name);
    c.contains(QStringLiteral("Person.Family"), f.family);
    c.contains(QStringLiteral("Person.FatherName"), f.fatherName);
    c.contains(QStringLiteral("Person.Description"), f.description);
    c.equals(QStringLiteral("Folder.CountryId"), f.countryId);
    c.equals(QStringLiteral("Folder.OstanId"), f.provinceId);
    c.equals(QStringLiteral("Folder.CityId"), f.cityId);
    c.equals(QStringLiteral("Folder.AreaId"), f.areaId);
    const QString folder = QStringLiteral("Person.FolderId");
    if (f.groupId.isValid() && !f.groupId.isNull())
        c.idList(folder, QStringLiteral("FolderGroup"), QStringLiteral("GroupId"), {f.groupId.toLongLong()},
                 ListMatch::Any, true);
    if (f.tagId.isValid() && !f.tagId.isNull())
        c.idList(folder, QStringLiteral("FolderTag"), QStringLiteral("TagId"), {f.tagId.toLongLong()}, ListMatch::Any,
                 true);
    return c.query(select, {}, QStringLiteral("Person_Code"));
}

QHash<qint64, QString> portraitPics()
{
    QHash<qint64, QString> pics;
    QSqlQuery q = SQLConn().exec(
        QStringLiteral("SELECT Person_Code, Pic FROM PersonPic WHERE PicTypeId = 8 AND Pic IS NOT NULL AND Pic <> ''"));
    while (q.next())
        pics.insert(q.value(0).toLongLong(), q.value(1).toString());
    return pics;
}

} // namespace FolderReportData
