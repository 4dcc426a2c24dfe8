// A ten-year office (testsupport/TenYearOffice.h): about 200,000 case files, 800,000 persons,
// 2,000,000 payments, 5,000,000 sale lines, 1,000,000 vouchers, 3,000,000 messages and 5,000,000
// audit-log rows, on SQLite and (with VELNORA_TEST_PG) PostgreSQL. Each figure is printed beside
// the bare statement it needs:
//   - the first page of every list screen of money, goods, messaging and the logs that grows with
//     the years, through the screen's own query in a grid ordered as the screen orders it, against
//     the same first page read bare (target < 100 ms and within twice the bare page);
//   - the counter's actions: choosing a good (found by its code, its stock read), adding a line of
//     the busiest good (target < 30 ms; in the editor with its lines read again), accepting the
//     sale and paying it, each against the statements it needs run bare in one transaction
//     (target < 100 ms and within twice them);
//   - the outbox's filters (a line, a state, the date unticked) and a day's financial report;
//   - the register upload of pending payments against the fake register answering each request
//     30 ms after it arrived: rows a second and the connections it opened.
// Each figure and its bare statement take turns (a list and its bare page in halves of twelve
// runs each, the counter's actions round by round over 41 sales), medians of all; the generation
// time, the size on disk and the load average are printed too.
//
//   build/bench/velnora_goods_tenyear [factor] [SQLite|PostgreSQL ...]
//
// factor scales the volumes (1, the default: the full ten years; 0.05 a quick run). Set
// VELNORA_TENYEAR_KEEP to a folder to keep the generated database between runs.
#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/SaleEditData.h"
#include "goods/data/SaleListData.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/data/ShopLib.h"
#include "goods/data/VoucherData.h"
#include "goods/data/VoucherReportData.h"
#include "goods/sales/ShopOutEditForm.h"
#include "goods/sales/ShopOutListForm.h"
#include "messaging/data/SmsOutboxData.h"
#include "messaging/register/RegisterClient.h"
#include "messaging/register/RegisterUpload.h"
#include "messaging/ui/SMSSendForm.h"
#include "money/data/CaseFileMoneyData.h"
#include "money/data/FinancialReportData.h"
#include "money/data/PaymentDeskData.h"
#include "platform/db/Transaction.h"
#include "platform/grid/SqlListModel.h"
#include "platform/testing/FakeHttpServer.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TenYearOffice.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>

using namespace foundation;
using namespace goods;
using goodsbench::median;

namespace {

constexpr int kRuns = 12;        // a list's first page, and its bare page
constexpr int kCounterRuns = 41; // a counter action well under a millisecond, and its bare statements
constexpr int kPending = 300;    // payments the register upload sends
constexpr int kAnswerMs = 30;

const goodsbench::FigureLine line{52, 8};

// A list screen's first page: its query, ordered as the screen orders it.
struct ListCase
{
    const char *what;
    ListQuery query;
    QString key;
    QString sortField; // empty: the key
    Qt::SortOrder order = Qt::AscendingOrder;
};

// A direction as the grid orders: empty values first going up, last going down (SQLite's own
// order, written out for PostgreSQL).
QString direction(Qt::SortOrder order)
{
    const bool postgres = SQLConn().engine() == db::Engine::PostgreSQL;
    if (order == Qt::DescendingOrder)
        return postgres ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" DESC");
    return postgres ? QStringLiteral(" NULLS FIRST") : QString();
}

