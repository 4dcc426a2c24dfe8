/*
 * Builds list designs for period reports and turns a stored design into a report. periodListDesign
 * starts from the plain list design and adds a line number column, a from and a to date under the
 * title and, when asked, a row of totals. reportFromFile makes the report over the caller's rows,
 * and setPeriod fills the two dates. The names "Memo24" and "Memo25" tie the design to setPeriod,
 * so a change of either has to be made in both.
 */
#include "money/reports/ReportPrints.h"

#include "casefiles/kit/RecordPrint.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/report/Report.h"

namespace money {

rpt::ReportDesign periodListDesign(const QString &dataset, const QList<rpt::ListColumn> &columns, const QString &title,
                                   const QStringList &sums, bool landscape)
{
    QList<rpt::ListColumn> all = columns;
    all.prepend({QStringLiteral("Line#"), QStringLiteral("ردیف"), 10, {}});
    rpt::ReportDesign design = rpt::makeListDesign(dataset, all, title, rpt::PaperSize::A4, landscape);
    // "Line#" is the report's own line counter and not a field of the dataset, so the cell's text
    // is replaced by the bare expression.
    if (rpt::ReportObject *number = design.findObject(QStringLiteral("Field1")))
        number->text = QStringLiteral("[Line#]");
    rpt::ReportPage &page = design.pages.front();
    const double w = page.setup.printableWidth();
    auto memo = [](const QString &name, const QRectF &rect, const QString &text) {
        rpt::ReportObject o;
        o.name = name;
        o.rect = rect;
        o.text = text;
        return o;
    };
    // Places are measured from the middle of the printable width. With w = 200 the "from" caption
    // spans 130 to 150 and its date 105 to 130, the "to" caption 80 to 100 and its date 55 to 80.
    for (rpt::Band &band : page.bands) {
        if (band.kind != rpt::BandKind::ReportTitle)
            continue;
        // The period under the title, "from" on the right.
        band.objects.push_back(
            memo(QStringLiteral("FromCaption"), QRectF(w / 2 + 30, 22, 20, 7), QStringLiteral("از تاریخ :")));
        rpt::ReportObject from = memo(QStringLiteral("Memo24"), QRectF(w / 2 + 5, 22, 25, 7), QString());
        from.rtl = false;
        band.objects.push_back(from);
        band.objects.push_back(
            memo(QStringLiteral("ToCaption"), QRectF(w / 2 - 20, 22, 20, 7), QStringLiteral("تا تاریخ :")));
        rpt::ReportObject to = memo(QStringLiteral("Memo25"), QRectF(w / 2 - 45, 22, 25, 7), QString());
        to.rtl = false;
        band.objects.push_back(to);
    }
    if (!sums.isEmpty()) {
        rpt::Band total;
        total.kind = rpt::BandKind::ReportSummary;
        total.name = QStringLiteral("Summary");
        total.height = 8;
        // Walks from the right edge to the left so that each sum gets its column's place. With w =
        // 200 and widths 10, 30 and 40, a sum of the third column starts at 120 and the caption at
        // 160.
        double x = w;
        double captionRight = -1;
        for (const rpt::ListColumn &c : all) {
            x -= c.width;
            if (!sums.contains(c.field))
                continue;
            // The first match fixes the caption's place, so `sums` has to name at least one of the
            // columns.
            if (captionRight < 0)
                captionRight = x + c.width;
            rpt::ReportObject sum = memo(QStringLiteral("Sum") + c.field, QRectF(x, 0, c.width, 8),
                                         QStringLiteral("[Sum(%1.\"%2\")]").arg(dataset, c.field));
            sum.format = QStringLiteral("#,##0");
            sum.bold = true;
            sum.hAlign = rpt::HAlign::End;
            sum.frame = {true, true, true, true, 0.5};
            total.objects.push_back(sum);
        }
        rpt::ReportObject caption =
            memo(QStringLiteral("SumCaption"), QRectF(captionRight, 0, 20, 8), QStringLiteral("جمع کل"));
        caption.bold = true;
        total.objects.push_back(caption);
        auto footer = std::find_if(page.bands.begin(), page.bands.end(),
                                   [](const rpt::Band &b) { return b.kind == rpt::BandKind::PageFooter; });
        // Without a page footer the search gives end() and the summary becomes the last band.
        page.bands.insert(footer, total);
    }
    return design;
}

std::unique_ptr<rpt::Report> reportFromFile(const QString &area, const QString &fileName,
                                            const rpt::ReportDesign &builtIn, const QString &dataset,
                                            QAbstractItemModel *rows, const QString &title)
{
    return casefiles::recordReport(QStringLiteral("Reports/") + area, fileName, builtIn, dataset, rows, title);
}

void setPeriod(rpt::Report &report, const QString &from, const QString &to)
{
    // A stored design may lack either memo, so each is checked by itself.
    if (report.hasObject(QStringLiteral("Memo24")))
        report.setMemoText(QStringLiteral("Memo24"), from);
    if (report.hasObject(QStringLiteral("Memo25")))
        report.setMemoText(QStringLiteral("Memo25"), to);
}

} // namespace money
