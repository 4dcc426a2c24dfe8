/*
 * Ties the three report form classes to their screen ids in the form registry; another report of
 * this family needs its own addForm line in this function.
 */
#include "casefiles/reports/CaseReportScreens.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/reports/FolderReportForm.h"
#include "casefiles/reports/OtherPersonReportForm.h"
#include "casefiles/reports/PersonReportForm.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace casefiles {

void registerCaseReportScreens()
{
    FormRegistry::addForm<TFolderReportForm>(screens::FolderReport);
    FormRegistry::addForm<TPersonReportForm>(screens::PersonReport);
    FormRegistry::addForm<TOtherPersonReportForm>(screens::OtherPersonReport);
}

} // namespace casefiles
