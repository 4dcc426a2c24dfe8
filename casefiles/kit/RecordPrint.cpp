/*
 * Loads a record's printout from a design file on disk and binds the rows to it. recordReport()
 * makes the folder, lets the built-in design fill in for a missing file, loads the design, and
 * only then sets the dataset and the title. numberedListDesign() makes a list design with a row
 * number in front.
 */
#include "casefiles/kit/RecordPrint.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>

namespace casefiles {

QString recordDesignFile(const QString &area, const QString &fileName)
{
    return QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/%1/%2").arg(area, fileName));
}

std::unique_ptr<rpt::Report> recordReport(const QString &area, const QString &fileName,
                                          const rpt::ReportDesign &builtIn, const QString &dataset,
                                          QAbstractItemModel *rows, const QString &title)
{
    const QString file = recordDesignFile(area, fileName);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    auto report = std::make_unique<rpt::Report>();
    // Either step can fail, and both share one box: the text in `error` is shown if there is one,
    // otherwise the report's own.
    if (!rpt::ensureDesignFile(file, builtIn, &error) || !report->load(reportDesignPath(area, fileName))) {
        TLib::Message(error.isEmpty() ? report->errorString() : error, IMsgType::Error, IMsgButton::Ok);
        return nullptr;
    }
    report->setDataset(dataset, rows);
    prepareReport(*report, title);
    return report;
}

rpt::ReportDesign numberedListDesign(const QString &dataset, const QList<rpt::ListColumn> &columns,
                                     const QString &title, bool landscape)
{
    QList<rpt::ListColumn> all = columns;
    // Added as an ordinary column so that makeListDesign() lays it out with the others; its cell
    // is replaced below.
    all.prepend({QStringLiteral("Line"), QStringLiteral("ردیف"), 10, {}});
    rpt::ReportDesign design = rpt::makeListDesign(dataset, all, title, rpt::PaperSize::A4, landscape);
    // For a dataset "Visits" this is [Visits."Line"]. Only an object whose whole text equals it
    // becomes [Line#], so the rows need no "Line" field of their own.
    const QString field = QStringLiteral("[%1.\"Line\"]").arg(dataset);
    for (rpt::ReportPage &page : design.pages)
        for (rpt::Band &band : page.bands)
            for (rpt::ReportObject &o : band.objects)
                if (o.text == field)
                    o.text = QStringLiteral("[Line#]");
    return design;
}

} // namespace casefiles
