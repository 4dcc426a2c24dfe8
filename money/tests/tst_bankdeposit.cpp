// The bank deposit run on both engines: who is paid and from which account, what a second run
// for the date adds, an invalid date, and two workstations running it at once.

#include "foundation/core/services/ServiceContext.h"
#include "money/data/BankDeposit.h"
#include "money/data/CreditData.h"
#include "money/data/PaymentDeskData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace foundation;

using namespace money;

namespace {

// Both dates show up in the debit's comment text, which names the old date first and the new one
// second. `kNew` is also the date that `listed()` looks up unless a test passes another.
const QString kNew = QStringLiteral("1403/05/21");
const QString kOld = QStringLiteral("1403/04/21");

// A covered member with an account number, the main person of an active case file.
qint64 member(db::Database &d)
{
    const qint64 folder = Fixtures::addFamily(d, 2);
    const qint64 person =
        d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
    // The run skips a member whose account number is blank, so the tests that expect a payment
    // depend on this update.
    d.exec(QStringLiteral("UPDATE Person SET BankNumber = ? WHERE Person_Code = ?"),
           {QStringLiteral("123456789"), person});
    return person;
}

// Every run here is for the year 1403. The user name given to the context is what `members()`
// later expects in both `CreateInfo` and `EditInfo` of the debit.
BankDeposit::Result run(db::Database &d, const QString &newDate = kNew, const QString &oldDate = kOld)
{
    ServiceContext ctx{d, QStringLiteral("1403/05/21"), QStringLiteral("کاربر آزمون")};
    return BankDeposit::run(ctx, 1403, newDate, oldDate);
}

// `SUM` over no rows is NULL, which `COALESCE` turns into -1, so "not listed" stays distinct from
// a listed amount of 0. Two rows for the same person and date would add up and show as a wrong
// amount.
qint64 listed(db::Database &d, qint64 person, const QString &date = kNew)
{
    return d
        .scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), -1) FROM tmpVariz WHERE Person_Code = ? AND Date = ?"),
                {person, date})
        .toLongLong();
}

// A table name cannot be bound as a query parameter, so it is joined into the text. Pass literals
// here, as the tests do.
int count(db::Database &d, const QString &table)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

