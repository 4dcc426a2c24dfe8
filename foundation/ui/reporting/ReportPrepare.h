#pragma once
// The print convention every printing screen follows before it shows a report, and the report
// support the program installs at start-up.
//
//   rpt::Report report;
//   if (!report.load(reportDesignPath("Financial", "VarizList.fr3"))) { show report.errorString(); return; }
//   report.setDataset("frxDBDataset1", model);
//   prepareReport(report, titleEdit->text());
//   report.showPreview(this);

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace rpt {
class Report;
}

namespace foundation {

// Fills, where the design has them: the memo "MMDate" with today's solar date, the memo "Memo1"
// with the title (left as designed when the title is empty), the memo "IM" with the credit
// line, the picture "Picture1" with the company logo, and the report variable "CompanyName"
// with the organisation's display name.
void prepareReport(rpt::Report &report, const QString &title = QString());

// A design file under the program's folder: Files/Reports/<area>/<fileName>, or
// Files/<area>/<fileName> when only that one exists.
QString reportDesignPath(const QString &area, const QString &fileName);

// Start-up: the font mapping of designs, and the report functions "SolarToday" (also the
// variable Date) and "NumberToWords" (an amount in Persian words).
void installReportSupport();

} // namespace foundation
