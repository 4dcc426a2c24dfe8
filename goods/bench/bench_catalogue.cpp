// The goods catalogue on a large catalogue, on SQLite and (with VELNORA_TEST_PG) PostgreSQL:
// 20,000 goods in 200 groups, one of them holding 5,000.
//   - the goods picker: a keystroke until its first rows are read (target < 50 ms);
//   - the goods list and a shop's goods list switching to the group of 5,000 (target < 150 ms);
//   - each within twice its bare query (the same first page read by a plain statement);
//   - eight barcode labels to PDF (target < 1 s).
// Each figure is the median of seven runs; the load average is printed beside them.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/reports/GoodsPrints.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kGoods = 20000;
constexpr int kGroups = 200;
constexpr int kBigGroup = 7; // holds 5,000 goods
constexpr int kRuns = 7;

double median(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

void fill(db::Database &d)
{
    const QStringList words{QStringLiteral("برنج"),     QStringLiteral("روغن"),   QStringLiteral("عدس"),
                            QStringLiteral("لوبیا"),    QStringLiteral("چای"),    QStringLiteral("قند"),
                            QStringLiteral("ماکارونی"), QStringLiteral("رب گوجه")};
    db::Transaction tx(d);
    db::BatchInsert groups(
        d, QStringLiteral("KalaGroup"),
        {QStringLiteral("KalaGroup_Code"), QStringLiteral("KalaGroupName"), QStringLiteral("Active")});
    for (int g = 1; g <= kGroups; ++g)
        groups.add({g, QString(QStringLiteral("گروه ") + QString::number(g)), 1});
    groups.flush();
    db::BatchInsert goods(d, QStringLiteral("Kala"),
                          {QStringLiteral("Kala_Code"), QStringLiteral("Text"), QStringLiteral("KalaGroup_Code"),
                           QStringLiteral("Price"), QStringLiteral("Number")});
    for (int i = 1; i <= kGoods; ++i) {
        // A quarter of the goods in the big group, the rest spread over the others.
        const int group = i % 4 == 0 ? kBigGroup : 1 + i % kGroups;
        goods.add({i, QString(words.at(i % words.size()) + QStringLiteral(" نوع ") + QString::number(i)), group,
                   Q_INT64_C(10000) * (i % 500), double(i % 37) - 5});
    }
    goods.flush();
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, ?), (1, ?)"), {kBigGroup, 1});
    tx.commit();
}

// Runs the list and waits until its first rows are read.
void firstRows(ListGrid &grid, const ListQuery &query)
{
    grid.Run(query);
    QElapsedTimer t;
    t.start();
    while (grid.rowCount() == 0 && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
}

// From the list of one group to another's first rows: the median of the runs.
double switchTime(ListGrid &grid, const ListQuery &from, const ListQuery &to)
{
    QList<double> times;
    for (int i = 0; i < kRuns; ++i) {
        firstRows(grid, from);
        QElapsedTimer t;
        t.start();
        firstRows(grid, to);
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The same first page as a plain statement.
void barePage(const ListQuery &query, const QString &order)
{
    QSqlQuery q(SQLConn().handle());
    q.prepare(QStringLiteral("SELECT * FROM (") + query.sql + QStringLiteral(") q ORDER BY ") + order +
              QStringLiteral(" LIMIT 200"));
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
    while (q.next())
        q.value(0);
}

void line(const QString &engine, const char *what, double ms, double target, double bare)
{
    std::printf("%-10s %-44s %7.1f ms (target < %.0f; bare %.1f ms, ratio %.2f, target <= 2)\n", qPrintable(engine),
                what, ms, target, bare, bare > 0 ? ms / bare : 0.0);
}

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!tdb.isValid()) {
        std::printf("%s: no database (%s)\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    fill(tdb.db());
    std::printf("%-10s load average %s\n", qPrintable(engine), qPrintable(loadAverage()));

    // The picker: each keystroke of a name reads its first rows again.
    ListGrid picker({{QStringLiteral("Kala_Code")}, {QStringLiteral("Text")}, {QStringLiteral("KalaGroupName")}},
                    QStringLiteral("SortKey"), nullptr, QStringLiteral("KalaGroup_Code"));
    picker.show();
    const QStringList typed{QStringLiteral("ع"), QStringLiteral("عد"), QStringLiteral("عدس"), QStringLiteral("عدس ن"),
                            QStringLiteral("عدس نوع 1")};
    double keyWorst = 0, bareWorst = 0;
    for (const QString &text : typed) {
        const ListQuery q = goods::CatalogueData::search(text);
        keyWorst = std::max(keyWorst, median(kRuns, [&] { firstRows(picker, q); }));
        bareWorst = std::max(bareWorst, median(kRuns, [&] { barePage(q, QStringLiteral("KalaGroup_Code, SortKey")); }));
    }
    line(engine, "picker keystroke, first rows (slowest key)", keyWorst, 50, bareWorst);

    // The goods list and the shop's goods switching from a small group to the big one.
    ListGrid goods({{QStringLiteral("Kala_Code")}, {QStringLiteral("Text")}, {QStringLiteral("Price")}},
                   QStringLiteral("Kala_Code"));
    goods.show();
    const ListQuery small = goods::CatalogueData::goodsOfGroup(1), big = goods::CatalogueData::goodsOfGroup(kBigGroup);
    const double list = switchTime(goods, small, big);
    const double listBare = median(kRuns, [&] { barePage(big, QStringLiteral("Kala_Code")); });
    line(engine, "goods list, switch to 5,000 goods", list, 150, listBare);

    const ListQuery shopSmall = goods::ShopGoodsData::shopGoods(1),
                    shopBig = goods::ShopGoodsData::shopGoods(kBigGroup);
    const double shop = switchTime(goods, shopSmall, shopBig);
    const double shopBare = median(kRuns, [&] { barePage(shopBig, QStringLiteral("Kala_Code")); });
    line(engine, "shop goods, switch to 5,000 goods", shop, 150, shopBare);

    QTemporaryDir dir;
    programSettings().ProgramFolder = dir.path();
    MemoryTableModel labels;
    goods::GoodsPrints::fillLabels(&labels, 4000000123, QStringLiteral("برنج هاشمی"), 1250000);
    const double pdf = median(kRuns, [&] {
        std::unique_ptr<rpt::Report> r = goods::GoodsPrints::barcodeReport(&labels);
        r->exportPdf(dir.filePath(QStringLiteral("labels.pdf")));
    });
    std::printf("%-10s %-44s %7.1f ms (target < 1000)\n", qPrintable(engine), "8 barcode labels to PDF", pdf);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    for (const QString &engine : TestDatabase::availableEngines())
        run(engine);
    return 0;
}
