/*
 * Builds the case-file report and the person report as filtered queries, and reads the portrait
 * pictures. Each report puts together a column list from plain columns, fixed-word CASE texts and
 * scalar subqueries, then has a ReportConditions object gather the filters and join them to the
 * SELECT. The subqueries refer to the outer row by the full table names Folder and Person, so
 * these names must stay without aliases in the outer FROM. The reports are only built here, while
 * portraitPics() runs its query at once.
 */
#include "casefiles/data/FolderReportData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/services/ActivePersons.h"

#include <QSqlQuery>
#include <QStringList>
#include <array>

namespace casefiles {

namespace {

using ListMatch = ReportConditions::ListMatch;

// A null flag gives the `no` text, as does any value but 1. The words are set between quotes in
// the SQL, so only fixed texts without an apostrophe may be passed.
QString yesNo(const QString &expr, const QString &yes, const QString &no, const QString &as)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN '%2' ELSE '%3' END AS %4").arg(expr, yes, no, as);
}

// The text of a lookup row as a scalar subquery: counting a report's rows then reads no other
// table, and a page looks its texts up for its own rows only.
// {table, text column, key column, value expression, alias} per lookup.
using Lookup = std::array<const char *, 5>;

// The entry {"Area", "Area", "AreaId", "Folder.AreaId", "Area"} becomes (SELECT t.Area FROM Area t
// WHERE t.AreaId = Folder.AreaId) AS Area. A key without a lookup row gives null and the report
// row stays. The value expression must name its table: a bare AreaId would mean the lookup's own
// column and match its rows regardless of the case file.
void addLookups(QStringList &columns, std::initializer_list<Lookup> lookups)
{
    // The placeholders do not follow the text from left to right: %2, the text column, stands
    // before %1, the table, while the arguments keep the order of the entry.
    for (const Lookup &l : lookups)
        columns << QStringLiteral("(SELECT t.%2 FROM %1 t WHERE t.%3 = %4) AS %5")
                       .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3]),
                            QLatin1String(l[4]));
}

// name + " " + family of the case file's head (the lowest Person_Code when old data has several).
QString headName(const QString &folderExpr, const QString &as)
{
    // Persons marked Deleted are passed over: with heads 12 and 40 the name is that of 12, or of
    // 40 once 12 is deleted. Without any head MIN gives null, no person matches and the whole
    // column is null, not a single blank.
    return QStringLiteral("(SELECT COALESCE(sp.Name, '') || ' ' || COALESCE(sp.Family, '') FROM Person sp WHERE "
                          "sp.Person_Code = (SELECT MIN(h.Person_Code) FROM Person h WHERE h.FolderId = %1 AND "
                          "h.Sarparast = 1 AND h.Deleted = 0)) AS %2")
        .arg(folderExpr, as);
}

const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

} // namespace

