/*
 * Lays out one voucher's block in code and hands it, with the path of its design file, to
 * GoodsPrints, which prints it or opens it for editing. report() and design() both take these from
 * designFile() and bonDesign(), so they work on the same file. The block's texts, amount and
 * barcode are expressions that field() builds over the dataset.
 */
#include "goods/kit/VoucherPrints.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsPrints.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

namespace goods::VoucherPrints {

namespace {

// Turns "BonId" into [BonDBDataset."BonId"]. The dataset name is spelled out here, so it has to
// change together with kDataset, which the band uses.
QString field(const char *name)
{
    return QStringLiteral("[BonDBDataset.\"%1\"]").arg(QLatin1String(name));
}

} // namespace

rpt::ReportDesign bonDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const double w = b.width();
    b.band(rpt::BandKind::MasterData, kBlockHeight, kDataset);
    rpt::ReportObject &frame = b.memo(QStringLiteral("Frame"), QRectF(0, 2, w, kBlockHeight - 6), QString());
    frame.frame = {true, true, true, true, 0.8};
    rpt::ReportObject &title = b.memo(QStringLiteral("BonGroupName"), QRectF(2, 4, w - 4, 10), field("BonGroupName"));
    title.bold = true;
    title.fontSize = 16;
    title.hAlign = rpt::HAlign::Center;
    title.fontFamily = QStringLiteral("B Titr");

    // Texts on the right, the barcode and the amount on the left.
    const double textWidth = w - 84;
    // Comes out as w - (w - 84) - 3 = 81 at any page width, right of the caption, amount and
    // barcode, which end at 78 or less.
    const double x = w - textWidth - 3;
    double y = 16;
    // Puts one memo at y and moves y down by its height. From 16 the seven heights (8, 14, 8, 8,
    // 10, 8, 10) end at 82, inside the frame's lower edge at 84; a further line needs a higher
    // block.
    const auto line = [&](const char *name, const QString &text, double height = 8) {
        rpt::ReportObject &m = b.memo(QLatin1String(name), QRectF(x, y, textWidth, height), text);
        m.fontSize = 12;
        y += height;
        return &m;
    };
    line("BonId", QStringLiteral("شماره کالابرگ : ") + field("BonId"));
    line("Kala", QStringLiteral("کالاهای کالابرگ : ") + field("Kala"), 14);
    line("Period", QStringLiteral("مهلت تحویل : از ") + field("StartDate") + QStringLiteral(" تا ") + field("EndDate"));
    line("Time", QStringLiteral("زمان مراجعه : ") + field("Time"));
    line("Address", QStringLiteral("آدرس مراجعه : ") + field("BonAddress"), 10);
    line("Phone", QStringLiteral("تلفن تماس : ") + field("Phone"));
    rpt::ReportObject *comment = line("Comment", field("Comment"), 10);
    comment->fontSize = 10;

    rpt::ReportObject &amountCaption =
        b.memo(QStringLiteral("AmountCaption"), QRectF(40, 18, 38, 8), QStringLiteral("معادل ریالی :"));
    amountCaption.fontSize = 12;
    rpt::ReportObject &amount = b.memo(QStringLiteral("Amount"), QRectF(4, 18, 36, 8), field("Amount"));
    amount.format = QStringLiteral("#,##0");
    amount.bold = true;
    amount.fontSize = 13;
    amount.rtl = false;
    amount.hAlign = rpt::HAlign::Center;
    rpt::ReportObject &code =
        b.barcode(QStringLiteral("Barcode1"), QRectF(6, 34, 70, 26), rpt::BarcodeType::Code128, field("Barcode"));
    code.showText = true;
    return b.design();
}

QString designFile()
{
    return GoodsPrints::designFileIn(QStringLiteral("Bon"), QStringLiteral("BonReport.fr3"));
}

std::unique_ptr<rpt::Report> report(QAbstractItemModel *vouchers)
{
    return GoodsPrints::reportFromFile(designFile(), bonDesign(), kDataset, vouchers);
}

void design(QWidget *parent)
{
    GoodsPrints::designFromFile(designFile(), bonDesign(), parent);
}

} // namespace goods::VoucherPrints
