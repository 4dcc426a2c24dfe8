#pragma once
// The case-file report and the beneficiary report: one row per case file or per person with the
// texts of its lookups, selected by the report's filters. Every value is bound.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ListQuery.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace casefiles {

struct FolderReportFilter
{
    QVariant state; // FolderState code; invalid = all case files, deleted ones included
    QString pazireshFrom, pazireshTo, deactiveFrom, deactiveTo, hazfFrom, hazfTo;
    QString activeFrom, activeTo; // covered members
    QString name, family;
    // Chosen list values; invalid = not chosen.
    QVariant folderTypeId, folderGroupTitleId, dalileOzviatId, zamaneMorajeeId, financialSituationId, insuranceId,
        homeStateId, provinceId, cityId, areaId, sayyed;
    QList<qint64> tags, notTags;
    ReportConditions::ListMatch tagMatch = ReportConditions::ListMatch::Any;
    QList<qint64> groups, notGroups;
    ReportConditions::ListMatch groupMatch = ReportConditions::ListMatch::Any;
    QList<ReportConditions::PropertyValue> properties;
};

struct PersonReportFilter
{
    QVariant folderState, folderTypeId, mainPerson, folderGroupTitleId, sarparast, familyTypeId, deleted;
    QString pazireshFrom, pazireshTo, deactiveFrom, deactiveTo, hazfFrom, hazfTo;
    QVariant sex, married, sayyed, gradeId, militaryStateId, mentalConditionId, physicalConditionId;
    QString birthFrom, birthTo;
    bool ignoreBirthYear = false;
    QVariant birthCityId, jobId, insuranceId, secondaryInsuranceId, isDead;
    QString deathFrom, deathTo;
    QVariant deathReasonId;
    QString name, family, fatherName, description;
    QVariant countryId, provinceId, cityId, areaId, groupId, tagId;
};

namespace FolderReportData {

// Key FolderId; the report's order is FolderType, then FolderId.
ListQuery folderReport(const FolderReportFilter &filter);
// Key Person_Code; the report's order is FolderId, then Person_Code.
ListQuery personReport(const PersonReportFilter &filter);

// The stored portrait names (picture type 8) by person: the file under the file store's
// PersonPic/Pic folder, without ".jpg".
QHash<qint64, QString> portraitPics();

} // namespace FolderReportData

} // namespace casefiles
