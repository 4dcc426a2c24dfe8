#pragma once
// The voucher report's two lists: the summary by group, delivery state and account
// (BonGroupReport.fr3 over "GroupDBDataset") and the vouchers listed (BonListReport.fr3 over
// "ListDBDataset"), beside the voucher print in Files/Reports/Bon/ and written from the built-in
// designs when missing. Each fills only the memos "ReportNameText" (its title) and
// "CompanyNameText" (the organisation's name).

#include "goods/data/FoundationNamespaces.h"
#include "platform/report/core/ReportDesign.h"

#include <QString>
#include <memory>

class QAbstractItemModel;
class QWidget;
namespace rpt {
class Report;
}

namespace goods::VoucherReportPrints {

inline const QString kGroupDataset = QStringLiteral("GroupDBDataset");
inline const QString kListDataset = QStringLiteral("ListDBDataset");

enum class Kind { Summary, List };

rpt::ReportDesign builtIn(Kind kind);
QString designFile(Kind kind); // Files/Reports/Bon/BonGroupReport.fr3 or BonListReport.fr3
// "گزارش کلی از کالابرگ ها" / "گزارش جزئی از کالابرگ ها"
QString title(Kind kind);

// The print over `rows` with its two memos filled; nullptr after an error box when the design
// cannot be written or read.
std::unique_ptr<rpt::Report> report(Kind kind, QAbstractItemModel *rows);
// The same design in the report designer, over `rows` with the memos filled.
void design(Kind kind, QAbstractItemModel *rows, QWidget *parent);

} // namespace goods::VoucherReportPrints
