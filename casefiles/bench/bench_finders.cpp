// Times the case-file finders and the case-file window on a large office's data: the case-file
// list's first rows as the list widget shows them against the bare statements it runs (the
// count and the first page, through QSqlQuery), the name searches of the list and of both
// searches likewise, and stepping to the next case file in the window (recount and header).
// Painting the list is timed apart. SQLite always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_casefiles_bench_finders [caseFiles] [personsPerFile]
#include "BenchOffice.h"
#include "casefiles/data/CaseFileData.h"
#include "casefiles/data/FolderListData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The statements the list model runs for its first screen: the count and the first page.
void bare(db::Database &d, const ListQuery &query)
{
    // SQLite puts NULL keys first in ascending order while PostgreSQL puts them last, so the
    // clause gives both engines the same first page.
    const QString order =
        d.engine() == db::Engine::PostgreSQL ? QStringLiteral(" ASC NULLS FIRST") : QStringLiteral(" ASC");
    const QString from = QStringLiteral(" FROM (%1) q").arg(query.sql);
    const QStringList statements = {QStringLiteral("SELECT COUNT(*)") + from,
                                    QStringLiteral("SELECT *") + from + QStringLiteral(" ORDER BY ") + query.keyField +
                                        order + QStringLiteral(" LIMIT 200 OFFSET 0")};
    // The count runs before the page, and both are prepared and sent anew on each call, so the
    // timing includes preparation.
    for (const QString &sql : statements) {
        QSqlQuery q(d.handle());
        q.prepare(sql);
        for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.exec();
        // Rows are fetched to the end because SQLite produces them while stepping; stopping after
        // exec would leave most of the work out of the time.
        while (q.next()) {
        }
    }
}

// The list widget's first rows: the query run and the first page read, not painted.
void shown(ListGrid &grid, const ListQuery &query)
{
    grid.Run(query);
    // Asking for every column of row 0 makes the model supply real cell values, so the time does
    // not end with the query alone.
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        grid.model()->data(grid.model()->index(0, c));
}

// Takes the median of nine runs each way and passes when the list needs at most twice the bare
// time and, if limit is above 0, stays under that limit too. With 40 ms bare and a limit of 150, a
// list at 70 ms is met, but one at 90 ms is not, because 90 exceeds 80. A limit of 0 leaves only
// the ratio to decide.
void compare(const char *what, db::Database &d, ListGrid &grid, const ListQuery &query, double limit)
{
    const double model = medianMs(9, [&] { shown(grid, query); });
    const double plain = medianMs(9, [&] { bare(d, query); });
    const bool met = model <= 2 * plain && (limit <= 0 || model < limit);
    // The row and statement counts are read from the grid after its last timed run; a bare time of
    // 0 prints a ratio of 0 instead of dividing by it.
    std::printf("  %-40s list %8.2f ms  bare %8.2f ms  ratio %5.2f%s  rows %d  statements %d: %s\n", what, model, plain,
                plain > 0 ? model / plain : 0.0,
                limit > 0 ? qPrintable(QStringLiteral("  (limit %1 ms)").arg(limit)) : "", grid.rowCount(),
                grid.listModel()->statementCount(), met ? "met" : "NOT MET");
}

// Runs the whole set of timings on one engine; when no database opens it returns early,
// benchOffice having printed the reason.
void run(const QString &engine, int caseFiles, int perFile)
{
    qint64 first = 0;
    const std::unique_ptr<TestDatabase> tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();

    // The search texts are taken from the generated data, so the name searches look for values
    // that occur in it.
    const QString name = d.scalar(QStringLiteral("SELECT Name FROM Person WHERE Person_Code = (SELECT MIN(Person_Code) "
                                                 "FROM Person)"))
                             .toString();
    const QString family =
        d.scalar(QStringLiteral("SELECT Family FROM Folder WHERE FolderId = ?"), {first + 7}).toString();
    std::printf("  names searched: \"%s\", \"%s\"\n", qPrintable(name), qPrintable(family));

    ListGrid list({{QStringLiteral("FolderId")}, {QStringLiteral("Name")}, {QStringLiteral("Family")}},
                  QStringLiteral("FolderId"));
    list.resize(1000, 600);
    FolderListFilter all;
    // State -1 lifts the filter on the state; the default filter used below for the active list
    // keeps it.
    all.state = -1;
    compare("case-file list, first rows (all)", d, list, FolderListData::folderList(all), 150);
    compare("case-file list, first rows (active)", d, list, FolderListData::folderList({}), 150);
    FolderListFilter byName = all;
    byName.family = family;
    compare("case-file list, family name", d, list, FolderListData::folderList(byName), 0);
    // The family is cleared so the next search tests the first name alone, still over all states
    // because byName was copied from all.
    byName.family.clear();
    byName.name = name;
    compare("case-file list, first name", d, list, FolderListData::folderList(byName), 0);

    ListGrid persons({{QStringLiteral("Person_Code")}}, QStringLiteral("Person_Code"));
    PersonSearchFilter p;
    // A full first name plus the first two letters of the family, as when typing is half done:
    // Sara Karimi would be searched as "Sara Ka".
    p.name = name + QLatin1Char(' ') + family.left(2);
    compare("beneficiary search, name", d, persons, FolderListData::personSearch(p), 0);
    ListGrid folders({{QStringLiteral("FolderId")}}, QStringLiteral("FolderId"));
    FolderSearchFilter f;
    f.name = family;
    compare("case-file search, name", d, folders, FolderListData::folderSearch(f), 0);

    list.show();
    // The list still holds the first-name search, so the full list is loaded again before painting
    // is timed; grab then renders the widget anew for each run.
    shown(list, FolderListData::folderList(all));
    const double paint = medianMs(9, [&] { list.grab(); });
    std::printf("  painting the list's first screen: %.2f ms (apart from the figures above)\n", paint);

    // The id moves on before each read, so no case file is read twice. With first = 1 and 100000
    // case files, the 101 runs read 50002 to 50102.
    qint64 id = first + caseFiles / 2;
    const double header = medianMs(101, [&] { CaseFileData::header(d, ++id); });
    std::printf("  %-40s %8.2f ms  (limit 50 ms): %s\n", "next case file: recount and header", header,
                header < 50 ? "met" : "NOT MET");
    TClientFolderForm window(ClientFolderInput{first + 10});
    window.show();
    // Handles the events left over from showing the window, so the first timed step does not pay
    // for them.
    QApplication::processEvents();
    const double step = medianMs(101, [&] {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // sendEvent returns only after the key has been handled, so the time covers the work done
        // in that handler; a posted event would merely be queued.
        QApplication::sendEvent(window.numberBox(), &right);
    });
    std::printf("  %-40s %8.2f ms  (limit 50 ms): %s\n", "next case file in the window (Right)", step,
                step < 50 ? "met" : "NOT MET");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // atoi gives 0 for text that is no number, which the lower bound turns into 1; the default
    // applies only when the argument is absent.
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    loginTestUser();
    run(QStringLiteral("SQLite"), caseFiles, perFile);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    // The exit status does not reflect the verdicts; a missed limit shows only in the printed
    // lines.
    return 0;
}
