#include "casefiles/requests/RequestPrint.h"

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("لیست درخواست ها");

rpt::ReportDesign builtInDesign()
{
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
    const QString file =
        QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/Request/RequestList.fr3"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    auto report = std::make_unique<rpt::Report>();
    if (!rpt::ensureDesignFile(file, builtInDesign(), &error) ||
        !report->load(reportDesignPath(QStringLiteral("Request"), QStringLiteral("RequestList.fr3")))) {
        TLib::Message(error.isEmpty() ? report->errorString() : error, IMsgType::Error, IMsgButton::Ok);
        return nullptr;
    }
    report->setDataset(QStringLiteral("frxDBDataset1"), rows);
    prepareReport(*report, kTitle);
    return report;
}

void printRequestList(QWidget *parent, QAbstractItemModel *rows)
{
    if (auto report = requestListReport(rows))
        report->showPreview(parent);
}
