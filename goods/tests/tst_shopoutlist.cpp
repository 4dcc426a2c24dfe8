// A shop's sales list driven as a user would, on both engines: the filter (dates, user, shop)
// with its footers, the names, numbers and discounts shown per sale, and the sale view opened
// on the chosen invoice.

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/SaleListData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/sales/ShopOutListForm.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/ShopTestData.h"
#include "platform/grid/GridTypes.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goods;
using goodstest::grab;

namespace {

// The day each test logs in with, so it is also what the form puts in both date boxes. Dates are
// zero-padded text, year first, so ordering them as text orders them by day.
const QString kToday = QStringLiteral("1403/05/10");
// This code gets an OtherPerson row in addSales and the one below gets none. The pair separates a
// person whose name can be looked up from one for whom the sale holds a bare number.
const QString kKnown = QStringLiteral("0012345679");
const QString kUnknown = QStringLiteral("0099999999");

// Ids of the two case files addSales creates. They differ per database, so tests take them from
// here instead of writing numbers down.
struct Shop
{
    qint64 folder = 0;
    qint64 general = 0;
};

// Runs after shoptest::addSale, since it updates a row that must already exist. Leaving out the
// last argument writes 0 to PayFaktor, so a paid sale has to pass its amount.
void setSale(db::Database &d, qint64 saleNo, qint64 user, qint64 paid = 0)
{
    d.exec(QStringLiteral("UPDATE Sale SET UserId = ?, PayFaktor = ? WHERE SaleNo = ?"), {user, paid, saleNo});
}

// Users 1 and 2; a household's case file and the general one. Sales of shop 1: 1 paid by user 1
// today (5,000, 1,500 off by a direct payment, 3,500 paid in cash, received by user 2); 2 a
// draft of user 1 today for a known person without a case file (2,000); 3 final of user 1 on an
// earlier day (1,000, nothing paid); 4 a draft of user 2 today for an unknown person (3,000).
// Sale 5 of shop 2, user 1, today (4,000).
Shop addSales(db::Database &d)
{
    // The names matter: the list shows them joined, as "علی رضایی" for user 1, and the shownFields
    // rows compare against that text.
    d.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Name, Family) VALUES (1, 'u1', 'علی', 'رضایی'), "
                          "(2, 'u2', 'زهرا', 'کریمی')"));
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 10.0);
    d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES (?, 'مریم', 'رضایی')"),
           {kKnown});
    // The method is added just when the test database does not already hold number 1, so a seeded
    // row is not inserted twice.
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM PardakhtType WHERE PardakhtTypeId = 1")).toInt() == 0)
        d.exec(QStringLiteral("INSERT INTO PardakhtType (PardakhtTypeId, PardakhtTypeName) VALUES (1, 'نقدی')"));
    Shop s;
    s.folder = Fixtures::addFamily(d, 1);
    s.general = Fixtures::addFamily(d, 1);
    // Process-wide state, set anew for each database because the general case file gets its id
    // there. Sales 2 and 4 are put on this case file, which is why the list shows them by person.
    organisation().GeneralFolderId = s.general;
    // A line is good, count and price: 5 x 1,000 = 5,000. With 3,500 paid and the 1,500 discount
    // row below, the sale comes out even.
    shoptest::addSale(d, 1, s.folder, 4, {{11, 5, 1000}}, {}, kToday);
    setSale(d, 1, 1, 3500);
    // Sale 1 is the one sale here given a payment method and a receiver; shownFields relies on
    // both columns being empty for the others.
    d.exec(QStringLiteral("UPDATE Sale SET PardakhtTypeId = 1, VosoolUserId = 2 WHERE SaleNo = 1"));
    d.exec(QStringLiteral("INSERT INTO SaleOff (SaleOffId, SaleNo, Amount, OffTypeId) VALUES (1, 1, 1500, 4)"));
    shoptest::addSale(d, 2, s.general, 1, {{11, 2, 1000}}, kKnown, kToday);
    setSale(d, 2, 1);
    // Nine days before kToday, so the default filter hides it, and it comes first once the from
    // date is emptied. Its 1,000 stays unpaid with no discount row, which shows that a debt is not
    // counted as a discount.
    shoptest::addSale(d, 3, s.folder, 2, {{11, 1, 1000}}, {}, QStringLiteral("1403/05/01"));
    setSale(d, 3, 1);
    // Same day and shop as sales 1 and 2, so the user alone keeps it out of user 1's list.
    shoptest::addSale(d, 4, s.general, 1, {{11, 3, 1000}}, kUnknown, kToday);
    setSale(d, 4, 2);
    // The last argument is the shop. User and day match the default filter, so the shop alone
    // keeps this sale out of shop 1's list.
    shoptest::addSale(d, 5, s.folder, 1, {{11, 4, 1000}}, {}, kToday, 2);
    setSale(d, 5, 1);
    return s;
}

