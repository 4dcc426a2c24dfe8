/*
 * Builds the SQL text and bound values for three finder lists without running them. Each function
 * writes its SELECT into a ListQuery, then hands that query to a local Where, which gathers
 * conditions and puts their values in the same query. finish() joins the conditions with AND and
 * appends them, so it has to come last. Typed text reaches the database as bound values, not as
 * part of the SQL, and an empty filter field adds no condition.
 */
#include "casefiles/data/FolderListData.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/TextFold.h"

#include <QStringList>

namespace casefiles {

namespace {

// Adds conditions with their bound values.
class Where
{
public:
    // Keeps a reference: the query must outlive this object, and its SELECT must be in place
    // before finish() appends to it.
    explicit Where(ListQuery &query) : m_query(query) {}

    // Takes the text as it is. It must be a complete condition, and one that contains OR needs its
    // own brackets because the parts are joined with AND.
    void add(const QString &condition) { m_parts << condition; }

    // column = the trimmed whole number (no row when it is none).
    void number(const QString &column, const QString &typed, const QString &param)
    {
        // " 120 " is bound as 120. A field of blanks alone counts as empty here, whereas
        // contains() treats blanks as text to look for.
        const QString t = typed.trimmed();
        if (t.isEmpty())
            return;
        bool ok = false;
        const qint64 value = t.toLongLong(&ok);
        // "12a", or a number too large for 64 bits, must find nothing. Skipping the condition
        // instead would drop the filter and list rows the user did not ask for.
        if (!ok) {
            add(QStringLiteral("1 = 0"));
            return;
        }
        add(column + QStringLiteral(" = :") + param);
        // Values are stored by name, so each `param` may be used once in a query; a second use
        // would replace the first value and both conditions would compare with it.
        m_query.params.insert(QLatin1Char(':') + param, value);
    }

    // The folded expression contains the typed text, as typed (blanks kept).
    void contains(const QString &foldedExpr, const QString &typed, const QString &param)
    {
        // Tested without trimming: a single blank is a real filter and finds texts that contain a
        // blank.
        if (typed.isEmpty())
            return;
        // The expression passed in is already folded, so the typed text has to be folded as well
        // or equal names in different letter forms would not meet. likeEscape() goes with the
        // pattern from likeContains() and the two must be used together.
        add(foldedExpr + QStringLiteral(" LIKE :") + param + db::likeEscape());
        m_query.params.insert(QLatin1Char(':') + param, db::likeContains(db::foldText(typed)));
    }

    // The case file's own district, city and province, as its window shows them: a case file
    // with a city but no district is found by its city.
    void place(const PlaceFilter &p)
    {
        // Needs a query that calls Folder `f`. The three ids narrow each other: a city and a
        // district together find just the case files that have both.
        number(QStringLiteral("f.AreaId"), p.areaId, QStringLiteral("area"));
        number(QStringLiteral("f.CityId"), p.cityId, QStringLiteral("city"));
        number(QStringLiteral("f.OstanId"), p.provinceId, QStringLiteral("province"));
    }

    // Call once, after the last condition. With no conditions the SQL stays without a WHERE and
    // the list is unfiltered.
    void finish()
    {
        if (!m_parts.isEmpty())
            m_query.sql += QStringLiteral(" WHERE ") + m_parts.join(QStringLiteral(" AND "));
    }

private:
    ListQuery &m_query;
    QStringList m_parts;
};

// Null becomes empty text because `||` with a null gives null, which would lose the whole name in
// fullName().
QString fold(const QString &alias, const QString &column)
{
    return QStringLiteral("COALESCE(%1.%2, '')").arg(alias, db::foldedName(column));
}

// Lets typed text run across both names: "A" and "B" read as "A B", so "A B" finds the row. With
// no first name the value is " B", which "B" still finds.
QString fullName(const QString &alias)
{
    return fold(alias, QStringLiteral("Name")) + QStringLiteral(" || ' ' || ") + fold(alias, QStringLiteral("Family"));
}

// Anything other than 1, null included, gives the `no` text. The arguments go straight into the
// SQL, so they must be fixed words without an apostrophe, never typed text.
QString yesNo(const QString &expr, const QString &yes, const QString &no, const QString &as)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN '%2' ELSE '%3' END AS %4").arg(expr, yes, no, as);
}

const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

} // namespace

