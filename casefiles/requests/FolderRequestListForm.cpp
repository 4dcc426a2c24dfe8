/*
 * Lists the requests of one case file by giving the shared list base its columns, its key column
 * Request_Code, the folder id and RequestData::folderRequests as the source of rows. The only
 * behaviour added here is opening a row's read-only detail.
 */
#include "casefiles/requests/FolderRequestListForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/grid/GridTypes.h"

namespace casefiles {

TFolderRequestListForm::TFolderRequestListForm(const FolderRequestListInput &input, QWidget *parent)
    : FolderRecordListForm(
          screens::FolderRequestList.name(), QStringLiteral("لیست درخواستهای پرونده"), QStringLiteral("مشاهده درخواست"),
          {{QStringLiteral("Request_Code"), QStringLiteral("كد درخواست"), 80},
           {QStringLiteral("RequestDate"), QStringLiteral("تاريخ درخواست"), 90},
           {QStringLiteral("Request"), QStringLiteral("متن درخواست"), 260},
           {QStringLiteral("State"), QStringLiteral("وضعیت"), 120}},
          QStringLiteral("Request_Code"), input.FolderRequestListFolderId, &RequestData::folderRequests, parent)
{
}

void TFolderRequestListForm::showDetail(qint64 key)
{
    // The dialog is a local, so it is destroyed when this call ends and does not pile up under its
    // parent.
    TRequestDetailForm detail(RequestDetailInput{key}, this);
    TLib::ShowDialog(&detail);
}

} // namespace casefiles
