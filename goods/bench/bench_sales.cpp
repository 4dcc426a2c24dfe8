// The sales list, its daily reports and the sale editor on a bulk shop, on SQLite and (with
// VELNORA_TEST_PG) PostgreSQL: the bulk shop's 5,000 goods with its sales grown to 1,000,000 over
// a year, three shops and ten users (the logged-in one among them), and one day of 2,000 paid sales of 5 lines each
// (10,000 lines) by the logged-in user.
//   - the list with the default filter (today, the logged-in user) and with both dates emptied,
//     until its first rows are shown (target < 150 ms, within twice the same rows read bare: the
//     list opens at its last rows), and until its footers are counted (no target);
//   - each of the three reports of that day to PDF (target < 3 s);
//   - adding a line in the editor: the stock read, the line and the total written (target < 30 ms).
// Each figure is the median of seven runs (three for the reports); the load average is printed
// beside them.
#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/SaleEditData.h"
#include "goods/data/SaleListData.h"
#include "goods/sales/ShopOutListForm.h"
#include "goods/tests/ShopTestData.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace foundation;

using namespace goods;
using goodsbench::median;
using goodsbench::waitFor;

namespace {

constexpr int kGoods = 5000;
constexpr qint64 kLines = 200000; // the bulk shop's own 10,000 sales and 10,000 purchases
constexpr qint64 kSales = 1000000;
constexpr int kDaySales = 2000;
constexpr int kRuns = 7;
const QString kToday = QStringLiteral("1403/05/10");

// The rows the list shows first, its last 200, read by a plain statement in the grid's order
// reversed (empty values last, as the grid reads them).
void barePage(const SaleListFilter &filter)
{
    const ListQuery query = SaleListData::list(filter, organisation().GeneralFolderId);
    QSqlQuery q(SQLConn().handle());
    q.prepare(QStringLiteral("SELECT * FROM (") + query.sql +
              (SQLConn().engine() == db::Engine::PostgreSQL
                   ? QStringLiteral(") q ORDER BY SaleDate DESC NULLS LAST, SaleNo DESC NULLS LAST "
                                    "LIMIT 200")
                   : QStringLiteral(") q ORDER BY SaleDate DESC, SaleNo DESC LIMIT 200")));
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
    while (q.next())
        q.value(0);
}

const goodsbench::FigureLine line{44, 8};

// One of the ten users or the logged-in one (-1), alike.
int user(QRandomGenerator &rnd)
{
    const int u = int(rnd.bounded(10));
    return u == 0 ? -1 : u;
}

// Grows the bulk shop's sales to kSales: headers over the year, shops and users (the lists read
// headers only), then the day's paid sales of the logged-in user, each with five lines.
void growSales(db::Database &d, quint32 seed)
{
    QRandomGenerator rnd(seed);
    db::Transaction t(d);
    for (int u = 1; u <= 9; ++u)
        d.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Name, Family) VALUES (?, ?, ?, ?)"),
               {u, QStringLiteral("u%1").arg(u), QStringLiteral("کاربر"), QStringLiteral("شماره %1").arg(u)});
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM PardakhtType WHERE PardakhtTypeId = 1")).toInt() == 0)
        d.exec(QStringLiteral("INSERT INTO PardakhtType (PardakhtTypeId, PardakhtTypeName) VALUES (1, 'نقدی')"));
    const qint64 firstFolder = d.scalar(QStringLiteral("SELECT MIN(FolderId) FROM Folder")).toLongLong();
    const qint64 folders = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Folder")).toLongLong();
    const qint64 from = d.scalar(QStringLiteral("SELECT MAX(SaleNo) FROM Sale")).toLongLong() + 1;
    const qint64 have = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Sale")).toLongLong();
    db::BatchInsert sale(d, QStringLiteral("Sale"),
                         {QStringLiteral("SaleNo"), QStringLiteral("ID"), QStringLiteral("SaleDate"),
                          QStringLiteral("FolderId"), QStringLiteral("NationalCode"), QStringLiteral("Year"),
                          QStringLiteral("SaleStateId"), QStringLiteral("UserId"), QStringLiteral("SumFaktor"),
                          QStringLiteral("PayFaktor"), QStringLiteral("PardakhtTypeId"), QStringLiteral("ShopId")});
    db::BatchInsert saleLine(d, QStringLiteral("SaleDetails"),
                             {QStringLiteral("SaleNo"), QStringLiteral("Kala_Code"), QStringLiteral("Number"),
                              QStringLiteral("UnitPrice"), QStringLiteral("SumPrice"), QStringLiteral("RowNo")},
                             &sale);
    qint64 n = from;
    for (qint64 i = have + kDaySales; i < kSales; ++i, ++n) {
        QString date = QStringLiteral("1403/%1/%2")
                           .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
                           .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0'));
        if (date == kToday)
            date = QStringLiteral("1403/05/11");
        const int state = 1 + int(rnd.bounded(4));
        const qint64 sum = 100000 * (1 + rnd.bounded(20));
        sale.add({n, 0, date, firstFolder + rnd.bounded(folders), QStringLiteral(""), 1403, state, user(rnd), sum,
                  state == 4 ? sum : 0, state == 4 ? QVariant(1) : QVariant(QMetaType::fromType<int>()),
                  1 + int(rnd.bounded(3))});
    }
    for (int i = 0; i < kDaySales; ++i, ++n) {
        sale.add(
            {n, 0, kToday, firstFolder + rnd.bounded(folders), QStringLiteral(""), 1403, 4, -1, 500000, 500000, 1, 1});
        for (int k = 0; k < 5; ++k)
            saleLine.add({n, 1 + (i * 7 + k * 991) % kGoods, 1.0, qint64(100000), qint64(100000), k + 1});
    }
    sale.flush();
    saleLine.flush();
    t.commit();
}

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    db::Database &d = tdb.db();
    QElapsedTimer filling;
    filling.start();
    shoptest::bulkShop(d, kGoods, kLines, 47);
    growSales(d, 47);
    organisation().GeneralFolderId = d.scalar(QStringLiteral("SELECT MAX(FolderId) FROM Folder")).toLongLong();
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("%-10s %lld sales filled in %.1f s; load average %s\n", qPrintable(engine),
                d.scalar(QStringLiteral("SELECT COUNT(*) FROM Sale")).toLongLong(), filling.elapsed() / 1000.0,
                qPrintable(loadAverage()));

    TShopOutListForm::setPreview([](rpt::Report &, QWidget *) {});
    TShopOutListForm form(ShopOutListInput{1});
    ListGrid *grid = form.grid();
    const auto timeList = [&](const char *what) {
        // A new run cancels the count of the one before; the count is timed apart, to its end.
        QList<double> counted;
        const double shown = median(kRuns, [&](int) {
            form.aFilterExecute();
            waitFor([&] { return grid->rowCount() > 0; });
        });
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            form.aFilterExecute();
            waitFor([&] { return !grid->listModel()->isSearching(); }, 60000);
            counted << t.nsecsElapsed() / 1e6;
        }
        std::sort(counted.begin(), counted.end());
        SaleListFilter f;
        f.shopId = 1;
        f.userId = form.user()->currentData().toLongLong();
        f.fromDate = form.fromDate()->text();
        f.toDate = form.toDate()->text();
        const double bare = median(kRuns, [&](int) { barePage(f); });
        line(engine, what, shown, 150, bare);
        std::printf("%-10s   (count and footers in %.1f ms, in the background)\n", qPrintable(engine), counted.at(1));
    };
    timeList("list: today, one user");
    form.aFilterExecute();
    grid->listModel()->waitForSearch();
    std::printf("%-10s   (%d sales today)\n", qPrintable(engine), grid->rowCount());

    QTemporaryDir out;
    const auto timeReport = [&](const char *what, void (TShopOutListForm::*print)()) {
        double built = 0;
        const double whole = median(3, [&](int i) {
            QElapsedTimer t;
            t.start();
            (form.*print)();
            built += t.nsecsElapsed() / 1e6 / 3;
            form.lastReport()->exportPdf(out.filePath(QStringLiteral("r%1.pdf").arg(i)));
        });
        line(engine, what, whole, 3000);
        std::printf("%-10s   (rows read and report built: %.1f ms on average, the rest laid out and written)\n",
                    qPrintable(engine), built);
    };
    timeReport("daily sales report to PDF", &TShopOutListForm::aPrintSaleListExecute);
    timeReport("goods-out report to PDF", &TShopOutListForm::aPrintOutKalaExecute);
    timeReport("goods-out by person to PDF", &TShopOutListForm::aPrintOutKalaFolderExecute);

    form.fromDate()->clear();
    form.toDate()->clear();
    timeList("list: both dates emptied, one user");
    form.aFilterExecute();
    grid->listModel()->waitForSearch();
    std::printf("%-10s   (%d sales of the user)\n", qPrintable(engine), grid->rowCount());

    const qint64 folder = d.scalar(QStringLiteral("SELECT MIN(FolderId) FROM Folder")).toLongLong();
    const qint64 draft =
        SaleEditData::createDraft(d, NewSale{folder, 1, {}, 0, -1, kToday, 1403, QStringLiteral("bench")});
    // Goods with stock, each added once: a new line, its stock read and the total rewritten.
    QList<qint64> goods;
    QSqlQuery q = d.exec(QStringLiteral("SELECT Kala_Code FROM Kala WHERE Number > 10 ORDER BY Kala_Code"));
    while (q.next() && goods.size() < kRuns * 2)
        goods << q.value(0).toLongLong();
    line(engine, "adding a line (stock, line, total)",
         median(kRuns, [&](int i) { SaleEditData::addLine(d, draft, goods.value(i), 1); }), 30);
    line(engine, "adding to a line (the same good again)",
         median(kRuns, [&](int i) { SaleEditData::addLine(d, draft, goods.value(i), 1); }), 30);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is known, also into a file
    QApplication app(argc, argv);
    loginTestUser(-1, kToday);
    // Optional arguments name the engines to time ("SQLite", "PostgreSQL"); all by default.
    const QStringList wanted = app.arguments().mid(1);
    for (const QString &engine : TestDatabase::availableEngines())
        if (wanted.isEmpty() || wanted.contains(engine))
            run(engine);
    return 0;
}
