#pragma once
// The printouts of the case-record screens: the design file Files/<area>/<fileName>, written from
// the screen's built-in design when missing so a new installation prints at once, with the rows
// as `dataset` and the print convention's memos (the title in "Memo1").

#include "casefiles/data/FoundationNamespaces.h"
#include "platform/report/core/ReportDesign.h"

#include <QList>
#include <QString>
#include <memory>

class QAbstractItemModel;
namespace rpt {
class Report;
struct ListColumn;
} // namespace rpt

namespace casefiles {

// The design file's path under the program's folder (Files/<area>/<fileName>).
QString recordDesignFile(const QString &area, const QString &fileName);
// The report ready to preview or export; nullptr (after the error box) when the design cannot
// be written or read.
std::unique_ptr<rpt::Report> recordReport(const QString &area, const QString &fileName,
                                          const rpt::ReportDesign &builtIn, const QString &dataset,
                                          QAbstractItemModel *rows, const QString &title);
// A list design whose first column ("ردیف") numbers the rows.
rpt::ReportDesign numberedListDesign(const QString &dataset, const QList<rpt::ListColumn> &columns,
                                     const QString &title, bool landscape = false);

} // namespace casefiles
