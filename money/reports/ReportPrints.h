#pragma once
// The designs of the financial and facility reports and how a report is made from one: a design
// missing from Files/Reports/<area> is written there from the built-in one first, the rows are
// given as the design's dataset and the print convention is filled.

#include "money/data/FoundationNamespaces.h"
#include "platform/report/DefaultDesign.h"

#include <QString>
#include <memory>

class QAbstractItemModel;
namespace rpt {
class Report;
}

namespace money {

// A list design in the program's layout with the period in "Memo24" (from) and "Memo25" (to)
// under the title and, in the summary, the sums of the columns named in `sums`.
rpt::ReportDesign periodListDesign(const QString &dataset, const QList<rpt::ListColumn> &columns, const QString &title,
                                   const QStringList &sums, bool landscape = true);

// The design file `fileName` of Files/Reports/<area> (written from `builtIn` when missing) over
// `rows` as `dataset`, with "Memo1" set to `title` when given. Null after the reason is shown.
std::unique_ptr<rpt::Report> reportFromFile(const QString &area, const QString &fileName,
                                            const rpt::ReportDesign &builtIn, const QString &dataset,
                                            QAbstractItemModel *rows, const QString &title = {});

// Writes the period into "Memo24" and "Memo25" where the design has them.
void setPeriod(rpt::Report &report, const QString &from, const QString &to);

} // namespace money
