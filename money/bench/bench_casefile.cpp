// Times the case-file window's money screens on a large office: one case file's financial
// history (its three lists) and its yearly payment list, each opened, and read again on a year the
// payments hold against the same statements run bare; the report of supporters' help over 200,000 help rows until its
// first rows are shown, against its first page read bare; and a 12-person cardex to PDF. 125,000 case files with 4
// persons each and 2,000,000 payment rows by default. SQLite always; PostgreSQL when
// VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_money_bench_casefile [caseFiles] [personsPerFile] [payments] [helpRows]
#include "casefiles/bench/BenchOffice.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/casefile/CaseFileMoneyForms.h"
#include "money/data/CaseFileMoneyData.h"
#include "money/data/PaymentDeskData.h"
#include "money/data/SupporterData.h"
#include "money/supporters/SupporterForms.h"
#include "platform/grid/ListFetch.h"
#include "platform/report/Report.h"
#include "testsupport/LoadAverage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace foundation;

using namespace money;

namespace {

constexpr double kListLimitMs = 100;
constexpr double kHelpLimitMs = 150;
constexpr double kCardexLimitMs = 1000;

// Reads the statements to their end, each in the order its screen shows.
void bare(db::Database &d, const QList<std::pair<ListQuery, QString>> &lists, int firstRows = -1)
{
    QSqlQuery q(d.handle());
    QSqlError error;
    for (const auto &[l, order] : lists) {
        const QString sql = order.isEmpty()
                                ? l.sql
                                : QStringLiteral("SELECT * FROM (") + l.sql + QStringLiteral(") b ORDER BY ") + order +
                                      (firstRows > 0 ? QStringLiteral(" LIMIT %1").arg(firstRows) : QString());
        runListQuery(q, sql, l.params, &error);
        while (q.next()) {
        }
    }
}

// Rounds over the case files, each round reading every case file once through the screen and then
// once bare, so both meet the same caches and load; the medians of all the screen's reads and of
// all the bare ones.
constexpr int kRounds = 5;
std::pair<double, double> readAndBareMs(int caseFiles, const std::function<void(int)> &read,
                                        const std::function<void(int)> &bare)
{
    QList<double> shown, plain;
    QElapsedTimer t;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < caseFiles; ++i) {
            t.start();
            read(i);
            shown << t.nsecsElapsed() / 1e6;
        }
        for (int i = 0; i < caseFiles; ++i) {
            t.start();
            bare(i);
            plain << t.nsecsElapsed() / 1e6;
        }
    }
    std::sort(shown.begin(), shown.end());
    std::sort(plain.begin(), plain.end());
    return {shown.at(shown.size() / 2), plain.at(plain.size() / 2)};
}

// Against the time limit, or (plain > 0) within twice the same statements run bare.
void report(const char *what, double ms, double plain, double limit)
{
    const bool met = plain > 0 ? ms <= 2 * plain : ms < limit;
    if (plain > 0)
        std::printf("  %-50s %8.2f ms  (bare %.2f ms, %.1fx; goal 2x): %s\n", what, ms, plain, ms / plain,
                    met ? "met" : "NOT MET");
    else
        std::printf("  %-50s %8.2f ms  (limit %.0f ms): %s\n", what, ms, limit, met ? "met" : "NOT MET");
}