// Qt Test pairs each slot ending in `_data` with the test of the same name and runs that test once
// for each row. Each test opens its own `TestDatabase` on the engine its row names, so no test
// relies on what an earlier one wrote.
class TestBankDeposit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls `init()` before each data row, not once for the class, so every row starts
    // with the same user and date.
    void init() { loginTestUser(1, QStringLiteral("1403/05/21")); }

    // Who is paid and from which account. listed -1: nothing written and the balance kept.
    void members_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("situation");
        QTest::addColumn<qint64>("listedAmount");
        QTest::addColumn<int>("hesab");
        // The first text is also the key that `members()` compares to set up its lines, so a new
        // case needs the same wording in both places. The number after it is the expected listed
        // amount, and the last is the account the debit must be on.
        const QList<std::tuple<const char *, qint64, int>> cases{
            {"credit less payments", 3000000, 1},
            {"balance zero", -1, 0},
            {"balance below zero", -1, 0},
            {"no account number", -1, 0},
            {"not covered", -1, 0},
            {"case file inactive", -1, 0},
            {"general case file", -1, 0},
            {"credit only last year", -1, 0},
            {"latest credit on account 7", 1500000, 7},
            {"no credit line this year", 500000, 1},
        };
        // Every situation is run on every engine available, and the engine comes first in the row
        // name so that a failure shows which one it was.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &[situation, amount, hesab] : cases)
                QTest::addRow("%s %s", qPrintable(engine), situation)
                    << engine << QString::fromLatin1(situation) << amount << hesab;
    }
    void members()
    {
        QFETCH(QString, engine);
        QFETCH(QString, situation);
        QFETCH(qint64, listedAmount);
        QFETCH(int, hesab);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 p = member(d);
        const qint64 folder =
            d.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?"), {p}).toLongLong();
        // Account 7 is there in every case, though just two of them write a line on it. The other
        // paid case must still end on account 1.
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (7, 'صندوق دوم', 1)"));
        // Adds one line for the member, dated 1403/02/01 unless told otherwise. A negative amount
        // is marked as a debit with `Bestankar` 0: `credit(-2000000, {{"Date", "1403/03/01"}})`
        // gives that amount, that date and `Bestankar` 0.
        const auto credit = [&](qint64 amount, const QVariantMap &more = {}) {
            QVariantMap cols{{"Amount", amount}, {"Date", "1403/02/01"}};
            if (amount < 0)
                cols.insert("Bestankar", 0);
            // Inserting an existing key into the map replaces its value, so the caller's columns
            // must come last to win over the default date and the debit mark.
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                cols.insert(it.key(), it.value());
            Fixtures::addCredit(d, p, cols);
        };
        if (situation == "credit less payments") {
            // 5,000,000 less 2,000,000 leaves the 3,000,000 that the row expects to be paid.
            credit(5000000);
            credit(-2000000, {{"Date", "1403/03/01"}});
        } else if (situation == "balance zero") {
            credit(1000000);
            credit(-1000000);
        } else if (situation == "balance below zero") {
            credit(-1000);
        } else if (situation == "no account number") {
            credit(1000000);
            // Three blanks rather than an empty text: a number made of spaces must count as no
            // number. The credit of 1,000,000 would otherwise be paid, so the account is the sole
            // reason for skipping the member.
            d.exec(QStringLiteral("UPDATE Person SET BankNumber = '   ' WHERE Person_Code = ?"), {p});
        } else if (situation == "not covered") {
            credit(1000000);
            d.exec(QStringLiteral("UPDATE Person SET Deleted = 1 WHERE Person_Code = ?"), {p});
        } else if (situation == "case file inactive") {
            credit(1000000);
            d.exec(QStringLiteral("UPDATE Folder SET Active = 0 WHERE FolderId = ?"), {folder});
        } else if (situation == "general case file") {
            credit(1000000);
            // An UPDATE that matches no row is not an error, so the count after it decides whether
            // the setting still has to be inserted.
            d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'OtherPersonFolderId'"),
                   {QString::number(folder)});
            if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM Setting WHERE SettingName = 'OtherPersonFolderId'"))
                    .toInt() == 0)
                d.exec(QStringLiteral("INSERT INTO Setting (SettingName, SettingValue) VALUES "
                                      "('OtherPersonFolderId', ?)"),
                       {QString::number(folder)});
        } else if (situation == "credit only last year") {
            // The line falls in 1402 while the run is for 1403, so it must not make the member
            // payable.
            credit(1000000, {{"Date", "1402/11/01"}});
        } else if (situation == "latest credit on account 7") {
            // The later of the two credits decides the account for the whole balance: 1,000,000
            // and 500,000 are paid as one 1,500,000 on account 7, not split between accounts.
            credit(1000000, {{"Date", "1403/01/10"}});
            credit(500000, {{"Date", "1403/04/01"}, {"HesabId", 7}});
        } else if (situation == "no credit line this year") {
            // A positive amount with `Bestankar` 0 raises the balance without being a credit line.
            // Its account 7 must therefore not be taken, and the debit goes on account 1.
            credit(500000, {{"Bestankar", 0}, {"HesabId", 7}});
        }
        // Both values are taken after the setup and before the run, so any difference later is the
        // run's own doing.
        const qint64 before = CreditData::balance(d, p, 1403);
        const int lines = count(d, QStringLiteral("Variz"));
        const BankDeposit::Result r = run(d);
        QCOMPARE(listed(d, p), listedAmount);
        // For a member who is not paid, the result, both tables and the balance must all be
        // unchanged. Checking the list alone would miss a debit written without its list row.
        if (listedAmount < 0) {
            QCOMPARE(r.members, 0);
            QCOMPARE(count(d, QStringLiteral("Variz")), lines);
            QCOMPARE(count(d, QStringLiteral("tmpVariz")), 0);
            QCOMPARE(CreditData::balance(d, p, 1403), before);
            return;
        }
        QCOMPARE(r.members, 1);
        QCOMPARE(r.total, listedAmount);
        // The run takes the whole balance, so nothing is left for the year.
        QCOMPARE(CreditData::balance(d, p, 1403), 0);
        // The run's debit is the last line inserted, so the highest `VarizID` finds it. Adding
        // another line between the run and this query would make the checks below read the wrong
        // row.
        QSqlQuery q =
            d.exec(QStringLiteral("SELECT Amount, KhadamatTypeId, HesabId, Date, Year, Bestankar, VarizTitle, "
                                  "Cmnt, CreateInfo, EditInfo, SyncState, OrderId, NationalCode FROM Variz "
                                  "WHERE VarizID = (SELECT MAX(VarizID) FROM Variz)"));
        QVERIFY(q.next());
        // The line in `Variz` holds the amount as a negative, while the list row holds the same
        // amount as a positive.
        QCOMPARE(q.value(0).toLongLong(), -listedAmount);
        QCOMPARE(q.value(1).toInt(), 110);
        QCOMPARE(q.value(2).toInt(), hesab);
        QCOMPARE(q.value(3).toString(), kNew);
        QCOMPARE(q.value(4).toInt(), 1403);
        QCOMPARE(q.value(5).toInt(), 0);
        QCOMPARE(q.value(6).toString(), QStringLiteral("واریز به حساب بانکی"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("واریز به حساب بانکی از 1403/04/21 تا 1403/05/21"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("کاربر آزمون"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("کاربر آزمون"));
        QCOMPARE(q.value(10).toInt(), 1);
        QVERIFY(q.value(11).isNull());
        QVERIFY(q.value(12).isNull());
    }

    // A second run for the date adds nothing; credit arriving after it is added to the same row.
    void runAgain_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void runAgain()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 p = member(d);
        Fixtures::addCredit(d, p, {{"Amount", 3000000}, {"Date", "1403/02/01"}});
        // Pays the 3,000,000 and brings the balance to 0, which is why the next run has nobody to
        // pay.
        run(d);
        const int lines = count(d, QStringLiteral("Variz"));
        const BankDeposit::Result second = run(d);
        QCOMPARE(second.members, 0);
        QCOMPARE(count(d, QStringLiteral("Variz")), lines);
        QCOMPARE(listed(d, p), 3000000);
        Fixtures::addCredit(d, p, {{"Amount", 1000000}, {"Date", "1403/05/15"}});
        const BankDeposit::Result third = run(d);
        QCOMPARE(third.total, 1000000);
        // One of the two new lines is the credit just added by the fixture, the other is the run's
        // debit of 1,000,000.
        QCOMPARE(count(d, QStringLiteral("Variz")), lines + 2);
        // Still one list row: the third run raised it from 3,000,000 to 4,000,000 instead of
        // adding a second row for the date.
        QCOMPARE(count(d, QStringLiteral("tmpVariz")), 1);
        QCOMPARE(listed(d, p), 4000000);
        // another date lists only what was left by then; the earlier date keeps its list
        Fixtures::addCredit(d, p, {{"Amount", 200000}, {"Date", "1403/05/25"}});
        run(d, QStringLiteral("1403/06/01"), kNew);
        QCOMPARE(listed(d, p, QStringLiteral("1403/06/01")), 200000);
        QCOMPARE(listed(d, p), 4000000);
        // no earlier date to name: the comment names the new date only
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Variz WHERE VarizID = (SELECT MAX(VarizID) FROM Variz)"))
                     .toString(),
                 QStringLiteral("واریز به حساب بانکی از 1403/05/21 تا 1403/06/01"));
        // A run with nothing to pay writes no line, so this small credit is needed for there to be
        // a new debit whose comment can be read.
        Fixtures::addCredit(d, p, {{"Amount", 100}, {"Date", "1403/05/25"}});
        run(d, QStringLiteral("1403/06/02"), QStringLiteral("1403/06/02"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Variz WHERE VarizID = (SELECT MAX(VarizID) FROM Variz)"))
                     .toString(),
                 QStringLiteral("واریز به حساب بانکی 1403/06/02"));
    }

    // A new date that is no date writes nothing.
    void invalidDate_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("date");
        // In turn: a month 13, a day 31 in a twelfth month that has 30 days at most, an empty
        // text, and a date without its separators.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *date : {"1403/13/01", "1403/12/31", "", "14030521"})
                QTest::addRow("%s %s", qPrintable(engine), date) << engine << QString::fromLatin1(date);
    }
    void invalidDate()
    {
        QFETCH(QString, engine);
        QFETCH(QString, date);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 p = member(d);
        Fixtures::addCredit(d, p, {{"Amount", 3000000}, {"Date", "1403/02/01"}});
        const int lines = count(d, QStringLiteral("Variz"));
        // The member has 3,000,000 waiting, so unchanged tables prove that the date was refused
        // and not that there was nothing to pay.
        QVERIFY_THROWS_EXCEPTION(BankDeposit::InvalidDate, run(d, date));
        QCOMPARE(count(d, QStringLiteral("Variz")), lines);
        QCOMPARE(count(d, QStringLiteral("tmpVariz")), 0);
    }

    // A run's debit that its deposit list row stands on cannot be deleted from the credit tab:
    // the bank file pays it, so the credit must stay taken. Other lines delete as before.
    void depositDebitKept_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("line"); // which line is deleted
        QTest::addColumn<bool>("refused");
        QTest::addColumn<qint64>("balance"); // after the delete
        for (const QString &e : TestDatabase::availableEngines()) {
            // The balances follow from a credit of 500,000 and a debit of the same size: with both
            // kept it is 0, without the debit 500,000, without the credit -500,000.
            QTest::newRow(qPrintable(e + " run's debit")) << e << QStringLiteral("debit") << true << 0LL;
            QTest::newRow(qPrintable(e + " debit of no list")) << e << QStringLiteral("unlisted") << false << 500000LL;
            QTest::newRow(qPrintable(e + " credit line")) << e << QStringLiteral("credit") << false << -500000LL;
        }
    }
    void depositDebitKept()
    {
        QFETCH(QString, engine);
        QFETCH(QString, line);
        QFETCH(bool, refused);
        QFETCH(qint64, balance);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 p = member(d);
        const qint64 credit = Fixtures::addCredit(d, p, {{"Amount", 500000}, {"Date", "1403/02/01"}});
        QCOMPARE(run(d).members, 1);
        // The fixture wrote a credit and the run is the sole writer of a debit here, so this finds
        // the run's line.
        const qint64 debit = d.scalar(QStringLiteral("SELECT VarizID FROM Variz WHERE Bestankar = 0")).toLongLong();
        // Emptying the list leaves the debit with no row standing on it, which is the case where
        // deleting it is allowed.
        if (line == QLatin1String("unlisted"))
            d.exec(QStringLiteral("DELETE FROM tmpVariz"));
        const qint64 id = line == QLatin1String("credit") ? credit : debit;
        // A refusal arrives as an exception and leaves the block before `commit()`. `refused` is
        // checked on both paths, so a delete that should have been refused fails the test as
        // surely as a refusal that was not expected.
        try {
            db::Transaction tx(d);
            QVERIFY(PaymentDeskData::deleteCredit(d, id, QStringLiteral("1"), {}, {}));
            tx.commit();
            QVERIFY(!refused);
        } catch (const TLib::SaveRefusal &e) {
            QVERIFY(refused);
            QCOMPARE(e.text(), PaymentDeskData::depositDebitText(kNew));
        }
        QCOMPARE(CreditData::balance(d, p, 1403), balance);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Variz WHERE VarizID = ?"), {id}).toInt(),
                 refused ? 1 : 0);
    }

    // Two workstations depositing at once: each member's line and list row are written once.
    void twoConnections_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void twoConnections()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QList<qint64> persons;
        // The members get 1,000, 2,000 and so on up to 20,000, which adds up to the 210,000
        // checked below. Different amounts also make a mix-up between members visible.
        for (int i = 0; i < 20; ++i) {
            persons << member(d);
            Fixtures::addCredit(d, persons.last(), {{"Amount", 1000 * (i + 1)}, {"Date", "1403/02/01"}});
        }
        BankDeposit::Result results[2];
        QString errors[2];
        // Runs in each thread and writes to its own slot `n`, so the arrays need no lock. The
        // exception is caught here because one that escapes a thread function ends the whole
        // program.
        const auto work = [&](int n) {
            try {
                // A Qt SQL connection may be used just in the thread that opened it, so each
                // worker opens its own inside the thread.
                std::unique_ptr<db::Database> own = tdb.openAnother();
                ServiceContext ctx{*own, QStringLiteral("1403/05/21"), QStringLiteral("کاربر %1").arg(n)};
                results[n] = BankDeposit::run(ctx, 1403, kNew, kOld);
                own->close();
            } catch (const std::exception &e) {
                errors[n] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(work, 0);
        std::thread b(work, 1);
        // Both threads must have finished before their results and errors are read.
        a.join();
        b.join();
        QVERIFY2(errors[0].isEmpty(), qPrintable(errors[0]));
        QVERIFY2(errors[1].isEmpty(), qPrintable(errors[1]));
        // How the 20 members are split between the two runs depends on timing, so the sums are
        // checked and not each run's share.
        QCOMPARE(results[0].members + results[1].members, 20);
        QCOMPARE(results[0].total + results[1].total, 210000);
        QCOMPARE(count(d, QStringLiteral("tmpVariz")), 20);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Variz WHERE Bestankar = 0")).toInt(), 20);
        // A member paid twice would end below zero; the first one, for example, at -1,000.
        for (qint64 p : persons)
            QCOMPARE(CreditData::balance(d, p, 1403), 0);
    }
};

// Supplies `main()`. The moc file is included after it because a `Q_OBJECT` class defined in a
// source file has its generated code compiled into that same file.
QTEST_MAIN(TestBankDeposit)
#include "tst_bankdeposit.moc"