// Sale numbers in the order of the rows, so comparing the result checks the sorting as well as the
// selection. It covers the rows the grid holds at that moment: on a long list that is one page
// until the search has finished.
QList<qint64> shownSales(ListGrid *grid)
{
    QList<qint64> out;
    for (int i = 0; i < grid->rowCount(); ++i)
        out << grid->value(i, QStringLiteral("SaleNo")).toLongLong();
    return out;
}

// Adds up the field over the rows the grid holds, as the expected value for a footer. A value that
// is empty or not a number counts as 0.
qint64 columnSum(ListGrid *grid, const QString &field)
{
    qint64 sum = 0;
    for (int i = 0; i < grid->rowCount(); ++i)
        sum += grid->value(i, field).toLongLong();
    return sum;
}

// Looks a sale up by number so that tests need not know its position. Returns -1 when it is not
// shown; check that before reading a cell.
int row(ListGrid *grid, qint64 saleNo)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->value(i, QStringLiteral("SaleNo")).toLongLong() == saleNo)
            return i;
    return -1;
}

// The sale view standing in: notes what it was opened with and closes.
class FakeDetails : public QDialog
{
public:
    // Closing is queued with a zero timer instead of called here: the dialog is not yet shown in
    // its constructor, and the timer fires once an event loop runs. Without it a modal opening
    // would wait for a user and hang the test.
    FakeDetails(const ShopOutDetailsInput &input, QWidget *parent) : QDialog(parent)
    {
        opened = input;
        ++times;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    // Static because the test reads them after the dialog has closed, when the object may be gone.
    // They also outlive a data row, so a test that counts openings sets times back to 0 first.
    static inline ShopOutDetailsInput opened;
    static inline int times = 0;
};

} // namespace

// Each test has a companion _data slot, and Qt Test runs it once per row with init before and
// cleanup after. A run makes its own database, fills it with addSales and then builds the form,
// which reads its first list on construction. The temporary folder is shared by the whole run, so
// report files from one row are still there in the next.
class TestShopOutList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;