// The grid's order: a column and then the key, both placing empty values; the key alone as it is.
QString order(const QString &sort, const QString &key, Qt::SortOrder way)
{
    if (sort.isEmpty() || sort.compare(key, Qt::CaseInsensitive) == 0)
        return key + (way == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
    return sort + direction(way) + QStringLiteral(", ") + key + direction(way);
}

QString orderBy(const ListCase &c)
{
    return order(c.sortField, c.key, c.order);
}

void timeList(const QString &engine, const ListCase &c)
{
    ListGrid grid({GridColumn(c.key, c.key, 80)}, c.key, nullptr, c.sortField, c.order);
    grid.setCountAfterRows(true);
    const goodsbench::ScreenAndBare t = goodsbench::inHalves(
        kRuns,
        [&](int) {
            grid.Run(c.query);
            grid.value(0, c.key);
        },
        [&] { grid.listModel()->waitForSearch(); }, [&](int) { goodsbench::barePage(c.query, orderBy(c)); });
    line(engine, c.what, t.screen, 100, t.bare);
    std::printf("%-10s   (%d rows)\n", qPrintable(engine), grid.rowCount());
}

// The first page of a grid of a screen, as it stands after the screen ran its query.
void timeScreenGrid(const QString &engine, const char *what, ListGrid *grid, const ListQuery &query,
                    const std::function<void()> &show)
{
    SqlListModel *m = grid->listModel();
    // The grid's order, as it stands once the screen has read the first page.
    const auto shownOrder = [&] {
        const QString sort = m->sortColumn() >= 0 ? m->fieldName(m->sortColumn()) : QString();
        return ::order(sort, grid->keyField(), m->sortColumn() >= 0 ? m->sortOrder() : Qt::AscendingOrder);
    };
    const goodsbench::ScreenAndBare t = goodsbench::inHalves(
        kRuns, [&](int) { show(); }, [&] { grid->listModel()->waitForSearch(); },
        [&](int) { goodsbench::barePage(query, shownOrder()); });
    const QString order = shownOrder();
    line(engine, what, t.screen, 100, t.bare);
    std::printf("%-10s   (%d rows, ordered by %s)\n", qPrintable(engine), grid->rowCount(), qPrintable(order));
}

// Statements run bare in one transaction.
void bareInTransaction(db::Database &d, const QList<std::pair<QString, QVariantList>> &statements)
{
    db::Transaction tx(d);
    for (const auto &[sql, binds] : statements) {
        QSqlQuery q = d.exec(sql, binds);
        while (q.isSelect() && q.next())
            q.value(0);
    }
    tx.commit();
}

void counter(const QString &engine, db::Database &d, qint64 folder)
{
    const QString today = TenYear::today();
    const int year = today.left(4).toInt();
    const qint64 good = TenYear::kBusiestGood;
    const qint64 lines =
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE Kala_Code = ?"), {good}).toLongLong();
    std::printf("%-10s the busiest good has %lld sale lines\n", qPrintable(engine), lines);
    const auto draft = [&] {
        return SaleEditData::createDraft(d, NewSale{folder, 1, {}, 0, -1, today, year, QStringLiteral("bench")});
    };
    const QString stock = QStringLiteral("SELECT Number FROM Kala WHERE Kala_Code = ?");

    // A draft of its own for each run of each action.
    QList<qint64> sales, bareSales, screenSales, editorBare;
    for (int i = 0; i < kCounterRuns; ++i) {
        sales << draft();
        bareSales << draft();
        screenSales << draft();
        editorBare << draft();
    }
    const qint64 price = d.scalar(QStringLiteral("SELECT Price FROM Kala WHERE Kala_Code = ?"), {good}).toLongLong();
    const auto bareLine = [&](qint64 sale) {
        bareInTransaction(
            d,
            {{QStringLiteral("UPDATE Sale SET SaleStateId = SaleStateId WHERE SaleNo = ? AND SaleStateId = 1"), {sale}},
             {stock, {good}},
             {QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                             "VALUES (?, ?, 1, ?, ?, 1)"),
              {sale, good, price, price}},
             {QStringLiteral("UPDATE Sale SET SumFaktor = (SELECT SUM(SumPrice) FROM SaleDetails WHERE SaleNo = ?) "
                             "WHERE SaleNo = ?"),
              {sale, sale}}});
    };

    // The sale editor itself: the good's code typed (the good chosen, its stock shown), then its
    // line stored (the lines shown again), each on a draft of its own; the form is made untimed.
    QList<double> chosen, chosenBare, stored, storedBare;
    const auto time = [](QList<double> &into, const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        into << t.nsecsElapsed() / 1e6;
    };
    for (int i = 0; i < kCounterRuns; ++i) {
        const auto screen = [&] {
            TShopOutEditForm form(ShopOutEditInput{.ShopOutEditFolderId = folder,
                                                   .ShopOutEditShopId = 1,
                                                   .ShopOutEditSaleNo = screenSales.at(i),
                                                   .ShopOutEditNationalCode = {},
                                                   .ShopOutEditJahiziehId = 0,
                                                   .ShopOutEditIsNew = false,
                                                   .ShopOutEditViewOnly = false});
            form.codeEdit()->setText(QString::number(good));
            time(chosen, [&] { form.lookupCode(); });
            time(stored, [&] { form.aSaveRecordExecute(); });
        };
        // What choosing needs: the good found by its code, its kept stock read; what storing it
        // needs: the line's statements, then the sale's lines read again as shown.
        const auto bare = [&] {
            time(chosenBare, [&] {
                bareInTransaction(
                    d, {{QStringLiteral("SELECT 1 FROM Kala WHERE Kala_Code = ?"), {good}}, {stock, {good}}});
            });
            time(storedBare, [&] {
                bareLine(editorBare.at(i));
                goodsbench::barePage(SaleEditData::lines(editorBare.at(i)), QStringLiteral("RowNo, Kala_Code"));
            });
        };
        if (i % 2 == 0)
            screen();
        bare();
        if (i % 2 != 0)
            screen();
    }
    line(engine, "counter: choosing the busiest good in the editor", median(chosen), 100, median(chosenBare));
    line(engine, "counter: its line stored in the editor (target 30)", median(stored), 30, median(storedBare));

    const goodsbench::ScreenAndBare added = goodsbench::inTurns(
        kCounterRuns, [&](int i) { SaleEditData::addLine(d, sales.at(i), good, 1); },
        [&](int i) { bareLine(bareSales.at(i)); });
    line(engine, "counter: a sale line of the busiest good (target 30)", added.screen, 30, added.bare);

    const QString stamp = QStringLiteral("bench");
    const goodsbench::ScreenAndBare accepted = goodsbench::inTurns(
        kCounterRuns, [&](int i) { InvoiceStates::acceptSale(d, sales.at(i), stamp); },
        [&](int i) {
            const qint64 sale = bareSales.at(i);
            bareInTransaction(
                d, {{QStringLiteral("UPDATE Sale SET SaleStateId = 2, EditInfo = ? WHERE SaleNo = ? AND "
                                    "SaleStateId = 1"),
                     {stamp, sale}},
                    {QStringLiteral("SELECT Kala_Code, Number FROM SaleDetails WHERE SaleNo = ?"), {sale}},
                    {QStringLiteral("UPDATE Kala SET Number = COALESCE(Number, 0) - 1 WHERE Kala_Code = ?"), {good}}});
        });
    line(engine, "counter: accepting the sale (stock moved)", accepted.screen, 100, accepted.bare);

    // Paying needs the sale's row taken first and its discounts summed after: summed in the same
    // statement, a discount added while it waited for the row would be missed on PostgreSQL.
    const goodsbench::ScreenAndBare paid = goodsbench::inTurns(
        kCounterRuns, [&](int i) { InvoiceStates::paySale(d, sales.at(i), 1, -1, QString()); },
        [&](int i) {
            const qint64 sale = bareSales.at(i);
            bareInTransaction(
                d,
                {{QStringLiteral("UPDATE Sale SET SaleStateId = 4 WHERE SaleNo = ? AND SaleStateId = 2"), {sale}},
                 {QStringLiteral("UPDATE Sale SET PayFaktor = SumFaktor - (SELECT COALESCE(SUM(Amount), 0) FROM "
                                 "SaleOff WHERE SaleNo = ?), PardakhtTypeId = 1, VosoolUserId = -1 WHERE SaleNo = ?"),
                  {sale, sale}}});
        });
    line(engine, "counter: paying the sale", paid.screen, 100, paid.bare);
}

