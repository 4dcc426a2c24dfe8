// Two workstations doing the money work of a day at random, through the data classes, on each
// engine: cash paid out of credit, bank deposit runs, expense statement lines, shop sales with
// their discounts and payments, vouchers handed in, remittance payments and dowry pledges,
// transfers and completions. Afterwards every figure equals the rows it stands for.
//
// Bounded and seeded: the seed is printed; VELNORA_MONEY_SEED gives one (else a new one each
// run), VELNORA_MONEY_STEPS the steps of each workstation.

#include "foundation/core/services/ServiceContext.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/ShopLib.h"
#include "goods/data/VoucherData.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/MoneyInvariants.h"
#include "goods/tests/ShopTestData.h"
#include "goods/tests/VoucherTestData.h"
#include "money/data/BankDeposit.h"
#include "money/data/CreditData.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/HavalehPayData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;
using namespace goods;
using namespace money;
namespace DL = goods::DowryLedger;

namespace {

// The one date the day's rows are written under, also given to the login. It equals the first of
// the two deposit dates, so a deposit run can fall on the same day as the payments.
const QString kToday = QStringLiteral("1403/05/21");
const QString kStamp = QStringLiteral("آزمون | test");
// Only two dates for many runs, so deposits are repeated for a date that already had one as well
// as made for a second date.
const QStringList kDepositDates{QStringLiteral("1403/05/21"), QStringLiteral("1403/06/21")};
// Must stay at least as large as kDowryFiles and kStatements: build() gives dowry file f the
// folder at f - 1 and statement i the folder at i, so a smaller number would index past the list.
constexpr int kFolders = 6;
constexpr int kShopSales = 20;
constexpr int kDowryFiles = 3;
constexpr int kDowrySales = 6;
// Twelve vouchers over six folders are two for each folder: vouchers 1 and 7 go to the first one,
// 6 and 12 to the last.
constexpr int kVouchers = 12;
constexpr int kStatements = 3;
constexpr qint64 kVoucherAmount = 300;

// The seed of the whole process. The variable is used when it parses as an unsigned number, 0
// included; when it is unset or not a number, the system generator draws one.
quint32 seedToUse()
{
    // A function static, so the draw happens once: the seed printed at the start is then the one
    // used for the rows of both the test and its log, however often this is called.
    static const quint32 seed = [] {
        bool ok = false;
        const quint32 given = qEnvironmentVariable("VELNORA_MONEY_SEED").toUInt(&ok);
        return ok ? given : QRandomGenerator::system()->generate();
    }();
    return seed;
}

// Unset, unreadable, zero and negative values all fall back to 1500, so the run cannot pass
// through with no steps at all.
int stepsToRun()
{
    bool ok = false;
    const int given = qEnvironmentVariable("VELNORA_MONEY_STEPS").toInt(&ok);
    return ok && given > 0 ? given : 1500;
}

using moneyinvariants::number;
using moneyinvariants::numbers;

// The world both workstations work on. Sales, their discounts' removal and their payments
// belong to one workstation (as at the desk, where the cashier who rings a sale up takes its
// money); everything else either may touch.
struct World
{
    // folders, persons and remittances are filled in the same loop and match by index. Statement i
    // also belongs to folder i. Both workstations read the one const World, so row numbers that
    // appear or vanish during the run are looked up in the tables instead.
    QList<qint64> folders;
    QList<qint64> persons; // each folder's main person
    QList<qint64> remittances;
    QList<qint64> shopSales; // sale i belongs to workstation i % 2
    // Sale i belongs to dowry file 1 + i % 3 but to workstation i % 2. Workstation 0 therefore has
    // sales of files 1, 3 and 2, workstation 1 of files 2, 1 and 3, and both draw on the same
    // files' credit.
    QList<qint64> dowrySales;
    QList<qint64> vouchers;
    QList<int> statements;
};

// Fills an empty test database with the rows step() chooses from. Goods come before the sales that
// name them, folders before what belongs to them, and the stock figures last, when the purchases
// and final sales they are recounted from exist.
World build(db::Database &d)
{
    World w;
    d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, ?, 1)"), {QStringLiteral("حساب دوم")});
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    // The codes must stay consecutive from 11 and in this order: the sales below find a price with
    // goods.at(code - 11), and the steps draw codes as 11 + 0..3.
    const QList<std::pair<qint64, qint64>> goods{{11, 1000}, {12, 2000}, {13, 500}, {14, 1500}};
    for (const auto &[code, price] : goods)
        shoptest::addGood(d, code, 1, QStringLiteral("کالا ") + QString::number(code), price, 0.0);
    dowrytest::addShop(d, 2000000);
    shoptest::addPurchase(d, 1, BuyFinal, {{11, 500, 900}, {12, 500, 1800}, {13, 500, 400}, {14, 500, 1200}});
    shoptest::addPurchase(d, 2, BuyFinal, {{70, 50, 1500000}}, 3);