private Q_SLOTS:
    // Runs once, before the first test, so the program folder is in place before a form prints.
    void initTestCase()
    {
        testkit::installHooks();
        // Report designs are looked for and written under this folder, in Files/Reports/Shop.
        // Pointing it at the temporary folder keeps the tests off an installed program's designs.
        programSettings().ProgramFolder = m_folder.path();
    }
    // The login supplies the form's starting filter: user 1 and kToday in both date boxes. It has
    // to come before the form is built.
    void init() { loginTestUser(1, kToday); }
    // The preview and the message hook are process-wide, and tests set them to lambdas that
    // capture their local variables by reference. Qt Test calls this after a failed row too, so no
    // later test can call into variables that no longer exist.
    void cleanup()
    {
        TShopOutListForm::setPreview({});
        TLib::setMessageHook({});
    }

    // The filter as the user sets it; the footers are the sums of the rows shown.
    void filter_data()
    {
        QTest::addColumn<QString>("engine");
        // A short name for what the user alters, turned into steps by the if chain in filter().
        // Empty means the form is left as it opened.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("shop");
        QTest::addColumn<QList<qint64>>("sales");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto add = [&](const char *name, const QString &change, int shop, const QList<qint64> &sales) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(name)))
                    << engine << change << shop << sales;
            };
            // Of shop 1's four sales, 3 falls out by its day and 4 by its user, leaving 1 and 2.
            add("default: today, own sales", {}, 1, {1, 2});
            // The order is by date and then number: sale 3 is from 1403/05/01, sales 1 and 2 from
            // 1403/05/10.
            add("both dates emptied", QStringLiteral("no dates"), 1, {3, 1, 2});
            // The upper bound stays at today, and no sale is later, so the result equals that of
            // emptying both.
            add("from date emptied", QStringLiteral("no from"), 1, {3, 1, 2});
            add("another user", QStringLiteral("user 2"), 1, {4});
            add("no user: every user", QStringLiteral("no user"), 1, {1, 2, 4});
            add("another shop", {}, 2, {5});
            // filter() uses 1403/05/02 for this, which lies between sale 3's day and today and has
            // no sale.
            add("a day without sales", QStringLiteral("another day"), 1, {});
        }
    }
    void filter()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(int, shop);
        QFETCH(QList<qint64>, sales);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addSales(tdb.db());
        TShopOutListForm form(ShopOutListInput{shop});
        // The starting filter is checked before anything is altered, as the rows name just their
        // difference from it.
        QCOMPARE(form.fromDate()->text(), kToday);
        QCOMPARE(form.toDate()->text(), kToday);
        QCOMPARE(form.user()->currentData().toLongLong(), qint64(1));
        if (change == QLatin1String("no dates")) {
            form.fromDate()->clear();
            form.toDate()->clear();
        } else if (change == QLatin1String("no from")) {
            form.fromDate()->clear();
        } else if (change == QLatin1String("user 2")) {
            form.user()->setCurrentIndex(form.user()->findData(qint64(2)));
        } else if (change == QLatin1String("no user")) {
            // The box is emptied with the key a user would press, so the focus and key handling
            // are tested too; shownFields sets the index directly.
            form.user()->setFocus();
            QTest::keyClick(form.user(), Qt::Key_Delete);
            QCOMPARE(form.user()->currentIndex(), -1);
        } else if (change == QLatin1String("another day")) {
            form.fromDate()->setText(QStringLiteral("1403/05/02"));
            form.toDate()->setText(QStringLiteral("1403/05/02"));
        }
        // Editing a box does not reload the list; the action does. The rows without a change skip
        // it, so they test the list the form loads by itself.
        if (!change.isEmpty())
            form.findChild<QAction *>(QStringLiteral("aFilter"))->trigger();
        ListGrid *grid = form.grid();
        QCOMPARE(shownSales(grid), sales);
        // the newest row is the current one
        QCOMPARE(grid->currentRow(), int(sales.size()) - 1);
        // This footer is a count, not a sum of sale numbers: "2" for sales 1 and 2, and "0" for an
        // empty list, unlike the amount footers below.
        QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("SaleNo"))), QString::number(sales.size()));
        // The expected text is built from the cells, so footer and rows must agree. For the
        // default list SumFaktor is 5,000 + 2,000, shown as "7,000", while OffFaktor is "1,500"
        // and PayFaktor "3,500", both from sale 1.
        for (const char *field : {"SumFaktor", "OffFaktor", "PayFaktor"}) {
            const QString f = QString::fromLatin1(field);
            // an empty list sums to nothing shown
            const QString sum =
                sales.isEmpty() ? QString() : formatGridValue(QVariant(columnSum(grid, f)), QStringLiteral("#,##0"));
            QCOMPARE(grid->footerText(grid->columnOf(f)), sum);
        }
        if (change == QLatin1String("no user"))
            grab(&form, QStringLiteral("sales-list.png"), QSize(1366, 768));
    }

    // A list longer than a page shows its newest sales at once with the newest current; once
    // counted, every sale stands in date order, the newest still current, and the footers are
    // the whole list's.
    void longListOpensAtItsEnd_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // The list loads in two steps, the last page first and the whole list afterwards, so the
    // checks are made once before and once after waiting. It holds only while the page size is
    // below the 453 sales.
    void longListOpensAtItsEnd()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Shop shop = addSales(d);
        {
            // 450 more sales of user 1 over the spring, numbers not in date order; some paid.
            db::Transaction t(d);
            // 37 and 450 share no factor, so i * 37 % 450 hits each number once and the sales are
            // 100 to 549 without duplicates. For i = 3 the sale is 211, dated 1403/04/13, state 4,
            // with 4,000 both as total and as paid. Days run from 10 to 28, so they need no
            // padding, and the months end at 04, before sales 3, 1 and 2.
            for (int i = 0; i < 450; ++i)
                d.exec(QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, SaleStateId, "
                                      "UserId, SumFaktor, PayFaktor, ShopId) VALUES (?, 0, ?, ?, '', ?, 1, ?, ?, 1)"),
                       {100 + (i * 37) % 450, QStringLiteral("1403/0%1/%2").arg(1 + i % 4).arg(10 + i % 19),
                        shop.folder, 1 + i % 4, 1000 * (i % 7 + 1), i % 4 == 3 ? 1000 * (i % 7 + 1) : 0});
            // The inserts are committed as one, and the block ends here, so the query and the form
            // below read finished data.
            t.commit();
        }
        QList<qint64> expected;
        // The database gives the expected order. Sales 1 and 2 share the latest day, so the number
        // decides between them and sale 2 comes last.
        QSqlQuery q =
            d.exec(QStringLiteral("SELECT SaleNo FROM Sale WHERE ShopId = 1 AND UserId = 1 ORDER BY SaleDate, SaleNo"));
        while (q.next())
            expected << q.value(0).toLongLong();
        // The 450 added here and user 1's own sales 1, 2 and 3 in shop 1. Sale 4 belongs to user 2
        // and sale 5 to shop 2.
        QCOMPARE(expected.size(), 453);
        TShopOutListForm form(ShopOutListInput{1});
        form.fromDate()->clear();
        form.toDate()->clear();
        form.findChild<QAction *>(QStringLiteral("aFilter"))->trigger();
        ListGrid *grid = form.grid();
        QCOMPARE(grid->rowCount(), grid->listModel()->pageSize()); // the last page, the count to come
        // Checked by sale number, not by row: the current row's index changes from the end of the
        // page to 452 once the earlier sales are in place, but the sale must stay the same.
        QCOMPARE(grid->value(grid->currentRow(), QStringLiteral("SaleNo")).toLongLong(), expected.last());
        // The rest of the list arrives after the first page. Reading rows, their order or the
        // footers' sums without this wait would compare a page with the whole list.
        grid->listModel()->waitForSearch();
        QCOMPARE(shownSales(grid), expected);
        QCOMPARE(grid->currentRow(), int(expected.size()) - 1);
        QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("SaleNo"))), QString::number(expected.size()));
        for (const char *field : {"SumFaktor", "OffFaktor", "PayFaktor"}) {
            const QString f = QString::fromLatin1(field);
            QCOMPARE(grid->footerText(grid->columnOf(f)),
                     formatGridValue(QVariant(columnSum(grid, f)), QStringLiteral("#,##0")));
        }
    }

    // What a sale shows: the case file or, on the general case file, the person; the discount is
    // the sale's discount rows, not what is left unpaid.
    void shownFields_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("sale");
        // The data rows are made before a database exists, so they cannot know the case file's id
        // or name. The word "folder" stands in, and shownFields() replaces it once addSales has
        // run.
        QTest::addColumn<QString>("number"); // "folder": the household's case file
        QTest::addColumn<QString>("name");   // "folder": its name
        QTest::addColumn<qint64>("off");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("receiver");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto add = [&](const char *name, qint64 sale, const QString &number, const QString &person, qint64 off,
                           const QString &user, const QString &receiver) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(name)))
                    << engine << sale << number << person << off << user << receiver;
            };
            const QString folder = QStringLiteral("folder");
            add("paid, with a discount", 1, folder, folder, 1500, QStringLiteral("علی رضایی"),
                QStringLiteral("زهرا کریمی"));
            // On the general case file the number column holds the person's national code, and the
            // name comes from the OtherPerson row with that code.
            add("known person, no case file", 2, kKnown, QStringLiteral("مریم رضایی"), 0, QStringLiteral("علی رضایی"),
                {});
            // 1,000 is unpaid here, yet the discount must be 0. A discount worked out as total
            // less paid would show 1,000 and fail this row.
            add("unpaid final, no discount", 3, folder, folder, 0, QStringLiteral("علی رضایی"), {});
            // With no OtherPerson row to take a name from, the code is still shown and the name
            // stays empty.
            add("unknown person", 4, kUnknown, {}, 0, QStringLiteral("زهرا کریمی"), {});
        }
    }
    void shownFields()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, sale);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(qint64, off);
        QFETCH(QString, user);
        QFETCH(QString, receiver);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Shop shop = addSales(d);
        // Both words are resolved before the form is built, from the same database the form will
        // read.
        if (number == QLatin1String("folder"))
            number = QString::number(shop.folder);
        if (name == QLatin1String("folder"))
            name =
                d.scalar(QStringLiteral("SELECT Name || ' ' || Family FROM Folder WHERE FolderId = ?"), {shop.folder})
                    .toString();
        TShopOutListForm form(ShopOutListInput{1});
        // An empty from date and no user let in shop 1's four sales, so one filter serves each
        // data row. The to date stays at today.
        form.fromDate()->clear();
        form.user()->setCurrentIndex(-1);
        form.aFilterExecute();
        ListGrid *grid = form.grid();
        const int r = row(grid, sale);
        // Stops the test when the sale is missing; the checks below would otherwise read row -1.
        QVERIFY(r >= 0);
        QCOMPARE(grid->value(r, QStringLiteral("FolderIdStr")).toString(), number);
        QCOMPARE(grid->value(r, QStringLiteral("FolderNameStr")).toString(), name);
        QCOMPARE(grid->value(r, QStringLiteral("OffFaktor")).toLongLong(), off);
        QCOMPARE(grid->value(r, QStringLiteral("UserName")).toString(), user);
        QCOMPARE(grid->value(r, QStringLiteral("VosoolUserName")).toString(), receiver);
        // Read from the SaleState table instead of written here, so the check follows whatever
        // names the test database holds.
        const QString state =
            d.scalar(
                 QStringLiteral("SELECT SaleStateName FROM SaleState s JOIN Sale x ON x.SaleStateId = s.SaleStateId "
                                "WHERE x.SaleNo = ?"),
                 {sale})
                .toString();
        QCOMPARE(grid->value(r, QStringLiteral("SaleStateName")).toString(), state);
        // Two cases in one: sale 1 must show a payment method, and the sales without one must show
        // an empty cell instead of dropping out of the list.
        QCOMPARE(grid->value(r, QStringLiteral("PardakhtTypeName")).toString().isEmpty(), sale != 1);
    }

    // Ctrl+Enter opens the sale view on the chosen sale with the list's shop; nothing without rows.
    void moreInfo_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void moreInfo()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addSales(tdb.db());
        // The view also receives the sale's ID field. addSale's own value might equal a default,
        // so 9 makes it visible that the field was really passed on.
        tdb.db().exec(QStringLiteral("UPDATE Sale SET ID = 9 WHERE SaleNo = 2"));
        FormRegistry::add(screens::ShopOutDetails, [](const ShopOutDetailsInput &input, QWidget *parent) -> QWidget * {
            return new FakeDetails(input, parent);
        });
        FakeDetails::times = 0;
        TShopOutListForm form(ShopOutListInput{1});
        QAction *more = form.findChild<QAction *>(QStringLiteral("aMoreInfo"));
        QCOMPARE(more->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        // No row is chosen by hand. The form opens with sales 1 and 2 and makes the newest
        // current, so sale 2 is the one expected below.
        more->trigger();
        QCOMPARE(FakeDetails::times, 1);
        QCOMPARE(FakeDetails::opened.ShopOutDetailsSaleNo, qint64(2));
        QCOMPARE(FakeDetails::opened.ShopOutDetailsShopId, qint64(1));
        QCOMPARE(FakeDetails::opened.ShopOutDetailsJahiziehId, qint64(9));
        form.fromDate()->setText(QStringLiteral("1403/05/02"));
        form.toDate()->setText(QStringLiteral("1403/05/02"));
        form.aFilterExecute();
        more->trigger();
        // Still the one opening from before: with an empty list the action must do nothing, not
        // open a view on sale 0.
        QCOMPARE(FakeDetails::times, 1);
    }

    // The goods handed out by the filter's paid sales, one row per good and price, from the
    // built-in design (written as the file) and then from the file; an empty list prints nothing.
    void printGoodsOut_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void printGoodsOut()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Shop shop = addSales(d);
        shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 20.0);
        // another paid sale of user 1 today, received by the same user: rice at the same price joins
        // sale 1's line
        shoptest::addSale(d, 6, shop.folder, 4, {{11, 2, 1000}, {12, 1, 2500}}, {}, kToday);
        setSale(d, 6, 1, 4500);
        d.exec(QStringLiteral("UPDATE Sale SET VosoolUserId = 2 WHERE SaleNo = 6"));
        const QString file = m_folder.filePath(QStringLiteral("Files/Reports/Shop/DailyOutKala.fr3"));
        // The folder outlives a data row, so the second engine would find the first one's design
        // and never use the built-in one.
        QFile::remove(file);
        TShopOutListForm form(ShopOutListInput{1});
        int shown = 0;
        // Replaces the preview window, which would wait for a user, and counts how often a report
        // gets as far as being shown.
        TShopOutListForm::setPreview([&](rpt::Report &, QWidget *) { ++shown; });
        QAction *print = form.findChild<QAction *>(QStringLiteral("aPrintOutKala"));
        QCOMPARE(print->text(), QStringLiteral("چاپ خروجی کالا"));
        // The first pass finds no file and must leave one behind; the second prints from that
        // file. The same texts are expected both times, so writing and reading the design must
        // lose nothing.
        for (int pass = 0; pass < 2; ++pass) {
            print->trigger();
            QCOMPARE(shown, pass + 1);
            QVERIFY(QFile::exists(file));
            const QString pdf = m_folder.filePath(QStringLiteral("out-%1.pdf").arg(pass));
            QVERIFY(form.lastReport()->exportPdf(pdf));
            const QString printed = testkit::pdfText(pdf);
            // rice 5 + 2 at 1,000 (the draft's 2 left out), oil 1 at 2,500
            for (const QString &expected : {QStringLiteral("برنج"), QStringLiteral("روغن"), QStringLiteral("7,000"),
                                            QStringLiteral("2,500"), QStringLiteral("علی رضایی")})
                QVERIFY2(testkit::containsText(printed, expected),
                         qPrintable(expected + QStringLiteral(" not in\n") + printed));
            // Rice would come to 9 x 1,000 if the draft, sale 2, were counted with its 2, so this
            // amount is the sign of an unpaid sale slipping in.
            QVERIFY2(!testkit::containsText(printed, QStringLiteral("9,000")), qPrintable(printed));
            // The finished PDF is kept for looking at when the variable names a folder; the
            // temporary folder is deleted at the end of the run.
            if (pass == 0 && qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
                QFile::copy(pdf,
                            QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(QStringLiteral("goods-out.pdf")));
        }
        // The same rows are read without the report, to check the numbers themselves: columns 10
        // and 11 of the rice row are the count, 5 + 2 = 7, and the amount, 7,000.
        const QList<QVariantList> rows = SaleListData::goodsOut(d, SaleListFilter{1, 1, kToday, kToday});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(10).toDouble(), 7.0);
        QCOMPARE(rows.at(0).at(11).toLongLong(), qint64(7000));
        form.fromDate()->setText(QStringLiteral("1403/05/02"));
        form.toDate()->setText(QStringLiteral("1403/05/02"));
        form.aFilterExecute();
        print->trigger();
        // The count stays at 2 from the two passes: an empty list must not reach the preview.
        QCOMPARE(shown, 2);
    }

    // A goods-out print of more than 100,000 rows asks first, naming the count; refused, nothing
    // is read or shown. Sale 1's row and `more` paid sales of one line each at its own price.
    void printGoodsOutAsksAboveTheLimit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("more");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Sale 1 adds a row, so 99,999 more make exactly 100,000, which is still printed
            // without asking. The answer is set to No here, so a question asked by mistake would
            // also stop the print and be noticed.
            QTest::addRow("%s: at the limit", qPrintable(e)) << e << qint64(99999) << false << false;
            QTest::addRow("%s: one above, refused", qPrintable(e)) << e << qint64(100000) << false << true;
            QTest::addRow("%s: one above, accepted", qPrintable(e)) << e << qint64(100000) << true << true;
        }
    }
    void printGoodsOutAsksAboveTheLimit()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, more);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Shop shop = addSales(d);
        // The numbers are made inside the database, which spares up to 100,000 separate inserts.
        // Sales 1001 onwards are in state 4, of user 1 and dated today, so they fall inside the
        // form's default filter.
        d.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, "
                              "SumFaktor, PayFaktor, ShopId, UserId) SELECT 1000 + i, 0, ?, ?, '', 1403, 4, i, i, 1, "
                              "1 FROM n"),
               {more, kToday, shop.folder});
        // The report joins lines of equal good and price, so the sale number is used as the price
        // to keep each line a row of its own. Starting at 1001 also keeps them apart from sale 1's
        // rice at 1,000. The condition leaves the lines of sales 1 to 5 alone.
        d.exec(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                              "SELECT SaleNo, 11, 1, SaleNo, SaleNo, 1 FROM Sale WHERE SaleNo > 1000"));
        const qint64 rows = more + 1;
        // Makes sure the data really sits at the limit or one above it; otherwise the checks on
        // the question would prove nothing.
        QCOMPARE(SaleListData::goodsOutCount(d, SaleListFilter{1, 0, kToday, kToday}), rows);
        TShopOutListForm form(ShopOutListInput{1});
        int shown = 0;
        TShopOutListForm::setPreview([&](rpt::Report &, QWidget *) { ++shown; });
        QStringList questions;
        // Messages without a Yes/No choice are not recorded, so a plain notice cannot be mistaken
        // for the question.
        TLib::setMessageHook([&](const QString &text, IMsgType, IMsgButton buttons) {
            if (buttons == IMsgButton::YesNo)
                questions << text;
            return yes;
        });
        form.findChild<QAction *>(QStringLiteral("aPrintOutKala"))->trigger();
        QCOMPARE(questions.size(), asked ? 1 : 0);
        // The count is written with thousands separators, so the question must contain "100,001".
        if (asked)
            QVERIFY2(questions.first().contains(QLocale(QLocale::English).toString(rows)),
                     qPrintable(questions.first()));
        // Shown unless the question was asked and refused. The condition groups as (!asked || yes)
        // ? 1 : 0.
        QCOMPARE(shown, !asked || yes ? 1 : 0);
    }

    // The daily sales report's rows: the case file or the person, the Sayyed text by the case
    // file's or the person's flag, the main person's national code, the discounts.
    void paidSaleFields_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("general");
        QTest::addColumn<QString>("nationalCode");
        QTest::addColumn<QVariant>("sayyed");
        QTest::addColumn<QString>("sayyedText");
        QTest::addColumn<QString>("name");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto add = [&](const char *row, bool general, const QString &code, const QVariant &sayyed,
                           const QString &text, const QString &name) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(row)))
                    << engine << general << code << sayyed << text << name;
            };
            const QString folder = QStringLiteral("folder");
            add("case file, Sayyed", false, {}, 1, QStringLiteral("سید"), folder);
            add("case file, not Sayyed", false, {}, 0, QStringLiteral("غیر سید"), folder);
            // An empty flag must read like 0, not give an empty text.
            add("case file, flag empty", false, {}, QVariant(), QStringLiteral("غیر سید"), folder);
            add("person, Sayyed", true, kKnown, 1, QStringLiteral("سید"), QStringLiteral("مریم رضایی"));
            // The wording depends on the kind of customer: a person without the flag is "عام", a
            // case file without it "غیر سید".
            add("person, not Sayyed", true, kKnown, 0, QStringLiteral("عام"), QStringLiteral("مریم رضایی"));
            // The flag is set to 1, but on a person with another code. The sale's own code finds
            // nobody, so the text falls back to "عام" and the name is empty.
            add("person without a row", true, kUnknown, 1, QStringLiteral("عام"), {});
        }
    }
    void paidSaleFields()
    {
        QFETCH(QString, engine);
        QFETCH(bool, general);
        QFETCH(QString, nationalCode);
        QFETCH(QVariant, sayyed);
        QFETCH(QString, sayyedText);
        QFETCH(QString, name);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Shop shop = addSales(d);
        // A null that still has the type int, so the empty case is bound as a null number instead
        // of an invalid value.
        const QVariant flag = sayyed.isValid() ? sayyed : QVariant(QMetaType::fromType<int>());
        // The update has no condition on purpose for the unknown person's row: somebody is flagged
        // then, and the report must still not take that flag for this sale.
        if (general)
            d.exec(QStringLiteral("UPDATE OtherPerson SET Sayyed = ?"), {flag});
        else
            d.exec(QStringLiteral("UPDATE Folder SET Sayyed = ? WHERE FolderId = ?"), {flag, shop.folder});
        // Sale 7 is the one under test, paid in full at 1,000 with no discount row, so its
        // discount must be 0 next to sale 1's 1,500.
        shoptest::addSale(d, 7, general ? shop.general : shop.folder, 4, {{11, 1, 1000}}, nationalCode, kToday);
        setSale(d, 7, 1, 1000);
        // Both dates are empty, so the days are left open. The general case file's id is passed in
        // because it decides whether a row is described by case file or by person.
        const QList<QVariantList> rows = SaleListData::paidSales(d, SaleListFilter{1, 0, {}, {}}, shop.general);
        const QStringList fields = SaleListData::paidSaleFields();
        // Finds a value by field name, as the names and the row values are in the same order. A
        // misspelt name gives index -1, which is out of range for at().
        auto field = [&](int row, const char *f) { return rows.at(row).at(fields.indexOf(QLatin1String(f))); };
        QList<qint64> numbers;
        // Row of sale 7, found by number because the order of the rows is not assumed. It stays -1
        // if the sale is missing, and the check after the loop stops the test before it is used.
        int r = -1;
        for (int i = 0; i < rows.size(); ++i) {
            numbers << field(i, "SaleNo").toLongLong();
            if (numbers.last() == 7)
                r = i;
        }
        // only paid sales; sale 1 with its discount
        QCOMPARE(numbers.size(), 2);
        QVERIFY(numbers.contains(1) && r >= 0);
        QCOMPARE(field(numbers.indexOf(1), "OffFaktor").toLongLong(), qint64(1500));
        QCOMPARE(field(r, "OffFaktor").toLongLong(), qint64(0));
        QCOMPARE(field(r, "SayyedStr").toString(), sayyedText);
        // the lines by person call a case file without the flag "عام"
        const QList<QVariantList> lines = SaleListData::paidLines(d, SaleListFilter{1, 0, {}, {}}, shop.general);
        const QStringList lineFields = SaleListData::paidLineFields();
        QCOMPARE(lines.size(), 2); // sale 1's and sale 7's one line each
        for (const QVariantList &line : lines) {
            if (line.at(lineFields.indexOf(QStringLiteral("SaleNo"))).toLongLong() != 7)
                continue;
            // The two reports word one case differently: a case file without the flag is "غیر سید"
            // in the sales rows but "عام" here. The other texts must be the same in both.
            QCOMPARE(line.at(lineFields.indexOf(QStringLiteral("SayyedStr"))).toString(),
                     sayyedText == QStringLiteral("غیر سید") ? QStringLiteral("عام") : sayyedText);
            QCOMPARE(line.at(lineFields.indexOf(QStringLiteral("FolderNameStr"))), field(r, "FolderNameStr"));
            QCOMPARE(line.at(lineFields.indexOf(QStringLiteral("NatCodeStr"))), field(r, "NatCodeStr"));
            QCOMPARE(line.at(lineFields.indexOf(QStringLiteral("Text"))).toString(), QStringLiteral("برنج"));
        }
        if (general) {
            QCOMPARE(field(r, "FolderIdStr").toString(), nationalCode);
            QCOMPARE(field(r, "FolderNameStr").toString(), name);
            // The person's code is already in FolderIdStr, so this column, meant for a case file's
            // main person, must stay empty.
            QVERIFY(field(r, "NatCodeStr").toString().isEmpty());
        } else {
            QCOMPARE(field(r, "FolderIdStr").toString(), QString::number(shop.folder));
            QCOMPARE(
                field(r, "FolderNameStr").toString(),
                d.scalar(QStringLiteral("SELECT Name || ' ' || Family FROM Folder WHERE FolderId = ?"), {shop.folder})
                    .toString());
            // The expected code is reached through the case file's MainPersonId, not through the
            // sale, whose own national code is empty here.
            QCOMPARE(field(r, "NatCodeStr").toString(),
                     d.scalar(QStringLiteral("SELECT p.NatCode FROM Person p JOIN Folder f ON f.MainPersonId = "
                                             "p.Person_Code WHERE f.FolderId = ?"),
                              {shop.folder})
                         .toString());
        }
    }

    // The daily sales report prints the day's paid sales and the cash taken by method; an empty
    // list prints nothing.
    void printDailySales_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void printDailySales()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addSales(tdb.db());
        const QString file = m_folder.filePath(QStringLiteral("Files/Reports/Shop/SaleList.fr3"));
        // Removed so that the check for the file further down proves that this print wrote it, and
        // not an earlier data row.
        QFile::remove(file);
        TShopOutListForm form(ShopOutListInput{1});
        int shown = 0;
        TShopOutListForm::setPreview([&](rpt::Report &, QWidget *) { ++shown; });
        QAction *print = form.findChild<QAction *>(QStringLiteral("aPrintSaleList"));
        QCOMPARE(print->text(), QStringLiteral("چاپ فروش روزانه"));
        print->trigger();
        QCOMPARE(shown, 1);
        QVERIFY(QFile::exists(file));
        const QString pdf = m_folder.filePath(QStringLiteral("daily.pdf"));
        QVERIFY(form.lastReport()->exportPdf(pdf));
        const QString printed = testkit::pdfText(pdf);
        // Sale 1 in figures: 5,000 in total, 1,500 off and 3,500 taken in cash, with the method's
        // name and the case file's Sayyed text.
        for (const QString &expected : {QStringLiteral("نقدی"), QStringLiteral("3,500"), QStringLiteral("1,500"),
                                        QStringLiteral("5,000"), QStringLiteral("غیر سید")})
            QVERIFY2(testkit::containsText(printed, expected),
                     qPrintable(expected + QStringLiteral(" not in\n") + printed));
        // the draft of the day is not a paid sale
        QVERIFY2(!testkit::containsText(printed, QStringLiteral("مریم")), qPrintable(printed));
        if (qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(QStringLiteral("daily.pdf")));
        // the goods by person: sale 1's rice on its case file
        form.findChild<QAction *>(QStringLiteral("aPrintOutKalaFolder"))->trigger();
        QCOMPARE(shown, 2);
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("Files/Reports/Shop/DailyOutKalaFolder.fr3"))));
        const QString byPerson = m_folder.filePath(QStringLiteral("by-person.pdf"));
        QVERIFY(form.lastReport()->exportPdf(byPerson));
        const QString personText = testkit::pdfText(byPerson);
        // The same case file that the daily report calls "غیر سید" is "عام" in this one.
        for (const QString &expected : {QStringLiteral("برنج"), QStringLiteral("5,000"), QStringLiteral("عام")})
            QVERIFY2(testkit::containsText(personText, expected),
                     qPrintable(expected + QStringLiteral(" not in\n") + personText));
        if (qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
            QFile::copy(byPerson,
                        QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(QStringLiteral("by-person.pdf")));
        form.fromDate()->setText(QStringLiteral("1403/05/02"));
        form.toDate()->setText(QStringLiteral("1403/05/02"));
        form.aFilterExecute();
        print->trigger();
        form.findChild<QAction *>(QStringLiteral("aPrintOutKalaFolder"))->trigger();
        // Both prints are triggered on the empty day, and neither may add to the two shown before.
        QCOMPARE(shown, 2);
    }

    // The dates typed after the last "نمایش" are not what the list shows: each print prints the
    // list on the screen (today's sales), not the boxes' empty day.
    void printsFollowTheList_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // std::pair deduces plain character pointers from the literals, so texts of different
            // lengths still form one list. The expected texts are partly Persian and need
            // fromUtf8; the action names are plain Latin.
            for (const auto &[action, expected] :
                 {std::pair{"aPrintSaleList", "3,500"}, std::pair{"aPrintOutKala", "برنج"},
                  std::pair{"aPrintOutKalaFolder", "برنج"}})
                QTest::newRow(qPrintable(engine + QLatin1Char(':') + QLatin1String(action)))
                    << engine << QString::fromLatin1(action) << QString::fromUtf8(expected);
        }
    }
    void printsFollowTheList()
    {
        QFETCH(QString, engine);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addSales(tdb.db());
        TShopOutListForm form(ShopOutListInput{1});
        int shown = 0;
        TShopOutListForm::setPreview([&](rpt::Report &, QWidget *) { ++shown; });
        // The form has loaded today's sales by itself; without rows here the test could not tell
        // the list from the boxes.
        QVERIFY(form.grid()->rowCount() > 0);
        // The boxes now name a day without sales, and the filter action is deliberately not
        // triggered. A print that read the boxes would find nothing and show no report, so the
        // count of 1 below would fail.
        form.fromDate()->setText(QStringLiteral("1403/05/02"));
        form.toDate()->setText(QStringLiteral("1403/05/02"));
        form.findChild<QAction *>(action)->trigger();
        QCOMPARE(shown, 1);
        const QString pdf = m_folder.filePath(action + QStringLiteral(".pdf"));
        QVERIFY(form.lastReport()->exportPdf(pdf));
        const QString printed = testkit::pdfText(pdf);
        QVERIFY2(testkit::containsText(printed, expected),
                 qPrintable(expected + QStringLiteral(" not in\n") + printed));
    }
};

// Supplies main() and runs the private slots above. The .moc include after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestShopOutList)
#include "tst_shopoutlist.moc"
