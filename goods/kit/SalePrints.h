#pragma once
// The sale invoice (FaktorSale.fr3: "frxDBDataset1" the header with ActiveStr, FolderNameStr and
// FolderIdStr, "frxDBDataset2" the lines with the good's name, "frxDBDataset3" the discounts,
// the memo "MandehMemo" the payable amount) and a good's movement (KalaInOut.fr3:
// "frxDBDataset3" purchases, "frxDBDataset4" sales). Their designs lie beside the shop's other
// prints and are written from these built-in ones when missing.

#include "goods/data/FoundationNamespaces.h"
#include "platform/report/core/ReportDesign.h"

#include <QString>
#include <memory>

class QAbstractItemModel;
namespace rpt {
class Report;
}

namespace goods::SalePrints {

inline const QString kFaktorFile = QStringLiteral("FaktorSale.fr3");
inline const QString kInOutFile = QStringLiteral("KalaInOut.fr3");
// The goods the paid sales of the list's filter handed out ("frxDBDataset1").
inline const QString kOutKalaFile = QStringLiteral("DailyOutKala.fr3");
// The day's paid sales ("frxDBDataset3") and what they took in by payment method ("frxDBDataset4").
inline const QString kSaleListFile = QStringLiteral("SaleList.fr3");
// The goods of the paid sales per person ("frxDBDataset2").
inline const QString kOutKalaFolderFile = QStringLiteral("DailyOutKalaFolder.fr3");
// A purchase invoice: "frxDBDataset1" the purchase, "frxDBDataset2" its lines with KalaName.
inline const QString kFaktorBuyFile = QStringLiteral("FaktorBuy.fr3");

rpt::ReportDesign faktorDesign();
rpt::ReportDesign inOutDesign();
rpt::ReportDesign outKalaDesign();
rpt::ReportDesign saleListDesign();
rpt::ReportDesign outKalaFolderDesign();
rpt::ReportDesign faktorBuyDesign();

// nullptr after an error box when the design cannot be written or read.
std::unique_ptr<rpt::Report> faktorReport(QAbstractItemModel *header, QAbstractItemModel *lines,
                                          QAbstractItemModel *discounts, const QString &mandeh);
std::unique_ptr<rpt::Report> inOutReport(QAbstractItemModel *purchases, QAbstractItemModel *sales);
std::unique_ptr<rpt::Report> outKalaReport(QAbstractItemModel *goods);
std::unique_ptr<rpt::Report> saleListReport(QAbstractItemModel *sales, QAbstractItemModel *byMethod);
std::unique_ptr<rpt::Report> outKalaFolderReport(QAbstractItemModel *lines);
std::unique_ptr<rpt::Report> faktorBuyReport(QAbstractItemModel *purchase, QAbstractItemModel *lines);

} // namespace goods::SalePrints
