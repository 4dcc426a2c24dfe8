// Times what registering a household asks of the database on a large office's data: the
// national-code, mobile and home-telephone checks (median and maximum of 1,000 look-ups, half
// of them hits), the contains-match name check (a name that exists elsewhere and one that
// exists nowhere, which reads every person), and the save of a new case file with its first
// person and both audit rows. SQLite always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_casefiles_bench_registration [caseFiles] [personsPerFile]
#include "BenchOffice.h"
#include "casefiles/data/FolderData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace casefiles {
}
using namespace casefiles;

namespace {

// Figures for one timed series; report judges the median alone, so a single slow run shows up only
// in the maximum.
struct Figures
{
    double median = 0, max = 0; // ms
};

// Times each call by itself and hands it its index, so a caller can look up a different value
// every time. At least one run is needed, since both the median and the maximum are read from the
// sorted list. With an even count the median is the upper of the two middle values: 1,000 runs
// take index 500, the 501st smallest.
Figures timeRuns(int runs, const std::function<void(int)> &run)
{
    QList<double> ms;
    ms.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        // Restarted for every run, so a sample holds one call and not the sorting or the list
        // handling around it.
        t.start();
        run(i);
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.last()};
}

// The verdict is a strict comparison with the median: 5.000 ms against a limit of 5 is not met,
// while a maximum far above the limit changes nothing.
void report(const char *what, const Figures &f, double limit)
{
    std::printf("  %-44s median %8.3f ms  max %8.3f ms  (limit %g ms: %s)\n", what, f.median, f.max, limit,
                f.median < limit ? "met" : "NOT MET");
}

void run(const QString &engine, int caseFiles, int perFile)
{
    qint64 first = 0;
    // A null office ends the run for this engine without printing any figures, and the program
    // carries on.
    const std::unique_ptr<TestDatabase> tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();

    // Look-up values: every other one exists, the rest do not.
    QStringList codes, cells, tels;
    // The divisor spreads the hits over the whole table: 125,000 case files of 4 persons give
    // 500,000 / 500 = 1,000, so every thousandth Person_Code is taken. Below 500 persons the
    // division gives 0, which qMax raises to 1 so that every person qualifies.
    QSqlQuery q = d.exec(QStringLiteral("SELECT p.NatCode, p.Cell, f.HomeTel FROM Person p JOIN Folder f ON "
                                        "f.FolderId = p.FolderId WHERE p.Person_Code % ? = 0"),
                         {qMax(1, caseFiles * perFile / 500)});
    // The three lists grow together, so index i means the same person in each. The cap leaves room
    // for the values that must not be found.
    while (q.next() && codes.size() < 500) {
        codes << q.value(0).toString();
        cells << q.value(1).toString();
        tels << q.value(2).toString();
    }
    // Tops the lists up to exactly 1,000 however few rows the query gave, because the timed runs
    // index them from 0 to 999. The hits therefore stand first and the misses after them. The
    // number is padded to seven digits: i = 7 gives the mobile 09130000007.
    for (int i = 0; codes.size() < 1000; ++i) {
        codes << Fixtures::nationalCode(990000000 + i);
        cells << QStringLiteral("0913%1").arg(i, 7, 10, QLatin1Char('0'));
        tels << QStringLiteral("0519%1").arg(i, 7, 10, QLatin1Char('0'));
    }
    FolderData data(d);
    const qint64 typed = first + caseFiles + 10; // the number being typed: no row of it yet
    report("national code (1,000 look-ups)", timeRuns(1000, [&](int i) { data.folderOfNationalCode(codes.at(i)); }), 5);
    report("mobile (1,000 look-ups)", timeRuns(1000, [&](int i) { data.mobileElsewhere(cells.at(i), typed); }), 5);
    report("home telephone (1,000 look-ups)", timeRuns(1000, [&](int i) { data.homeTelElsewhere(tels.at(i), typed); }),
           5);
    // Both name checks ask for the same pair of names in every run, so the index is ignored; 50
    // runs are enough for a check with a limit of 300 ms.
    report("name, found elsewhere (50 checks)",
           timeRuns(50, [&](int) { data.nameElsewhere(QStringLiteral("زهرا"), QStringLiteral("کریمی"), typed); }), 300);
    report("name, found nowhere (50 checks)",
           timeRuns(50,
                    [&](int) {
                        data.nameElsewhere(QStringLiteral("نیلوفر"), QStringLiteral("دهقان‌پور"), typed);
                    }),
           300);

    // Asked once and outside the timing; the runs count on from it, so the 200 numbers from here
    // upwards must still be free.
    const qint64 next = data.nextFolderId();
    report("new case file save (200 saves)",
           timeRuns(200,
                    [&](int i) {
                        // Filling the two maps is part of the measured time. Each save gets its
                        // own folder number and national code, while the names and telephones stay
                        // the same. The codes start from 980000000, away from the 990000000 series
                        // used for the look-ups.
                        NewCaseFile f;
                        f.folder = {{QStringLiteral("FolderId"), next + i},
                                    {QStringLiteral("PazireshDate"), QStringLiteral("1403/05/10")},
                                    {QStringLiteral("Active"), 0},
                                    {QStringLiteral("Hazf"), 0},
                                    {QStringLiteral("FolderTypeId"), 1},
                                    {QStringLiteral("CountryId"), 1},
                                    {QStringLiteral("Name"), QStringLiteral("زهرا")},
                                    {QStringLiteral("Family"), QStringLiteral("کریمی")},
                                    {QStringLiteral("FolderMobile"), QStringLiteral("09130000000")},
                                    {QStringLiteral("HomeTel"), QStringLiteral("02130000000")},
                                    {QStringLiteral("HomeAddress"), QStringLiteral("خیابان آزادی، پلاک ۱۲")},
                                    {QStringLiteral("UpdateDate"), QStringLiteral("1403/05/10")}};
                        f.person = {{QStringLiteral("Name"), QStringLiteral("زهرا")},
                                    {QStringLiteral("Family"), QStringLiteral("کریمی")},
                                    {QStringLiteral("NatCode"), Fixtures::nationalCode(980000000 + i)},
                                    {QStringLiteral("Cell"), QStringLiteral("09130000000")},
                                    {QStringLiteral("Deleted"), 0},
                                    {QStringLiteral("Sarparast"), 1}};
                        data.insertNew(f, QStringLiteral("FolderNewForm"), QStringLiteral("aSave"));
                    }),
           10);
    // Pushes this engine's figures out before the next engine starts its long preparation, which
    // matters when the output goes to a pipe or a file.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 through atoi and is then raised to 1, as are negative
    // values, so the office has at least one case file with one person.
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 125000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    loginTestUser();
    run(QStringLiteral("SQLite"), caseFiles, perFile);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
