// Expense statements: the proposed share of a cash line and the edition; on both engines the
// header save, the list's filters and sums, a line stored and deleted whole with its payment, a
// changed line marked for upload again, and a statement with lines that cannot be deleted.

#include "casefiles/data/OtherPersonData.h"
#include "money/MoneyScreens.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/ExpenseSummaryData.h"
#include "money/kit/ExpenseShares.h"
#include "platform/db/Database.h"
#include "platform/db/Migrations.h"
#include "platform/db/Transaction.h"
#include "platform/testing/ScratchDatabase.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/ListRows.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// The first version of the database that keeps the list's sums.
constexpr int kSumsKept = 4062;

// -1 stands for an empty field.
std::optional<qint64> given(qint64 v)
{
    // Any negative number becomes an empty field, so the data tables below cannot express a real
    // negative amount. 0 stays a value, which lets them tell an invoice of 0 from a missing one.
    return v < 0 ? std::nullopt : std::optional<qint64>(v);
}

// Keys of the two case files a database test starts with. Most statements go on folder; other
// serves where a second case file has to be told apart, as in the case-file filter of list().
struct World
{
    qint64 folder = 0, other = 0;
};

// The tests book lines on accounts 1 and 2, but only 2 is inserted here, so account 1 has to be in
// the database already. The braces evaluate from left to right, which means folder is created
// before other.
World world(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, ?, 1)"), {QStringLiteral("حساب دوم")});
    return World{Fixtures::addFamily(d, 2), Fixtures::addFamily(d, 1)};
}

// Builds a payment in memory and stores nothing. DirectPaymentId keeps its default, so saveLine()
// takes the payment as new; a test that wants to change a stored line must first copy the key
// returned by saveLine() into it. Type 1001 is the one zeltoSummary() expects under the SumDaro
// fields.
DirectPayment cashLine(qint64 folder, int hesab, qint64 amount)
{
    DirectPayment p;
    p.FolderId = folder;
    p.KhadamatTypeId = 1001;
    p.HesabId = hesab;
    p.Date = QStringLiteral("1403/05/10");
    p.Amount = amount;
    p.DirectpaymentTitle = QStringLiteral(" پرداخت مستقیم نقدی");
    return p;
}

// Sets the invoice amount alone. The three other amounts stay empty and reach the database as
// NULL, which lines() checks on FullAmount. Tests pass {} instead when the line has no invoice
// either.
DirectPaymentData::InvoiceAmounts invoice(qint64 amount)
{
    DirectPaymentData::InvoiceAmounts a;
    a.FaktorAmount = amount;
    return a;
}

// Key 0 asks saveHeader() for a new statement. In a database without statements the keys come out
// as 1, 2, 3 in the order of the calls, and the expected rows such as "2:-:-" rely on that order.
int statement(db::Database &d, qint64 folder, const QString &date)
{
    return ExpenseStatementData::saveHeader(d, ExpenseStatement{0, date, folder, {}, {}});
}

// Reads one number, not just a COUNT. A NULL result turns into 0, so a query for which NULL and 0
// mean different things needs another way to read it.
qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// The listed rows as "key:account:sum of amounts" ("-" for none).
QStringList listed(db::Database &d, const ExpenseStatementData::ListFilter &filter)
{
    QStringList rows;
    // A NULL would otherwise turn into an empty text. The dash keeps "no account" and "no sum"
    // visible in the expected rows and apart from a real 0.
    const auto none = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
    // The order by statement and then account makes the rows comparable as a plain list, whatever
    // order an engine would pick by itself.
    for (const QVariantMap &row :
         listRows(d, ExpenseStatementData::listQuery(filter), QStringLiteral("FaktorId, HesabId")))
        rows << QStringLiteral("%1:%2:%3")
                    .arg(row.value("faktorid").toString(), none(row.value("hesabid")), none(row.value("sumamount")));
    return rows;
}

