// Purchases and one-step sales on a bulk shop, on SQLite and (with VELNORA_TEST_PG) PostgreSQL:
// 1,000 goods, 2,000 households, and 100,000 purchases of the shop.
//   - a group one-step sale of a 10-good package to 1,000 persons, each a paid sale of its own
//     (target < 5 s), the stock equal to the recount afterwards;
//   - accepting a purchase of 200 lines (target < 100 ms, the median of seven);
//   - the purchase list showing its first rows (target < 150 ms, within twice the same first
//     page read bare; medians of seven).
// The load average is printed beside the figures.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/ShopLib.h"
#include "goods/purchases/ShopInListForm.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Rows.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace goods;
using goodsbench::median;
using goodsbench::waitFor;

namespace {

constexpr int kGoods = 1000;
constexpr qint64 kPurchases = 100000;
constexpr int kPersons = 1000;
constexpr int kRuns = 7;

const goodsbench::FigureLine line{44, 9};

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    db::Database &d = tdb.db();
    QElapsedTimer filling;
    filling.start();
    // 10,000 sales and 10,000 purchases with their lines, then headers up to 100,000 purchases
    shoptest::bulkShop(d, kGoods, 200000, 51);
    {
        db::Transaction t(d);
        db::BatchInsert buy(d, QStringLiteral("Buy"),
                            {QStringLiteral("BuyNo"), QStringLiteral("BuyDate"), QStringLiteral("Year"),
                             QStringLiteral("BuyStateId"), QStringLiteral("SumFaktor"), QStringLiteral("ShopId"),
                             QStringLiteral("Cmnt")});
        const qint64 first = d.scalar(QStringLiteral("SELECT MAX(BuyNo) FROM Buy")).toLongLong() + 1;
        const qint64 have = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Buy")).toLongLong();
        for (qint64 n = 0; n < kPurchases - have; ++n)
            buy.add({first + n,
                     QStringLiteral("1402/%1/%2")
                         .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                         .arg(1 + n % 29, 2, 10, QLatin1Char('0')),
                     1402, 3, qint64(0), 1, PurchaseData::draftComment(first + n)});
        buy.flush();
        t.commit();
    }
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("%-10s filled in %.1f s (%lld purchases); load average %s\n", qPrintable(engine),
                filling.elapsed() / 1000.0,
                static_cast<long long>(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Buy")).toLongLong()),
                qPrintable(loadAverage()));

    // The group sale: a package of 10 goods (one of them twice in it) to 1,000 households.
    d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (1, 'بسته ارزاق')"));
    for (int k = 1; k <= 10; ++k)
        d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaListGroupId, KalaId, Number) VALUES (?, 1, ?, ?)"),
               {k, k * 37, k == 1 ? 2 : 1});
    const qint64 price = FastSaleData::packagePrice(d, 1);
    QSqlQuery folders =
        d.exec(QStringLiteral("SELECT FolderId FROM Folder WHERE MainPersonId IS NOT NULL ORDER BY FolderId LIMIT ?"),
               {kPersons});
    QList<qint64> persons;
    while (folders.next())
        persons.append(folders.value(0).toLongLong());
    folders.finish();
    QElapsedTimer group;
    group.start();
    for (qint64 folder : persons)
        FastSaleData::writePaid(
            d,
            FastSale{
                folder, {}, FastGoods{true, 1, 1, price, price}, price, 0, price, {}, QStringLiteral("1403/05/10"), -1},
            2, 1403, QStringLiteral("bench"));
    const double groupMs = group.nsecsElapsed() / 1e6;
    int off = 0;
    for (int k = 1; k <= 10; ++k)
        off += int(TShopLib::recountGood(d, k * 37).size());
    std::printf("%-10s %-44s %9.1f ms (target < 5000; %lld persons; goods off their recount: %d)\n", qPrintable(engine),
                "group one-step sale of a 10-good package", groupMs, static_cast<long long>(persons.size()), off);

    // Drafts of 200 lines each, then accepted one by one.
    const qint64 firstDraft = d.scalar(QStringLiteral("SELECT MAX(BuyNo) FROM Buy")).toLongLong() + 1;
    for (int i = 0; i < kRuns; ++i) {
        QList<shoptest::Line> lines;
        for (int k = 0; k < 200; ++k)
            lines.append({1 + (i * 11 + k * 5) % kGoods, 3, 90000});
        shoptest::addPurchase(d, firstDraft + i, BuyDraft, lines);
    }
    int accepted = 0;
    line(engine, "accepting a purchase of 200 lines",
         median(kRuns,
                [&](int i) {
                    accepted += InvoiceStates::acceptPurchase(d, firstDraft + i, QStringLiteral("bench")).done ? 1 : 0;
                }),
         100);
    std::printf("%-10s %d of %d purchases accepted\n", qPrintable(engine), accepted, kRuns);

    TShopInListForm form(ShopInListInput{1});
    waitFor([&] { return form.grid()->rowCount() > 0; });
    const double opening = median(3, [&](int) {
        TShopInListForm again(ShopInListInput{1});
        waitFor([&] { return again.grid()->rowCount() > 0; });
    });
    const double screen = median(kRuns, [&](int) {
        form.grid()->Run(PurchaseData::list(1));
        waitFor([&] { return form.grid()->rowCount() > 0; });
    });
    // the list's query, newest first, as a plain statement
    const double bare = median(
        kRuns, [](int) { goodsbench::barePage(PurchaseData::list(1), QStringLiteral("BuyDate DESC, BuyNo DESC")); });
    line(engine, "purchase list, first rows", screen, 150, bare);
    line(engine, "purchase list screen opening", opening, 150);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    loginTestUser(-1);
    const QStringList wanted = app.arguments().mid(1);
    for (const QString &engine : TestDatabase::availableEngines())
        if (wanted.isEmpty() || wanted.contains(engine))
            run(engine);
    return 0;
}
