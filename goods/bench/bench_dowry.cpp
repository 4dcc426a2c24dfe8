// Dowry files at full size, on SQLite and (with VELNORA_TEST_PG) PostgreSQL: 20,000 dowry files,
// 200,000 ledger rows and 100,000 dowry-shop sale lines.
//   - the list searched by the bride's family name until its first rows are shown (target
//     < 150 ms, and within twice the same first page read bare);
//   - the dowry file view of a file with 500 rows in each grid, loaded (target < 100 ms);
//   - a completion: the file closed and its delivered dowry booked (target < 50 ms);
//   - a transfer saved on that file, new or edited, with its balance check and debit row
//     (target < 30 ms).
// Each figure is the median of seven runs; the load average is printed beside them.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehListForm.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <cstdio>

using namespace foundation;

using namespace goods;
using goodsbench::barePage;
using goodsbench::median;
using goodsbench::waitFor;

namespace {

// JahiziehId runs from 1 to this number without gaps, so a random pick of 2 + bounded(kFiles - 1)
// always lands on an existing file from 2 to 20,000.
constexpr int kFiles = 20000;
constexpr int kLedgerRows = 200000;
// Has to stay a multiple of ten: fill writes kSaleLines / 10 sales of ten lines each, here 10,000
// sales.
constexpr int kSaleLines = 100000;
constexpr int kGoods = 200;
// Its rows come from fixed ranges in fill: pledges, transfers and ledger rows 1 to 500, and sales
// 1 to 50 with ten lines each. The random picks start at file 2, so it gets nothing beyond these.
constexpr int kBigFile = 1; // 500 rows in each grid
// Odd, so that the median is a time really measured: the fourth of seven sorted ones. The run
// index also picks the family name, the transfer edited and the file completed.
constexpr int kRuns = 7;

const QStringList kFamilies{QStringLiteral("احمدی"), QStringLiteral("محمدی"), QStringLiteral("کریمی"),
                            QStringLiteral("رضایی"), QStringLiteral("حسینی"), QStringLiteral("موسوی"),
                            QStringLiteral("جعفری"), QStringLiteral("قاسمی"), QStringLiteral("صادقی"),
                            QStringLiteral("نوری")};
const QStringList kNames{QStringLiteral("زهرا"), QStringLiteral("فاطمه"), QStringLiteral("مریم"),
                         QStringLiteral("سارا"), QStringLiteral("نرگس"),  QStringLiteral("معصومه")};

// Writes the same random choices for each engine, as the generator's seed is fixed. Rows that
// others refer to go first: group, donor and shop, then goods and files, then what hangs on a
// file.
void fill(db::Database &d)
{
    // The 2,000 here and the bounded(2000) for the files' FolderId belong together: files are
    // spread over the ids from firstFolder to firstFolder + 1999, so those must exist.
    const qint64 firstFolder = Fixtures::bulkHouseholds(d, 2000, 2, 49);
    QRandomGenerator rnd(49);
    db::Transaction tx(d);
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'لوازم', 1)"));
    d.exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (1, 'حسن', 'نیکو')"));
    d.exec(QStringLiteral("INSERT INTO JahiziehShop (JahiziehShopId, ShopName, KalaGroup_Code) VALUES (1, 'نور', 1)"));
    db::BatchInsert goods(d, QStringLiteral("Kala"),
                          {QStringLiteral("Kala_Code"), QStringLiteral("Text"), QStringLiteral("KalaGroup_Code"),
                           QStringLiteral("Price")});
    for (int i = 1; i <= kGoods; ++i)
        goods.add({i, QString(QStringLiteral("کالای ") + QString::number(i)), 1, qint64(100000 * i)});
    goods.flush();