namespace FolderListData {

ListQuery folderList(const FolderListFilter &filter)
{
    ListQuery q;
    // Unique in the result, as the subqueries below add columns but cannot multiply the rows of
    // Folder.
    q.keyField = QStringLiteral("FolderId");
    // One head per case file even when old data has several: the lowest Person_Code.
    // Texts come from scalar subqueries, not joins: counting the list then reads no other
    // table, and a page looks them up for its own rows only.
    q.sql = QStringLiteral(
        "SELECT f.FolderId, f.PazireshDate, f.Name, f.Family, f.HomeTel, f.MainPersonId, f.NameOrder, f.FamilyOrder, "
        "(SELECT ft.FolderType FROM FolderType ft WHERE ft.FolderTypeId = f.FolderTypeId) AS FolderType, "
        "(SELECT a.Area FROM Area a WHERE a.AreaId = f.AreaId) AS Area, "
        "(SELECT mp.SecondaryInsuranceId FROM Person mp WHERE mp.Person_Code = f.MainPersonId) "
        "AS SecondaryInsuranceId, "
        "(SELECT si.SecondaryInsurance FROM Person mp JOIN SecondaryInsurance si "
        "ON si.SecondaryInsuranceId = mp.SecondaryInsuranceId WHERE mp.Person_Code = f.MainPersonId) "
        "AS SecondaryInsurance, "
        "(SELECT COALESCE(h.Name, '') || ' ' || COALESCE(h.Family, '') FROM Person h "
        "WHERE h.FolderId = f.FolderId AND h.Sarparast = 1 ORDER BY h.Person_Code LIMIT 1) AS Sarparast "
        "FROM Folder f");
    Where w(q);
    // Added for each state code, so this list has a WHERE even when the other filters are empty.
    // An empty text here would leave a bare AND behind.
    w.add(FolderState::condition(filter.state, QStringLiteral("f")));
    // Only -1 means all types; 0 would be searched for as a type of its own. The number is turned
    // into text just to go through number().
    if (filter.folderType != -1)
        w.number(QStringLiteral("f.FolderTypeId"), QString::number(filter.folderType), QStringLiteral("type"));
    w.number(QStringLiteral("f.FolderId"), filter.number, QStringLiteral("folder"));
    w.contains(fold(QStringLiteral("f"), QStringLiteral("Name")), filter.name, QStringLiteral("name"));
    w.contains(fold(QStringLiteral("f"), QStringLiteral("Family")), filter.family, QStringLiteral("family"));
    w.finish();
    return q;
}

ListQuery personSearch(const PersonSearchFilter &filter)
{
    ListQuery q;
    q.keyField = QStringLiteral("Person_Code");
    // The LEFT JOINs keep persons whose case file or lookup row is missing. Hazf is tested before
    // Active, so a case file with both at 1 shows the Hazf text, and a person without a case file
    // falls to the last one. City is joined twice, as `ci` for the case file's city and `bc` for
    // the birth city. The numbered places are filled by a single arg() call, in the order of its
    // arguments.
    q.sql = QStringLiteral(
                "SELECT p.Person_Code, p.Name, p.Family, p.FolderId, p.NameOrder, p.FamilyOrder, "
                "CASE WHEN f.Hazf = 1 THEN 'حذفی' WHEN f.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END AS FolderStateText, "
                "CASE WHEN p.Deleted = 1 THEN 'خروج از پوشش' ELSE 'تحت پوشش' END AS PersonStateText, "
                "ft.FolderType, p.FatherName, %1, %2, %3, %4, p.NatCode, p.BirthDate, p.IdCertNo, p.Cell, j.Job, "
                "p.EmdadCode, p.BankCard, p.BankNumber, %5, p.DeathDate, p.Description, si.SecondaryInsurance, "
                "ms.MilitaryState, mc.MentalCondition, pc.PhysicalCondition, ins.Insurance, bc.City AS BirthCity, "
                "g.Grade, co.Country, pr.Province, ci.City, a.Area "
                "FROM Person p "
                "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
                "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                "LEFT JOIN Area a ON a.AreaId = f.AreaId "
                "LEFT JOIN City ci ON ci.CityId = f.CityId "
                "LEFT JOIN Province pr ON pr.ProvinceID = f.OstanId "
                "LEFT JOIN Country co ON co.CountryId = f.CountryId "
                "LEFT JOIN City bc ON bc.CityId = p.BirthCityId "
                "LEFT JOIN Job j ON j.JobId = p.JobId "
                "LEFT JOIN Grade g ON g.GradeId = p.GradeId "
                "LEFT JOIN Insurance ins ON ins.InsuranceId = p.InsuranceId "
                "LEFT JOIN SecondaryInsurance si ON si.SecondaryInsuranceId = p.SecondaryInsuranceId "
                "LEFT JOIN MilitaryState ms ON ms.MilitaryStateId = p.MilitaryStateId "
                "LEFT JOIN MentalCondition mc ON mc.MentalConditionId = p.MentalConditionId "
                "LEFT JOIN PhysicalCondition pc ON pc.PhysicalConditionId = p.PhysicalConditionId")
                .arg(yesNo(QStringLiteral("p.Sarparast"), Yes, No, QStringLiteral("SarparastText")),
                     yesNo(QStringLiteral("p.Sayyed"), QStringLiteral("سيد"), QStringLiteral("غير سيد"),
                           QStringLiteral("SayyedText")),
                     yesNo(QStringLiteral("p.Sex"), QStringLiteral("مذکر"), QStringLiteral("مونث"),
                           QStringLiteral("SexText")),
                     yesNo(QStringLiteral("p.Married"), QStringLiteral("متاهل"), QStringLiteral("مجرد"),
                           QStringLiteral("MarriedText")),
                     yesNo(QStringLiteral("p.IsDead"), Yes, No, QStringLiteral("IsDeadText")));
    Where w(q);
    // Compared on the person's own column, so it also finds a person whose Folder row is missing.
    // No state condition is added: persons of inactive and deleted case files are found too, and
    // the state texts tell them apart.
    w.number(QStringLiteral("p.FolderId"), filter.number, QStringLiteral("folder"));
    w.contains(fullName(QStringLiteral("p")), filter.name, QStringLiteral("name"));
    w.contains(fold(QStringLiteral("p"), QStringLiteral("NatCode")), filter.natCode, QStringLiteral("natcode"));
    // These columns come from the joined case file. Once a place is given, persons without a
    // Folder row drop out, since a null equals no id.
    w.place(filter.place);
    w.finish();
    return q;
}

ListQuery folderSearch(const FolderSearchFilter &filter)
{
    ListQuery q;
    q.keyField = QStringLiteral("FolderId");
    // Types holds several lists in one table, so each join on it needs PartName as well as TypeID;
    // by TypeID alone, a number used in two lists would show the same case file twice.
    q.sql = QStringLiteral(
                "SELECT f.FolderId, f.ErjaeeNumber, f.PazireshDate, f.DeactiveDate, f.Name, f.Family, ft.FolderType, "
                "%1, %2, %3, %4, f.BoysNo, f.GirlsNo, f.ActiveMemberNum, a.Area, co.Country, pr.Province, "
                "fs.FinancialSituation, hs.HomeState, f.RentAmount, f.HomeTel, f.PostalCode, f.HomeAddress, "
                "f.Description, ins.Insurance, dr.TypeName AS DeactiveReason, hr.TypeName AS HazfReason "
                "FROM Folder f "
                "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                "LEFT JOIN FinancialSituation fs ON fs.FinancialSituationId = f.FinancialSituationId "
                "LEFT JOIN HomeState hs ON hs.HomeStateId = f.HomeStateId "
                "LEFT JOIN Insurance ins ON ins.InsuranceId = f.InsuranceId "
                "LEFT JOIN Country co ON co.CountryId = f.CountryId "
                "LEFT JOIN Area a ON a.AreaId = f.AreaId "
                "LEFT JOIN Province pr ON pr.ProvinceID = f.OstanId "
                "LEFT JOIN Types dr ON dr.PartName = 'DeactivateReasonId' AND dr.TypeID = f.DeactiveReasonId "
                "LEFT JOIN Types hr ON hr.PartName = 'DeleteReasonId' AND hr.TypeID = f.HazfReasonId")
                .arg(yesNo(QStringLiteral("f.Sayyed"), QStringLiteral("سید"), QStringLiteral("غیرسید"),
                           QStringLiteral("SayyedText")),
                     yesNo(QStringLiteral("f.Mostamribegir"), Yes, No, QStringLiteral("MostamriText")),
                     yesNo(QStringLiteral("f.Active"), QStringLiteral("فعال"), QStringLiteral("غیرفعال"),
                           QStringLiteral("ActiveText")),
                     yesNo(QStringLiteral("f.Hazf"), Yes, No, QStringLiteral("HazfText")));
    Where w(q);
    w.number(QStringLiteral("f.FolderId"), filter.number, QStringLiteral("folder"));
    // Not passed to number(), which would bind "007" as 7 and give no rows at all for a value with
    // letters. The text is trimmed and must then match whole, not in part.
    const QString erjaee = filter.erjaeeNumber.trimmed();
    if (!erjaee.isEmpty()) {
        w.add(QStringLiteral("f.ErjaeeNumber = :erjaee"));
        q.params.insert(QStringLiteral(":erjaee"), erjaee);
    }
    w.contains(fullName(QStringLiteral("f")), filter.name, QStringLiteral("name"));
    w.place(filter.place);
    w.finish();
    return q;
}

} // namespace FolderListData

} // namespace casefiles