    for (int i = 0; i < kFolders; ++i) {
        const qint64 folder = Fixtures::addFamily(d, 2);
        const qint64 person = number(d, QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder});
        d.exec(QStringLiteral("UPDATE Person SET BankNumber = ? WHERE Person_Code = ?"),
               {QString::number(1234560 + i), person});
        // Ten fixed digits and a fourteen-digit number make 24 digits, the last one differing from
        // folder to folder.
        d.exec(QStringLiteral("UPDATE Folder SET BankSheba = ? WHERE FolderId = ?"),
               {QString(QStringLiteral("0170000000") + QString::number(10000000000000LL + i)), folder});
        Fixtures::addCredit(d, person, {{"Amount", 50000000}, {"Date", "1403/02/01"}});
        // Payments in step() are at most 400000 each, so three of the largest already exceed this
        // 1000000 and a long run reaches the end of the remittance.
        w.remittances << Fixtures::addRemittance(d, person, {{"Amount", 1000000}});
        w.folders << folder;
        w.persons << person;
    }

    // A fixed seed of its own: the starting rows are the same in every run, and the printed seed
    // changes only what the workstations do with them.
    QRandomGenerator setup(7);
    for (int i = 0; i < kShopSales; ++i) {
        const qint64 first = 11 + setup.bounded(4);
        // The offset of 1 to 3, taken modulo 4, always gives a good other than the first. With
        // first 13 and a draw of 2 it is 11 + (2 + 1 + 2) % 4 = 12.
        const qint64 second = 11 + (first - 11 + 1 + setup.bounded(3)) % 4;
        QList<shoptest::Line> lines{{first, double(1 + setup.bounded(3)), goods.at(first - 11).second}};
        if (setup.bounded(2) == 1)
            lines.append({second, double(1 + setup.bounded(3)), goods.at(second - 11).second});
        // Shop sales are numbered 1 to 20 and start as drafts; the steps have to accept them
        // before they are final. The dowry sales below start at 101, clear of these numbers.
        shoptest::addSale(d, 1 + i, w.folders.at(i % kFolders), SaleDraft, lines, {}, kToday);
        w.shopSales << 1 + i;
    }

    // The pledges name supporter 1, so this must remain the first supporter saved.
    DowryData::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr);
    for (int f = 1; f <= kDowryFiles; ++f) {
        dowrytest::addFile(d, f, w.folders.at(f - 1));
        DL::Pledge p;
        p.JahiziehId = f;
        p.HamyId = 1;
        p.Date = kToday;
        // Two sales of 2000000 belong to each file, 4000000 against this pledge of 3000000, so the
        // file's credit is scarce from the start unless later pledges add to it.
        p.Amount = 3000000;
        DL::savePledge(d, p, {}, nullptr);
    }
    for (int i = 0; i < kDowrySales; ++i) {
        const qint64 saleNo = 101 + i;
        const int file = 1 + i % kDowryFiles;
        shoptest::addSale(d, saleNo, w.folders.at(file - 1), SaleFinal, {{70, 1, 2000000}}, {}, kToday, 3);
        // Ties the sale to its dowry file, which has the same folder: sale 104 has i = 3, so file
        // 1 and the first folder.
        d.exec(QStringLiteral("UPDATE Sale SET ID = ? WHERE SaleNo = ?"), {file, saleNo});
        w.dowrySales << saleNo;
    }

    vouchertest::addGroup(d, 1, kVoucherAmount);
    d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (1, 'بسته ارزاق')"));
    d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaListGroupId, KalaId, Number) VALUES "
                          "(1, 1, 11, 2), (2, 1, 12, 1)"));
    for (int i = 0; i < kVouchers; ++i) {
        // The folder follows from the voucher's number, and step() works it out again as (bon - 1)
        // % kFolders. Change both together.
        d.exec(QStringLiteral("INSERT INTO Bon (BonId, BonGroupId, Barcode, Spend, HesabId, FolderId) "
                              "VALUES (?, 1, ?, 0, 1, ?)"),
               {1 + i, 9000000 + i, w.folders.at(i % kFolders)});
        w.vouchers << 1 + i;
    }

    for (int i = 0; i < kStatements; ++i)
        w.statements << ExpenseStatementData::saveHeader(d, ExpenseStatement{0, kToday, w.folders.at(i), {}, {}});

    // The final sales were written straight in: the kept stock starts at its recount.
    for (const qint64 code : numbers(d, QStringLiteral("SELECT Kala_Code FROM Kala")))
        d.exec(QStringLiteral("UPDATE Kala SET Number = ? WHERE Kala_Code = ?"),
               {double(TShopLib::GetMtrCount(d, code)), code});
    return w;
}