    db::BatchInsert files(d, QStringLiteral("Jahizieh"),
                          {QStringLiteral("JahiziehId"), QStringLiteral("FolderId"), QStringLiteral("AroosName"),
                           QStringLiteral("AroosFamily"), QStringLiteral("AroosSayyed"),
                           QStringLiteral("AroosNationalCode"), QStringLiteral("SarparastName"),
                           QStringLiteral("SarparastFamily"), QStringLiteral("SarparastSayyed"),
                           QStringLiteral("JahiziehStateId")});
    for (int i = 1; i <= kFiles; ++i) {
        // Every third file gets a number after the family name, so searches meet both plain and
        // longer names: file 3 ends in " 3", file 99 in " 2" (99 % 97).
        const QString family = kFamilies.at(rnd.bounded(kFamilies.size())) +
                               (i % 3 ? QString() : QStringLiteral(" ") + QString::number(i % 97));
        // The braces evaluate their items from left to right, so the random draws fall in the same
        // order with any compiler. Moving an item that draws changes all the data after it.
        files.add({i, firstFolder + rnd.bounded(2000), kNames.at(rnd.bounded(kNames.size())), family,
                   int(rnd.bounded(2)), Fixtures::nationalCode(100000 + i), QStringLiteral("علی"), family,
                   int(rnd.bounded(2)), 1});
    }
    files.flush();

    db::BatchInsert pledges(d, QStringLiteral("JahiziehHamy"),
                            {QStringLiteral("JahiziehHamyId"), QStringLiteral("JahiziehId"), QStringLiteral("HamyId"),
                             QStringLiteral("Date"), QStringLiteral("Price"), QStringLiteral("Amount")});
    db::BatchInsert transfers(d, QStringLiteral("JahiziehHavaleh"),
                              {QStringLiteral("JahiziehHavalehId"), QStringLiteral("JahiziehId"),
                               QStringLiteral("JahiziehShopId"), QStringLiteral("Kala_Code"), QStringLiteral("Number"),
                               QStringLiteral("Amount"), QStringLiteral("EtebarAmount"), QStringLiteral("PayAmount"),
                               QStringLiteral("Date")});
    // Both tables get rows for kBigFile alone. The good cycles through all 200: transfer 1 takes
    // good 2, transfer 199 good 200, transfer 200 good 1.
    for (int i = 1; i <= 500; ++i) {
        pledges.add({i, kBigFile, 1, QStringLiteral("1403/05/10"), 1, qint64(1000000)});
        transfers.add({i, kBigFile, 1, 1 + i % kGoods, 1, qint64(500000), qint64(500000), qint64(0),
                       QStringLiteral("1403/05/12")});
    }
    pledges.flush();
    transfers.flush();

    db::BatchInsert ledger(d, QStringLiteral("JahiziehAcc"),
                           {QStringLiteral("JahiziehAccId"), QStringLiteral("JahiziehId"), QStringLiteral("Title"),
                            QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("BedOrBes"),
                            QStringLiteral("Year"), QStringLiteral("TableID"), QStringLiteral("TableName")});
    for (int i = 1; i <= kLedgerRows; ++i) {
        // The other 199,500 rows spread over 19,999 files, about ten each.
        const int file = i <= 500 ? kBigFile : 2 + int(rnd.bounded(kFiles - 1));
        // Odd rows are credits of 1,000,000, even ones debits stored as -400,000, so adding up
        // Amount gives a balance. For kBigFile that is 250 credits less 250 debits: 250,000,000 -
        // 100,000,000 = 150,000,000. Its rows also name, through TableName and TableID, a pledge
        // or transfer that exists; rows past 500 name ids for which fill writes none.
        const bool debit = i % 2 == 0;
        ledger.add({i, file, debit ? QStringLiteral("تحویل حواله خارجی") : QStringLiteral("اعتبار حامی جهیزیه"),
                    QStringLiteral("1403/05/10"), debit ? qint64(-400000) : qint64(1000000), debit ? 1 : 0, 1403,
                    qint64(i), debit ? QStringLiteral("JahiziehHavaleh") : QStringLiteral("JahiziehHamy")});
    }
    ledger.flush();

