// A grouped list of 1,000 and 10,000 rows printed to PDF: time and peak memory per run.
// Goals: 1,000 rows under 1 s, 10,000 rows under 6 s, memory growing no faster than pages.

#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Current resident memory in KB, read from the Linux proc file system. A line such as "VmRSS:
// 1234 kB" loses its 6-character label and the padding, and the first word left is 1234. Where the
// file cannot be opened the result is 0, so the growth printed by run() is 0 as well.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Takes the plain list design and puts a group header and footer around its data band, so the run
// also covers grouping and sums. The five column widths add up to 190 mm.
rpt::ReportDesign groupedList()
{
    rpt::ReportDesign d =
        rpt::makeListDesign(QStringLiteral("frxDBDataset1"),
                            {{QStringLiteral("Id"), QStringLiteral("ردیف"), 15, {}},
                             {QStringLiteral("Name"), QStringLiteral("نام و نام خانوادگی"), 60, {}},
                             {QStringLiteral("NatCode"), QStringLiteral("کد ملی"), 30, {}},
                             {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 35, QStringLiteral("#,##0")},
                             {QStringLiteral("City"), QStringLiteral("شهر"), 50, {}}},
                            QStringLiteral("لیست پرداخت ها"));
    auto &bands = d.pages[0].bands;
    const auto master = std::find_if(bands.begin(), bands.end(),
                                     [](const rpt::Band &b) { return b.kind == rpt::BandKind::MasterData; });
    const double w = d.pages[0].setup.printableWidth();
    rpt::Band header;
    header.kind = rpt::BandKind::GroupHeader;
    header.name = QStringLiteral("GroupHeader1");
    header.height = 9;
    // The condition is a bare expression, while the memo texts below wrap the same field in square
    // brackets to mark it off from the words around it.
    header.condition = QStringLiteral("frxDBDataset1.\"City\"");
    rpt::ReportObject caption;
    caption.name = QStringLiteral("GroupCaption");
    caption.rect = QRectF(0, 1, w, 8);
    caption.bold = true;
    caption.text = QStringLiteral("شهر: [frxDBDataset1.\"City\"]");
    header.objects.push_back(caption);
    rpt::Band footer;
    footer.kind = rpt::BandKind::GroupFooter;
    footer.name = QStringLiteral("GroupFooter1");
    footer.height = 8;
    // Copying the caption carries over its bold type. The header already holds its own copy, so
    // the changes below do not reach it.
    rpt::ReportObject sum = caption;
    sum.name = QStringLiteral("GroupSum");
    sum.rect = QRectF(0, 0, w, 8);
    sum.format = QStringLiteral("#,##0");
    sum.text = QStringLiteral("جمع: [Sum(frxDBDataset1.\"Amount\")] ریال، [Count()] نفر");
    footer.objects.push_back(sum);
    // Kept as an index because the first insert may invalidate the iterator. The footer goes in
    // first, behind the data band, so pos still points at that band when the header is put before
    // it. With the data band at 2, the header ends at 2, the data at 3 and the footer at 4.
    const auto pos = master - bands.begin();
    bands.insert(bands.begin() + pos + 1, footer);
    bands.insert(bands.begin() + pos, header);
    return d;
}

void run(int rows, const QString &folder)
{
    QStandardItemModel model(rows, 5);
    // These labels are the field names that the design's columns and group expressions use; keep
    // the two in step.
    model.setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("NatCode"),
                                     QStringLiteral("Amount"), QStringLiteral("City")});
    static const QStringList cities = {QStringLiteral("تهران"), QStringLiteral("شیراز"), QStringLiteral("اصفهان"),
                                       QStringLiteral("تبریز"), QStringLiteral("مشهد")};
    for (int r = 0; r < rows; ++r) {
        model.setData(model.index(r, 0), r + 1);
        model.setData(model.index(r, 1), QStringLiteral("مددجو شماره %1 خانواده نمونه").arg(r + 1));
        model.setData(model.index(r, 2), QStringLiteral("00%1").arg(12345678 + r));
        // Amounts run from 150,000 to 6,000,000 and repeat every 40 rows. With 10,000 rows one
        // city adds up to 6,150,000,000, more than 32 bits can hold.
        model.setData(model.index(r, 3), qlonglong(150000) * (r % 40 + 1));
        // Gives each city one unbroken block of rows, which the grouping relies on. With 1,000
        // rows, rows 0 to 199 get index 0, row 200 gets 1 and row 999 gets 4.
        model.setData(model.index(r, 4), cities[r * cities.size() / rows]);
    }
    // Read after the model is filled, so the rows themselves are not counted in the growth.
    const long before = residentKb();
    QElapsedTimer t;
    t.start();
    rpt::Report report;
    report.setDesign(groupedList());
    report.setDataset(QStringLiteral("frxDBDataset1"), &model);
    report.setVariable(QStringLiteral("CompanyName"), QStringLiteral("موسسه خیریه نمونه"));
    const QString path = QDir(folder).filePath(QStringLiteral("list-%1.pdf").arg(rows));
    const bool ok = report.exportPdf(path);
    // Stopped before the page count is asked for. That call reuses the layout made for the export,
    // and the report is still alive when memory is read again.
    const qint64 ms = t.elapsed();
    std::printf("%6d rows: %s %5lld ms, %4d pages, %7lld KB file, resident +%ld KB\n", rows, ok ? "ok" : "FAILED",
                static_cast<long long>(ms), report.pageCount(), static_cast<long long>(QFile(path).size() / 1024),
                residentKb() - before);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is created, since Qt picks its platform plugin
    // then. Offscreen lets the run work without a display, and a value set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Removed together with its files when main ends; pass a folder as the first argument to keep
    // the PDFs.
    QTemporaryDir dir;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path();
    run(100, folder); // warms up fonts and caches
    run(1000, folder);
    run(10000, folder);
    return 0;
}