namespace FolderReportData {

ListQuery folderReport(const FolderReportFilter &f)
{
    // Only Folder in FROM (see addLookups).
    const auto typeName = [](const QString &list, const QString &value, const QString &as) {
        // PartName picks one list out of the shared Types table; without it an equal TypeID from
        // another list could supply the text.
        return QStringLiteral("(SELECT t.TypeName FROM Types t WHERE t.PartName = '%1' AND t.TypeID = %2) AS %3")
            .arg(list, value, as);
    };
    // The same choice of head as in headName(). The two must be changed together, or the phone and
    // national code would belong to another person than the name beside them.
    const QString head = QStringLiteral("(SELECT MIN(h.Person_Code) FROM Person h WHERE h.FolderId = Folder.FolderId "
                                        "AND h.Sarparast = 1 AND h.Deleted = 0)");
    const auto ofHead = [&head](const QString &expr, const QString &as) {
        // `expr` has to use the alias `sp`, which exists only inside this subquery.
        return QStringLiteral("(SELECT %1 FROM Person sp WHERE sp.Person_Code = %2) AS %3").arg(expr, head, as);
    };
    const auto ofMain = [](const QString &column) {
        // The column name is used twice: "Sex" reads mp.Sex and names the result MainPersonSex.
        // The prefix keeps it apart from columns such as Folder.Sayyed. All of them are null when
        // the case file has no main person.
        return QStringLiteral(
                   "(SELECT mp.%1 FROM Person mp WHERE mp.Person_Code = Folder.MainPersonId) AS MainPerson%1")
            .arg(column);
    };
    // Ids are selected beside the texts added below. The aliases that follow have to differ from
    // these names, or two result columns could not be told apart by name.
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
        "Folder.FolderGroupTitleId, Folder.MainPersonId, Folder.NameOrder, Folder.FamilyOrder")};
    // The province is stored in OstanId but looked up by ProvinceID; both are ids of the Province
    // table.
    addLookups(columns, {{"FolderType", "FolderType", "FolderTypeId", "Folder.FolderTypeId", "FolderType"},
                         {"FinancialSituation", "FinancialSituation", "FinancialSituationId",
                          "Folder.FinancialSituationId", "FinancialSituation"},
                         {"HomeState", "HomeState", "HomeStateId", "Folder.HomeStateId", "HomeState"},
                         {"Area", "Area", "AreaId", "Folder.AreaId", "Area"},
                         {"City", "City", "CityId", "Folder.CityId", "City"},
                         {"Province", "Province", "ProvinceID", "Folder.OstanId", "Province"},
                         {"Country", "Country", "CountryId", "Folder.CountryId", "Country"},
                         {"Insurance", "Insurance", "InsuranceId", "Folder.InsuranceId", "Insurance"}});
    // The list names are stored values of Types.PartName and are spelled differently from the
    // Folder columns: DeactivateReasonId serves DeactiveReasonId, and DeleteReasonId serves
    // HazfReasonId. Making them alike would empty the column.
    columns << typeName(QStringLiteral("DeactivateReasonId"), QStringLiteral("Folder.DeactiveReasonId"),
                        QStringLiteral("DeactiveReason"))
            << typeName(QStringLiteral("DeleteReasonId"), QStringLiteral("Folder.HazfReasonId"),
                        QStringLiteral("HazfReason"));
    // DalileOzviat and Relation both keep their wording in a column called Text, so the alias is
    // what makes the two distinguishable in the result.
    addLookups(columns, {{"ZamaneMorajee", "ZamaneMorajeeName", "ZamaneMorajeeId", "Folder.ZamaneMorajeeId",
                          "ZamaneMorajeeName"},
                         {"DalileOzviat", "Text", "DalileOzviatId", "Folder.DalileOzviatId", "DalileOzviatName"},
                         {"FolderGroupTitle", "FolderGroupTitleName", "FolderGroupTitleId", "Folder.FolderGroupTitleId",
                          "FolderGroupTitleName"},
                         {"Bank", "Bank", "BankId", "Folder.BankId", "Bank"},
                         {"Relation", "Text", "RelationId", "Folder.BankRelationId", "BankRelationName"}});
    // The same count expression goes to countRange() below, so the number shown is the number the
    // filter compares. The brackets make the count a scalar subquery.
    columns << QLatin1Char('(') + ActivePersons::countSql(QStringLiteral("Folder.FolderId")) +
                   QStringLiteral(") AS ActiveNumberNo")
            << QStringLiteral("CASE WHEN Folder.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END AS ActiveStr")
            << yesNo(QStringLiteral("Folder.Hazf"), Yes, No, QStringLiteral("HazfStr"))
            << yesNo(QStringLiteral("Folder.Mostamribegir"), Yes, No, QStringLiteral("MostamribegirStr"))
            << yesNo(QStringLiteral("Folder.AutoInactivate"), Yes, No, QStringLiteral("AutoInactivateStr"))
            << yesNo(QStringLiteral("Folder.Sayyed"), QStringLiteral("سید"), QStringLiteral("غیرسید"),
                     QStringLiteral("SayyedStr"))
            << headName(QStringLiteral("Folder.FolderId"), QStringLiteral("Sarparast"))
            << ofHead(QStringLiteral("sp.Cell"), QStringLiteral("Cell"))
            << ofHead(QStringLiteral("sp.NatCode"), QStringLiteral("SarparastNatCode"));
    // A name added here must be a column of Person; it shows up in the report as MainPerson plus
    // that name.
    for (const char *column :
         {"Sex", "Married", "Sayyed", "FatherName", "BirthDate", "IdCertNo", "NatCode", "Sarparast"})
        columns << ofMain(QString::fromLatin1(column));
    // Ends without a WHERE, as the conditions are gathered apart in `c` and joined by query() at
    // the end.
    const QString select =
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Folder");

    // The filters refer to Folder columns or to subqueries on FolderId, so they need no join and
    // the FROM can stay with Folder alone.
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
    // The last argument tells wanted ids (true) from unwanted ones (false). One match mode serves
    // both lists of a kind: changing tagMatch alters how `tags` and also `notTags` are read, and
    // groupMatch does the same for the groups.
    c.idList(folder, QStringLiteral("FolderTag"), QStringLiteral("TagId"), f.tags, f.tagMatch, true);
    c.idList(folder, QStringLiteral("FolderTag"), QStringLiteral("TagId"), f.notTags, f.tagMatch, false);
    c.idList(folder, QStringLiteral("FolderGroup"), QStringLiteral("GroupId"), f.groups, f.groupMatch, true);
    c.idList(folder, QStringLiteral("FolderGroup"), QStringLiteral("GroupId"), f.notGroups, f.groupMatch, false);
    c.properties(folder, f.properties);
    // FolderId is unique in the result because Folder is the only table in the outer FROM.
    return c.query(select, {}, QStringLiteral("FolderId"));
}