// The list must not be empty, as there is then no element to return. The result refers into the
// list: when a temporary such as mine(...) is passed, copy it or use it within the same statement.
template <typename T> const T &pick(QRandomGenerator &rnd, const QList<T> &from)
{
    return from.at(int(rnd.bounded(quint32(from.size()))));
}

int saleState(db::Database &d, qint64 saleNo)
{
    return int(number(d, QStringLiteral("SELECT SaleStateId FROM Sale WHERE SaleNo = ?"), {saleNo}));
}

// One step of workstation `me`. Refusals are part of the day: a step refused leaves nothing.
void step(db::Database &own, int me, QRandomGenerator &rnd, const World &w)
{
    // This workstation's share of a list, every second sale from index `me`. For workstation 1 the
    // shop sales are 2, 4, up to 20, and the dowry sales 102, 104 and 106.
    const auto mine = [&](const QList<qint64> &sales) {
        QList<qint64> out;
        for (int i = me; i < sales.size(); i += 2)
            out << sales.at(i);
        return out;
    };
    // Draws 0 to 21. Statement lines take two of the numbers and one-step sales take 20 and 21
    // through the default, so these two come up twice as often as the others. An added case needs
    // the bound raised, and also changes what a known seed does.
    switch (rnd.bounded(22)) {
    case 0: { // cash out of a member's credit
        // The transaction is opened here, around payOut. The commit is reached only when payOut
        // returns; a refusal leaves the block before it.
        db::Transaction t(own);
        CreditData::payOut(own,
                           {pick(rnd, w.persons), 1403, 1001, 1, kToday, qint64(1 + rnd.bounded(2000000)),
                            QStringLiteral("پرداخت نقدی")},
                           QStringLiteral("PaymentDesk"), QStringLiteral("aPay"));
        t.commit();
        break;
    }
    case 1: { // a bank deposit run, now and then: it takes every member's whole credit
        // One in ten of one in 22 is about one step in 220, some seven runs for a workstation at
        // 1500 steps.
        if (rnd.bounded(10) != 0)
            break;
        ServiceContext ctx{own, kToday, kStamp};
        BankDeposit::run(ctx, 1403, pick(rnd, kDepositDates), QStringLiteral("1403/04/21"));
        break;
    }
    case 2:
    case 3: { // a statement line
        // One index serves both the statement and its folder, because build() made statement i for
        // folder i. Two separate draws would put a payment on another household's statement.
        const int index = int(rnd.bounded(quint32(w.statements.size())));
        DirectPayment p;
        p.FolderId = w.folders.at(index);
        p.KhadamatTypeId = 1001;
        p.HesabId = 1 + int(rnd.bounded(2));
        p.Date = kToday;
        p.Amount = 1 + rnd.bounded(900000);
        p.DirectpaymentTitle = QStringLiteral(" پرداخت مستقیم نقدی");
        DirectPaymentData::InvoiceAmounts amounts;
        // The invoice is 0 to 99999 above the payment, never below it.
        amounts.FaktorAmount = p.Amount + rnd.bounded(100000);
        ExpenseStatementData::saveLine(own, w.statements.at(index), p, amounts, 0);
        break;
    }
    case 4: { // a statement line deleted
        const int faktor = pick(rnd, w.statements);
        // Read from the table each time, since both workstations add and remove lines on the same
        // three statements. The line picked can still be removed by the other one before
        // removeLine gets to it.
        const QList<qint64> lines =
            numbers(own, QStringLiteral("SELECT DirectPaymentId FROM FaktorDetails WHERE FaktorId = ?"), {faktor});
        if (!lines.isEmpty())
            ExpenseStatementData::removeLine(own, faktor, pick(rnd, lines));
        break;
    }
    case 5: // a draft made final
        InvoiceStates::acceptSale(own, pick(rnd, w.shopSales), kStamp);
        break;
    case 6: // a direct-payment discount
        // Up to 1500, while a sale of one piece of good 13 comes to 500, so a discount larger than
        // its sale is also tried.
        SaleDiscounts::add(own, *discountKind(OffDirectPayment), pick(rnd, w.shopSales), qint64(1 + rnd.bounded(1500)),
                           {});
        break;
    case 7: { // a voucher handed in as a discount, or delivered on its own
        const qint64 bon = pick(rnd, w.vouchers);
        // The same rule as in build(): voucher 8 gives 7 % 6 = 1, the second folder.
        const qint64 folder = w.folders.at(int((bon - 1) % kFolders));
        const VoucherData::Delivery delivery{VoucherData::DeliveryKind::Sms, bon, 0, {}};
        // One time in three the voucher is delivered alone, otherwise it is brought to a sale.
        // Both workstations draw from the same twelve, so one voucher is tried by both routes and
        // by both sides.
        if (rnd.bounded(3) == 0) {
            VoucherData::deliver(own, delivery);
        } else {
            const QList<qint64> sales =
                numbers(own, QStringLiteral("SELECT SaleNo FROM Sale WHERE FolderId = ? AND ShopId = 1"), {folder});
            // The amount offered stays 300 even after a price step has set the group's worth to
            // something between 0 and 400, so the two can disagree at this moment.
            if (!sales.isEmpty())
                SaleDiscounts::add(own, VoucherDiscount(delivery), pick(rnd, sales), kVoucherAmount, {});
        }
        break;
    }
    case 8: // paid at the cashier's desk
        InvoiceStates::paySale(own, pick(rnd, mine(w.shopSales)), 1, -1, {});
        break;
    case 9: { // a paid sale back to final, or a final one back to draft
        const qint64 sale = pick(rnd, mine(w.shopSales));
        // Only picks which call to make. Payment and both ways back are done on a workstation's
        // own sales, so the other one does not pay or return this sale meanwhile, though it may
        // accept it as a draft.
        if (saleState(own, sale) == SalePaid)
            InvoiceStates::returnSaleToFinal(own, sale);
        else
            InvoiceStates::returnSaleToDraft(own, sale, kStamp);
        break;
    }
    case 10: { // a discount of a final sale removed
        // Own sales only, as for payments: a discount is not taken off while the other workstation
        // is taking the money for the same sale.
        const QList<qint64> sales = mine(rnd.bounded(2) == 0 ? w.shopSales : w.dowrySales);
        const qint64 sale = pick(rnd, sales);
        const QList<qint64> offs =
            numbers(own, QStringLiteral("SELECT SaleOffId FROM SaleOff WHERE SaleNo = ?"), {sale});
        if (!offs.isEmpty() && saleState(own, sale) == SaleFinal)
            SaleDiscounts::remove(own, pick(rnd, offs));
        break;
    }
    case 11: // a dowry-credit discount
        // Any dowry sale, not only this workstation's, so both can draw on one file's credit at
        // the same moment.
        SaleDiscounts::add(own, *discountKind(OffDowryCredit), pick(rnd, w.dowrySales),
                           qint64(1 + rnd.bounded(1500000)), {});
        break;
    case 12: // a dowry sale paid
        InvoiceStates::paySale(own, pick(rnd, mine(w.dowrySales)), 1, -1, {});
        break;
    case 13: { // a new pledge, or one edited: its amount, or moved to another file
        const QList<qint64> pledges = numbers(own, QStringLiteral("SELECT JahiziehHamyId FROM JahiziehHamy"));
        DL::Pledge p;
        // With pledges present, two draws in three edit one and the third adds a new one; with
        // none left it always adds, so removals cannot end the supply.
        if (!pledges.isEmpty() && rnd.bounded(3) != 0) {
            const std::optional<DL::Pledge> found = DL::readPledge(own, pick(rnd, pledges));
            // The other workstation may have removed the pledge since the list was read; there is
            // nothing left to edit.
            if (!found)
                break;
            // Starts from the stored row so that just one thing changes, the file or the amount.
            // The file drawn may be the one it already has.
            p = *found;
            if (rnd.bounded(2) == 0)
                p.JahiziehId = 1 + rnd.bounded(kDowryFiles);
            else
                p.Amount = 1 + rnd.bounded(4000000);
        } else {
            p.JahiziehId = 1 + rnd.bounded(kDowryFiles);
            p.HamyId = 1;
            p.Date = kToday;
            p.Amount = 1 + rnd.bounded(3000000);
        }
        DL::savePledge(own, p, {}, nullptr);
        break;
    }
    case 14: { // a pledge removed
        const QList<qint64> pledges = numbers(own, QStringLiteral("SELECT JahiziehHamyId FROM JahiziehHamy"));
        if (!pledges.isEmpty()) {
            const qint64 pledge = pick(rnd, pledges);
            // The file is read from the pledge's row just before the call, since an edit may have
            // moved the pledge away from the file it was made for.
            DowryData::removePledge(
                own,
                number(own, QStringLiteral("SELECT JahiziehId FROM JahiziehHamy WHERE JahiziehHamyId = ?"), {pledge}),
                pledge, nullptr);
        }
        break;
    }
    case 15: { // a transfer to a contracted shop
        DL::Transfer t;
        t.JahiziehId = 1 + rnd.bounded(kDowryFiles);
        t.JahiziehShopId = 1;
        t.Kala_Code = 70;
        t.Number = 1;
        t.Amount = 2000000;
        // The bound is exclusive, so the credit taken runs from 0 to the full 2000000: none, part
        // or all of the price.
        t.EtebarAmount = rnd.bounded(2000001);
        t.Date = kToday;
        DL::saveTransfer(own, t, {}, nullptr);
        break;
    }
    case 16: // a hand-typed credit
        DL::saveCredit(own, 1 + rnd.bounded(kDowryFiles), 0, 1 + rnd.bounded(1000000), nullptr);
        break;
    case 17: // a dowry file completed, now and then
        // About one step in 176, some 17 in the 3000 of both workstations, for only three files.
        if (rnd.bounded(8) == 0)
            DowryData::complete(own, 1 + rnd.bounded(kDowryFiles), 0, nullptr);
        break;
    case 18: // a remittance paid in part
        HavalehPayData::pay(own, {pick(rnd, w.remittances), QString::number(1 + rnd.bounded(400000)), {}, {}});
        break;
    case 19: // the catalogue's price of a good, or a voucher group's worth, changed on a third desk
        // 500 to 2400 in hundreds, for goods 11 to 14. It is written without regard to sales in
        // progress, so a price can change between another step's reading it and its saving.
        if (rnd.bounded(2) == 0)
            own.exec(QStringLiteral("UPDATE Kala SET Price = ? WHERE Kala_Code = ?"),
                     {qint64(500 + 100 * rnd.bounded(20)), qint64(11 + rnd.bounded(4))});
        else
            own.exec(QStringLiteral("UPDATE BonGroup SET Amount = ? WHERE BonGroupId = 1"),
                     {qint64(100 * rnd.bounded(5))});
        break;
    default: { // a one-step sale of a good or of the package, its figures as the screen showed them
        const bool package = rnd.bounded(2) == 0;
        const qint64 folder = pick(rnd, w.folders);
        const double count = double(1 + rnd.bounded(3));
        // The price is read before writePaid is called, as a screen would show it; the other
        // workstation can change it in between, and the figures below still carry the old one.
        const qint64 unit = package ? FastSaleData::packagePrice(own, 1) : TShopLib::GetMtrPrice(own, 11);
        const qint64 total = qint64(count) * unit;
        // The + 1 lets the whole total be paid and keeps the bound above zero. The rest goes in as
        // total - pay: of 3000 with 1200 paid, 1800 remains.
        const qint64 pay = rnd.bounded(quint32(total + 1));
        FastSaleData::writePaid(own,
                                FastSale{folder,
                                         {},
                                         FastGoods{package, package ? 1 : 11, count, unit, total},
                                         total,
                                         pay,
                                         total - pay,
                                         QString(),
                                         kToday,
                                         -1},
                                1, 1403, kStamp);
        break;
    }
    }
}

} // namespace

