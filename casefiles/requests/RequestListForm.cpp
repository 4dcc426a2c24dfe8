/*
 * Supplies the request-specific parts of the shared yearly list: columns, type filter, query,
 * editor, removal, detail and print. The constructor registers the editor and the removal handler
 * and then calls start. Filter values travel from the page through query into RequestData::list,
 * and printing uses the model the grid currently holds.
 */
#include "casefiles/requests/RequestListForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/RequestData.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/requests/RequestPrint.h"
#include "casefiles/requests/TRequest.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "platform/grid/SqlListModel.h"

#include <QAction>
#include <QComboBox>

namespace casefiles {

QList<GridColumn> requestListColumns(const QString &folderCaption, const QString &personCaption, bool withFolderType)
{
    QList<GridColumn> c = {{QStringLiteral("Request_Code"), QStringLiteral("شماره"), 70},
                           {QStringLiteral("RequestDate"), QStringLiteral("تاريخ"), 90},
                           {QStringLiteral("FolderId"), folderCaption, 80},
                           {QStringLiteral("Shakhs"), personCaption, 180}};
    // The folder type goes between applicant and request type: seven columns with it, six without.
    if (withFolderType)
        c.append({QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110});
    c.append({QStringLiteral("RequestType"), QStringLiteral("نوع درخواست"), 140});
    c.append({QStringLiteral("State"), QStringLiteral("وضعیت"), 120});
    return c;
}

TRequestListForm::TRequestListForm(QWidget *parent)
    : CaseRecordListForm(
          screens::RequestList.name(), QStringLiteral("ليست درخواست ها"),
          requestListColumns(QStringLiteral("ش پرونده"), QStringLiteral("مشخصات متقاضی"), true),
          QStringLiteral("Request_Code"),
          {QStringLiteral("جزئيات درخواست"),
           {QStringLiteral("نوع درخواست :"), QStringLiteral("تاريخ درخواست از :"), QStringLiteral("تا تاریخ :")}},
          parent)
{
    page()->setEditor<TRequestEditForm>(screens::RequestEdit);
    // The handler turns an exception into an outcome with key 0 and a message, so the caller gets
    // a result either way. On success it returns the key of the removed request.
    setRemove([this](qint64 key) {
        try {
            RequestData::remove(key, objectName(), m_aDelete->objectName());
            return SaveOutcome{key};
        } catch (const std::exception &e) {
            failedSave(e, this, QString()); // the box keeps its own words; the log has the cause
            return SaveOutcome{0, QStringLiteral("!!!امكان حذف اطلاعات وجود ندارد"), QString()};
        }
    });
    // Kept last, after the editor and the removal handler are set. Run from this constructor's
    // body, virtual calls reach the overrides below, which they would not do from the base
    // constructor.
    start();
}

void TRequestListForm::fillCombo()
{
    TRequest::CreateRequestTypeCombo(page()->combo());
}

ListQuery TRequestListForm::query(const RecordListPage &p) const
{
    // The values are positional: year, request type from the combo, start date, end date, folder.
    // Their order has to match the filter's members.
    return RequestData::list({p.year(), p.comboValue(), p.from(), p.to(), p.searchFolder()});
}

void TRequestListForm::showDetail(qint64 key)
{
    TRequestDetailForm detail(RequestDetailInput{key}, this);
    TLib::ShowDialog(&detail);
}

void TRequestListForm::print()
{
    printRequestList(this, page()->grid()->listModel());
}

} // namespace casefiles