    db::BatchInsert sale(d, QStringLiteral("Sale"),
                         {QStringLiteral("SaleNo"), QStringLiteral("ID"), QStringLiteral("SaleDate"),
                          QStringLiteral("FolderId"), QStringLiteral("NationalCode"), QStringLiteral("Year"),
                          QStringLiteral("SaleStateId"), QStringLiteral("SumFaktor"), QStringLiteral("ShopId")});
    db::BatchInsert lines(d, QStringLiteral("SaleDetails"),
                          {QStringLiteral("SaleNo"), QStringLiteral("Kala_Code"), QStringLiteral("Number"),
                           QStringLiteral("UnitPrice"), QStringLiteral("SumPrice"), QStringLiteral("RowNo")},
                          &sale);
    for (int s = 1; s <= kSaleLines / 10; ++s) {
        const int file = s <= 50 ? kBigFile : 2 + int(rnd.bounded(kFiles - 1));
        sale.add({s, file, QStringLiteral("1403/06/01"), firstFolder, QStringLiteral(""), 1403, 4, qint64(1000000), 3});
        // The step of 7 keeps the ten goods of a sale distinct, since 9 * 7 = 63 stays below 200:
        // sale 1 holds goods 2, 9, 16 and so on to 65. Ten lines at 100,000 make up the header's
        // SumFaktor of 1,000,000.
        for (int l = 0; l < 10; ++l)
            lines.add({s, 1 + (s + l * 7) % kGoods, 1.0, qint64(100000), qint64(100000), l + 1});
    }
    // Headers before lines, because each line refers to its sale by SaleNo.
    sale.flush();
    lines.flush();
    tx.commit();
}

const goodsbench::FigureLine line{46, 7};

