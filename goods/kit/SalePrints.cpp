/*
 * Lays out the built-in designs of the shop's sale and purchase prints and joins each one with its
 * data. The design functions compose a page from the helpers for titles, tables and header values,
 * measuring columns from the right edge because the page reads right to left. The report functions
 * pass such a design to GoodsPrints::report(), which supplies the first dataset and may return
 * nullptr, and then attach the remaining datasets. What holds the two halves together is names: a
 * dataset has to be attached under the name its table was built with, and the model needs the
 * fields listed in the columns.
 */
#include "goods/kit/SalePrints.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsPrints.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

namespace goods::SalePrints {

namespace {

// One table column, used twice: for its caption cell and for its value cell. The order in a list
// is the reading order, so the first entry is the rightmost column.
struct Column
{
    QString field; // empty: a caption only
    QString caption;
    double width;
    QString format;
};

// One row of framed cells from the right edge leftwards: the captions, or the fields of `dataset`.
void cells(rpt::DesignBuilder &b, const QString &prefix, const QString &dataset, const QList<Column> &columns,
           bool captions)
{
    // x is moved left by the width before the cell is placed, so it is the cell's left edge. With
    // widths 12 and 20 the cells start at w - 12 and w - 32. Widths that add up to w end exactly
    // at 0; a larger sum would run past the left edge.
    double x = b.width();
    for (const Column &c : columns) {
        x -= c.width;
        // A value cell holds an expression that the report fills in for the row, such as
        // [frxDBDataset2."Number"].
        const QString text = captions ? c.caption : QStringLiteral("[%1.\"%2\"]").arg(dataset, c.field);
        rpt::ReportObject &m = b.memo(prefix + c.field, QRectF(x, 0, c.width, 7), text);
        m.frame = {true, true, true, true, 0.5};
        m.fontFamily = QStringLiteral("B Lotus");
        m.bold = captions;
        m.hAlign = rpt::HAlign::Center;
        // The format applies to values only; a formatted number is also set left to right so that
        // its digits and separators keep their order.
        if (!captions && !c.format.isEmpty()) {
            m.format = c.format;
            m.rtl = false;
        }
        if (captions)
            m.fill = QColor(0xe8, 0xe8, 0xe8);
    }
}

// Writes a centred line in a band of its own that has no dataset. The text box starts at 1 and is
// 2 lower than the band, so the default 12 gives a box of 10 with 1 free above and below.
void title(rpt::DesignBuilder &b, const QString &name, const QString &text, double height = 12)
{
    b.band(rpt::BandKind::MasterData, height);
    rpt::ReportObject &t = b.memo(name, QRectF(0, 1, b.width(), height - 2), text);
    t.fontFamily = QStringLiteral("B Titr");
    t.fontSize = 13;
    t.hAlign = rpt::HAlign::Center;
}

// Emits two bands: captions without a dataset, so that they are not repeated for the rows, then
// the values bound to the dataset. Both get the same columns, which keeps each caption exactly
// over its values.
void table(rpt::DesignBuilder &b, const QString &dataset, const QList<Column> &columns)
{
    b.band(rpt::BandKind::MasterData, 7);
    cells(b, QStringLiteral("Caption"), dataset, columns, true);
    b.band(rpt::BandKind::MasterData, 7, dataset);
    // The last character of the dataset name becomes the prefix, so frxDBDataset3 gives
    // 3_Kala_Code and frxDBDataset4 gives 4_Kala_Code. This keeps value cells apart when two
    // tables on a page share fields.
    cells(b, dataset.right(1) + QStringLiteral("_"), dataset, columns, false);
}

// A captioned value of the invoice's header.
void headerValue(rpt::DesignBuilder &b, const QString &field, const QString &caption, double x, double y,
                 const QString &format = {})
{
    // The block is 60 wide from x: the value takes x to x + 33, the caption x + 34 to x + 60 on
    // its right, with 1 between them.
    const double w = 60;
    rpt::ReportObject &c = b.memo(field + QStringLiteral("Caption"), QRectF(x + w - 26, y, 26, 7), caption);
    c.bold = true;
    c.fontFamily = QStringLiteral("B Lotus");
    rpt::ReportObject &v = b.memo(field, QRectF(x, y, w - 27, 7), QStringLiteral("[frxDBDataset1.\"%1\"]").arg(field));
    v.fontFamily = QStringLiteral("B Lotus");
    if (!format.isEmpty()) {
        v.format = format;
        v.rtl = false;
        v.hAlign = rpt::HAlign::End;
    }
}

} // namespace

// Sale invoice on a landscape A5 page: header values from dataset 1, goods lines from dataset 2,
// discounts from dataset 3 and the payable amount in the summary. The header rows start at 0, 8
// and 16 and are 7 high, so the last ends at 23 within the band of 25.
rpt::ReportDesign faktorDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A5, true);
    const double w = b.width();
    title(b, QStringLiteral("Memo1"), QStringLiteral("فاکتور فروش فروشگاه"));
    b.band(rpt::BandKind::MasterData, 25, QStringLiteral("frxDBDataset1"));
    // Three columns with gaps of 3. For a width of 190, col is about 61.3 and the blocks start at
    // 0, 64.3 and 128.7. A block needs 60, so col must not fall below that, which means a page
    // width of at least 186.
    const double col = (w - 6) / 3;
    headerValue(b, QStringLiteral("SaleNo"), QStringLiteral("ش فاکتور :"), w - col, 0);
    headerValue(b, QStringLiteral("SaleDate"), QStringLiteral("تاریخ :"), w - 2 * col - 3, 0);
    headerValue(b, QStringLiteral("SaleStateName"), QStringLiteral("وضعیت :"), 0, 0);
    headerValue(b, QStringLiteral("FolderIdStr"), QStringLiteral("شماره پرونده :"), w - col, 8);
    headerValue(b, QStringLiteral("FolderNameStr"), QStringLiteral("مشخصات :"), w - 2 * col - 3, 8);
    headerValue(b, QStringLiteral("ActiveStr"), QStringLiteral("وضعیت پرونده :"), 0, 8);
    headerValue(b, QStringLiteral("SumFaktor"), QStringLiteral("مبلغ فاکتور :"), w - col, 16, QStringLiteral("#,##0"));
    // The goods name takes what the fixed columns leave, w - 120, so the table fills the page
    // width. A change to another column's width has to be repeated in that subtraction.
    table(b, QStringLiteral("frxDBDataset2"),
          {{QStringLiteral("RowNo"), QStringLiteral("ردیف"), 12, {}},
           {QStringLiteral("Kala_Code"), QStringLiteral("ش کالا"), 20, {}},
           {QStringLiteral("Text"), QStringLiteral("نام کالا"), w - 12 - 20 - 20 - 32 - 36, {}},
           {QStringLiteral("Number"), QStringLiteral("تعداد"), 20, {}},
           {QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 32, QStringLiteral("#,##0")},
           {QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 36, QStringLiteral("#,##0")}});
    // An empty band that only puts a gap between the two tables.
    b.band(rpt::BandKind::MasterData, 4);
    // These widths add up to 140 and none depends on w, so the table stands at the right edge and
    // the rest of the line stays blank.
    table(b, QStringLiteral("frxDBDataset3"),
          {{QStringLiteral("SaleOffId"), QStringLiteral("ش تخفیف"), 24, {}},
           {QStringLiteral("OffTypeName"), QStringLiteral("نوع تخفیف"), 50, {}},
           {QStringLiteral("RefrenceId"), QStringLiteral("ش ارجاع"), 30, {}},
           {QStringLiteral("Amount"), QStringLiteral("مبلغ تخفیف"), 36, QStringLiteral("#,##0")}});
    b.band(rpt::BandKind::ReportSummary, 12);
    rpt::ReportObject &caption =
        b.memo(QStringLiteral("MandehCaption"), QRectF(w - 36, 3, 36, 8), QStringLiteral("قابل پرداخت :"));
    caption.bold = true;
    // Left empty in the design; faktorReport() fills it by the name MandehMemo, so a rename has to
    // be made in both places. It ends at w - 38, 2 short of its caption.
    rpt::ReportObject &mandeh = b.memo(QStringLiteral("MandehMemo"), QRectF(w - 90, 3, 52, 8), QString());
    mandeh.bold = true;
    mandeh.rtl = false;
    mandeh.hAlign = rpt::HAlign::End;
    return b.design();
}