// Every listed row as "key:account:sum of invoices:sum of amounts" ("-" for none), as the list
// shows it and as summed from the lines themselves: the two must agree.
QStringList kept(db::Database &d)
{
    QStringList rows;
    const auto none = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
    // The empty filter lists all statements, so a row that is doubled or left behind shows up even
    // when it belongs to a statement the test did not touch.
    for (const QVariantMap &row : listRows(d, ExpenseStatementData::listQuery({}), QStringLiteral("FaktorId, HesabId")))
        rows << QStringLiteral("%1:%2:%3:%4")
                    .arg(row.value("faktorid").toString(), none(row.value("hesabid")),
                         none(row.value("sumfaktoramount")), none(row.value("sumamount")));
    return rows;
}
// The reference for kept(): it goes from the statements through their links to the payments and
// adds up there, without using ExpenseStatementData. Both functions must format their rows alike,
// because tests compare the two lists directly.
QStringList summedFromLines(db::Database &d)
{
    QStringList rows;
    // The left joins keep a statement without lines as one row with NULL account and sums, shown
    // as "1:-:-:-". Grouping by account splits a statement that paid from two accounts into two
    // rows. On PostgreSQL a SUM over BIGINT is NUMERIC, so the cast gives both engines a whole
    // number to print.
    QSqlQuery q = d.exec(QStringLiteral(
        "SELECT f.FaktorId, dp.HesabId, CAST(SUM(dp.FaktorAmount) AS BIGINT), CAST(SUM(dp.Amount) AS BIGINT) "
        "FROM Faktor f "
        "LEFT JOIN FaktorDetails fd ON fd.FaktorId = f.FaktorId "
        "LEFT JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId "
        "GROUP BY f.FaktorId, dp.HesabId ORDER BY f.FaktorId, dp.HesabId"));
    const auto none = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
    while (q.next())
        rows << QStringLiteral("%1:%2:%3:%4")
                    .arg(q.value(0).toString(), none(q.value(1)), none(q.value(2)), none(q.value(3)));
    return rows;
}

// Makes the database itself reject one kind of statement on one table, to force a failure in the
// middle of a save or delete. The trigger and function names are fixed, so a test that needs a
// second refusal has to drop the first one before calling this again.
void refuseOn(db::Database &d, const QString &when, const QString &table)
{
    if (d.engine() == db::Engine::SQLite) {
        // ABORT undoes the failing statement alone and leaves an open transaction open. Whatever
        // was written earlier in that transaction goes only if the tested code rolls it back,
        // which is what the failure test wants to see.
        d.exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                   .arg(when, table));
    } else {
        // A PostgreSQL trigger cannot carry its body, so the function has to exist before the
        // trigger that names it. It raises on entry and therefore needs no return value.
        d.exec(QStringLiteral("CREATE FUNCTION refuse_row() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                              "END $$ LANGUAGE plpgsql"));
        d.exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refuse_row()")
                   .arg(when, table));
    }
}

} // namespace

