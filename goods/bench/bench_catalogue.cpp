// The goods catalogue on a large catalogue, on SQLite and (with VELNORA_TEST_PG) PostgreSQL:
// 20,000 goods in 200 groups, one of them holding 5,000.
//   - the goods picker: a keystroke until its first rows are read (target < 50 ms);
//   - the goods screen and a shop's goods screen switching to the group of 5,000 (target < 150 ms);
//   - each within twice its bare query (the same first page read by a plain statement);
//   - eight barcode labels to PDF (target < 1 s).
// Each figure is the median of seven runs; the load average is printed beside them.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/kit/GoodsPrints.h"
#include "goods/ui/KalaForm.h"
#include "goods/ui/KalaSearchForm.h"
#include "goods/ui/ShopKalaForm.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace foundation;

using namespace goods;
using goodsbench::barePage;
using goodsbench::median;
using goodsbench::waitFor;

namespace {

constexpr int kGoods = 20000;
constexpr int kGroups = 200;
constexpr int kBigGroup = 7;   // holds 5,000 goods
constexpr int kSmallGroup = 2; // about 100
constexpr int kRuns = 31;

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
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, ?), (1, ?)"),
           {kBigGroup, kSmallGroup});
    tx.commit();
}

const QString kKey = QStringLiteral("Kala_Code");

int rowOf(ListGrid *grid, int group)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, QStringLiteral("KalaGroup_Code")).toInt() == group)
            return r;
    return -1;
}

// From the goods of a small group to the first rows of the big one, chosen in the group list.
double switchTime(ListGrid *groups, ListGrid *goods)
{
    QList<double> times;
    for (int i = 0; i < kRuns; ++i) {
        groups->setCurrentRow(rowOf(groups, kSmallGroup));
        waitFor([&] { return goods->rowCount() > 0 && goods->value(0, kKey).toInt() % 4 != 0; });
        QElapsedTimer t;
        t.start();
        groups->setCurrentRow(rowOf(groups, kBigGroup));
        waitFor([&] { return goods->rowCount() > 0 && goods->value(0, kKey).toInt() % 4 == 0; });
        times << t.nsecsElapsed() / 1e6;
    }
    return median(times);
}

const goodsbench::FigureLine line{44, 7};

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    fill(tdb.db());
    std::printf("%-10s load average %s\n", qPrintable(engine), qPrintable(loadAverage()));

    // The picker: each keystroke of a name reads its first rows again.
    TKalaSearchForm picker;
    picker.show();
    const QStringList typed{QStringLiteral("ع"), QStringLiteral("عد"), QStringLiteral("عدس"), QStringLiteral("عدس ن"),
                            QStringLiteral("عدس نوع 1")};
    double keyWorst = 0, bareWorst = 0;
    // The list's own order (empty values first on both engines), so PostgreSQL reads it as the list does.
    const QString pickerOrder = tdb.db().engine() == db::Engine::PostgreSQL
                                    ? QStringLiteral("KalaGroup_Code NULLS FIRST, SortKey NULLS FIRST")
                                    : QStringLiteral("KalaGroup_Code, SortKey");
    for (const QString &text : typed) {
        const ListQuery q = goods::CatalogueData::search(text);
        QList<double> times;
        for (int run = 0; run < kRuns; ++run) {
            picker.nameEdit()->setText(QStringLiteral("x")); // away from the text, outside the time
            waitFor([&] { return picker.grid()->rowCount() == 0; });
            QElapsedTimer t;
            t.start();
            picker.nameEdit()->setText(text);
            waitFor([&] { return picker.grid()->rowCount() > 0; });
            times << t.nsecsElapsed() / 1e6;
        }
        const double key = median(times);
        const double bare = median(kRuns, [&](int) { barePage(q, pickerOrder); });
        std::printf("%-10s   picker \"%s\": %.1f ms, bare %.1f ms\n", qPrintable(engine), qPrintable(text), key, bare);
        keyWorst = std::max(keyWorst, key);
        bareWorst = std::max(bareWorst, bare);
    }
    line(engine, "picker keystroke, first rows (slowest key)", keyWorst, 50, bareWorst);

    // The goods screen and a shop's goods switching from a small group to the big one.
    TKalaForm kala;
    kala.show();
    const double list = switchTime(kala.groupGrid(), kala.goodsGrid());
    const double listBare = median(kRuns, [&](int) { barePage(goods::CatalogueData::goodsOfGroup(kBigGroup), kKey); });
    line(engine, "goods screen, switch to 5,000 goods", list, 150, listBare);

    TShopKalaForm shop(ShopKalaInput{1});
    shop.show();
    const double shopSwitch = switchTime(shop.groupGrid(), shop.goodsGrid());
    const double shopBare = median(kRuns, [&](int) { barePage(goods::ShopGoodsData::shopGoods(kBigGroup), kKey); });
    line(engine, "shop goods screen, switch to 5,000 goods", shopSwitch, 150, shopBare);

    QTemporaryDir dir;
    programSettings().ProgramFolder = dir.path();
    MemoryTableModel labels;
    goods::GoodsPrints::fillLabels(&labels, 4000000123, QStringLiteral("برنج هاشمی"), 1250000);
    const double pdf = median(kRuns, [&](int) {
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
