#pragma once
// The printed request list (the year list and the approved page): design file
// Files/Request/RequestList.fr3, written from the built-in design when missing, dataset
// "frxDBDataset1", title "لیست درخواست ها".

#include "casefiles/data/FoundationNamespaces.h"

#include <memory>

class QAbstractItemModel;
class QWidget;
namespace rpt {
class Report;
}

namespace casefiles {

// The report ready to preview or export; nullptr (after the error box) when the design
// cannot be written or read.
std::unique_ptr<rpt::Report> requestListReport(QAbstractItemModel *rows);
void printRequestList(QWidget *parent, QAbstractItemModel *rows);

} // namespace casefiles
