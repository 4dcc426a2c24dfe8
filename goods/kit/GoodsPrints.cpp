/*
 * Turns design files and table models into reports for printing, or opens the files in the
 * designer. Each path first makes sure that the file exists, using a design built in code when it
 * is missing, and then loads the file, so what gets printed is the file and not the built-in
 * design. A later change to a built-in design therefore does not reach a folder that already has
 * the file. A failure to write or load is told in a box here, and callers only have to check for
 * nullptr.
 */
#include "goods/kit/GoodsPrints.h"

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>

namespace goods::GoodsPrints {

namespace {

// The closing slash is needed, since designFile() appends the file name directly.
const QString kShopFolder = QStringLiteral("Files/Reports/Shop/");

} // namespace

rpt::ReportDesign barcodeDesign()
{
    // Eight labels one under the other on an A4 page: name, price and the code as Code128.
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const double w = b.width();
    // One band is one label: name from 1 to 9, price from 9 to 15, code from 15 to 32, which
    // leaves 2 of the 34 free before the next label.
    b.band(rpt::BandKind::MasterData, 34, QStringLiteral("frxDBDataset1"));
    const double labelWidth = 90;
    // Labels stand against the right edge; the barcode is inset by 10 on both sides, 70 wide out
    // of 90.
    const double x = w - labelWidth;
    rpt::ReportObject &name =
        b.memo(QStringLiteral("KalaName"), QRectF(x, 1, labelWidth, 8), QStringLiteral("[frxDBDataset1.\"KalaName\"]"));
    name.bold = true;
    name.hAlign = rpt::HAlign::Center;
    name.wordWrap = false;
    rpt::ReportObject &price =
        b.memo(QStringLiteral("Price"), QRectF(x, 9, labelWidth, 6), QStringLiteral("[frxDBDataset1.\"Price\"]"));
    price.format = QStringLiteral("#,##0");
    price.hAlign = rpt::HAlign::Center;
    price.rtl = false;
    rpt::ReportObject &code = b.barcode(QStringLiteral("Barcode1"), QRectF(x + 10, 15, labelWidth - 20, 17),
                                        rpt::BarcodeType::Code128, QStringLiteral("[frxDBDataset1.\"Kala_Code\"]"));
    code.showText = true;
    return b.design();
}

rpt::ReportDesign stockDesign()
{
    // Each entry is field, caption, width and number format; the widths add up to 190. The field
    // names have to match those of the model given to stockReport().
    return rpt::makeListDesign(
        QStringLiteral("frxDBDataset2"),
        {{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 18, {}},
         {QStringLiteral("Text"), QStringLiteral("نام کالا"), 52, {}},
         {QStringLiteral("Details"), QStringLiteral("جزئیات"), 40, {}},
         {QStringLiteral("Price"), QStringLiteral("قیمت فروش"), 28, QStringLiteral("#,##0")},
         {QStringLiteral("Number"), QStringLiteral("موجودی"), 20, {}},
         {QStringLiteral("LastSalePrice"), QStringLiteral("آخرین قیمت خرید"), 32, QStringLiteral("#,##0")}},
        QStringLiteral("موجودی کالا"));
}

QString designFile(const QString &fileName)
{
    return QDir(programSettings().ProgramFolder).filePath(kShopFolder + fileName);
}

QString designFileIn(const QString &area, const QString &fileName)
{
    return QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/Reports/%1/%2").arg(area, fileName));
}

// The three column names are the fields that barcodeDesign() reads, so both have to change
// together.
void fillLabels(MemoryTableModel *rows, qint64 code, const QString &name, const QVariant &price)
{
    QList<QVariantList> labels;
    for (int i = 0; i < kLabelsPerGood; ++i)
        labels.append({code, name, price.isNull() ? QVariant() : QVariant(price.toLongLong())});
    rows->setTable({QStringLiteral("Kala_Code"), QStringLiteral("KalaName"), QStringLiteral("Price")}, labels);
}

namespace {

// The design file, written from the built-in design when missing; empty after an error box.
QString ensuredFile(const QString &file, const rpt::ReportDesign &builtIn)
{
    // The folder has to exist before the design can be written into it, which matters on a first
    // run.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    if (!rpt::ensureDesignFile(file, builtIn, &error)) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return {};
    }
    return file;
}

} // namespace

std::unique_ptr<rpt::Report> report(const QString &fileName, const rpt::ReportDesign &builtIn, const QString &dataset,
                                    QAbstractItemModel *rows)
{
    return reportFromFile(designFile(fileName), builtIn, dataset, rows);
}

std::unique_ptr<rpt::Report> reportFromFile(const QString &path, const rpt::ReportDesign &builtIn,
                                            const QString &dataset, QAbstractItemModel *rows)
{
    const QString file = ensuredFile(path, builtIn);
    // An empty path means that ensuredFile() has already shown its error, so no second box
    // follows.
    if (file.isEmpty())
        return nullptr;
    auto r = std::make_unique<rpt::Report>();
    if (!r->load(file)) {
        TLib::Message(r->errorString(), IMsgType::Error, IMsgButton::Ok);
        return nullptr;
    }
    r->setDataset(dataset, rows);
    return r;
}

// Expects a model filled by fillLabels(), one row for each label.
std::unique_ptr<rpt::Report> barcodeReport(MemoryTableModel *labels)
{
    return report(kBarcodeFile, barcodeDesign(), QStringLiteral("frxDBDataset1"), labels);
}

std::unique_ptr<rpt::Report> stockReport(QAbstractItemModel *goods)
{
    return report(kStockFile, stockDesign(), QStringLiteral("frxDBDataset2"), goods);
}

void design(const QString &fileName, const rpt::ReportDesign &builtIn, QWidget *parent)
{
    designFromFile(designFile(fileName), builtIn, parent);
}

void designFromFile(const QString &path, const rpt::ReportDesign &builtIn, QWidget *parent)
{
    const QString file = ensuredFile(path, builtIn);
    if (file.isEmpty())
        return;
    rpt::Report r;
    if (!r.load(file)) {
        TLib::Message(r.errorString(), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    r.showDesigner(parent);
}

} // namespace goods::GoodsPrints
