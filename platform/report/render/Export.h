#pragma once
// Output of a prepared report: PDF, printer, page images and spreadsheets.

#include <QImage>
#include <QString>

class QPrinter;

namespace rpt {

class ReportEngine;

bool writePdf(ReportEngine &engine, const QString &path, QString *error);
// Prints the printer's page range (all pages when none is set) and its copies.
void printPages(ReportEngine &engine, QPrinter &printer);
QImage renderPageImage(ReportEngine &engine, int page, double dpi);
// One sheet row per printed line of memos; numbers stay numbers, right-to-left sheet.
bool writeXlsx(ReportEngine &engine, const QString &path, QString *error);

} // namespace rpt