// Runs the same random day once for each engine row: build the rows, check them, let two
// workstations work at once, then check again. The checks wait until both are done, because a
// figure and its rows are compared as a whole.
class TestMoneyInvariants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loginTestUser(1, kToday);
        // Printed before any work, so the seed is in the log even when the run stops halfway.
        qInfo("money_invariants seed %u (VELNORA_MONEY_SEED=%u repeats this run)", seedToUse(), seedToUse());
    }

    void twoWorkstations_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void twoWorkstations()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = build(d);
        // A figure already wrong here comes from build(), not from a step.
        QVERIFY2(moneyinvariants::broken(d).isEmpty(), qPrintable(moneyinvariants::broken(d).join(QLatin1Char('\n'))));

        const quint32 seed = seedToUse();
        const int steps = stepsToRun();
        // One map for each workstation, indexed by `me`: neither writes to the other's, so no lock
        // is needed, and they are added up after both have finished.
        QMap<QString, int> refused[2];
        QElapsedTimer clock;
        clock.start();
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int me) {
            // Different streams for the two: seed 10 gives 20 and 21. The seed repeats the draws,
            // but not how the two workstations' work interleaves.
            QRandomGenerator rnd(seed * 2 + quint32(me));
            for (int i = 0; i < steps; ++i) {
                // Inside the loop, so a refusal ends its own step and the next one goes on. Both
                // refusal types are counted by their text; any other exception is not caught here
                // and ends this workstation's loop.
                try {
                    step(own, me, rnd, w);
                } catch (const Refusal &r) {
                    ++refused[me][r.text()];
                } catch (const TLib::SaveRefusal &r) {
                    ++refused[me][r.text()];
                }
            }
        });
        // Tests the joined text rather than the list, so entries that are empty do not count as
        // errors.
        QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const QStringList wrong = moneyinvariants::broken(d);
        int refusals = 0;
        for (const QMap<QString, int> &each : refused)
            for (auto it = each.cbegin(); it != each.cend(); ++it) {
                refusals += it.value();
                qInfo("money_invariants refused %dx: %s", it.value(), qPrintable(it.key()));
            }
        // This summary and the row counts below come before the check of `wrong`, so a broken run
        // still logs them.
        qInfo("money_invariants %s seed %u: %d steps each, %d refused, %lld ms, %s", qPrintable(engine), seed, steps,
              refusals, qint64(clock.elapsed()), wrong.isEmpty() ? "every invariant holds" : "BROKEN");
        QStringList done;
        for (const char *table : {"HavalehPay", "Variz", "tmpVariz", "FaktorDetails", "SaleOff", "JahiziehHamy",
                                  "JahiziehHavaleh", "JahiziehAcc", "DirectPayment"})
            done << QStringLiteral("%1 %2")
                        .arg(QLatin1String(table))
                        .arg(number(d, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)));
        done << QStringLiteral("paid sales %1")
                    .arg(number(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleStateId = 4")));
        done << QStringLiteral("vouchers delivered %1")
                    .arg(number(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Spend = 1")));
        qInfo("money_invariants rows: %s", qPrintable(done.join(QStringLiteral(", "))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // The run did the work it is about.
        QVERIFY(number(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleStateId = 4")) > 0);
        QVERIFY(number(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")) > 0);
        // Deposit runs are rare, so a very small VELNORA_MONEY_STEPS can leave this table empty
        // and fail here although no figure is wrong.
        QVERIFY(number(d, QStringLiteral("SELECT COUNT(*) FROM tmpVariz")) > 0);
    }
};

// Runs without a GUI application, as only the data classes are used. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMoneyInvariants)
#include "tst_money_invariants.moc"