void saleList(const QString &engine)
{
    TShopOutListForm::setPreview([](rpt::Report &, QWidget *) {});
    TShopOutListForm form(ShopOutListInput{1});
    ListGrid *grid = form.grid();
    const auto query = [&] {
        SaleListFilter f;
        f.shopId = 1;
        f.userId = form.user()->currentData().toLongLong();
        f.fromDate = form.fromDate()->text();
        f.toDate = form.toDate()->text();
        return SaleListData::list(f, organisation().GeneralFolderId);
    };
    const auto show = [&] {
        form.aFilterExecute();
        goodsbench::waitFor([&] { return grid->rowCount() > 0 || !grid->listModel()->isSearching(); });
    };
    // The list opens at its last rows: the bare page is the same rows, read in the order reversed.
    const auto time = [&](const char *what) {
        const ListQuery q = query();
        const goodsbench::ScreenAndBare t = goodsbench::inHalves(
            kRuns, [&](int) { show(); }, [&] { grid->listModel()->waitForSearch(); },
            [&](int) {
                goodsbench::barePage(q, QStringLiteral("SaleDate") + direction(Qt::DescendingOrder) +
                                            QStringLiteral(", SaleNo") + direction(Qt::DescendingOrder));
            });
        line(engine, what, t.screen, 100, t.bare);
        std::printf("%-10s   (%d rows)\n", qPrintable(engine), grid->rowCount());
    };
    time("goods: sales list, today, the logged-in user");
    form.fromDate()->clear();
    form.toDate()->clear();
    time("goods: sales list, both dates emptied, that user");
}

