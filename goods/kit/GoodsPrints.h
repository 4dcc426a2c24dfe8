#pragma once
// The shop's goods prints: barcode labels of one good (KalaBarcode.fr3, dataset "frxDBDataset1")
// and the stock list of the goods shown (KalaNumber.fr3, "frxDBDataset2"). Their designs lie in
// Files/Reports/Shop/ under the program's folder and are written from the built-in ones when
// missing. These prints fill no memo and no variable.

#include "goods/data/FoundationNamespaces.h"
#include "platform/report/core/ReportDesign.h"

#include <QString>
#include <QVariant>
#include <memory>

class MemoryTableModel;
class QAbstractItemModel;
class QWidget;
namespace rpt {
class Report;
}

namespace goods::GoodsPrints {

inline const QString kBarcodeFile = QStringLiteral("KalaBarcode.fr3");
inline const QString kStockFile = QStringLiteral("KalaNumber.fr3");
inline constexpr int kLabelsPerGood = 8;

rpt::ReportDesign barcodeDesign();
rpt::ReportDesign stockDesign();
// Files/Reports/Shop/<fileName> under the program's folder.
QString designFile(const QString &fileName);
// Files/Reports/<area>/<fileName> under the program's folder.
QString designFileIn(const QString &area, const QString &fileName);

// Fills `rows` with the good's labels (Kala_Code, KalaName, Price), 8 identical rows.
void fillLabels(MemoryTableModel *rows, qint64 code, const QString &name, const QVariant &price);
// The report of a design file over `rows` as `dataset`; nullptr after an error box when the
// design cannot be written or read.
std::unique_ptr<rpt::Report> report(const QString &fileName, const rpt::ReportDesign &builtIn, const QString &dataset,
                                    QAbstractItemModel *rows);
// The same for a design file given by its whole path (designFileIn).
std::unique_ptr<rpt::Report> reportFromFile(const QString &file, const rpt::ReportDesign &builtIn,
                                            const QString &dataset, QAbstractItemModel *rows);
std::unique_ptr<rpt::Report> barcodeReport(MemoryTableModel *labels);
std::unique_ptr<rpt::Report> stockReport(QAbstractItemModel *goods);
// Opens the design file (written first when missing) in the report designer.
void design(const QString &fileName, const rpt::ReportDesign &builtIn, QWidget *parent);
void designFromFile(const QString &file, const rpt::ReportDesign &builtIn, QWidget *parent);

} // namespace goods::GoodsPrints