// Goods movement on one A4 page design: purchases from dataset 3, then sales from dataset 4, each
// under its own title. Both tables use the same widths, with w - 138 for the goods name, so their
// columns line up down the page.
rpt::ReportDesign inOutDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const double w = b.width();
    title(b, QStringLiteral("Memo1"), QStringLiteral("گردش کالا"));
    title(b, QStringLiteral("BuyTitle"), QStringLiteral("خرید"), 10);
    table(b, QStringLiteral("frxDBDataset3"),
          {{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 18, {}},
           {QStringLiteral("Text"), QStringLiteral("نام کالا"), w - 18 - 22 - 24 - 18 - 26 - 30, {}},
           {QStringLiteral("BuyNo"), QStringLiteral("ش فاکتور"), 22, {}},
           {QStringLiteral("BuyDate"), QStringLiteral("تاریخ"), 24, {}},
           {QStringLiteral("Number"), QStringLiteral("تعداد"), 18, {}},
           {QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 26, QStringLiteral("#,##0")},
           {QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 30, QStringLiteral("#,##0")}});
    title(b, QStringLiteral("SaleTitle"), QStringLiteral("فروش"), 10);
    table(b, QStringLiteral("frxDBDataset4"),
          {{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 18, {}},
           {QStringLiteral("Text"), QStringLiteral("نام کالا"), w - 18 - 22 - 24 - 18 - 26 - 30, {}},
           {QStringLiteral("SaleNo"), QStringLiteral("ش فاکتور"), 22, {}},
           {QStringLiteral("SaleDate"), QStringLiteral("تاریخ"), 24, {}},
           {QStringLiteral("Number"), QStringLiteral("تعداد"), 18, {}},
           {QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 26, QStringLiteral("#,##0")},
           {QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 30, QStringLiteral("#,##0")}});
    return b.design();
}

