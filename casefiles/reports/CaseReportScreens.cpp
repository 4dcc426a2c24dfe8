#include "casefiles/reports/CaseReportScreens.h"

#include "casefiles/reports/FolderReportForm.h"
#include "casefiles/reports/OtherPersonReportForm.h"
#include "casefiles/reports/PersonReportForm.h"
#include "foundation/ui/forms/FormRegistry.h"

void registerCaseReportScreens()
{
    FormRegistry::add(QStringLiteral("FolderReportForm"), [](QWidget *p) { return new TFolderReportForm(p); });
    FormRegistry::add(QStringLiteral("PersonReportForm"), [](QWidget *p) { return new TPersonReportForm(p); });
    FormRegistry::add(QStringLiteral("OtherPersonReportForm"),
                      [](QWidget *p) { return new TOtherPersonReportForm(p); });
}