// One row per person, with the data of the person's case file beside it. The case file is joined
// here, not looked up by subqueries, because many columns and filters need it.
ListQuery personReport(const PersonReportFilter &f)
{
    // Case-file columns whose names the person also has are renamed, as Folder.Name to PedarName,
    // or they would clash with Person.Name. In FolderState Hazf is tested first, so Hazf 1 with
    // Active 1 shows the Hazf text; a person without a case file gets the last text, as both flags
    // are then null.
    QStringList columns{QStringLiteral(
        "Person.Person_Code, Person.Name, Person.Family, Person.FatherName, Person.IdCertNo, Person.Cell, "
        "Person.GradeId, Person.Deleted, Person.Sayyed, Person.Married, Person.Sex, Person.NatCode, Person.BirthDate, "
        "Person.BankNumber, Person.JobId, Person.BirthCityId, Person.CreateInfo, Person.EditInfo, Person.InsuranceId, "
        "Person.BankId, Person.MilitaryStateId, Person.MentalConditionId, Person.PhysicalConditionId, "
        "Person.BankCard, Person.SecondaryInsuranceId, Person.EmdadCode, Person.IsDead, Person.DeathReasonId, "
        "Person.DeathDate, Person.Description, Person.Sarparast, Person.FolderId, Person.FamilyTypeId, "
        "Folder.Active, Folder.Hazf, Folder.FolderTypeId, Folder.AreaId, Folder.CityId, Folder.OstanId AS ProvinceId, "
        "Folder.CountryId, Folder.DeactiveDate, Folder.PazireshDate, Folder.HazfDate, Folder.HomeTel, "
        "Folder.HomeAddress, Folder.PostalCode, Folder.Name AS PedarName, Folder.Family AS PedarFamily, "
        "Folder.MainPersonId AS MainPerson_Code, "
        "CASE WHEN Person.Sex = 1 THEN 'مذکر' ELSE 'مونث' END AS SexStr, "
        "CASE WHEN Person.Married = 1 THEN 'متاهل' ELSE 'مجرد' END AS MarriedStr, "
        "CASE WHEN Person.Sayyed = 1 THEN 'سيد' ELSE 'غير سيد' END AS SayyedStr, "
        "CASE WHEN Person.Deleted = 1 THEN 'خروج از پوشش' ELSE 'تحت پوشش' END AS DeletedStr, "
        "CASE WHEN Person.Sarparast = 1 THEN 'بلی' ELSE 'خیر' END AS SarparastStr, "
        "CASE WHEN Folder.Hazf = 1 THEN 'حذفی' WHEN Folder.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END AS FolderState, "
        "COALESCE(Folder.Name, '') || ' ' || COALESCE(Folder.Family, '') AS PedarStr, "
        "(SELECT COALESCE(mp.Name, '') || ' ' || COALESCE(mp.Family, '') FROM Person mp "
        "WHERE mp.Person_Code = Folder.MainPersonId) AS MainPerson")};
    // City is read twice, by the person's birth city and by the case file's city, hence the alias
    // BirthCity. The insurance text follows Person.InsuranceId, while folderReport() shows the one
    // of the case file.
    addLookups(
        columns,
        {{"DeathReason", "DeathReason", "DeathReasonId", "Person.DeathReasonId", "DeathReason"},
         {"SecondaryInsurance", "SecondaryInsurance", "SecondaryInsuranceId", "Person.SecondaryInsuranceId",
          "SecondaryInsurance"},
         {"MilitaryState", "MilitaryState", "MilitaryStateId", "Person.MilitaryStateId", "MilitaryState"},
         {"MentalCondition", "MentalCondition", "MentalConditionId", "Person.MentalConditionId", "MentalCondition"},
         {"PhysicalCondition", "PhysicalCondition", "PhysicalConditionId", "Person.PhysicalConditionId",
          "PhysicalCondition"},
         {"Job", "Job", "JobId", "Person.JobId", "Job"},
         {"Insurance", "Insurance", "InsuranceId", "Person.InsuranceId", "Insurance"},
         {"Grade", "Grade", "GradeId", "Person.GradeId", "Grade"},
         {"City", "City", "CityId", "Person.BirthCityId", "BirthCity"},
         {"FamilyType", "FamilyTypeName", "FamilyTypeId", "Person.FamilyTypeId", "FamilyTypeName"},
         {"FolderType", "FolderType", "FolderTypeId", "Folder.FolderTypeId", "FolderType"},
         {"Area", "Area", "AreaId", "Folder.AreaId", "Area"},
         {"City", "City", "CityId", "Folder.CityId", "City"},
         {"Province", "Province", "ProvinceID", "Folder.OstanId", "Province"},
         {"Country", "Country", "CountryId", "Folder.CountryId", "Country"},
         {"FolderGroupTitle", "FolderGroupTitleName", "FolderGroupTitleId", "Folder.FolderGroupTitleId",
          "FolderGroupTitleName"},
         {"DalileOzviat", "Text", "DalileOzviatId", "Folder.DalileOzviatId", "DalileOzviatName"}});
    // Takes the number from Person, so the head is found even when the Folder row itself is
    // missing.
    columns << headName(QStringLiteral("Person.FolderId"), QStringLiteral("SarparastFullName"));
    // The LEFT JOIN keeps persons without a case file in an unfiltered report. A comparison on a
    // Folder column drops them, since null equals nothing.
    const QString select = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM Person LEFT JOIN Folder ON Folder.FolderId = Person.FolderId");

    // The starting condition holds for any person with a code, so by itself it filters nothing
    // out.
    ReportConditions c(QStringLiteral("Person.Person_Code IS NOT NULL"));
    c.folderState(f.folderState);
    c.equals(QStringLiteral("Folder.FolderTypeId"), f.folderTypeId);
    // Three cases: no value leaves the filter out, 1 asks for main persons, and any other value
    // for the rest. The IS NULL part is needed because a comparison with null is not true: in a
    // case file without a main person, person 7 would otherwise be missing from both choices.
    if (f.mainPerson.isValid() && !f.mainPerson.isNull()) {
        c.add(f.mainPerson.toInt() == 1
                  ? QStringLiteral("Person.Person_Code = Folder.MainPersonId")
                  : QStringLiteral("(Folder.MainPersonId IS NULL OR Person.Person_Code <> Folder.MainPersonId)"));
    }
    c.equals(QStringLiteral("Folder.FolderGroupTitleId"), f.folderGroupTitleId);
    // Filters on the person's own columns and on the case file's are mixed from here on; they are
    // joined in one query, so a person has to meet both kinds.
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
    // Not a plain dateRange(), because ignoreBirthYear can ask for the birthday whatever the year.
    c.birthday(QStringLiteral("Person.BirthDate"), f.birthFrom, f.birthTo, f.ignoreBirthYear);
    c.equals(QStringLiteral("Person.BirthCityId"), f.birthCityId);
    c.equals(QStringLiteral("Person.JobId"), f.jobId);
    // The person's own insurance, not the case file's that folderReport() filters by.
    c.equals(QStringLiteral("Person.InsuranceId"), f.insuranceId);
    c.equals(QStringLiteral("Person.SecondaryInsuranceId"), f.secondaryInsuranceId);
    c.equals(QStringLiteral("Person.IsDead"), f.isDead);
    c.dateRange(QStringLiteral("Person.DeathDate"), f.deathFrom, f.deathTo);
    c.equals(QStringLiteral("Person.DeathReasonId"), f.deathReasonId);
    c.contains(QStringLiteral("Person.Name"), f.name);
    c.contains(QStringLiteral("Person.Family"), f.family);
    c.contains(QStringLiteral("Person.FatherName"), f.fatherName);
    c.contains(QStringLiteral("Person.Description"), f.description);
    // The place is that of the case file; the person's only place of their own here is the birth
    // city, filtered above.
    c.equals(QStringLiteral("Folder.CountryId"), f.countryId);
    c.equals(QStringLiteral("Folder.OstanId"), f.provinceId);
    c.equals(QStringLiteral("Folder.CityId"), f.cityId);
    c.equals(QStringLiteral("Folder.AreaId"), f.areaId);
    // Groups and tags belong to the case file, so a match brings in each of its persons who meets
    // the other filters.
    const QString folder = QStringLiteral("Person.FolderId");
    // The test for a value has to come first: a null would turn into id 0 and the report would
    // look for group 0. Here a single id is chosen, so it is passed as a list of one with Any.
    if (f.groupId.isValid() && !f.groupId.isNull())
        c.idList(folder, QStringLiteral("FolderGroup"), QStringLiteral("GroupId"), {f.groupId.toLongLong()},
                 ListMatch::Any, true);
    if (f.tagId.isValid() && !f.tagId.isNull())
        c.idList(folder, QStringLiteral("FolderTag"), QStringLiteral("TagId"), {f.tagId.toLongLong()}, ListMatch::Any,
                 true);
    // The join matches on Folder's key and the rest are scalar subqueries, so a Person_Code stands
    // for one row.
    return c.query(select, {}, QStringLiteral("Person_Code"));
}

// Reads the pictures of all persons in one query, so a report can look them up by Person_Code
// without asking the database for each row.
QHash<qint64, QString> portraitPics()
{
    QHash<qint64, QString> pics;
    // Null and empty pictures are left out, so a code missing from the hash means there is no
    // picture; value() then gives an empty text.
    QSqlQuery q = SQLConn().exec(
        QStringLiteral("SELECT Person_Code, Pic FROM PersonPic WHERE PicTypeId = 8 AND Pic IS NOT NULL AND Pic <> ''"));
    // insert() replaces an earlier entry: of several rows for one person the last one read stays.
    while (q.next())
        pics.insert(q.value(0).toLongLong(), q.value(1).toString());
    return pics;
}

} // namespace FolderReportData

} // namespace casefiles
