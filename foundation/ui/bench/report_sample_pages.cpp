// Writes a sample receipt and a sample list as PDF into a folder, for checking by eye
// (pdftoppm -png turns them into pictures).

#include "calendar/core/SolarUtl.h"
#include "foundation/text/NumberToString.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/core/ReportFunctions.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QStandardItemModel>
#include <cstdio>

using namespace foundation;
using namespace calendar;

// Builds the receipt design by hand and takes the list design from makeListDesign, then fills both
// from in-memory models and exports them. The optional first argument names the target folder;
// without it the files go to the current one.
int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin on construction.
    // "offscreen" lets the tool run without a display, and a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    using namespace rpt;
    // What the program installs at start-up.
    registerFunction(QStringLiteral("SolarToday"), [](const QVariantList &) -> QVariant {
        return SolarUtl::DateTimeToSolarStr(QDate::currentDate());
    });
    registerFunction(QStringLiteral("NumberToWords"), [](const QVariantList &a) -> QVariant {
        // NumberToWords refuses a minus sign, so the amount loses it first: -3750000 is spelled as
        // 3750000. Trimming removes the blank that may end the words, since the memo puts its own
        // before the currency. A call without arguments reads as 0.
        return NumberToWords(QString::number(std::llabs(a.value(0).toLongLong()))).trimmed();
    });
    // A memo with a field the data does not have shows its error mark.
    DesignBuilder b(PaperSize::A5, true);
    const double w = b.width();
    // Positions start over at 0 after each band call, so an object's y is relative to its band:
    // the title's line at 30 fits its height of 32, and the last memo of the data band ends at 46
    // of 50.
    b.band(BandKind::ReportTitle, 32);
    b.picture(QStringLiteral("Picture1"), QRectF(w - 24, 0, 24, 24));
    // The returned reference is used up before another object is added, so nothing here depends on
    // it staying valid longer.
    ReportObject &company =
        b.memo(QStringLiteral("CompanyNameText"), QRectF(40, 0, w - 80, 10), QStringLiteral("[CompanyName]"));
    company.bold = true;
    company.fontSize = 14;
    company.hAlign = HAlign::Center;
    ReportObject &title =
        b.memo(QStringLiteral("Memo1"), QRectF(40, 11, w - 80, 9), QStringLiteral("رسید پرداخت نقدی"));
    title.fontFamily = QStringLiteral("B Titr");
    title.hAlign = HAlign::Center;
    b.memo(QStringLiteral("DateCaption"), QRectF(28, 2, 14, 7), QStringLiteral("تاریخ :"));
    b.memo(QStringLiteral("MMDate"), QRectF(0, 2, 28, 7), QStringLiteral("[Date]")).rtl = false;
    b.line(QStringLiteral("Line1"), QPointF(0, 30), QPointF(w, 30));
    b.band(BandKind::MasterData, 50, QStringLiteral("frxDBDataset1"));
    // Adds one right-to-left form row: the caption takes the rightmost 40, the value runs from 60
    // up to it. The space left of 60 is kept for the barcode, which is 55 wide.
    auto field = [&](const QString &name, double y, const QString &caption, const QString &text,
                     const QString &format = {}) {
        b.memo(name + QStringLiteral("Caption"), QRectF(w - 40, y, 40, 8), caption).bold = true;
        ReportObject &m = b.memo(name, QRectF(60, y, w - 100, 8), text);
        m.format = format;
        m.frame.bottom = true;
    };
    field(QStringLiteral("Person"), 0, QStringLiteral("دریافت کننده :"),
          QStringLiteral("[frxDBDataset1.\"PersonInfo\"] (پرونده [frxDBDataset1.\"FolderId\"])"));
    field(QStringLiteral("Service"), 9, QStringLiteral("نوع خدمت :"),
          QStringLiteral("[frxDBDataset1.\"KhadamatType\"]"));
    field(QStringLiteral("Amount"), 18, QStringLiteral("مبلغ (ریال) :"), QStringLiteral("[frxDBDataset1.\"Amount\"]"),
          QStringLiteral("#,##0"));
    ReportObject &words = b.memo(QStringLiteral("Memo6"), QRectF(0, 28, w, 9),
                                 QStringLiteral(" مبلغ به حروف : [NumberToWords(frxDBDataset1.\"Amount\")] ریال"));
    words.fill = QColor(0xf0, 0xf0, 0xf0);
    words.frame = {true, true, true, true, 0.5};
    // The receipt model has no "Comment" column, which makes this the memo that shows the error
    // mark.
    b.memo(QStringLiteral("Broken"), QRectF(60, 38, w - 60, 8), QStringLiteral("یادداشت: [frxDBDataset1.\"Comment\"]"));
    b.barcode(QStringLiteral("Barcode1"), QRectF(0, 0, 55, 16), BarcodeType::Code128,
              QStringLiteral("[frxDBDataset1.\"DirectPaymentId\"]"));
    b.band(BandKind::PageFooter, 14);
    b.memo(QStringLiteral("SignPayer"), QRectF(w - 60, 0, 60, 8), QStringLiteral("امضای پرداخت کننده")).hAlign =
        HAlign::Center;
    b.memo(QStringLiteral("SignPayee"), QRectF(0, 0, 60, 8), QStringLiteral("امضای دریافت کننده")).hAlign =
        HAlign::Center;
    b.memo(QStringLiteral("IM"), QRectF(60, 7, w - 120, 6), QStringLiteral("نرم افزار مددکاری ولنورا")).fontSize = 7;

    QStandardItemModel receipt(1, 5);
    // The header labels are the field names that the design's expressions use; a changed label
    // must be changed there too.
    receipt.setHorizontalHeaderLabels({QStringLiteral("PersonInfo"), QStringLiteral("FolderId"),
                                       QStringLiteral("KhadamatType"), QStringLiteral("Amount"),
                                       QStringLiteral("DirectPaymentId")});
    // Values stand in the order of the header labels. The negative amount exercises the removal of
    // the sign in NumberToWords above.
    const QVariantList row = {QStringLiteral("فاطمه احمدی"), 1043, QStringLiteral("کمک هزینه درمان"),
                              qlonglong(-3750000), QStringLiteral("DP-000512")};
    for (int c = 0; c < row.size(); ++c)
        receipt.setData(receipt.index(0, c), row[c]);
    Report r;
    r.setDesign(b.design());
    // The model is passed by address. It is declared before the report, so it is destroyed after
    // it.
    r.setDataset(QStringLiteral("frxDBDataset1"), &receipt);
    r.setVariable(QStringLiteral("CompanyName"), QStringLiteral("موسسه خیریه امید"));
    // A plain coloured square stands for the logo; the name must match the picture object in the
    // title band.
    QImage logo(64, 64, QImage::Format_ARGB32);
    logo.fill(QColor(0x2e, 0x7d, 0x32));
    r.setPicture(QStringLiteral("Picture1"), logo);
    // The result is kept rather than acted on, so the list is still written when the receipt
    // fails.
    const bool receiptOk = r.exportPdf(out.filePath(QStringLiteral("receipt.pdf")));

    QStandardItemModel list(45, 3);
    list.setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Amount")});
    for (int i = 0; i < 45; ++i) {
        list.setData(list.index(i, 0), i + 1);
        // Every fifth name is longer than its column: the row grows to hold it.
        const QString extra =
            i % 5 == 2 ? QStringLiteral(" ساکن روستای قلعه نو بخش مرکزی شهرستان دورافتاده استان") : QString();
        list.setData(
            list.index(i, 1),
            QStringLiteral("مددجوی شماره %1 با نام خانوادگی بلند برای آزمودن برش متن").arg(i + 1).append(extra));
        // Starts at -375000, passes zero at the fourth row and ends at 5125000, so the number
        // format meets negative, zero and large values.
        list.setData(list.index(i, 2), qlonglong(125000) * (i - 3));
    }
    Report l;
    // A column is given as field name, caption, width and format; the field names have to match
    // the header labels of the model.
    l.setDesign(makeListDesign(QStringLiteral("frxDBDataset1"),
                               {{QStringLiteral("Id"), QStringLiteral("ردیف"), 15, {}},
                                {QStringLiteral("Name"), QStringLiteral("نام"), 80, {}},
                                {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 35, QStringLiteral("#,##0")}},
                               QStringLiteral("لیست مددجویان تحت پوشش")));
    l.setDataset(QStringLiteral("frxDBDataset1"), &list);
    l.setVariable(QStringLiteral("CompanyName"), QStringLiteral("موسسه خیریه امید"));
    l.setMemoText(QStringLiteral("IM"), QStringLiteral("نرم افزار مددکاری ولنورا"));
    const bool listOk = l.exportPdf(out.filePath(QStringLiteral("list.pdf")));
    std::printf("receipt %s, list %s (%d pages)\n", receiptOk ? "ok" : "FAILED", listOk ? "ok" : "FAILED",
                l.pageCount());
    // The exit code is 0 only when both files were written; the printed line tells which one
    // failed.
    return receiptOk && listOk ? 0 : 1;
}