// The order of the blocks matters: the list and the file view are timed on the data as filled, and
// only then do the transfers and completions change it.
void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    loginTestUser();
    QElapsedTimer filling;
    filling.start();
    fill(tdb.db());
    std::printf("%-10s filled in %.1f s: %d files, %d ledger rows, %d dowry-shop sale lines; load %s\n",
                qPrintable(engine), filling.elapsed() / 1000.0, kFiles, kLedgerRows, kSaleLines,
                qPrintable(loadAverage()));

    // The list searched by the bride's family name.
    {
        TJahiziehListForm list;
        list.resize(1300, 700);
        list.show();
        QList<double> times, bare;
        for (int i = 0; i < kRuns; ++i) {
            // Outside the time, the list goes back to a search without a name, so that each timed
            // search changes what is shown.
            list.aroosFamilyEdit()->setText(QString());
            list.aSearchExecute();
            waitFor([&] { return list.grid()->rowCount() > 0; });
            list.aroosFamilyEdit()->setText(kFamilies.at(i % kFamilies.size()));
            QElapsedTimer t;
            t.start();
            list.aSearchExecute();
            // The wait gives up after its default 5,000 ms, so a search that brings no rows counts
            // as roughly that long instead of hanging the run.
            waitFor([&] { return list.grid()->rowCount() > 0; });
            times << t.nsecsElapsed() / 1e6;
            DowryData::Search s;
            s.aroosFamily = kFamilies.at(i % kFamilies.size());
            QElapsedTimer b;
            // Building the query is timed along with reading it. The name is the one just searched
            // on the screen, so both medians cover the same seven names.
            b.start();
            const ListQuery query = DowryData::search(s);
            barePage(query, query.keyField);
            bare << b.nsecsElapsed() / 1e6;
        }
        line(engine, "list by the bride's family name, first rows", median(times), 150, median(bare));
    }

    // The view of a file with 500 rows in each grid.
    {
        TJahiziehFolderForm view(0, nullptr);
        view.show();
        QList<double> times;
        for (int i = 0; i < kRuns; ++i) {
            // Leaves the big file outside the time, so that every timed load is a change of file.
            // File 2 has no pledges or transfers from fill.
            view.loadFile(2);
            QElapsedTimer t;
            t.start();
            view.loadFile(kBigFile);
            // All five grids must have rows before the clock stops; one that stayed empty would
            // stretch the time to the 5,000 ms limit.
            waitFor([&] {
                return view.pledgeGrid()->rowCount() > 0 && view.ledgerGrid()->rowCount() > 0 &&
                       view.transferGrid()->rowCount() > 0 && view.shopGrid()->rowCount() > 0 &&
                       view.receivedGrid()->rowCount() > 0;
            });
            times << t.nsecsElapsed() / 1e6;
        }
        // The wait asks only for more than zero rows, so the counts are printed to show how full
        // the grids were in the last run.
        std::printf("%-10s   (grids: %d pledges, %d ledger rows, %d transfers, %d shop lines, %d received)\n",
                    qPrintable(engine), view.pledgeGrid()->rowCount(), view.ledgerGrid()->rowCount(),
                    view.transferGrid()->rowCount(), view.shopGrid()->rowCount(), view.receivedGrid()->rowCount());
        line(engine, "file view with 500 rows a grid, loaded", median(times), 100);
    }

    // Transfers on the file with 500 rows a grid: new ones and edits of stored ones, each with
    // its balance check under the file's lock and its debit row.
    {
        QList<double> times;
        for (int i = 0; i < kRuns; ++i) {
            DowryLedger::Transfer t;
            // Odd runs edit stored transfers 2, 4 and 6, even ids because those are the ones with
            // a debit row in the filled ledger. The four even runs leave the id at its default and
            // save new transfers.
            if (i % 2)
                t.JahiziehHavalehId = 1 + i;
            t.JahiziehId = kBigFile;
            t.JahiziehShopId = 1;
            t.Kala_Code = 1 + i;
            t.Number = 1;
            t.Amount = 300000;
            t.EtebarAmount = 200000;
            t.Date = QStringLiteral("1403/06/02");
            QElapsedTimer timer;
            timer.start();
            const SaveOutcome out = DowryLedger::saveTransfer(SQLConn(), t, QStringLiteral("نور-کالا-1"), nullptr);
            times << timer.nsecsElapsed() / 1e6;
            // A refused save keeps its place among the times, so the figure below counts only when
            // no refusal is printed above it.
            if (!out.ok())
                std::printf("%-10s   transfer refused: %s\n", qPrintable(engine), qPrintable(out.errorText));
        }
        line(engine, "a transfer save with its balance check", median(times), 30);
    }

    // Completions of files holding ledger rows.
    {
        QList<double> times;
        for (int i = 0; i < kRuns; ++i) {
            // Gives files 100, 137, 174 and so on to 322: a different one each run, so each is
            // still in the state fill gave it, and never kBigFile.
            const qint64 file = 100 + i * 37;
            QElapsedTimer t;
            t.start();
            const SaveOutcome out = DowryData::complete(SQLConn(), file, organisation().GeneralFolderId, nullptr);
            times << t.nsecsElapsed() / 1e6;
            if (!out.ok())
                std::printf("%-10s   completion of %lld refused: %s\n", qPrintable(engine), qlonglong(file),
                            qPrintable(out.errorText));
        }
        line(engine, "a completion (state and payment)", median(times), 50);
    }
    // Printed a second time, after the one beside the filling time, so that a load that changed
    // during the measurements can be seen.
    std::printf("%-10s load average %s\n", qPrintable(engine), qPrintable(loadAverage()));
}

} // namespace

// The exit code is 0 even when an engine did not open, a save was refused or a target was missed;
// the printed lines alone tell.
int main(int argc, char **argv)
{
    // Has to exist before run builds its forms, as Qt allows no widget without it.
    QApplication app(argc, argv);
    for (const QString &engine : TestDatabase::availableEngines())
        run(engine);
    return 0;
}