// A single table over dataset 1; the seven fixed columns take 155 and the goods name gets the
// rest.
rpt::ReportDesign outKalaDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const double w = b.width();
    title(b, QStringLiteral("Memo1"), QStringLiteral("خروجی کالا"));
    table(b, QStringLiteral("frxDBDataset1"),
          {{QStringLiteral("SaleDate"), QStringLiteral("تاریخ"), 23, {}},
           {QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 16, {}},
           {QStringLiteral("Text"), QStringLiteral("نام کالا"), w - 23 - 16 - 26 - 30 - 14 - 22 - 24, {}},
           {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 26, {}},
           {QStringLiteral("UserName"), QStringLiteral("ثبت کننده"), 30, {}},
           {QStringLiteral("SumNumber"), QStringLiteral("تعداد"), 14, {}},
           {QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 22, QStringLiteral("#,##0")},
           {QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 24, QStringLiteral("#,##0")}});
    return b.design();
}

// The sales come first, with w - 157 left for the customer's name, then a short table of totals
// for each payment method. That second table is 90 wide at the right edge and reads dataset 4.
rpt::ReportDesign saleListDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const double w = b.width();
    title(b, QStringLiteral("Memo1"), QStringLiteral("فروش روزانه"));
    table(b, QStringLiteral("frxDBDataset3"),
          {{QStringLiteral("SaleNo"), QStringLiteral("ش فاکتور"), 20, {}},
           {QStringLiteral("SaleDate"), QStringLiteral("تاریخ"), 22, {}},
           {QStringLiteral("FolderIdStr"), QStringLiteral("ش پرونده"), 22, {}},
           {QStringLiteral("FolderNameStr"),
            QStringLiteral("نام و نام خانوادگی"),
            w - 20 - 22 - 22 - 16 - 22 - 19 - 17 - 19,
            {}},
           {QStringLiteral("SayyedStr"), QStringLiteral("سیادت"), 16, {}},
           {QStringLiteral("PardakhtTypeName"), QStringLiteral("نحوه پرداخت"), 22, {}},
           {QStringLiteral("SumFaktor"), QStringLiteral("جمع مبلغ"), 19, QStringLiteral("#,##0")},
           {QStringLiteral("OffFaktor"), QStringLiteral("تخفیف"), 17, QStringLiteral("#,##0")},
           {QStringLiteral("PayFaktor"), QStringLiteral("پرداختی"), 19, QStringLiteral("#,##0")}});
    b.band(rpt::BandKind::MasterData, 4);
    table(b, QStringLiteral("frxDBDataset4"),
          {{QStringLiteral("PardakhtTypeName"), QStringLiteral("نحوه پرداخت"), 50, {}},
           {QStringLiteral("SumPayFaktor"), QStringLiteral("جمع پرداختی"), 40, QStringLiteral("#,##0")}});
    return b.design();
}

