// A goods payment and its goods issue, for each of the three ways goods are paid (a goods
// remittance, a non-cash direct payment, a group payment), on both engines: the payment is
// committed before its issue is posted, the issue carries exactly what was paid, and an issue not
// posted leaves the payment standing and is written to the error log.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/prj/Tfinancial.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/GoodsIssueData.h"
#include "money/data/HavalehPayData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/OutsideCatalogue.h"
#include "testsupport/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// 1,000 rials for 3 units of goods 501 from account 1, paid by each flow.
GoodsIssueData::Payment payGoods(db::Database &d, const QString &flow, qint64 payee)
{
    // The three flows differ in where the issue comes from. Here units, amount and account are
    // taken from what pay() returned, while the other two flows spell out the expected issue by
    // hand.
    if (flow == QLatin1String("remittance")) {
        const qint64 r = Fixtures::addRemittance(d, payee,
                                                 {{"HavalehTypeID", 4},
                                                  {"PaymentTypeID", 2},
                                                  {"Kala_Code", 501},
                                                  {"KalaCount", 3},
                                                  {"Amount", 1000},
                                                  {"RemainAmount", 1000}});
        // The second value is the text a cashier would type. For goods it counts units, not rials,
        // so "3" pays all three units and the amount comes back as the whole 1,000.
        const HavalehPayData::Paid paid = HavalehPayData::pay(d, {r, QStringLiteral("3"), {}, {}});
        return {paid.HavalehPayID, QStringLiteral("remittance payment"),
                GoodsIssueData::Issue{501, paid.units, paid.amount, paid.remittance.HesabId}};
    }
    // The direct and group flows share these fields and differ just in the amount, the count and
    // the way the payment is opened.
    DirectPayment p;
    p.Person_Code = payee;
    p.KhadamatTypeId = 1001;
    p.HesabId = 1;
    p.Date = QStringLiteral("1403/05/10");
    p.PaymentTypeID = 2;
    p.Kala_Code = 501;
    if (flow == QLatin1String("direct")) {
        p.Amount = 1000;
        p.KalaCount = 3;
        const qint64 key = DirectPaymentData::save(d, p, DirectPaymentData::Opened::New, 0);
        return {key, QStringLiteral("direct payment"), GoodsIssueData::Issue{501, 3, 1000, 1}};
    }
    // the group: two rows of 500 rials for 1 unit each, one issue for both
    p.Amount = 500;
    // Two rows of 1 unit and 500 rials add up to the 2 units and 1,000 rials of the single issue
    // returned below.
    p.KalaCount = 1;
    p.FolderId = 0;
    DirectPaymentData::save(d, p, DirectPaymentData::Opened::Group, 0);
    // The same record is saved twice, and the key of the second row stands for the whole group in
    // the returned payment.
    const qint64 last = DirectPaymentData::save(d, p, DirectPaymentData::Opened::Group, 0);
    return {last, QStringLiteral("group payment"), GoodsIssueData::Issue{501, 2, 1000, 1}};
}

qint64 goodsPayments(db::Database &d)
{
    // Remittance payments are counted without a goods filter because the test pays no other
    // remittance. The result is 1 for the remittance and direct flows and 2 for the group, which
    // writes two rows.
    return d
        .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM HavalehPay) + (SELECT COUNT(*) FROM DirectPayment "
                               "WHERE Kala_Code = 501)"))
        .toLongLong();
}

// The outside database's invoice lines and document rows as "Tedad:Price:Bed" and "Bed:Bes".
QStringList posted(const QString &folder)
{
    // The program's own link to the outside database is dropped before the file is read through a
    // second connection.
    TPrjLib::parsianDisconnect();
    QStringList rows;
    {
        // The connection and the query live in this inner block so that both are destroyed before
        // removeDatabase() below. Qt warns that a connection is still in use if a handle outlives
        // that call.
        QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        o.setDatabaseName(folder + QStringLiteral("/db_1403.db"));
        o.open();
        QSqlQuery q(o);
        q.exec(QStringLiteral("SELECT Tedad, Price, Bed FROM tbl_Factor ORDER BY Factor_Num"));
        while (q.next())
            rows << QStringLiteral("%1:%2:%3")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toLongLong())
                        .arg(q.value(2).toLongLong());
        // Ordering by Bed puts the credit row (0:1000) ahead of the debit row (1000:0), so the
        // expected list does not depend on the order of insertion.
        q.exec(QStringLiteral("SELECT Bed, Bes FROM tbl_Document ORDER BY Bed"));
        while (q.next())
            rows << QStringLiteral("%1:%2").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong());
    }
    // Removing the connection frees the name "peek", so the next call can add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return rows;
}

} // namespace