void outbox(const QString &engine)
{
    using namespace messaging;
    TSMSSendForm form;
    form.resize(1366, 700);
    const qint64 stale = QDateTime::currentSecsSinceEpoch() - 600;
    const auto time = [&](const char *what, bool sent, const SmsOutboxData::Filter &f) {
        ListGrid *grid = sent ? form.SentGrid() : form.WaitingGrid();
        const ListQuery q = SmsOutboxData::list(sent, f, stale);
        timeScreenGrid(engine, what, grid, q, [&] {
            grid->Run(q);
            grid->value(0, QStringLiteral("SMSId"));
        });
    };
    SmsOutboxData::Filter today;
    today.date = TenYear::today();
    time("outbox: waiting, today", false, today);
    time("outbox: sent, today", true, today);
    time("outbox: waiting, date unticked", false, {});
    time("outbox: sent, date unticked", true, {});
    SmsOutboxData::Filter line3;
    line3.line = 3;
    time("outbox: sent, a line, date unticked", true, line3);
    SmsOutboxData::Filter state;
    state.state = QStringLiteral("ارسال شده به مخابرات");
    time("outbox: sent, a state, date unticked", true, state);
}

// The register upload of the last kPending direct payments, made pending, the fake register
// answering each request after kAnswerMs.
void registerUpload(const QString &engine, db::Database &d)
{
    using namespace messaging;
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = 'bench' WHERE SettingName = 'KuvUsername'"));
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = 'bench-pass' WHERE SettingName = 'KuvPassword'"));
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '77' WHERE SettingName = 'KuvKheiriehId'"));
    const qint64 last = d.scalar(QStringLiteral("SELECT MAX(DirectPaymentId) FROM DirectPayment")).toLongLong();
    d.exec(QStringLiteral("UPDATE DirectPayment SET SyncState = 1 WHERE DirectPaymentId > ?"), {last - kPending});
    FakeHttpServer server;
    FakeAnswer token = FakeAnswer::json(R"({"IsSuccess":true,"Data":"tok-1"})");
    FakeAnswer accepted = FakeAnswer::json(R"({"IsSuccess":true})");
    token.delayMs = kAnswerMs;
    accepted.delayMs = kAnswerMs;
    server.answer(RegisterPaths::Token.toUtf8(), token);
    server.answer(RegisterPaths::Payment.toUtf8(), accepted);
    registerEndpoints().fromSettings = false;
    registerEndpoints().baseUrl = server.baseUrl().toString();
    TLib::setInternetConnectionHook([] { return true; });

    RegisterUpload upload(d);
    UploadSummary summary;
    QEventLoop loop;
    QObject::connect(&upload, &RegisterUpload::finished, [&](const UploadSummary &s) {
        summary = s;
        loop.quit();
    });
    QTimer clear;
    QObject::connect(&clear, &QTimer::timeout, &server, [&server] { server.clearRequests(); });
    clear.start(200);
    QElapsedTimer t;
    t.start();
    upload.start();
    loop.exec();
    const double seconds = t.elapsed() / 1000.0;
    const qint64 left = d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE SyncState > 0")).toLongLong();
    std::printf("%-10s register upload, %d ms an answer: %lld rows in %.2f s, %.1f rows/s (%d requests out at once; "
                "one at a time at most %.1f rows/s), %d connections, %lld left pending%s\n",
                qPrintable(engine), kAnswerMs, summary.accepted, seconds, summary.accepted / std::max(0.001, seconds),
                messaging::RegisterUpload::kInFlight, 1000.0 / kAnswerMs, server.connectionCount(), left,
                summary.endedWith.isEmpty() ? "" : qPrintable(QStringLiteral(", ended: ") + summary.endedWith));
    registerEndpoints() = {};
    InquiryToken().clear();
}