// Each test function runs once per row of its _data function. The database tests open their own
// database object in every run, so keys and sums start afresh and no test depends on an earlier
// one.
class TestExpenseStatements : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row. The signed-in user matters to the result: header()
    // looks for "tester" in the CreateInfo and EditInfo that saving writes.
    void init() { loginTestUser(1, QStringLiteral("1403/05/10")); }

    void shares_data()
    {
        QTest::addColumn<bool>("zelto");
        QTest::addColumn<qint64>("invoice");
        QTest::addColumn<int>("percent");
        QTest::addColumn<qint64>("share");
        // 80 % of 1,234,567 is 987,653.6, and the nearest 10,000 is 990,000.
        QTest::newRow("to 10,000") << false << 1234567LL << 80 << 990000LL;
        // The same 987,653.6 is cut down to a full 10,000 here, never rounded up, which gives
        // 980,000.
        QTest::newRow("zelto cut") << true << 1234567LL << 80 << 980000LL;
        // Half of 125,000 is 62,500. Rounding to 10,000 would give 60,000; an invoice that ends in
        // 5000 is rounded to 1,000 instead, and the half goes up to 63,000.
        QTest::newRow("ends in 5000: to 1,000") << false << 125000LL << 50 << 63000LL;
        // 100 % of 125,300 rounds to 130,000, which is more than the invoice itself. The proposal
        // then drops by one step of 10,000 to 120,000.
        QTest::newRow("above the invoice") << false << 125300LL << 100 << 120000LL;
        QTest::newRow("small invoice") << false << 12300LL << 100 << 10000LL;
        // Cutting down 9,999 leaves no full 10,000, so the proposal is 0. That is a value and must
        // not be confused with an empty proposal.
        QTest::newRow("zelto below 10,000") << true << 9999LL << 100 << 0LL;
        // Both the invoice and the share of 2,400,000,000 are above 2,147,483,647, so a 32-bit
        // step anywhere in the calculation would spoil the result.
        QTest::newRow("beyond 32 bits") << false << 3000000000LL << 80 << 2400000000LL;
        QTest::newRow("zelto beyond 32 bits") << true << 3000000000LL << 33 << 990000000LL;
        // A missing invoice is treated as 0 and proposes 0, in both editions.
        QTest::newRow("no invoice") << false << -1LL << 80 << 0LL;
        QTest::newRow("zelto no invoice") << true << -1LL << 80 << 0LL;
        // Without a percentage there is nothing to propose, and the field stays empty rather than
        // 0. The -1 in the last column is turned back into an empty value by given().
        QTest::newRow("no percentage") << false << 1234567LL << -1 << -1LL;
        QTest::newRow("zelto no percentage") << true << 1234567LL << -1 << -1LL;
    }
    void shares()
    {
        QFETCH(bool, zelto);
        QFETCH(qint64, invoice);
        QFETCH(int, percent);
        QFETCH(qint64, share);
        const auto p = percent < 0 ? std::nullopt : std::optional<int>(percent);
        // The test calls the two rules directly, so it does not depend on the edition that is
        // running. How a short name selects the edition is checked in edition().
        const auto proposed = zelto ? ExpenseShares::proposeZeltoShare(given(invoice), p)
                                    : ExpenseShares::proposeShare(given(invoice), p);
        QCOMPARE(proposed, given(share));
    }

    void percentOf_data()
    {
        QTest::addColumn<qint64>("share");
        QTest::addColumn<qint64>("invoice");
        QTest::addColumn<int>("percent");
        // 333,333 of 1,000,000 is 33.3333 %, shown as 33.
        QTest::newRow("a third") << 333333LL << 1000000LL << 33;
        // 125 of 1,000 is exactly 12.5 % and goes to the even 12. The next row has 13.5 % and goes
        // to the even 14. Plain half-up rounding would show 13 in the first case, so this pair
        // fixes the rule.
        QTest::newRow("half to even, down") << 125LL << 1000LL << 12;
        QTest::newRow("half to even, up") << 135LL << 1000LL << 14;
        QTest::newRow("beyond 32 bits") << 2400000000LL << 3000000000LL << 80;
        // An invoice of 0 would mean a division by zero. It gives no percentage at all, the same
        // as a missing invoice in the next row.
        QTest::newRow("invoice 0") << 1000LL << 0LL << -1;
        QTest::newRow("no invoice") << 1000LL << -1LL << -1;
    }
    void percentOf()
    {
        QFETCH(qint64, share);
        QFETCH(qint64, invoice);
        QFETCH(int, percent);
        const auto shown = ExpenseShares::percentOf(share, given(invoice));
        QCOMPARE(shown, percent < 0 ? std::nullopt : std::optional<int>(percent));
    }

    void edition_data()
    {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<bool>("zelto");
        QTest::newRow("zelto") << "zelto" << true;
        QTest::newRow("dorvalin") << "dorvalin" << true;
        // The short name must match exactly: a capital letter or a leading blank already makes it
        // another edition. Code that reads the name from a setting has to pass it on in this form.
        QTest::newRow("capital") << "Zelto" << false;
        QTest::newRow("blank before") << " zelto" << false;
        QTest::newRow("empty") << "" << false;
    }
    void edition()
    {
        QFETCH(QString, shortName);
        QFETCH(bool, zelto);
        QCOMPARE(ExpenseShares::isZeltoEdition(shortName), zelto);
    }

    // A header needs a date and a case file that exists; a new one takes the greatest key plus
    // one, and saving it again rewrites only EditInfo.
    void header_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void header()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // A statement with key 41 is put in by hand so that the next key is known: the greatest
        // key plus one is 42.
        d.exec(QStringLiteral("INSERT INTO Faktor (FaktorId, FaktorDate, FolderId) VALUES (41, '1403/01/01', ?)"),
               {w.folder});
        // Three refusals: a case file that does not exist, case file 0 and an empty date. The
        // count after them is still 1, so a refused header leaves no row behind.
        QVERIFY_THROWS_EXCEPTION(ExpenseStatementRefused, statement(d, 987654321, QStringLiteral("1403/05/10")));
        QVERIFY_THROWS_EXCEPTION(ExpenseStatementRefused, statement(d, 0, QStringLiteral("1403/05/10")));
        QVERIFY_THROWS_EXCEPTION(ExpenseStatementRefused, statement(d, w.folder, QString()));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Faktor")), 1);

        const int key = statement(d, w.folder, QStringLiteral("1403/05/10"));
        QCOMPARE(key, 42);
        auto saved = ExpenseStatementData::read(d, key);
        QVERIFY(saved);
        QCOMPARE(saved->FolderId, w.folder);
        QCOMPARE(saved->FaktorDate, QStringLiteral("1403/05/10"));
        QVERIFY(saved->CreateInfo.contains(QStringLiteral("tester")));
        // Both texts are overwritten in the database, while the copy in saved still holds the
        // earlier CreateInfo with "tester". When CreateInfo still reads "first" after the save,
        // the save did not write that field from the passed copy.
        d.exec(QStringLiteral("UPDATE Faktor SET CreateInfo = 'first', EditInfo = 'first' WHERE FaktorId = ?"), {key});
        QCOMPARE(ExpenseStatementData::saveHeader(d, *saved), key);
        saved = ExpenseStatementData::read(d, key);
        QCOMPARE(saved->CreateInfo, QStringLiteral("first"));
        QVERIFY(saved->EditInfo.contains(QStringLiteral("tester")));
    }

    // The four date operators ("تا" inclusive, an empty end lists nothing), the case file and the
    // account; a statement with two accounts is listed once per account, one without lines once.
    void list_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("byFolder");
        QTest::addColumn<int>("hesab");
        QTest::addColumn<QStringList>("rows");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The lambda returns a pointer because a plain auto return type would drop the
            // reference that newRow() gives back and try to copy the test row. The callers
            // dereference it before streaming the columns.
            const auto row = [&](const char *name) { return &QTest::newRow(qPrintable(e + QLatin1Char(' ') + name)); };
            *row("all") << e << 0 << ""
                        << "" << false << 0 << QStringList{"1:1:700000", "1:2:50000", "2:-:-", "3:1:9"};
            *row("equal") << e << 1 << "1403/02/15"
                          << "" << false << 0 << QStringList{"2:-:-"};
            *row("after") << e << 2 << "1403/02/15"
                          << "" << false << 0 << QStringList{"3:1:9"};
            *row("before") << e << 3 << "1403/02/15"
                           << "" << false << 0 << QStringList{"1:1:700000", "1:2:50000"};
            *row("through, inclusive") << e << 4 << "1403/02/15"
                                       << "1403/03/20" << false << 0 << QStringList{"2:-:-", "3:1:9"};
            *row("through, empty end") << e << 4 << "1403/01/01"
                                       << "" << false << 0 << QStringList{};
            *row("case file") << e << 0 << ""
                              << "" << true << 0 << QStringList{"2:-:-"};
            *row("account") << e << 0 << ""
                            << "" << false << 2 << QStringList{"1:2:50000"};
        }
    }
    void list()
    {
        QFETCH(QString, engine);
        QFETCH(int, op);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, byFolder);
        QFETCH(int, hesab);
        QFETCH(QStringList, rows);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int first = statement(d, w.folder, QStringLiteral("1403/01/10"));
        statement(d, w.other, QStringLiteral("1403/02/15"));
        const int third = statement(d, w.folder, QStringLiteral("1403/03/20"));
        ExpenseStatementData::saveLine(d, first, cashLine(w.folder, 1, 300000), invoice(1000000), 0);
        // The second line of account 1 has no invoice. Its amount must still be added, which the
        // expected 700,000 shows.
        ExpenseStatementData::saveLine(d, first, cashLine(w.folder, 1, 400000), {}, 0);
        ExpenseStatementData::saveLine(d, first, cashLine(w.folder, 2, 50000), invoice(60000), 0);
        ExpenseStatementData::saveLine(d, third, cashLine(w.folder, 1, 9), invoice(9), 0);

        ExpenseStatementData::ListFilter filter;
        // The number from the table is cast to the operator: 0 filters no date, 1 is equal, 2
        // after, 3 before and 4 from start to end. Renumbering the enum would change what these
        // rows test.
        filter.dateOperator = ExpenseStatementData::DateOperator(op);
        filter.start = start;
        filter.end = end;
        // The case file and the account are set only on request, because an unset filter field
        // means no restriction.
        if (byFolder)
            filter.folderId = w.other;
        if (hesab)
            filter.hesabId = hesab;
        QCOMPARE(listed(d, filter), rows);
    }

    // A new line stores its payment, amounts and link; a change marks the payment for upload
    // again and keeps its link; a line delete takes both; a statement with a line cannot be
    // deleted, without one it can.
    void lines_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void lines()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int key = statement(d, w.folder, QStringLiteral("1403/05/10"));
        DirectPayment p = cashLine(w.folder, 1, 2400000000LL);
        // The four amounts differ from each other, so a swap of two columns would show in the
        // checks below. Three of them are beyond 32 bits.
        const qint64 id = ExpenseStatementData::saveLine(d, key, p, {3000000000LL, 3100000000LL, 100000000LL, 5LL}, 0);
        QCOMPARE(ExpenseStatementData::statementOfPayment(d, id), std::optional<int>(key));
        QSqlQuery q = d.exec(QStringLiteral("SELECT FaktorAmount, FullAmount, BimehAmount, AzadAmount, SyncState, "
                                            "Amount FROM DirectPayment WHERE DirectPaymentId = ?"),
                             {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 3000000000LL);
        QCOMPARE(q.value(1).toLongLong(), 3100000000LL);
        QCOMPARE(q.value(2).toLongLong(), 100000000LL);
        QCOMPARE(q.value(3).toLongLong(), 5LL);
        // A new payment starts with an empty SyncState. Only a later change gives it a number.
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toLongLong(), 2400000000LL);

        // Puts the payment into state 0 by hand, so that the 2 found after the change can only
        // come from saveLine().
        d.exec(QStringLiteral("UPDATE DirectPayment SET SyncState = 0 WHERE DirectPaymentId = ?"), {id});
        // The key turns the next saveLine() into a change of the stored payment. It must return
        // the same key, and there must still be one link in FaktorDetails.
        p.DirectPaymentId = id;
        p.Amount = 1000000;
        QCOMPARE(ExpenseStatementData::saveLine(d, key, p, invoice(2000000), 0), id);
        q = d.exec(QStringLiteral("SELECT SyncState, Amount, FaktorAmount, FullAmount FROM DirectPayment "
                                  "WHERE DirectPaymentId = ?"),
                   {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toLongLong(), 1000000LL);
        QCOMPARE(q.value(2).toLongLong(), 2000000LL);
        // The second save passed only the invoice amount. FullAmount held 3,100,000,000 and is
        // NULL now: a change replaces all four amounts, so a caller must pass on those it wants to
        // keep.
        QVERIFY(q.value(3).isNull());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FaktorDetails")), 1);

        try {
            ExpenseStatementData::remove(d, key);
            QFAIL("a statement with a line was deleted");
        } catch (const ExpenseStatementRefused &refused) {
            QCOMPARE(refused.reason(), ExpenseStatementData::hasLinesText());
        }
        QVERIFY(ExpenseStatementData::read(d, key));

        // The line is deleted only when it belongs to the given statement. With the key of another
        // one the call returns false and deletes nothing, which is why the next call still finds
        // the line.
        QVERIFY(!ExpenseStatementData::removeLine(d, key + 1, id));
        QVERIFY(ExpenseStatementData::removeLine(d, key, id));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FaktorDetails")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE DirectPaymentId = ?"), {id}), 0);
        // With its last line gone the statement can be deleted. Deleting it again returns false
        // and throws nothing, so a statement that is no longer there is not treated as an error.
        QVERIFY(ExpenseStatementData::remove(d, key));
        QVERIFY(!ExpenseStatementData::read(d, key));
        QVERIFY(!ExpenseStatementData::remove(d, key));
    }

    // The list's sums follow every line added, changed (by the statement and by the payment's own
    // editor, also to another account) and deleted.
    void sumsFollowLines_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void sumsFollowLines()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int key = statement(d, w.folder, QStringLiteral("1403/05/10"));
        statement(d, w.other, QStringLiteral("1403/05/11"));
        // Two comparisons per step: the list against the written numbers, then the lines against
        // the same numbers. If only the first fails, the kept sums are wrong; if both do, the
        // lines were not stored as expected.
        const auto check = [&](const QStringList &rows) {
            QCOMPARE(kept(d), rows);
            QCOMPARE(summedFromLines(d), rows);
        };
        check({"1:-:-:-", "2:-:-:-"});

        DirectPayment a = cashLine(w.folder, 1, 300000);
        // The key is kept in a, so that the later save changes this line instead of adding
        // another.
        a.DirectPaymentId = ExpenseStatementData::saveLine(d, key, a, invoice(1000000), 0);
        const qint64 b = ExpenseStatementData::saveLine(d, key, cashLine(w.folder, 2, 50000), invoice(60000), 0);
        const qint64 c = ExpenseStatementData::saveLine(d, key, cashLine(w.folder, 1, 100000), {}, 0);
        // Account 1 holds 300,000 + 100,000 = 400,000 in amounts, but 1,000,000 in invoices, since
        // the third line has none.
        check({"1:1:1000000:400000", "1:2:60000:50000", "2:-:-:-"});

        a.Amount = 3000000000LL;
        ExpenseStatementData::saveLine(d, key, a, invoice(4000000000LL), 0);
        // The first line now counts 3,000,000,000 with an invoice of 4,000,000,000. The 100,000 of
        // the third line stays in the sum, so the old 300,000 must have been taken out exactly
        // once.
        check({"1:1:4000000000:3000100000", "1:2:60000:50000", "2:-:-:-"});

        // The payment is read back and saved through DirectPaymentData, without the statement's
        // own code. The sums must follow this way of saving too. Its 60,000 and 50,000 move to
        // account 1, and the row of account 2 disappears instead of staying with zeros.
        DirectPayment moved = *DirectPaymentData::read(d, b);
        moved.HesabId = 1;
        DirectPaymentData::save(d, moved, DirectPaymentData::Opened::ToEdit, 0);
        check({"1:1:4000060000:3000150000", "2:-:-:-"});

        QVERIFY(ExpenseStatementData::removeLine(d, key, a.DirectPaymentId));
        check({"1:1:60000:150000", "2:-:-:-"});
        QVERIFY(ExpenseStatementData::removeLine(d, key, b));
        QVERIFY(ExpenseStatementData::removeLine(d, key, c));
        check({"1:-:-:-", "2:-:-:-"});
    }

    // A second workstation writes a line of the statement while the first one's new line is not
    // committed yet: the kept sums still equal the lines (on PostgreSQL both rebuilds of the sums
    // used to stay, and the list counted twice).
    void sumsWhileAnotherWrites_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("second");
        for (const QString &e : TestDatabase::availableEngines())
            for (const char *second : {"new line", "payment changed", "line deleted"})
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(second)))
                    << e << QString::fromLatin1(second);
    }
    void sumsWhileAnotherWrites()
    {
        QFETCH(QString, engine);
        QFETCH(QString, second);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int key = statement(d, w.folder, QStringLiteral("1403/05/10"));
        // This line is saved before the two writers start, so both see it and the second can
        // change or delete it.
        DirectPayment stored = cashLine(w.folder, 1, 100000);
        stored.DirectPaymentId = ExpenseStatementData::saveLine(d, key, stored, invoice(200000), 0);
        // Each writer gets its own database connection. They write different lines of the same
        // statement, so what they compete for is the kept sums of that statement, not a payment.
        const QStringList errors = runWhileHeld(
            tdb.params(),
            [&](db::Database &own) {
                ExpenseStatementData::saveLine(own, key, cashLine(w.folder, 1, 300000), invoice(1000000), 0);
            },
            [&](db::Database &own) {
                if (second == QLatin1String("new line")) {
                    ExpenseStatementData::saveLine(own, key, cashLine(w.folder, 2, 50000), invoice(60000), 0);
                } else if (second == QLatin1String("payment changed")) {
                    DirectPayment changed = stored;
                    changed.Amount = 150000;
                    DirectPaymentData::save(own, changed, DirectPaymentData::Opened::ToEdit, 0);
                } else {
                    // A result of false would otherwise pass unnoticed and the sums would agree
                    // without any delete having taken place. The exception stops this writer
                    // instead.
                    if (!ExpenseStatementData::removeLine(own, key, stored.DirectPaymentId))
                        throw std::runtime_error("the stored line was not found");
                }
            });
        QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(kept(d), summedFromLines(d));
        // One stored line and one from the first writer make 2. A new line from the second writer
        // makes 3, a deletion leaves 1 and a changed payment adds nothing. Agreeing sums alone
        // would not notice a lost line.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FaktorDetails WHERE FaktorId = ?"), {key}),
                 second == QLatin1String("new line")       ? 3
                 : second == QLatin1String("line deleted") ? 1
                                                           : 2);
    }

    // Statements stored before their sums were kept are listed with their sums once the program
    // has updated the database.
    void sumsOfEarlierStatements_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void sumsOfEarlierStatements()
    {
        QFETCH(QString, engine);
        ScratchDatabase sdb(engine);
        QVERIFY2(sdb.isValid(), qPrintable(sdb.error()));
        db::Database &d = sdb.db();
        // Builds the database as it was just before version 4062: only lower versions run, then
        // the old data goes in, and the full update follows. Inserting after the update would not
        // test the conversion of existing rows.
        QList<int> earlier;
        for (const db::Migration &m : db::Migrations::available(d.engine()))
            if (m.version < kSumsKept)
                earlier << m.version;
        db::Migrations::migrateOnly(d, earlier);
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, 'دوم', 1)"));
        d.exec(QStringLiteral("INSERT INTO Faktor (FaktorId, FaktorDate) VALUES (1, '1403/01/01'), (2, '1403/01/02')"));
        // Account 1 gets 100 + 20 = 120 in amounts and 150 in invoices, because the NULL invoice
        // adds nothing. Account 2 checks that the conversion itself copes with sums beyond 32
        // bits. Statement 2 has no lines and must still be listed.
        d.exec(QStringLiteral("INSERT INTO DirectPayment (DirectPaymentId, HesabId, Amount, FaktorAmount) VALUES "
                              "(1, 1, 100, 150), (2, 1, 20, NULL), (3, 2, 3000000000, 4000000000)"));
        d.exec(QStringLiteral("INSERT INTO FaktorDetails (FaktorId, DirectPaymentId) VALUES (1, 1), (1, 2), (1, 3)"));
        db::Migrations::migrate(d);
        QCOMPARE(kept(d), (QStringList{"1:1:150:120", "1:2:4000000000:3000000000", "2:-:-:-"}));
    }

    // A refused link leaves no payment paid on no statement; a refused payment delete leaves the
    // line whole; a line of a statement that is gone is refused.
    void failuresLeaveLinesWhole_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failuresLeaveLinesWhole()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int key = statement(d, w.folder, QStringLiteral("1403/05/10"));
        const qint64 id = ExpenseStatementData::saveLine(d, key, cashLine(w.folder, 1, 100000), invoice(200000), 0);
        const qint64 payments = count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment"));

        // The statement key does not exist, so the save is refused by the program before the
        // database has to object.
        QVERIFY_THROWS_EXCEPTION(ExpenseStatementRefused,
                                 ExpenseStatementData::saveLine(d, key + 1, cashLine(w.folder, 1, 5), {}, 0));
        // The payment and its link are two inserts. With the link refused, an unchanged number of
        // payments shows that the payment was rolled back with it.
        refuseOn(d, QStringLiteral("INSERT"), QStringLiteral("FaktorDetails"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, ExpenseStatementData::saveLine(d, key, cashLine(w.folder, 1, 5), {}, 0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), payments);
        QCOMPARE(kept(d), QStringList{QStringLiteral("1:1:200000:100000")});

        // PostgreSQL needs the table name to drop a trigger, SQLite does not accept one. The
        // function goes after the trigger that depends on it, and it has to go, because refuseOn()
        // creates it again under the same name.
        d.exec(QStringLiteral("DROP TRIGGER Refuse") +
               (d.engine() == db::Engine::SQLite ? QString() : QStringLiteral(" ON FaktorDetails")));
        if (d.engine() == db::Engine::PostgreSQL)
            d.exec(QStringLiteral("DROP FUNCTION refuse_row()"));
        // Now the payment's delete fails. The link must still be there afterwards, whichever of
        // the two rows is deleted first.
        refuseOn(d, QStringLiteral("DELETE"), QStringLiteral("DirectPayment"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, ExpenseStatementData::removeLine(d, key, id));
        QCOMPARE(ExpenseStatementData::statementOfPayment(d, id), std::optional<int>(key));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), payments);
    }

    // The Zelto summary against hand-summed lines: per type, "Other" (a type outside the fifteen),
    // 0 for types without lines, the totals; a statement without lines is left out; by date.
    void zeltoSummary_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void zeltoSummary()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int later = statement(d, w.folder, QStringLiteral("1403/06/01"));
        const int earlier = statement(d, w.other, QStringLiteral("1403/05/01"));
        const int empty = statement(d, w.folder, QStringLiteral("1403/04/01"));
        // The case file follows from the statement: later belongs to folder, the others to other.
        // A line must be given the case file its statement was created with.
        const auto line = [&](int key, int type, qint64 amount, DirectPaymentData::InvoiceAmounts a) {
            DirectPayment p = cashLine(key == later ? w.folder : w.other, 1, amount);
            p.KhadamatTypeId = type;
            ExpenseStatementData::saveLine(d, key, p, a, 0);
        };
        line(later, 1001, 1000000, {2000000, 5000000, 3000000, 0});
        line(later, 1001, 2500000000LL, {3000000000LL, 4000000000LL, 1000000000LL, 7});
        line(later, 1007, 300000, {600000, std::nullopt, std::nullopt, std::nullopt});
        // Type 110 is outside the known types and has to end up in the SumOther fields, while
        // still counting in the totals.
        line(later, 110, 40000, {50000, 60000, 10000, 1});
        line(earlier, 1043, 70000, {80000, 90000, 10000, 0});

        // The keys are passed out of order. The statement without lines has the earliest date and
        // would be row 0 if it were listed, so the row numbers below check both the order and the
        // omission.
        const ExpenseSummaryData::Table t = ExpenseSummaryData::zeltoSummary(d, {later, empty, earlier}, false);
        QCOMPARE(t.rows.size(), 2);
        // Looks a value up by field name, so the position of the columns does not matter. An
        // unknown name gives the text "missing", which converts to 0; the checks that expect 0
        // therefore do not prove that the field exists.
        const auto value = [&](int row, const char *name) {
            const int c = int(t.fields.indexOf(QLatin1String(name)));
            return c < 0 ? QVariant(QStringLiteral("missing")) : t.rows.at(row).at(c);
        };
        QCOMPARE(value(0, "FaktorId").toInt(), earlier);
        QCOMPARE(value(1, "FaktorId").toInt(), later);
        // 1,000,000 + 2,500,000,000 from the two lines of type 1001. The total in SumAmount adds
        // 300,000 and 40,000 to it and gives 2,501,340,000.
        QCOMPARE(value(1, "SumDaroAmount").toLongLong(), 2501000000LL);
        QCOMPARE(value(1, "SumDaroFaktorAmount").toLongLong(), 3002000000LL);
        QCOMPARE(value(1, "SumDaroFullAmount").toLongLong(), 4005000000LL);
        QCOMPARE(value(1, "SumDaroBimehAmount").toLongLong(), 1003000000LL);
        QCOMPARE(value(1, "SumDaroAzadAmount").toLongLong(), 7LL);
        QCOMPARE(value(1, "SumVizitAmount").toLongLong(), 300000LL);
        // The line of this type has an invoice but no full amount. The NULL comes out as 0.
        QCOMPARE(value(1, "SumVizitFullAmount").toLongLong(), 0LL);
        QCOMPARE(value(1, "SumOtherAmount").toLongLong(), 40000LL);
        QCOMPARE(value(1, "SumOtherAzadAmount").toLongLong(), 1LL);
        QCOMPARE(value(1, "SumMriAmount").toLongLong(), 0LL);
        QCOMPARE(value(1, "SumAmount").toLongLong(), 2501340000LL);
        QCOMPARE(value(1, "SumFaktorAmount").toLongLong(), 3002650000LL);
        QCOMPARE(value(1, "FullAmount").toLongLong(), 4005060000LL);
        QCOMPARE(value(0, "SumDaroyeBastariAmount").toLongLong(), 70000LL);
        QCOMPARE(value(0, "SumDaroAmount").toLongLong(), 0LL);
        QCOMPARE(value(0, "FolderId").toLongLong(), w.other);
        // 15 types and "Other", five amounts each
        int sums = 0;
        for (const QString &f : t.fields)
            sums += f.startsWith(QLatin1String("Sum")) ? 1 : 0;
        // That makes 85 fields. FullAmount, checked above, does not begin with "Sum" and is not
        // among them.
        QCOMPARE(sums, 16 * 5 + 5);

        // With the last argument true the invoice columns of the types are left out, but the total
        // of the amounts stays the same.
        const ExpenseSummaryData::Table amounts = ExpenseSummaryData::zeltoSummary(d, {later}, true);
        QCOMPARE(amounts.rows.size(), 1);
        QVERIFY(amounts.fields.contains(QStringLiteral("SumPooshakAmount")));
        QVERIFY(!amounts.fields.contains(QStringLiteral("SumPooshakFaktorAmount")));
        QCOMPARE(amounts.rows.at(0).at(amounts.fields.indexOf(QStringLiteral("SumAmount"))).toLongLong(), 2501340000LL);
    }

    // A statement line's payment deleted from a desk or "پرونده شخص" is refused with the
    // statement's number, and stays on its statement.
    void linePaymentNotDeletedAlone_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void linePaymentNotDeletedAlone()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const int key = statement(d, w.folder, QStringLiteral("1403/05/10"));
        const qint64 id = ExpenseStatementData::saveLine(d, key, cashLine(w.folder, 1, 100000), invoice(200000), 0);
        // The refusal carries a text for the user, so the test catches it and compares the reason
        // instead of only checking the type of the exception.
        try {
            DirectPaymentData::remove(d, id, QStringLiteral("t"), 100000, QString::number(w.folder),
                                      QStringLiteral("PardakhtForm"), QStringLiteral("aDeleteDirectPayment"));
            QFAIL("a statement line's payment was deleted alone");
        } catch (const DirectPaymentRefused &refused) {
            QCOMPARE(refused.reason(), ExpenseStatementData::paymentOnStatementText(key));
            QVERIFY(refused.reason().contains(QString::number(key)));
        }
        registerMoneyScreens(); // installs the refusal of the case-file side
        const SaveOutcome out = casefiles::OtherPersonData::deleteDirectPayment(
            id, QStringLiteral("t"), 100000, w.folder, nullptr, QStringLiteral("aDeleteDirectPayment"));
        QVERIFY(!out.ok());
        QCOMPARE(out.errorText, ExpenseStatementData::paymentOnStatementText(key));
        QCOMPARE(ExpenseStatementData::statementOfPayment(d, id), std::optional<int>(key));
        // The guard is set on the class and not on this test's database, so it would stay in place
        // for the tests that follow. It is cleared here.
        casefiles::OtherPersonData::setPaymentDeleteGuard({});
        // a payment on no statement still goes
        const qint64 loose = DirectPaymentData::save(d, cashLine(w.folder, 1, 5), DirectPaymentData::Opened::New, 0);
        QVERIFY(DirectPaymentData::remove(d, loose, QStringLiteral("t"), 5, QString::number(w.folder),
                                          QStringLiteral("PardakhtForm"), QStringLiteral("aDeleteDirectPayment")));
    }
};

// Runs the tests with a QCoreApplication and no display, so a test here must not open a window.
// The moc output is included below because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestExpenseStatements)
#include "tst_expensestatements.moc"