// Each row of payAndPost pays through payGoods(), lets GoodsIssueData post the issue, then
// compares three traces: the payments in the main database, the rows in the outside file, and the
// messages and log text. The hook, the link and its switch are shared by the whole process, so
// init() and cleanup() set and reset them around every row.
class TestGoodsIssue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The outside database is a SQLite file in these tests, whichever engine holds the payments,
    // so the driver is chosen once before the first case.
    void initTestCase() { ParsianLink::setDriver(QStringLiteral("QSQLITE")); }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // The hook captures this object and collects the texts, which lets a case check whether
        // the user was told anything. cleanup() takes it out again.
        TPrjLib::setMessageHook([this](const QString &msg) { m_messages << msg; });
    }
    void cleanup()
    {
        TPrjLib::parsianDisconnect();
        TPrjLib::setMessageHook({});
        // The switch outlives a test row. Left on, it would carry over into the next one.
        accountingLink().ParsianAnbarActive = false;
        m_messages.clear();
    }

    void unitPrice_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("unit");
        QTest::newRow("whole") << 150000LL << 3LL << 50000LL;
        // 1000 / 3 is 333.33 and goes down to 333, while 1000 / 6 is 166.67 and goes up to 167. A
        // count of 0 must give 0 and not a division by zero.
        QTest::newRow("down") << 1000LL << 3LL << 333LL;
        QTest::newRow("up") << 1000LL << 6LL << 167LL;
        QTest::newRow("no units") << 1000LL << 0LL << 0LL;
    }
    void unitPrice()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, count);
        QFETCH(qint64, unit);
        QCOMPARE(GoodsIssueData::unitPrice(amount, count), unit);
    }

    void payAndPost_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("outcome");
        // Three flows with five outcomes give 15 rows for each available engine.
        for (const QString &e : TestDatabase::availableEngines())
            for (const char *flow : {"remittance", "direct", "group"})
                for (const char *outcome : {"posted", "no ledger codes", "refused", "commit fails", "switch off"})
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 %2 %3").arg(e, QLatin1String(flow), QLatin1String(outcome))))
                        << e << QString::fromLatin1(flow) << QString::fromLatin1(outcome);
    }
    void payAndPost()
    {
        QFETCH(QString, engine);
        QFETCH(QString, flow);
        QFETCH(QString, outcome);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        ErrorLogFixture log;
        QTemporaryDir server;
        QStringList outside = outsideAccountingTables();
        // ABORT undoes just the failing statement. An invoice line written earlier in the same
        // posting disappears only if the posting is rolled back as a whole, which the empty
        // posted() list checks later.
        if (outcome == QLatin1String("refused"))
            outside << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Document BEGIN "
                                      "SELECT RAISE(ABORT, 'document refused'); END");
        QVERIFY(makeOutsideDatabase(server.path(), outside));
        // With "switch off" the outside database is still built and reachable, so the switch alone
        // is what keeps the issue from being posted.
        useOutsideDatabase(server.path(), outcome != QLatin1String("switch off"));
        // For "no ledger codes" the goods row gets a typed null as its Kol, while Moien and
        // Tafsily stay filled. One missing code must be enough to stop the posting.
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, Price, Kol, Moien, Tafsily) VALUES (501, ?, 333, ?, "
                              "2, 3)"),
               {QStringLiteral("برنج"),
                outcome == QLatin1String("no ledger codes") ? QVariant(QMetaType::fromType<int>()) : QVariant(1)});
        // The paying account has all its ledger codes in every row, so the goods' Kol is the only
        // code that can be missing.
        d.exec(QStringLiteral("UPDATE Hesab SET Kol = 7, Moien = 8, Tafsily = 9 WHERE HesabId = 1"));
        // a row whose reference is checked only at the commit, which then fails
        d.exec(QStringLiteral("CREATE TABLE CheckedAtCommit (FolderId BIGINT REFERENCES Folder (FolderId) "
                              "DEFERRABLE INITIALLY DEFERRED)"));
        const qint64 payee = Fixtures::mainPerson(d, Fixtures::addFamily(d, 1));

        GoodsIssueData::Outcome out;
        // The exception text is kept and judged after the call, because one outcome expects a
        // throw and the other four expect none.
        QString thrown;
        try {
            out = GoodsIssueData::payAndPost(
                d,
                [&](db::Database &own) {
                    const GoodsIssueData::Payment p = payGoods(own, flow, payee);
                    // This insert succeeds by itself although the folder does not exist, since the
                    // reference is deferred. The error appears when payAndPost() commits, after
                    // the payment rows have been written.
                    if (outcome == QLatin1String("commit fails"))
                        own.exec(QStringLiteral("INSERT INTO CheckedAtCommit (FolderId) VALUES (987654321)"));
                    return p;
                },
                nullptr);
        } catch (const std::exception &e) {
            thrown = QString::fromUtf8(e.what());
        }

        // The payment rows must be gone with the failed commit. The outside database must be empty
        // too, because a posting made before the commit could not be taken back by it.
        if (outcome == QLatin1String("commit fails")) {
            QVERIFY(!thrown.isEmpty());
            QCOMPARE(goodsPayments(d), 0);
            QCOMPARE(posted(server.path()), QStringList());
            return;
        }
        QVERIFY2(thrown.isEmpty(), qPrintable(thrown));
        QVERIFY(out.key > 0);
        QCOMPARE(goodsPayments(d), flow == QLatin1String("group") ? 2 : 1);
        if (outcome == QLatin1String("posted")) {
            QCOMPARE(out.posting, GoodsIssueData::Posting::Posted);
            // exactly the 1,000 paid, not the rounded unit price times the count
            const QString line =
                flow == QLatin1String("group") ? QStringLiteral("2:500:1000") : QStringLiteral("3:333:1000");
            // The unit price is rounded but the total is not: 1000 / 3 gives 333, and 3 x 333
            // would be 999, yet Bed must read 1000. The group's price is even, 1000 / 2 = 500. The
            // two document rows are the credit and the debit of the same amount.
            QCOMPARE(posted(server.path()), (QStringList{line, QStringLiteral("0:1000"), QStringLiteral("1000:0")}));
            QVERIFY(log.text().isEmpty());
            QVERIFY(m_messages.isEmpty());
            return;
        }
        // From here on the payment stands but nothing may have reached the outside database,
        // neither an invoice line nor a document row.
        QCOMPARE(posted(server.path()), QStringList());
        if (outcome == QLatin1String("switch off")) {
            // A switch that is off is a normal state and not a failure, so the log has to stay
            // empty.
            QCOMPARE(out.posting, GoodsIssueData::Posting::None);
            QVERIFY(log.text().isEmpty());
            return;
        }
        QCOMPARE(out.posting, outcome == QLatin1String("refused") ? GoodsIssueData::Posting::Refused
                                                                  : GoodsIssueData::Posting::NoLedger);
        // told, and logged naming the payment and what it was to post
        QVERIFY(!m_messages.isEmpty());
        // The flow's name is found in the log because payGoods() puts it into the payment's
        // description, such as "group payment". The amount is 1000 for each of the three flows.
        const QString logged = log.text();
        for (const QString &part :
             {QStringLiteral("سند کالا در حسابداری ثبت نشد"), flow, QStringLiteral("به مبلغ 1000")})
            QVERIFY2(logged.contains(part), qPrintable(logged));
        // The outside database's own error text has to survive into the log, as it is the one part
        // that tells why the posting was refused.
        if (outcome == QLatin1String("refused"))
            QVERIFY2(logged.contains(QStringLiteral("document refused")), qPrintable(logged));
    }

    // The posting follows a real commit: inside another transaction nothing is written or posted.
    void refusedInsideATransaction()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        // This open transaction is what payAndPost() must object to. It has to throw before
        // calling the payment function, which the flag below proves by staying false.
        db::Transaction tx(d);
        bool ran = false;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, GoodsIssueData::payAndPost(
                                                       d,
                                                       [&](db::Database &) {
                                                           ran = true;
                                                           return GoodsIssueData::Payment{};
                                                       },
                                                       nullptr));
        QVERIFY(!ran);
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(TestGoodsIssue)
#include "tst_goodsissue.moc"