void run(const QString &engine, int caseFiles, int perFile, qint64 payments, int helpRows)
{
    qint64 first = 0;
    const std::unique_ptr<TestDatabase> tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    QElapsedTimer t;
    t.start();
    const qint64 written = Fixtures::bulkPayments(d, payments, 2026);
    // help rows over the first persons' case files, five supporters, amounts and dates spread
    for (int k = 1; k <= 5; ++k)
        d.exec(QStringLiteral("INSERT INTO Kheirieh (KheiriehId, Text) VALUES (?, ?)"),
               {k, QStringLiteral("حامی %1").arg(k)});
    const qint64 firstPerson = d.scalar(QStringLiteral("SELECT MIN(Person_Code) FROM Person")).toLongLong();
    d.exec(
        QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpTypeId, Date, HelpPrice, "
                       "Babat, Year) SELECT Person_Code, FolderId, 1 + Person_Code % 5, 1 + Person_Code % 5, "
                       "'1403/0' || CAST(1 + Person_Code % 9 AS VARCHAR(2)) || '/10', (Person_Code % 97) * 100000, "
                       "'کمک', 1403 FROM Person WHERE Person_Code < ?"),
        {firstPerson + helpRows});
    std::printf("  %lld payment rows and %lld help rows built in %.1f s\n", qlonglong(written),
                qlonglong(d.scalar(QStringLiteral("SELECT COUNT(*) FROM KheiriehHelp")).toLongLong()),
                t.nsecsElapsed() / 1e9);
    d.exec(QStringLiteral("ANALYZE"));
    std::fflush(stdout);

    QList<qint64> folders;
    for (int i = 0; i < 31; ++i)
        folders << first + qint64(i) * (caseFiles / 31);
    const int year = 1403;

    // the history: the window opened on a year the payments hold, and its three lists read into
    // their grids (newest first) when the year is entered again, against the same lists bare
    {
        TClientFinancailHistoryListForm warm(casefiles::FinancialHistoryInput{folders.first()});
        const double opened = medianMs(int(folders.size()), [&](int i) {
            TClientFinancailHistoryListForm f(casefiles::FinancialHistoryInput{folders.at(i)});
            f.yearBox()->setValue(year);
            f.loadLists();
        });
        std::vector<std::unique_ptr<TClientFinancailHistoryListForm>> open;
        for (qint64 folder : folders) {
            open.push_back(std::make_unique<TClientFinancailHistoryListForm>(casefiles::FinancialHistoryInput{folder}));
            open.back()->yearBox()->setValue(year);
        }
        const auto [shown, plain] = readAndBareMs(
            int(folders.size()), [&](int i) { open.at(i)->loadLists(); },
            [&](int i) {
                const PaymentDeskData::Owner o{folders.at(i), 0, year};
                bare(d, {{PaymentDeskData::remittances(DeskKind::General, o), QStringLiteral("Date DESC")},
                         {PaymentDeskData::credits(o), QStringLiteral("Date DESC")},
                         {PaymentDeskData::directPayments(DeskKind::General, o), QStringLiteral("Date DESC")}});
            });
        report("financial history opened with its lists", opened, 0, kListLimitMs);
        report("financial history, three lists read", shown, plain, 0);
    }
    // the yearly list: opened, and read again on a year the payments hold
    {
        TSickPaidForm warm(casefiles::SickPaidInput{folders.first()});
        const double opened = medianMs(int(folders.size()), [&](int i) {
            TSickPaidForm f(casefiles::SickPaidInput{folders.at(i)});
            f.yearBox()->setValue(year);
        });
        std::vector<std::unique_ptr<TSickPaidForm>> open;
        for (qint64 folder : folders) {
            open.push_back(std::make_unique<TSickPaidForm>(casefiles::SickPaidInput{folder}));
            open.back()->yearBox()->setValue(year);
        }
        const auto [shown, plain] = readAndBareMs(
            int(folders.size()), [&](int i) { open.at(i)->loadList(); },
            [&](int i) {
                bare(d, {{CaseFileMoneyData::yearlyPayments(folders.at(i), year), QString()}});
            });
        report("yearly payment list opened", opened, 0, kListLimitMs);
        report("yearly payment list read", shown, plain, 0);
    }
    // the help report, nothing ticked: every help row by case-file number
    {
        TKheiriehHelpReportForm form;
        form.resize(1366, 768);
        form.show();
        QApplication::processEvents();
        const double shown = medianMs(7, [&] {
            form.aLoadExecute();
            QApplication::processEvents();
        });
        // in the list's own order: empty values first, which PostgreSQL must be told
        const QString order = d.engine() == db::Engine::PostgreSQL
                                  ? QStringLiteral("FolderId NULLS FIRST, KheiriehHelpId NULLS FIRST")
                                  : QStringLiteral("FolderId, KheiriehHelpId");
        const double plain = medianMs(7, [&] { bare(d, {{SupporterData::helpReport({}), order}}, 200); });
        report("help report, first rows shown", shown, 0, kHelpLimitMs);
        std::printf("  %-50s (bare first page %.2f ms)\n", "", plain);
        std::printf("  %-50s %8d rows\n", "", form.grid()->rowCount());
    }
    // a 12-person cardex to PDF
    {
        const qint64 twelve = Fixtures::addFamily(d, 12);
        QTemporaryDir dir;
        const double ms = medianMs(5, [&] {
            TCartexForm cardex(casefiles::CartexInput{twelve});
            cardex.report()->exportPdf(dir.filePath(QStringLiteral("cartex.pdf")));
        });
        std::printf("  %-50s %8.2f ms  (limit %.0f ms): %s\n", "12-person cardex to PDF", ms, kCardexLimitMs,
                    ms < kCardexLimitMs ? "met" : "NOT MET");
    }
    std::printf("  load average %s\n", qPrintable(loadAverage()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 125000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const qint64 payments = argc > 3 ? std::max(1LL, atoll(argv[3])) : 2000000;
    const int helpRows = argc > 4 ? std::max(1, atoi(argv[4])) : 200000;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    loginTestUser();
    QTemporaryDir programFolder;
    programSettings().ProgramFolder = programFolder.path();
    TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return false; });
    run(QStringLiteral("SQLite"), caseFiles, perFile, payments, helpRows);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile, payments, helpRows);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
