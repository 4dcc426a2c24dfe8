/*
 * Turns a List value into a SELECT over one lookup table and returns its rows as key and shown
 * text. A static table holds the SQL fragments of each list; Rows finds the entry, adds the city
 * filter for areas, then the ordering, and runs the statement. Two further lookups climb from an
 * area to its city and from a city to its province.
 */
#include "casefiles/data/TClient.h"
#include "casefiles/data/FoundationNamespaces.h"

namespace casefiles {

namespace {

// The fragments are joined into the SQL as they stand, so only fixed text belongs here; a value
// that varies is bound in Rows.
struct ListDef
{
    TClient::List which;
    const char *select; // key column, shown text
    const char *from;
    const char *order; // text in Persian order (COLLATE persian, see db::ordered)
};

const ListDef &definitionOf(TClient::List which)
{
    using L = TClient::List;
    // Entries are found by their List value, not by position, so their order is free, but a value
    // without an entry would reach Q_UNREACHABLE, which is undefined behaviour. Group joins its
    // text in SQL, where NULL makes the whole text NULL; COALESCE prevents that, so group 7
    // without a name shows as "7:".
    static const ListDef table[] = {
        {L::PhysicalCondition, "PhysicalConditionId, PhysicalCondition", "PhysicalCondition",
         "PhysicalCondition COLLATE persian"},
        {L::MentalCondition, "MentalConditionId, MentalCondition", "MentalCondition",
         "MentalCondition COLLATE persian"},
        {L::Military, "MilitaryStateId, MilitaryState", "MilitaryState", "MilitaryState COLLATE persian"},
        {L::FamilyType, "FamilyTypeId, FamilyTypeName", "FamilyType", "FamilyTypeId"},
        {L::Grade, "GradeId, Grade", "Grade", "Grade COLLATE persian"},
        {L::HelpType, "HelpTypeId, Text", "HelpType", "Text COLLATE persian"},
        {L::Kheirieh, "KheiriehId, Text", "Kheirieh", "Text COLLATE persian"},
        {L::SecondaryInsurance, "SecondaryInsuranceId, SecondaryInsurance", "SecondaryInsurance",
         "SecondaryInsurance COLLATE persian"},
        {L::Insurance, "InsuranceId, Insurance", "Insurance", "Insurance COLLATE persian"},
        {L::Tag, "TagId, TagName", "Tag", "TagName COLLATE persian"},
        {L::Group, "GroupId, CAST(GroupId AS VARCHAR(20)) || ':' || COALESCE(GroupName, '')", "Groups", "GroupId"},
        {L::Property, "PropertyId, PropertyName", "Property", "PropertyName COLLATE persian"},
        {L::Area, "AreaId, Area", "Area", "Area COLLATE persian"},
        {L::Job, "JobId, Job", "Job", "Job COLLATE persian"},
        {L::Relation, "RelationId, Text", "Relation", "Text COLLATE persian"},
        {L::DalileOzviat, "DalileOzviatId, Text", "DalileOzviat", "DalileOzviatId"},
        {L::ZamaneMorajee, "ZamaneMorajeeId, ZamaneMorajeeName", "ZamaneMorajee", "ZamaneMorajeeId"},
        {L::FolderGroupTitle, "FolderGroupTitleId, FolderGroupTitleName", "FolderGroupTitle", "FolderGroupTitleId"},
        {L::DeathReason, "DeathReasonId, DeathReason", "DeathReason", "DeathReasonId"},
        {L::Bank, "BankId, Bank", "Bank", "BankId"},
        {L::RequestType, "RequestTypeId, Text", "RequestType", "RequestTypeId"},
        {L::MedicineState, "MedicineStateId, Text", "MedicineState", "Text COLLATE persian"},
        {L::GroupName, "GroupId, GroupName", "Groups", "GroupName COLLATE persian"},
        {L::TagName, "TagId, TagName", "Tag", "TagName COLLATE persian"},
    };
    for (const ListDef &row : table)
        if (row.which == which)
            return row;
    Q_UNREACHABLE();
}

} // namespace

QList<LookupItem> TClient::Rows(List which, const QVariant &arg)
{
    const ListDef &s = definitionOf(which);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(s.select), QLatin1String(s.from));
    QVariantList binds;
    // Only Area looks at arg. Blank text, spaces included, leaves the filter out, while text that
    // is no id returns an empty list without a query.
    if (which == List::Area && !arg.toString().trimmed().isEmpty()) {
        const std::optional<qlonglong> city = idOf(arg.toString());
        if (!city)
            return {};
        sql += QStringLiteral(" WHERE CityId = ?");
        binds << *city;
    }
    // Added last because SQL wants ORDER BY after WHERE.
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(s.order);
    return lookupRows(sql, binds);
}

// The result can go straight into CityIdToProvinceId to get from an area to its province; an empty
// text stays empty through both steps.
QString TClient::AreaIdToCityId(const QString &AreaId)
{
    return idLookup(QStringLiteral("SELECT CityId FROM Area WHERE AreaId = ?"), AreaId);
}

QString TClient::CityIdToProvinceId(const QString &CityId)
{
    return idLookup(QStringLiteral("SELECT ProvinceId FROM City WHERE CityId = ?"), CityId);
}

} // namespace casefiles
