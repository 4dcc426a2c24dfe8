// The running stock and the sale view on a bulk shop, on SQLite and (with VELNORA_TEST_PG)
// PostgreSQL: 5,000 goods in one group, 1,000,000 sale and purchase lines in every state.
//   - the shop's goods screen showing the group's goods with their stock (target < 150 ms, within twice
//     the same first page read bare);
//   - one good's recount (target < 5 ms) and the group's (target < 2 s);
//   - accepting a sale of 50 lines (target < 50 ms);
//   - the sale view opening on a sale with discounts (target < 50 ms).
// Each figure is the median of seven runs; the load average is printed beside them.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/data/ShopLib.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/tests/ShopTestData.h"
#include "goods/ui/ShopKalaForm.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace goods;
using goodsbench::median;
using goodsbench::waitFor;

namespace {

constexpr int kGoods = 5000;
constexpr qint64 kLines = 1000000;
constexpr int kRuns = 7;

const goodsbench::FigureLine line{40, 8};

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    db::Database &d = tdb.db();
    QElapsedTimer filling;
    filling.start();
    shoptest::bulkShop(d, kGoods, kLines, 46);
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("%-10s filled in %.1f s; load average %s\n", qPrintable(engine), filling.elapsed() / 1000.0,
                qPrintable(loadAverage()));

    TShopKalaForm form(ShopKalaInput{1});
    waitFor([&] { return form.goodsGrid()->rowCount() > 0; });
    const double screen = median(kRuns, [&](int) {
        form.goodsGrid()->Run(ShopGoodsData::shopGoods(1));
        waitFor([&] { return form.goodsGrid()->rowCount() > 0; });
    });
    const double bare =
        median(kRuns, [](int) { goodsbench::barePage(ShopGoodsData::shopGoods(1), QStringLiteral("Kala_Code")); });
    line(engine, "shop goods with their stock", screen, 150, bare);

    line(engine, "one good's recount", median(kRuns, [&](int i) { TShopLib::recountGood(d, 1 + i * 700); }), 5);
    line(engine, "the group's recount", median(kRuns, [&](int) { TShopLib::recountGroup(d, 1); }), 2000);

    // Drafts of 50 lines each, then accepted one by one.
    const qint64 first = kLines + 2;
    const qint64 folder =
        d.scalar(QStringLiteral("SELECT MIN(FolderId) FROM Folder WHERE MainPersonId IS NOT NULL")).toLongLong();
    for (int i = 0; i < kRuns; ++i) {
        QList<shoptest::Line> lines;
        for (int k = 0; k < 50; ++k)
            lines.append({1 + (i * 13 + k * 97) % kGoods, 2, 100000});
        shoptest::addSale(d, first + i, folder, SaleDraft, lines);
    }
    line(engine, "accepting a sale of 50 lines",
         median(kRuns, [&](int i) { InvoiceStates::acceptSale(d, first + i, QStringLiteral("bench")); }), 50);
    for (int k = 0; k < 3; ++k)
        SaleDiscounts::add(d, *discountKind(OffDirectPayment), first, 1000, {});
    line(engine, "the sale view opening",
         median(kRuns,
                [&](int) {
                    TShopOutDetailsForm form(ShopOutDetailsInput{first, 1, 0});
                    waitFor([&] { return form.payable() != 0; });
                }),
         50);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is known, also into a file
    QApplication app(argc, argv);
    loginTestUser(-1);
    // Optional arguments name the engines to time ("SQLite", "PostgreSQL"); all by default.
    const QStringList wanted = app.arguments().mid(1);
    for (const QString &engine : TestDatabase::availableEngines())
        if (wanted.isEmpty() || wanted.contains(engine))
            run(engine);
    return 0;
}
