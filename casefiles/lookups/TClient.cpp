/*
 * Builds the queries behind the lookup lists and steps up from an area to its city and from a city
 * to its province. A list's key column, shown text, table and order come from one row of a
 * constant table; Rows joins them into a SELECT and hands it, with any bound value, to lookupRows.
 * The two id methods pass a fixed query to idLookup.
 */
#include "casefiles/lookups/TClient.h"

namespace {

struct ListDef
{
    TClient::List which;
    const char *select; // key column, shown text
    const char *from;
    const char *order;
};

const ListDef &definitionOf(TClient::List which)
{
    using L = TClient::List;
    // Group shows its number and name together, as 7:name; COALESCE turns a NULL name into an
    // empty text, since joining with NULL would make the whole text NULL.
    static const ListDef table[] = {
        {L::PhysicalCondition, "PhysicalConditionId, PhysicalCondition", "PhysicalCondition", "PhysicalCondition"},
        {L::MentalCondition, "MentalConditionId, MentalCondition", "MentalCondition", "MentalCondition"},
        {L::Military, "MilitaryStateId, MilitaryState", "MilitaryState", "MilitaryState"},
        {L::FamilyType, "FamilyTypeId, FamilyTypeName", "FamilyType", "FamilyTypeId"},
        {L::Grade, "GradeId, Grade", "Grade", "Grade"},
        {L::HelpType, "HelpTypeId, Text", "HelpType", "Text"},
        {L::Kheirieh, "KheiriehId, Text", "Kheirieh", "Text"},
        {L::SecondaryInsurance, "SecondaryInsuranceId, SecondaryInsurance", "SecondaryInsurance", "SecondaryInsurance"},
        {L::Insurance, "InsuranceId, Insurance", "Insurance", "Insurance"},
        {L::Tag, "TagId, TagName", "Tag", "TagName"},
        {L::Group, "GroupId, CAST(GroupId AS VARCHAR(20)) || ':' || COALESCE(GroupName, '')", "Groups", "GroupId"},
        {L::Property, "PropertyId, PropertyName", "Property", "PropertyName"},
        {L::Area, "AreaId, Area", "Area", "Area"},
        {L::Job, "JobId, Job", "Job", "Job"},
        {L::Relation, "RelationId, Text", "Relation", "Text"},
        {L::DalileOzviat, "DalileOzviatId, Text", "DalileOzviat", "DalileOzviatId"},
        {L::ZamaneMorajee, "ZamaneMorajeeId, ZamaneMorajeeName", "ZamaneMorajee", "ZamaneMorajeeId"},
        {L::FolderGroupTitle, "FolderGroupTitleId, FolderGroupTitleName", "FolderGroupTitle", "FolderGroupTitleId"},
        {L::DeathReason, "DeathReasonId, DeathReason", "DeathReason", "DeathReasonId"},
        {L::Bank, "BankId, Bank", "Bank", "BankId"},
    };
    for (const ListDef &row : table)
        if (row.which == which)
            return row;
    // A List value without a row above ends in undefined behaviour, so a new enumerator needs its
    // row.
    Q_UNREACHABLE();
}

} // namespace

QList<LookupItem> TClient::Rows(List which, const QVariant &arg)
{
    const ListDef &s = definitionOf(which);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(s.select), QLatin1String(s.from));
    QVariantList binds;
    // arg counts for areas alone; a blank one lists the areas of every city.
    if (which == List::Area && !arg.toString().trimmed().isEmpty()) {
        // Text that gives no id returns an empty list, not the unfiltered one.
        const std::optional<qlonglong> city = idOf(arg.toString());
        if (!city)
            return {};
        sql += QStringLiteral(" WHERE CityId = ?");
        binds << *city;
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(s.order);
    return lookupRows(sql, binds);
}

QString TClient::AreaIdToCityId(const QString &AreaId)
{
    return idLookup(QStringLiteral("SELECT CityId FROM Area WHERE AreaId = ?"), AreaId);
}

QString TClient::CityIdToProvinceId(const QString &CityId)
{
    return idLookup(QStringLiteral("SELECT ProvinceId FROM City WHERE CityId = ?"), CityId);
}