// A single table over dataset 2, with the folder's fields beside the goods. The fixed columns take
// 148, so a width of 190 leaves 42 for the goods name.
rpt::ReportDesign outKalaFolderDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const double w = b.width();
    title(b, QStringLiteral("Memo1"), QStringLiteral("خروجی کالا به تفکیک"));
    table(b, QStringLiteral("frxDBDataset2"),
          {{QStringLiteral("SaleDate"), QStringLiteral("تاریخ"), 22, {}},
           {QStringLiteral("FolderIdStr"), QStringLiteral("ش پرونده"), 22, {}},
           {QStringLiteral("FolderNameStr"), QStringLiteral("نام و نام خانوادگی"), 34, {}},
           {QStringLiteral("SayyedStr"), QStringLiteral("سیادت"), 14, {}},
           {QStringLiteral("Text"), QStringLiteral("نام کالا"), w - 22 - 22 - 34 - 14 - 14 - 20 - 22, {}},
           {QStringLiteral("Number"), QStringLiteral("تعداد"), 14, {}},
           {QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 20, QStringLiteral("#,##0")},
           {QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 22, QStringLiteral("#,##0")}});
    return b.design();
}

std::unique_ptr<rpt::Report> faktorReport(QAbstractItemModel *header, QAbstractItemModel *lines,
                                          QAbstractItemModel *discounts, const QString &mandeh)
{
    auto r = GoodsPrints::report(kFaktorFile, faktorDesign(), QStringLiteral("frxDBDataset1"), header);
    // The user has already seen the error box, so the null pointer is just handed on; the calls
    // below would dereference it.
    if (!r)
        return r;
    r->setDataset(QStringLiteral("frxDBDataset2"), lines);
    r->setDataset(QStringLiteral("frxDBDataset3"), discounts);
    // The amount arrives as finished text: the memo has no number format, so separators have to be
    // in the string already.
    r->setMemoText(QStringLiteral("MandehMemo"), mandeh);
    return r;
}

std::unique_ptr<rpt::Report> inOutReport(QAbstractItemModel *purchases, QAbstractItemModel *sales)
{
    // The purchases are dataset 3 here, not 1, to match the first table of inOutDesign().
    auto r = GoodsPrints::report(kInOutFile, inOutDesign(), QStringLiteral("frxDBDataset3"), purchases);
    if (r)
        r->setDataset(QStringLiteral("frxDBDataset4"), sales);
    return r;
}

