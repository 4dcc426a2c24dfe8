#pragma once
// Prints of the case-file and beneficiary reports: the list (design Files/Reports/Folder/
// FolderReport.fr3 or PersonReport.fr3, dataset frxDBPerson) under a title and footer the user
// confirms, and the membership cards (Files/Reports/Folder/Cart.fr3, dataset CartDBDataset) with
// each main person's portrait from the file store. A missing design is written from the
// built-in one first, so a new installation prints at once.

#include "casefiles/data/FoundationNamespaces.h"
#include "platform/report/DefaultDesign.h"

#include <QString>
#include <memory>

class QAbstractItemModel;
class QWidget;
namespace rpt {
class Report;
}

namespace casefiles {

namespace CaseReportPrint {

struct ListPrint
{
    QString fileName;    // "FolderReport.fr3"
    QString presetTitle; // shown in the title dialog
    QList<rpt::ListColumn> columns;
};

// The list report ready to show, filled with the title, footer, date, credit line and the
// organisation's name; nullptr (after the error box) when the design cannot be read.
std::unique_ptr<rpt::Report> listReport(const ListPrint &print, QAbstractItemModel *rows, const QString &title,
                                        const QString &footer);
// The title dialog, then the preview; a title emptied or the dialog left prints nothing.
void printList(QWidget *parent, const ListPrint &print, QAbstractItemModel *rows);
void designList(QWidget *parent, const ListPrint &print);

// The cards of every row of `rows` (the case-file report's rows) over the rows with PicAddress
// added; `report` is nullptr (after the error box) when the design cannot be read.
struct Cards
{
    std::unique_ptr<QAbstractItemModel> rows;
    std::unique_ptr<rpt::Report> report;
};
Cards cardReport(QAbstractItemModel *rows);
// `rows` (with MainPersonId) and one more column, PicAddress: the main person's portrait file
// when it exists, else empty.
std::unique_ptr<QAbstractItemModel> withPicAddress(QAbstractItemModel *rows);
void printCards(QWidget *parent, QAbstractItemModel *rows);
void designCards(QWidget *parent);

// The built-in designs, written when the design files are missing.
rpt::ReportDesign listDesign(const ListPrint &print);
rpt::ReportDesign cardDesign();

} // namespace CaseReportPrint

} // namespace casefiles