void run(const QString &engine, double factor)
{
    std::printf("%-10s load average %s; generating (factor %g)\n", qPrintable(engine), qPrintable(loadAverage()),
                factor);
    TenYear::Office office(engine, factor);
    if (!office.isValid()) {
        std::printf("%s: no database (%s)\n", qPrintable(engine), qPrintable(office.error()));
        return;
    }
    db::Database &d = office.db();
    const TenYear::Volumes &v = office.volumes();
    if (office.generationSeconds() < 0)
        std::printf("%-10s kept database used again\n", qPrintable(engine));
    else
        std::printf("%-10s generated in %.1f s\n", qPrintable(engine), office.generationSeconds());
    std::printf("%-10s %lld case files, %lld persons, %lld payments, %lld sale lines, %lld vouchers, %lld messages, "
                "%lld log rows; %.2f GB on disk\n",
                qPrintable(engine), v.caseFiles, v.persons, v.payments, v.saleLines, v.vouchers, v.messages, v.logRows,
                office.sizeOnDisk() / 1e9);

    const QString today = TenYear::today();
    const int year = today.left(4).toInt();
    loginTestUser(-1, today);
    organisation().GeneralFolderId = 0;
    // A case file of today's sales with a long history of payments.
    const qint64 folder =
        d.scalar(QStringLiteral("SELECT p.FolderId FROM DirectPayment dp JOIN Person p ON p.Person_Code = "
                                "dp.Person_Code ORDER BY dp.DirectPaymentId DESC LIMIT 1"))
            .toLongLong();

    using namespace money;
    const PaymentDeskData::Owner owner{folder, 0, year};
    money::HavalehReportFilter havalehDay;
    havalehDay.from = havalehDay.to = today;
    money::DirectReportFilter directDay;
    directDay.from = directDay.to = today;
    money::TotalReportFilter totalDay;
    totalDay.from = totalDay.to = today;
    LogData::Filter logMonth;
    logMonth.year = today.left(4);
    logMonth.month = today.mid(5, 2).toInt();
    LogData::Filter logWork = logMonth;
    logWork.work = QStringLiteral("پرداخت");
    const QList<ListCase> lists = {
        {"money: desk remittances of a case file", PaymentDeskData::remittances(DeskKind::General, owner),
         QStringLiteral("HavalehId"), QStringLiteral("Date"), Qt::DescendingOrder},
        {"money: desk credit lines of a case file", PaymentDeskData::credits(owner), QStringLiteral("VarizID"),
         QStringLiteral("Date"), Qt::DescendingOrder},
        {"money: desk direct payments of a case file", PaymentDeskData::directPayments(DeskKind::General, owner),
         QStringLiteral("DirectPaymentId"), QStringLiteral("Date"), Qt::DescendingOrder},
        {"money: a case file's payments of the year", CaseFileMoneyData::yearlyPayments(folder, year),
         QStringLiteral("RowKey"), QStringLiteral("Date"), Qt::DescendingOrder},
        {"money: day report, remittance payments", FinancialReportData::havalehPayments(havalehDay),
         QStringLiteral("HavalehPayID"), QStringLiteral("Date")},
        {"money: day report, direct payments", FinancialReportData::directPayments(directDay),
         QStringLiteral("DirectPaymentId"), QStringLiteral("Date")},
        {"money: day report, all payments", FinancialReportData::totalPayments(totalDay, d.engine()),
         QStringLiteral("RowKey"), QString()},
        {"goods: purchases of the shop", PurchaseData::list(1), QStringLiteral("BuyNo"), QStringLiteral("BuyDate"),
         Qt::DescendingOrder},
        {"goods: a group's goods with their stock", ShopGoodsData::shopGoods(1), QStringLiteral("Kala_Code"),
         QString()},
        {"goods: goods search, nothing typed", CatalogueData::search(std::nullopt), QStringLiteral("Kala_Code"),
         QString()},
        {"goods: voucher report, no filter", VoucherReportData::list({}, d.engine()), QStringLiteral("BonId"),
         QString()},
        {"goods: today's voucher deliveries", VoucherData::deliveries(today), QStringLiteral("BonId"), QString()},
        {"goods: undelivered paper vouchers", VoucherData::undeliveredPaper(), QStringLiteral("BonId"), QString()},
        {"logs: today, every user (live view)", LogData::Today(year, 12, 29, -1), QStringLiteral("LogId"),
         QStringLiteral("LogId"), Qt::DescendingOrder},
        {"logs: a month", LogData::Search(logMonth), QStringLiteral("LogId"), QString()},
        {"logs: a month, a word of the work", LogData::Search(logWork), QStringLiteral("LogId"), QString()},
    };
    for (const ListCase &c : lists)
        timeList(engine, c);
    saleList(engine);
    outbox(engine);
    counter(engine, d, folder);
    registerUpload(engine, d);
    std::printf("%-10s load average %s\n", qPrintable(engine), qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    TLib::setMessageHook([](const QString &text, IMsgType, IMsgButton) {
        std::printf("message: %s\n", text.toUtf8().constData());
        return true;
    });
    const QStringList args = app.arguments().mid(1);
    const double factor = args.isEmpty() ? 1.0 : args.first().toDouble();
    const QStringList wanted = args.mid(1);
    for (const QString &engine : TestDatabase::availableEngines())
        if (wanted.isEmpty() || wanted.contains(engine))
            run(engine, factor > 0 ? factor : 1.0);
    return 0;
}
