// Times the case-file report on a large office (SQLite): "نمايش" without and with six filters
// as the list widget shows its first rows against the bare statements it runs, the whole list to
// PDF (with the memory the process holds before and after), the spreadsheet of every row and
// column, and 1,000 membership cards with portraits.
//   build-dir/bench/velnora_casefiles_bench_reports [caseFiles] [personsPerFile] [lists|pdf|xlsx]
// "lists" times the two lists only, "pdf" the whole list to PDF only, "xlsx" leaves the PDF out.
#include "BenchOffice.h"
#include "casefiles/data/FolderReportData.h"
#include "casefiles/kit/CaseReportPrint.h"
#include "casefiles/reports/FolderReportForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Transaction.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The run count must be at least one; the seven runs used below make the result the fourth
// smallest sample.
double medianMs(int runs, const std::function<void()> &run)
{
    QList<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// A single run, for steps that take long enough not to need a median. Calls can be nested, as the
// PDF step does to time its layout separately within the whole.
double seconds(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e9;
}

// Resident memory of this process in MB.
double residentMb()
{
    // This path exists on Linux; where it can't be opened the function returns 0, and the memory
    // figures then print as 0 MB.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The first page in the report's order, as the list model asks for it (a list this large is
// counted in the background once its first rows show).
void bare(db::Database &d, const ListQuery &query)
{
    // Wrapping the report's statement as a subquery lets the order and the limit be added without
    // knowing how it ends.
    const QString from = QStringLiteral(" FROM (%1) q").arg(query.sql);
    for (const QString &sql :
         QStringList{QStringLiteral("SELECT *") + from +
                     QStringLiteral(" ORDER BY FolderTypeId ASC, FolderId ASC LIMIT 200 OFFSET 0")}) {
        // Preparing and binding are repeated on each call, so their cost is in the bare time as
        // well. The parameters are bound by name, so their order in the map doesn't matter.
        QSqlQuery q(d.handle());
        q.prepare(sql);
        for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.exec();
        // The rows have to be fetched for the time to mean anything: SQLite works its result out
        // step by step, and stopping after exec would leave most of that undone.
        while (q.next()) {
        }
    }
}

void shown(ListGrid &grid, const ListQuery &query)
{
    // Running the query alone may not be all the work, so every column of the first row is read
    // too, which makes the model deliver real values within the measured time.
    grid.Run(query);
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        grid.model()->data(grid.model()->index(0, c));
}

void compare(const char *what, db::Database &d, ListGrid &grid, const ListQuery &query)
{
    // Both conditions have to hold. With a bare time of 40 ms the list must stay within 80 ms;
    // with 90 ms the doubled figure would be 180, so the 150 ms limit decides.
    const double model = medianMs(7, [&] { shown(grid, query); });
    const double plain = medianMs(7, [&] { bare(d, query); });
    const bool met = model <= 2 * plain && model < 150;
    // Kept out of the timing and placed before the line is printed, because rowCount is final only
    // when the background count has ended.
    grid.listModel()->waitForSearch(); // the rows found, once counted
    std::printf("  %-34s list %8.2f ms  bare %8.2f ms  ratio %5.2f  (limit 150 ms, 2x)  rows %d: %s\n", what, model,
                plain, plain > 0 ? model / plain : 0.0, grid.rowCount(), met ? "met" : "NOT MET");
}

// 50 groups and 30 tags, each case file in one or two of each; tag 31 on the first 1,000 case
// files, whose main persons get a portrait in the file store.
void classify(db::Database &d, qint64 first, int caseFiles, const QString &store)
{
    // A single transaction covers several rows for each case file, which would take far longer if
    // committed one by one.
    db::Transaction tx(d);
    // Groups 1 to 10 are tops, and the other forty are spread below them: group 11 goes under 2,
    // group 19 under 10 and group 20 under 1.
    for (int g = 1; g <= 50; ++g)
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"),
               {g, QStringLiteral("گروه %1").arg(g), g > 10 ? (g % 10) + 1 : 0, g});
    for (int t = 1; t <= 31; ++t)
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"),
               {t, QStringLiteral("برچسب %1").arg(t)});
    for (int i = 0; i < caseFiles; ++i) {
        const qint64 id = first + i;
        d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, ?)"), {id, i % 30 + 1});
        // Every third case file gets a second tag that can't equal the first: it lies 1 to 29
        // places further round the circle of 30. For i = 3 the first tag is 4 and the second is (4
        // + 1) % 30 + 1 = 6.
        if (i % 3 == 0)
            d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, ?)"),
                   {id, (i % 30 + 1 + (i / 3) % 29) % 30 + 1});
        // One group for each case file, in turn: i = 57 goes to group 8.
        d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, ?)"), {id, i % 50 + 1});
    }
    QImage portrait(300, 400, QImage::Format_RGB32);
    portrait.fill(QColor(90, 110, 160));
    // QImage doesn't create missing folders when it saves, so the path has to exist before the
    // loop below.
    QDir().mkpath(store + QStringLiteral("/PersonPic/Pic"));
    for (int i = 0; i < std::min(1000, caseFiles); ++i) {
        const qint64 id = first + i;
        // The round above stops at tag 30, so tag 31 marks just these case files, and the filter
        // for the membership cards relies on that.
        d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, 31)"), {id});
        const QVariant person = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {id});
        // The table holds the name without its extension, and the file gets the same name with
        // .jpg: person 4711 is stored as 4711-8 and saved as 4711-8.jpg. The two must stay in step
        // for the portrait to be found.
        const QString pic = QStringLiteral("%1-8").arg(person.toLongLong());
        d.exec(QStringLiteral("INSERT INTO PersonPic (Person_Code, PicTypeId, Pic) VALUES (?, 8, ?)"), {person, pic});
        portrait.save(store + QStringLiteral("/PersonPic/Pic/") + pic + QStringLiteral(".jpg"), "JPG", 80);
    }
    tx.commit();
    // Refreshes the planner's statistics after the commit, since the tag and group tables have
    // just been filled and the filtered report depends on them.
    d.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    loginTestUser();
    // Holds the picture store and all the output, and is deleted with its contents at the end of
    // main. It is declared before the database, so it goes after it.
    QTemporaryDir dir;
    // Set before the portraits are written and before the report form exists, so that the writing
    // and the later reading of pictures use the same folder.
    programSettings().ProgramFolder = dir.path();
    programSettings().IniDirectPath = true;
    programSettings().IniPicPath = dir.filePath(QStringLiteral("store"));

    qint64 first = 0;
    const std::unique_ptr<TestDatabase> tdb = benchOffice(QStringLiteral("SQLite"), caseFiles, perFile, &first);
    if (!tdb)
        return 1;
    db::Database &d = tdb->db();
    std::printf("  groups, tags and 1,000 portraits added in %.1f s\n",
                seconds([&] { classify(d, first, caseFiles, programSettings().IniPicPath); }));

    // Read as the third argument, so the two sizes must be given as well. A word other than the
    // three known ones runs every part, just like no word at all.
    const QByteArray mode = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    TFolderReportForm form;
    ListGrid &grid = *form.Grid();
    // A fixed size keeps the room for visible rows the same from run to run.
    grid.resize(1200, 700);
    if (mode != "pdf") {
        compare("\"نمايش\" without filters", d, grid, FolderReportData::folderReport({}));
        // Each assignment below is one of the six filters; fields left alone keep their defaults
        // and don't count.
        FolderReportFilter six;
        six.state = 1;
        six.pazireshFrom = QStringLiteral("1390/01/01");
        six.activeFrom = QStringLiteral("2");
        six.tags = {3, 7};
        six.groups = {5, 6, 7, 8, 9, 10};
        six.notTags = {12};
        compare("\"نمايش\" with six filters", d, grid, FolderReportData::folderReport(six));
    }
    if (mode == "lists")
        return 0;

    // Needed in every mode that gets this far: after the comparisons the grid still shows the
    // filtered list, and in "pdf" mode it has not been filled at all.
    grid.Run(FolderReportData::folderReport({}));
    const CaseReportPrint::ListPrint list{QStringLiteral("FolderReport.fr3"),
                                          QStringLiteral("لیست پروندههای تحت پوشش "),
                                          {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 20, {}},
                                           {QStringLiteral("Name"), QStringLiteral("نام"), 30, {}},
                                           {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 40, {}},
                                           {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 30, {}},
                                           {QStringLiteral("ActiveNumberNo"), QStringLiteral("تعداد"), 15, {}},
                                           {QStringLiteral("HomeAddress"), QStringLiteral("آدرس منزل"), 120, {}}}};
    const bool pdfToo = mode != "xlsx";
    const double before = residentMb();
    int pages = 0;
    double laidOut = 0;
    // The whole time covers building the report, laying it out and writing the file. Asking for
    // the page count forces the layout, so that part can be timed alone, and the export comes
    // after it. When the PDF is left out, this figure, the pages and the layout time all stay 0.
    const double pdf = !pdfToo ? 0 : seconds([&] {
        auto report = CaseReportPrint::listReport(list, grid.model(), QStringLiteral("لیست"), QString());
        laidOut = seconds([&] { pages = report->pageCount(); });
        report->exportPdf(dir.filePath(QStringLiteral("list.pdf")));
    });
    // The second memory figure is read after the step has ended, so it shows what the process
    // still holds and not the peak on the way.
    if (pdfToo)
        std::printf(
            "  whole list to PDF: %.1f s for %d rows, %d pages (limit 20 s): %s; memory %.0f MB before, %.0f MB "
            "after; rows read and laid out in %.1f s\n",
            pdf, grid.rowCount(), pages, pdf < 20 ? "met" : "NOT MET", before, residentMb(), laidOut);
    if (mode == "pdf")
        return 0;

    // Writes from the grid as it stands, which is still the unfiltered list run before the PDF
    // step.
    const double xlsx = seconds([&] { grid.exportToXlsx(dir.filePath(QStringLiteral("list.xlsx"))); });
    std::printf("  spreadsheet of %d rows x %d columns: %.1f s (limit 8 s): %s\n", grid.rowCount(),
                int(grid.columns().size()), xlsx, xlsx < 8 ? "met" : "NOT MET");

    // Narrows the grid to the case files marked by classify, at most 1,000, whose main persons
    // have a portrait on disk; cardReport then works from the grid's rows.
    FolderReportFilter carded;
    carded.tags = {31};
    grid.Run(FolderReportData::folderReport(carded));
    const double cards = seconds([&] {
        CaseReportPrint::Cards c = CaseReportPrint::cardReport(grid.model());
        c.report->exportPdf(dir.filePath(QStringLiteral("cards.pdf")));
    });
    std::printf("  %d membership cards with portraits to PDF: %.1f s (limit 5 s): %s\n", grid.rowCount(), cards,
                cards < 5 ? "met" : "NOT MET");
    return 0;
}
