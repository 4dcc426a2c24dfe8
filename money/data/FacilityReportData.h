#pragma once
// The facility reports: allocated facilities with their beneficiaries, the partner institutions
// by group and service type, and one month's facility rows with their capacity and the
// institutions' contact data. Every filter value is bound.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>

namespace money {

// Chosen list values are invalid (or null) when nothing is chosen.
struct AllocationReportFilter
{
    QString from, to;
    QVariant sazmanId, groupWorkId, typeWorkId, folderTypeId;
    QVariant folderId; // a case-file number (Folder.FolderId)
};

struct SazmanReportFilter
{
    QVariant groupWorkId, typeWorkId;
};

struct ManagementReportFilter
{
    QVariant sazmanId, groupWorkId, typeWorkId;
    QString year; // the first four digits of the facility's date; empty: any year
    QVariant month;
};

namespace FacilityReportData {

// Allocations with a family name, with the member's case file and its type; key TakhsisId.
ListQuery allocations(const AllocationReportFilter &filter);
// Institutions with their service type and group, key SazmanId, shown by group and type.
ListQuery institutions(const SazmanReportFilter &filter);
// Facility rows of institutions with telephones without blanks (Expr2, Expr1), mobile and
// address; key TashilatId, shown by institution.
ListQuery management(const ManagementReportFilter &filter);

} // namespace FacilityReportData

} // namespace money
