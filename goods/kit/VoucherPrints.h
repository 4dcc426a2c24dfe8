#pragma once
// The voucher print: one block per voucher with its group's texts and its barcode as Code128,
// from Files/Reports/Bon/BonReport.fr3 over the dataset "BonDBDataset", written from the
// built-in design when missing. The print fills no memo and no variable.

#include "goods/data/FoundationNamespaces.h"
#include "platform/report/core/ReportDesign.h"

#include <QString>
#include <memory>

class QAbstractItemModel;
class QWidget;
namespace rpt {
class Report;
}

namespace goods::VoucherPrints {

inline const QString kDataset = QStringLiteral("BonDBDataset");
// The height of one voucher's block, in mm: three to an A4 page.
inline constexpr double kBlockHeight = 88;

rpt::ReportDesign bonDesign();
QString designFile(); // Files/Reports/Bon/BonReport.fr3 under the program's folder
// nullptr after an error box when the design cannot be written or read.
std::unique_ptr<rpt::Report> report(QAbstractItemModel *vouchers);
void design(QWidget *parent);

} // namespace goods::VoucherPrints