std::unique_ptr<rpt::Report> outKalaReport(QAbstractItemModel *goods)
{
    return GoodsPrints::report(kOutKalaFile, outKalaDesign(), QStringLiteral("frxDBDataset1"), goods);
}

// Both tables come from separate models, so the caller has to build the totals from the same sales
// as the list for the two to agree.
std::unique_ptr<rpt::Report> saleListReport(QAbstractItemModel *sales, QAbstractItemModel *byMethod)
{
    auto r = GoodsPrints::report(kSaleListFile, saleListDesign(), QStringLiteral("frxDBDataset3"), sales);
    if (r)
        r->setDataset(QStringLiteral("frxDBDataset4"), byMethod);
    return r;
}

std::unique_ptr<rpt::Report> outKalaFolderReport(QAbstractItemModel *lines)
{
    return GoodsPrints::report(kOutKalaFolderFile, outKalaFolderDesign(), QStringLiteral("frxDBDataset2"), lines);
}

// Purchase invoice on the sale invoice's page and column grid. Its goods name comes from the field
// KalaName instead of Text, so a model made for the sale invoice's lines does not fit unchanged.
rpt::ReportDesign faktorBuyDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A5, true);
    const double w = b.width();
    title(b, QStringLiteral("Memo1"), QStringLiteral("فاکتور ورودی به فروشگاه"));
    b.band(rpt::BandKind::MasterData, 25, QStringLiteral("frxDBDataset1"));
    const double col = (w - 6) / 3;
    headerValue(b, QStringLiteral("BuyNo"), QStringLiteral("ش فاکتور :"), w - col, 0);
    headerValue(b, QStringLiteral("BuyDate"), QStringLiteral("تاریخ :"), w - 2 * col - 3, 0);
    headerValue(b, QStringLiteral("BuyStateName"), QStringLiteral("وضعیت :"), 0, 0);
    headerValue(b, QStringLiteral("SumFaktor"), QStringLiteral("جمع فاکتور :"), w - col, 8, QStringLiteral("#,##0"));
    // the comment takes the whole width: it runs to 150 letters
    rpt::ReportObject &cmntCaption =
        b.memo(QStringLiteral("CmntCaption"), QRectF(w - 26, 16, 26, 7), QStringLiteral("شرح :"));
    // Caption and value are placed by hand because headerValue() would give the value only 33.
    // Here it runs from 0 to w - 27, with 1 left before the caption.
    cmntCaption.bold = true;
    cmntCaption.fontFamily = QStringLiteral("B Lotus");
    rpt::ReportObject &cmnt =
        b.memo(QStringLiteral("Cmnt"), QRectF(0, 16, w - 27, 7), QStringLiteral("[frxDBDataset1.\"Cmnt\"]"));
    cmnt.fontFamily = QStringLiteral("B Lotus");
    table(b, QStringLiteral("frxDBDataset2"),
          {{QStringLiteral("RowNo"), QStringLiteral("ردیف"), 12, {}},
           {QStringLiteral("Kala_Code"), QStringLiteral("ش کالا"), 20, {}},
           {QStringLiteral("KalaName"), QStringLiteral("نام کالا"), w - 12 - 20 - 20 - 32 - 36, {}},
           {QStringLiteral("Number"), QStringLiteral("تعداد"), 20, {}},
           {QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 32, QStringLiteral("#,##0")},
           {QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 36, QStringLiteral("#,##0")}});
    return b.design();
}

// The header model feeds dataset 1 and the lines dataset 2; the lines are attached only when the
// design could be loaded.
std::unique_ptr<rpt::Report> faktorBuyReport(QAbstractItemModel *purchase, QAbstractItemModel *lines)
{
    auto r = GoodsPrints::report(kFaktorBuyFile, faktorBuyDesign(), QStringLiteral("frxDBDataset1"), purchase);
    if (r)
        r->setDataset(QStringLiteral("frxDBDataset2"), lines);
    return r;
}

} // namespace goods::SalePrints
