/*
 * Builds the printed request list from a model and shows it as a preview. requestListReport joins
 * the design file, the built-in design and the rows, and printRequestList only displays the
 * result, so the report can also be had without a preview.
 */
#include "casefiles/requests/RequestPrint.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/RecordPrint.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

namespace casefiles {

namespace {

const QString kTitle = QStringLiteral("لیست درخواست ها");

rpt::ReportDesign builtInDesign()
{
    // The dataset name must equal the one given to recordReport below, and the field names are the
    // column keys of requestListColumns. The widths add up to 180.
    return rpt::makeListDesign(QStringLiteral("frxDBDataset1"),
                               {{QStringLiteral("Request_Code"), QStringLiteral("شماره"), 16, {}},
                                {QStringLiteral("RequestDate"), QStringLiteral("تاريخ"), 22, {}},
                                {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 18, {}},
                                {QStringLiteral("Shakhs"), QStringLiteral("مشخصات متقاضی"), 42, {}},
                                {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                                {QStringLiteral("RequestType"), QStringLiteral("نوع درخواست"), 30, {}},
                                {QStringLiteral("State"), QStringLiteral("وضعیت"), 28, {}}},
                               kTitle);
}

} // namespace

std::unique_ptr<rpt::Report> requestListReport(QAbstractItemModel *rows)
{
    return recordReport(QStringLiteral("Request"), QStringLiteral("RequestList.fr3"), builtInDesign(),
                        QStringLiteral("frxDBDataset1"), rows, kTitle);
}

void printRequestList(QWidget *parent, QAbstractItemModel *rows)
{
    // A null report shows nothing further here; a valid one is owned by this scope and released
    // when it ends.
    if (auto report = requestListReport(rows))
        report->showPreview(parent);
}

} // namespace casefiles
