/*
 * Builds, prints and opens for editing the two voucher lists, with one Kind value choosing the
 * title, the columns, the design file and the dataset together. report() is the centre: it loads
 * the design through GoodsPrints, with builtIn() as the fallback, and then writes the texts that
 * change into named memos. design() goes through report() too, so the designer shows the same
 * filled memos as the print.
 */
#include "goods/kit/VoucherReportPrints.h"

#include "foundation/core/session/Organisation.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsPrints.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

namespace goods::VoucherReportPrints {

namespace {

// Shows 1250000 as 1,250,000 and zero as 0; the summary's two counts use it as well as the
// amounts.
const QString kMoney = QStringLiteral("#,##0");

} // namespace

QString title(Kind kind)
{
    return kind == Kind::Summary ? QStringLiteral("گزارش کلی از کالابرگ ها")
                                 : QStringLiteral("گزارش جزئی از کالابرگ ها");
}

rpt::ReportDesign builtIn(Kind kind)
{
    // The column names must match those of the rows passed to report(). The widths add up to 190
    // for the summary and to 268 for the list, so a column added to either needs its width taken
    // from the others.
    rpt::ReportDesign d =
        kind == Kind::Summary
            ? rpt::makeListDesign(kGroupDataset,
                                  {{QStringLiteral("BonGroupName"), QStringLiteral("گروه کالا برگ"), 50, {}},
                                   {QStringLiteral("SpendStr"), QStringLiteral("وضعیت"), 28, {}},
                                   {QStringLiteral("HesabName"), QStringLiteral("حساب"), 36, {}},
                                   {QStringLiteral("BonNumber"), QStringLiteral("تعداد کالابرگ"), 22, kMoney},
                                   {QStringLiteral("PersonNumber"), QStringLiteral("تعداد پرونده"), 20, kMoney},
                                   {QStringLiteral("SumAmount"), QStringLiteral("جمع مبلغ"), 34, kMoney}},
                                  title(kind))
            : rpt::makeListDesign(kListDataset,
                                  {{QStringLiteral("BonId"), QStringLiteral("شماره"), 18, {}},
                                   {QStringLiteral("Barcode"), QStringLiteral("کد انحصاری"), 26, {}},
                                   {QStringLiteral("BonGroupName"), QStringLiteral("گروه کالا برگ"), 36, {}},
                                   {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 24, kMoney},
                                   {QStringLiteral("HesabName"), QStringLiteral("حساب"), 28, {}},
                                   {QStringLiteral("SpendStr"), QStringLiteral("وضعیت"), 20, {}},
                                   {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 18, {}},
                                   {QStringLiteral("FolderNameStr"), QStringLiteral("نام و نام خانوادگی"), 40, {}},
                                   {QStringLiteral("SayyedStr"), QStringLiteral("سیادت"), 12, {}},
                                   {QStringLiteral("NatCodeStr"), QStringLiteral("کدملی"), 24, {}},
                                   {QStringLiteral("TahvilDate"), QStringLiteral("تاریخ تحویل"), 22, {}}},
                                  title(kind), rpt::PaperSize::A4, true);
    // report() finds the heading by the name ReportNameText, so the list design's Memo1 is renamed
    // before the design is used or written. Without this the title could not be replaced in a
    // print from the built-in design.
    if (rpt::ReportObject *heading = d.findObject(QStringLiteral("Memo1")))
        heading->name = QStringLiteral("ReportNameText");
    return d;
}

QString designFile(Kind kind)
{
    return GoodsPrints::designFileIn(QStringLiteral("Bon"), kind == Kind::Summary
                                                                ? QStringLiteral("BonGroupReport.fr3")
                                                                : QStringLiteral("BonListReport.fr3"));
}

std::unique_ptr<rpt::Report> report(Kind kind, QAbstractItemModel *rows)
{
    // The dataset name has to be the one builtIn() used for the same kind, or the columns would
    // find no data. A null result skips the memos and goes back to the caller as it is.
    std::unique_ptr<rpt::Report> r = GoodsPrints::reportFromFile(
        designFile(kind), builtIn(kind), kind == Kind::Summary ? kGroupDataset : kListDataset, rows);
    if (r) {
        r->setMemoText(QStringLiteral("ReportNameText"), title(kind));
        r->setMemoText(QStringLiteral("CompanyNameText"), organisation().OrganisationName);
    }
    return r;
}

void design(Kind kind, QAbstractItemModel *rows, QWidget *parent)
{
    // A failed load opens nothing. The report belongs to this statement and is destroyed as soon
    // as showDesigner() returns.
    if (std::unique_ptr<rpt::Report> r = report(kind, rows))
        r->showDesigner(parent);
}

} // namespace goods::VoucherReportPrints
