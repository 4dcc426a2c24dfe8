// Goods vouchers on both engines: barcodes that cannot be guessed and never repeat, batches that
// keep to their own vouchers, messages, and a voucher handed out exactly once, also as a sale's
// discount.
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/VoucherData.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/VoucherTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace goods;
using namespace goods::VoucherData;
using goodstest::count;

namespace {

// Gives each case file a mobile after it is made. Calls that leave out the number give their case
// files the same one, so a test that searches by mobile, such as finderBindsItsText, has to pass
// its own.
qint64 family(db::Database &d, const QString &mobile = QStringLiteral("09121234567"))
{
    const qint64 f = Fixtures::addFamily(d, 2);
    d.exec(QStringLiteral("UPDATE Folder SET FolderMobile = ? WHERE FolderId = ?"), {mobile, f});
    return f;
}

// A batch is a range of BonId values from first to last. With one voucher asked for, first is that
// voucher's BonId.
qint64 paperVoucher(db::Database &d, qint64 group)
{
    return issuePaper(d, group, 1, 1).first;
}

// A final sale of shop 1 on the case file, its total `total`.
void addFinalSale(db::Database &d, qint64 saleNo, qint64 folderId, qint64 total)
{
    // PayFaktor is 0, so nothing of the total is paid yet. saleDiscount counts on that when it
    // sets a voucher of 3000 against a sale of 2000.
    d.exec(
        QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, "
                       "SumFaktor, PayFaktor, Cmnt, ShopId) VALUES (?, 0, '1403/05/10', ?, '', 1403, 2, ?, 0, '', 1)"),
        {saleNo, folderId, total});
}

} // namespace

// Qt Test runs the private slots in the order they are declared and repeats a test for each row
// its _data slot added. The database tests each open their own TestDatabase for the row's engine,
// so keys, groups and counts start afresh and exact totals can be checked. What outlives a row is
// held in the process: the barcode source, the general case file and today's date. cleanup puts
// these back, also when a failed check has left the test early.
class TestVoucherData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loginTestUser(); }
    void cleanup()
    {
        // barcodeTakenIsDrawnAgain installs a source that is a local object of that test and is
        // gone when it returns. Without this line a later voucher could draw from a dead object.
        setBarcodeSource(nullptr);
        organisation().GeneralFolderId = 0;
        // Expected print dates, payment dates and the open or closed state of groups are written
        // against this day: a group ending 1403/05/09 is over, one ending 1403/05/10 is still
        // open. A change here has to be made in those tests too.
        todayDate().setToday(QStringLiteral("1403/05/10"), QString());
    }

    // Every digit position spreads evenly; the first is never 0.
    void barcodesSpreadEvenly()
    {
        const int draws = 100000;
        // First index the digit's position from the left, second the digit itself, the cell how
        // often it was drawn there.
        QList<QList<int>> seen(10, QList<int>(10, 0));
        for (int i = 0; i < draws; ++i) {
            const QString text = QString::number(GenerateVoucherBarcode());
            // QCOMPARE leaves the test on a mismatch, so text.at(p) below cannot run past the end
            // of a shorter number.
            QCOMPARE(text.size(), 10);
            for (int p = 0; p < 10; ++p)
                ++seen[p][text.at(p).digitValue()];
        }
        QCOMPARE(seen[0][0], 0);
        for (int p = 0; p < 10; ++p) {
            // Digit 0 has to stay out of the sum for the first position. Its count there is 0, and
            // against an expected 10,000 it alone would add 10,000 to chi, far above the limit.
            const int first = p == 0 ? 1 : 0;
            // 100,000 draws give 10,000 for each of ten digits, and about 11,111 for each of the
            // nine that may stand first.
            const double expected = double(draws) / (10 - first);
            double chi = 0;
            for (int digit = first; digit < 10; ++digit)
                chi += (seen[p][digit] - expected) * (seen[p][digit] - expected) / expected;
            // 8 or 9 degrees of freedom: above 40 happens by chance less than once in 100,000.
            QVERIFY2(chi < 40, qPrintable(QStringLiteral("position %1: chi-square %2").arg(p).arg(chi)));
        }
    }

    // The comma operator only puts two calls into one statement. The column has to be declared
    // before the rows, as Qt Test takes no row for a table without columns.
    void barcodeTakenIsDrawnAgain_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void barcodeTakenIsDrawnAgain()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        // Two vouchers need two different barcodes, and the second different one comes only at the
        // fourth place. issuePaper therefore has to pass over the repeated number twice; giving up
        // after a single new draw would fail.
        vouchertest::ReplaySource replay(
            {Q_INT64_C(1111111111), Q_INT64_C(1111111111), Q_INT64_C(1111111111), Q_INT64_C(9876543210)});
        setBarcodeSource(&replay);
        const Batch b = issuePaper(d, 1, 1, 2);
        QCOMPARE(b.count(), qint64(2));
        // Ordered by BonId so that the codes can be compared as a list. A new voucher also starts
        // as not printed and not spent.
        QSqlQuery q = d.exec(QStringLiteral("SELECT Barcode, PrintNo, Spend FROM Bon ORDER BY BonId"));
        QList<qint64> codes;
        while (q.next()) {
            codes << q.value(0).toLongLong();
            QCOMPARE(q.value(1).toInt(), 0);
            QCOMPARE(q.value(2).toInt(), 0);
        }
        QCOMPARE(codes, (QList<qint64>{Q_INT64_C(1111111111), Q_INT64_C(9876543210)}));
    }

    void twoWorkstationsIssueAtOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void twoWorkstationsIssueAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        // Both elements exist before the workers start, so each writes to its own index and
        // neither makes the list grow while the other uses it.
        QList<Batch> batches(2);
        const QStringList errors =
            runAtOnce(tdb.params(), 2, [&](db::Database &c, int i) { batches[i] = issuePaper(c, 1, 1, 5000); });
        // One text for each worker, empty when its call ended without an error.
        QCOMPARE(errors, QStringList(2, QString()));
        // The two batches together make 10,000 vouchers, so 10,000 distinct barcodes mean that
        // none repeats, neither within a batch nor between the two.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT Barcode) FROM Bon")), qint64(10000));
        // These bounds are the smallest and largest numbers of ten digits.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Barcode < 1000000000 OR Barcode > "
                                         "9999999999")),
                 qint64(0));
        // Each batch is its own 5,000 vouchers.
        QCOMPARE(batches[0].count() + batches[1].count(), qint64(10000));
        // Either worker may come first, so both orders pass, for example 1 to 5000 beside 5001 to
        // 10000. Mixed keys would break every use of a batch as a range from first to last:
        // printing one would mark vouchers of the other.
        QVERIFY(batches[0].last < batches[1].first || batches[1].last < batches[0].first);
    }

    void smsIssueChoosesEachCaseFileOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void smsIssueChoosesEachCaseFileOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (1, 'سالمند'), (2, 'معلول')"));
        QList<qint64> folders;
        for (int i = 0; i < 6; ++i)
            folders << family(d);
        // Two keywords on the first case file; the last has another type.
        for (qint64 f : folders.mid(0, 5))
            d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, 1)"), {f});
        // With two keywords this case file matches two FolderTag rows. It must still count as one
        // case file and get one voucher.
        d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, 2)"), {folders[0]});
        d.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (2, 'موقت')"));
        // Type 2 keeps the sixth case file out of the later issue for type 1, and it has no
        // keyword either, so it never gets a voucher here.
        d.exec(QStringLiteral("UPDATE Folder SET FolderTypeId = 2 WHERE FolderId = ?"), {folders[5]});

        QVERIFY(issueSms(d, 1, 1, SmsFilter{}).isEmpty()); // no filter: nothing
        // Five case files carry keyword 1 and the count cuts them to three.
        const Batch three = issueSms(d, 1, 1, SmsFilter{.tagId = 1, .count = 3});
        QCOMPARE(three.count(), qint64(3));
        QCOMPARE(batchKeys(d, three).size(), 3);
        QSqlQuery q = d.exec(QStringLiteral("SELECT FolderId, SMSSend, CreateInfo FROM Bon ORDER BY BonId"));
        QList<qint64> got;
        while (q.next()) {
            got << q.value(0).toLongLong();
            // Issuing sends nothing: SMSSend stays 0 until sendMessages has queued the voucher's
            // message.
            QCOMPARE(q.value(1).toInt(), 0);
            QVERIFY(!q.value(2).toString().isEmpty());
        }
        QCOMPARE(got, folders.mid(0, 3)); // in number order
        // Again without a count: only the case files that have none of the group yet.
        const Batch rest = issueSms(d, 1, 1, SmsFilter{.folderTypeId = 1});
        // Five case files have type 1 and three of them already hold a voucher of group 1, which
        // leaves two.
        QCOMPARE(rest.count(), qint64(2));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon")), qint64(5));
        // Five vouchers on five different case files: nobody got a second one.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT FolderId) FROM Bon")), qint64(5));
    }

    // Two workstations issuing SMS vouchers of one group at once: every case file gets one.
    void smsIssueAtOnceGivesOneEach_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void smsIssueAtOnceGivesOneEach()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        for (int i = 0; i < 20; ++i)
            Fixtures::addHousehold(d);
        // Which worker serves which case file is left to chance, so the batches are not kept and
        // only the total is checked. The households have no main person; issuing does not ask for
        // one, only delivery does.
        const QStringList errors =
            runAtOnce(tdb.params(), 2, [&](db::Database &c, int) { issueSms(c, 1, 1, SmsFilter{.folderTypeId = 1}); });
        QCOMPARE(errors, QStringList(2, QString()));
        // If both workers chose their case files before seeing each other's vouchers, there would
        // be up to 40.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon")), qint64(20));
    }

    // Printing marks the batch only, however many vouchers were issued meanwhile.
    void printMarksTheBatchOnly_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void printMarksTheBatchOnly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        const Batch mine = issuePaper(d, 1, 1, 3);
        // Issued after the first batch and before its printing, so a mark set on all vouchers not
        // yet printed would wrongly reach these two.
        issuePaper(d, 1, 1, 2); // another workstation's
        markPrinted(d, mine);
        markPrinted(d, mine);
        // Each call of markPrinted adds one to PrintNo: three vouchers marked twice make 6. A flag
        // merely set to 1 would give 3.
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(PrintNo) FROM Bon WHERE BonId BETWEEN ? AND ?"),
                       {mine.first, mine.last}),
                 qint64(6));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE PrintNo = 0 AND PrintDate IS NULL")),
                 qint64(2));
        QCOMPARE(d.scalar(QStringLiteral("SELECT PrintDate FROM Bon WHERE BonId = ?"), {mine.first}).toString(),
                 QStringLiteral("1403/05/10"));
        const QList<QVariantList> rows = printRows(d, mine);
        QCOMPARE(rows.size(), 3);
        // A row holds its values by position, so it needs exactly one for each print field. The
        // fixed 22 below also catches a change made to both lists at once.
        QCOMPARE(rows.first().size(), printFields().size());
        QCOMPARE(printFields().size(), 22);
    }

    // 3 SMS vouchers and a paper one: 3 queued and marked, 1 failed; no template, nothing.
    void messagesQueued_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void messagesQueued()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        for (int i = 0; i < 3; ++i)
            family(d);
        // An UPDATE adds no row, so the BonCreate template has to be in the new database already.
        // The part between « and » is the placeholder that gives way to the voucher's barcode.
        d.exec(QStringLiteral("UPDATE SMSAuto SET Message = ? WHERE Name = 'BonCreate'"),
               {QStringLiteral("کالابرگ شما با بارکد «بارکد کالابرگ» صادر شد")});
        const Batch sms = issueSms(d, 1, 1, SmsFilter{.folderTypeId = 1});
        // A paper voucher belongs to no case file until it is delivered, so there is nobody to
        // write to and it counts as failed.
        const qint64 paper = paperVoucher(d, 1);
        QList<qint64> ids = batchKeys(d, sms);
        ids << paper;
        int failed = 0, queued = 0;
        sendMessages(d, ids, failed, queued);
        QCOMPARE(queued, 3);
        QCOMPARE(failed, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE SMSSend = 1")), qint64(3));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE ObjectName = 'Bon'")), qint64(3));
        const QString barcode =
            QString::number(count(d, QStringLiteral("SELECT Barcode FROM Bon WHERE BonId = ?"), {sms.first}));
        // ObjectId holds the BonId, which ties a message to its voucher. Finding the barcode in
        // the text shows that the placeholder was filled with this voucher's own number.
        QVERIFY(d.scalar(QStringLiteral("SELECT Message FROM SMSSend WHERE ObjectId = ?"), {sms.first})
                    .toString()
                    .contains(barcode));

        d.exec(QStringLiteral("DELETE FROM SMSAuto WHERE Name = 'BonCreate'"));
        // Set back so that the counts of the first call cannot pass for those of the second.
        failed = queued = 0;
        sendMessages(d, ids, failed, queued);
        // Without a template the vouchers do not count as failed either; both numbers stay 0, and
        // the three messages below are still those of the first call.
        QCOMPARE(queued + failed, 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend")), qint64(3));
    }

    void groupWithVouchersIsKept_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void groupWithVouchersIsKept()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // saveGroup, deleteGroup and group take no connection, unlike the voucher calls. They have
        // to reach the same database as d, because the voucher issued through d is what makes the
        // deletion fail.
        Group g;
        g.BonGroupName = QStringLiteral("کالابرگ نوروز");
        g.StartDate = QStringLiteral("1403/01/01");
        g.EndDate = QStringLiteral("1403/01/15");
        g.Amount = 5000000;
        const SaveOutcome saved = saveGroup(g, nullptr);
        QVERIFY2(saved.ok(), qPrintable(saved.errorText));
        QCOMPARE(saved.key, qint64(1));
        paperVoucher(d, saved.key);
        const SaveOutcome refused = deleteGroup(saved.key, nullptr);
        QCOMPARE(refused.errorText, hasHistoryText());
        QVERIFY(group(saved.key));
        g.BonGroupName = QStringLiteral("خالی");
        // This has to make a second group. Had it changed the first one, whose voucher forbids
        // deletion, the delete below would be refused.
        const SaveOutcome other = saveGroup(g, nullptr);
        QVERIFY(deleteGroup(other.key, nullptr).ok());
        QVERIFY(!group(other.key));
    }

    // Two workstations deliver one voucher, fifty times over: one delivery, one aid row.
    void deliveredOnceUnderRace_data()
    {
        // The columns are declared here, engine first, because each row also needs the kind of
        // voucher. The values of a row follow the order of the columns.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("paper");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + QStringLiteral(" paper"))) << e << true;
            QTest::newRow(qPrintable(e + QStringLiteral(" sms"))) << e << false;
        }
    }
    void deliveredOnceUnderRace()
    {
        QFETCH(QString, engine);
        QFETCH(bool, paper);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        const qint64 f = family(d);
        for (int round = 0; round < 50; ++round) {
            qint64 bon = 0;
            if (paper) {
                bon = paperVoucher(d, 1);
            } else {
                // issueSms passes over a case file that already has a voucher of the group, so
                // reusing one group would give nothing from the second round on. Rounds 0 to 49
                // use groups 2 to 51; group 1 serves the paper vouchers.
                vouchertest::addGroup(d, round + 2); // a group of its own, so the case file gets one again
                bon = issueSms(d, round + 2, 1, SmsFilter{.folderTypeId = 1}).first;
            }
            QVERIFY(bon > 0);
            // -1 stands for a delivery that was not refused.
            QList<int> refusals(2, -1);
            const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &c, int i) {
                // The refusal is caught inside the worker because one is expected in every round.
                // What still reaches errors is then a real failure, such as a lock that could not
                // be had.
                try {
                    deliver(c, {paper ? DeliveryKind::Paper : DeliveryKind::Sms, bon, f, {}});
                } catch (const DeliveryRefusal &r) {
                    refusals[i] = r.reason();
                }
            });
            QCOMPARE(errors, QStringList(2, QString()));
            // Exactly one delivery goes through and the other learns why it did not. Two of -1
            // would mean the voucher was handed out twice.
            QCOMPARE(refusals.count(-1), 1);
            QCOMPARE(refusals.count(DeliveryRefusal::AlreadyDelivered), 1);
            // The voucher's key has to lead to a stored aid row. A second row left by the refused
            // worker would not show here, as no voucher points to it; the total of 50 after the
            // loop catches that.
            QCOMPARE(count(d,
                           QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE DirectPaymentId = "
                                          "(SELECT DirectPaymentId FROM Bon WHERE BonId = ?)"),
                           {bon}),
                     qint64(1));
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE KhadamatTypeId = 130")), qint64(50));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Spend = 1")), qint64(50));
    }

    // The aid row: service 130, the group's amount and title, the main person, no national code.
    void paperDeliveryBooksAid_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void paperDeliveryBooksAid()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 7, 3500000);
        const qint64 f = family(d);
        const qint64 bon = paperVoucher(d, 7);
        const qint64 barcode = count(d, QStringLiteral("SELECT Barcode FROM Bon WHERE BonId = ?"), {bon});
        // Barcodes are drawn at random, so the number taken as unknown must differ from the one
        // just issued. If that happens to be 1234567890, the next number is asked for instead.
        QVERIFY(!byBarcode(d, 1234567890 == barcode ? 1234567891 : 1234567890)); // unknown barcode
        const std::optional<Voucher> v = byBarcode(d, barcode);
        QVERIFY(v);
        QCOMPARE(v->Amount, qint64(3500000));
        const Delivered done = deliver(d, {DeliveryKind::Paper, bon, f, {}});
        QCOMPARE(done.Amount, qint64(3500000));
        QCOMPARE(done.FolderId, f);
        QSqlQuery q = d.exec(QStringLiteral("SELECT KhadamatTypeId, Amount, DirectpaymentTitle, Person_Code, HesabId, "
                                            "PaymentTypeID, Date, NationalCode, FolderId FROM DirectPayment "
                                            "WHERE DirectPaymentId = ?"),
                             {done.DirectPaymentId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 130);
        QCOMPARE(q.value(1).toLongLong(), qint64(3500000));
        // Compared letter by letter, including the space at the start and the two before the 7.
        QCOMPARE(q.value(2).toString(), QStringLiteral(" تحویل کالابرگ  7"));
        QCOMPARE(q.value(3).toLongLong(),
                 count(d, QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {f}));
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toInt(), 2);
        QCOMPARE(q.value(6).toString(), QStringLiteral("1403/05/10"));
        QVERIFY(q.value(7).toString().isEmpty());
        QCOMPARE(q.value(8).toLongLong(), f);
        // Only one row was fetched, so the SELECT is still open. It is closed here before the
        // deliveries below write to the same tables.
        q.finish();
        QCOMPARE(count(d, QStringLiteral("SELECT DirectPaymentId FROM Bon WHERE BonId = ?"), {bon}),
                 done.DirectPaymentId);
        // Delivered once: again, to the same or another case file, is refused.
        for (qint64 to : {f, family(d)}) {
            // QFAIL returns from the test, so the loop goes on only by way of the refusal. The
            // second case file shows that it is the voucher that is used up, not the pair of
            // voucher and case file.
            try {
                deliver(d, {DeliveryKind::Paper, bon, to, {}});
                QFAIL("delivered twice");
            } catch (const DeliveryRefusal &r) {
                QCOMPARE(r.reason(), DeliveryRefusal::AlreadyDelivered);
                QCOMPARE(r.text(), paperAlreadyText());
            }
        }
        // The desk deletes the aid row: the voucher forgets its key.
        d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ?"), {done.DirectPaymentId});
        // Nothing here touches Bon, so the database itself has to clear the key when the aid row
        // goes.
        QVERIFY(d.scalar(QStringLiteral("SELECT DirectPaymentId FROM Bon WHERE BonId = ?"), {bon}).isNull());
    }

    // A person without a case file through the general case file: the national code kept as
    // text; the next delivery to an ordinary case file stores none. No main person: nothing.
    void generalCaseFileAndNoMainPerson_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void generalCaseFileAndNoMainPerson()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        const qint64 general = family(d);
        const qint64 first = paperVoucher(d, 1), second = paperVoucher(d, 1), third = paperVoucher(d, 1);
        // The code begins with zeros on purpose: kept as a number it would come back as 12345678.
        deliver(d, {DeliveryKind::Paper, first, general, QStringLiteral("0012345678")});
        deliver(d, {DeliveryKind::Paper, second, family(d), {}});
        QCOMPARE(d.scalar(QStringLiteral("SELECT NationalCode FROM Bon WHERE BonId = ?"), {first}).toString(),
                 QStringLiteral("0012345678"));
        // Null, not an empty text, and not the code left over from the delivery before.
        QVERIFY(d.scalar(QStringLiteral("SELECT NationalCode FROM Bon WHERE BonId = ?"), {second}).isNull());
        QVERIFY(d.scalar(QStringLiteral("SELECT p.NationalCode FROM DirectPayment p JOIN Bon b ON "
                                        "b.DirectPaymentId = p.DirectPaymentId WHERE b.BonId = ?"),
                         {first})
                    .isNull());
        // addHousehold makes the case file alone, without a main person to name on the aid row.
        const qint64 headless = Fixtures::addHousehold(d);
        try {
            deliver(d, {DeliveryKind::Paper, third, headless, {}});
            QFAIL("delivered to a case file without a main person");
        } catch (const DeliveryRefusal &r) {
            QCOMPARE(r.reason(), DeliveryRefusal::NoMainPerson);
        }
        // The refusal has to leave nothing behind: the voucher can still be delivered, and only
        // the two earlier deliveries have an aid row.
        QCOMPARE(count(d, QStringLiteral("SELECT Spend FROM Bon WHERE BonId = ?"), {third}), qint64(0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(2));
    }

    // SMS hand-out: found by barcode or case file while its group is open; a paper voucher not
    // yet delivered is refused; twice is refused; the day's list shows both kinds.
    void smsHandOut_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void smsHandOut()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // The two groups differ in their last day around today, 1403/05/10, which shows that a
        // group still counts as open on its end date.
        vouchertest::addGroup(d, 1, 1000, QStringLiteral("1403/05/09")); // closed yesterday
        vouchertest::addGroup(d, 2, 2000, QStringLiteral("1403/05/10"));
        const qint64 f = family(d);
        // Vouchers can be issued for a group that has ended. The date matters when a voucher is
        // looked up and again when it is delivered.
        const qint64 expired = issueSms(d, 1, 1, SmsFilter{.folderTypeId = 1}).first;
        const qint64 open = issueSms(d, 2, 1, SmsFilter{.folderTypeId = 1}).first;
        const qint64 expiredCode = count(d, QStringLiteral("SELECT Barcode FROM Bon WHERE BonId = ?"), {expired});
        QVERIFY(openByNumber(d, expiredCode, QStringLiteral("1403/05/10")).isEmpty());
        // The same call takes a barcode or a case file's number. The case file has two vouchers
        // and only the one of the open group comes back.
        const QList<Voucher> byFolder = openByNumber(d, f, QStringLiteral("1403/05/10"));
        QCOMPARE(byFolder.size(), 1);
        QCOMPARE(byFolder.first().BonId, open);
        try {
            // deliver checks the date itself, so a voucher that did not come through openByNumber
            // is refused just the same.
            deliver(d, {DeliveryKind::Sms, expired, 0, {}});
            QFAIL("expired voucher handed out");
        } catch (const DeliveryRefusal &r) {
            QCOMPARE(r.reason(), DeliveryRefusal::Expired);
        }
        // The case file is given as 0: an SMS voucher knows its own since it was issued, and the
        // result names it.
        const Delivered done = deliver(d, {DeliveryKind::Sms, open, 0, {}});
        QCOMPARE(done.Amount, qint64(2000));
        QCOMPARE(done.FolderId, f);
        try {
            deliver(d, {DeliveryKind::Sms, open, 0, {}});
            QFAIL("handed out twice");
        } catch (const DeliveryRefusal &r) {
            QCOMPARE(r.reason(), DeliveryRefusal::AlreadyDelivered);
            QCOMPARE(r.text(), smsAlreadyText());
        }
        const qint64 paper = paperVoucher(d, 2);
        try {
            // Nothing names a case file here, neither the voucher nor the call, so there is nobody
            // to book the aid on.
            deliver(d, {DeliveryKind::Sms, paper, 0, {}});
            QFAIL("a paper voucher handed out to nobody");
        } catch (const DeliveryRefusal &r) {
            QCOMPARE(r.reason(), DeliveryRefusal::NoCaseFile);
        }
        QCOMPARE(count(d, QStringLiteral("SELECT Spend FROM Bon WHERE BonId = ?"), {paper}), qint64(0));
        deliver(d, {DeliveryKind::Paper, paper, family(d), {}});
        const ListQuery day = deliveries(QStringLiteral("1403/05/10"));
        // exec binds its values by position, so the named :Date becomes a question mark. One value
        // is passed, so the query may name the date only once. The copy is needed because replace
        // changes its string and day is const.
        QSqlQuery q = d.exec(QString(day.sql).replace(QStringLiteral(":Date"), QStringLiteral("?")),
                             {QStringLiteral("1403/05/10")});
        QList<qint64> listed;
        while (q.next())
            listed << q.value(0).toLongLong();
        // The expired voucher is missing because its delivery was refused.
        QCOMPARE(listed, (QList<qint64>{open, paper}));
    }

    // The case-file finder takes the typed text as a value, wildcards and quotes included.
    void finderBindsItsText_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void finderBindsItsText()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 a = family(d, QStringLiteral("09121110000"));
        family(d, QStringLiteral("09350000000"));
        d.exec(QStringLiteral("UPDATE Folder SET Family = 'رضایی' WHERE FolderId = ?"), {a});
        // Runs the finder's SQL with its own named parameters, so the typed text reaches the
        // database only as bound values.
        const auto run = [&](const ListQuery &lq) {
            QSqlQuery q(d.handle());
            q.prepare(lq.sql);
            for (auto it = lq.params.begin(); it != lq.params.end(); ++it)
                q.bindValue(it.key(), it.value());
            q.exec();
            QList<qint64> ids;
            while (q.next())
                ids << q.value(0).toLongLong();
            return ids;
        };
        // The letters stand in the middle of the family name, so a search from its beginning would
        // find nothing.
        QCOMPARE(run(findCaseFiles(QStringLiteral("ضای"), {}, {}, {})), QList<qint64>{a});
        QCOMPARE(run(findCaseFiles({}, {}, QStringLiteral("111"), {})), QList<qint64>{a});
        // Taken as a wildcard, the sign would match any family name. As plain text it is in none
        // of them.
        QCOMPARE(run(findCaseFiles(QStringLiteral("%"), {}, {}, {})), QList<qint64>{});
        // Pasted into the SQL, this text would close the quote and make the condition true for
        // every row.
        QCOMPARE(run(findCaseFiles(QStringLiteral("' OR 1=1 --"), {}, {}, {})), QList<qint64>{});
        // Empty fields set no condition, so both case files are listed.
        QCOMPARE(run(findCaseFiles({}, {}, {}, {})).size(), 2);
    }

    // A voucher as a sale's discount: its own case file's gives the discount; another's, or one
    // worth more than the sale still has to pay, is refused with nothing delivered; removal
    // deletes its own payment only and returns the voucher.
    void saleDiscount_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void saleDiscount()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1, 3000);
        const qint64 f = family(d), other = family(d);
        addFinalSale(d, 7, f, 10000);
        // With a count of 1 the lowest case file still without a voucher of the group gets it.
        // That is f here, and the next call passes over f and reaches the other one, which the
        // check below confirms.
        const qint64 own = issueSms(d, 1, 1, SmsFilter{.folderTypeId = 1, .count = 1}).first;
        const qint64 foreign = issueSms(d, 1, 1, SmsFilter{.folderTypeId = 1, .count = 1}).first;
        QCOMPARE(count(d, QStringLiteral("SELECT FolderId FROM Bon WHERE BonId = ?"), {foreign}), other);

        try {
            SaleDiscounts::add(d, VoucherDiscount({DeliveryKind::Sms, foreign, 0, {}}), 7, 3000, {});
            QFAIL("another case file's voucher gave a discount");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), VoucherDiscount::otherCaseFileText());
        }
        const qint64 paper = paperVoucher(d, 1);
        try {
            // A paper voucher carries no case file, so here the mismatch with the sale lies in the
            // one named for the delivery.
            SaleDiscounts::add(d, VoucherDiscount({DeliveryKind::Paper, paper, other, {}}), 7, 3000, {});
            QFAIL("a paper voucher for another case file gave a discount");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), VoucherDiscount::otherCaseFileText());
        }
        // Both vouchers are still unspent, so a refusal takes back the delivery along with the
        // discount.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Spend = 1")), qint64(0));

        const SaleDiscounts::Added added =
            SaleDiscounts::add(d, VoucherDiscount({DeliveryKind::Sms, own, 0, {}}), 7, 3000, {});
        QVERIFY(added.change.done);
        // RefrenceId keeps the voucher's BonId, the link by which removal can find the voucher to
        // return.
        QCOMPARE(count(d, QStringLiteral("SELECT RefrenceId FROM SaleOff WHERE SaleOffId = ?"), {added.SaleOffId}),
                 own);
        QCOMPARE(count(d, QStringLiteral("SELECT OffTypeId FROM SaleOff WHERE SaleOffId = ?"), {added.SaleOffId}),
                 qint64(OffVoucher));
        // Above what is left to pay (10000 - 3000 - 3000 < 3000 after a second one): refused.
        addFinalSale(d, 8, f, 2000);
        const qint64 small = paperVoucher(d, 1);
        try {
            // Sale 8 comes to 2000 and the voucher is worth 3000, so the discount would be more
            // than there is to pay.
            SaleDiscounts::add(d, VoucherDiscount({DeliveryKind::Paper, small, f, {}}), 8, 3000, {});
            QFAIL("discount above the payable amount");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), SaleDiscounts::aboveRemainingText());
        }
        QCOMPARE(count(d, QStringLiteral("SELECT Spend FROM Bon WHERE BonId = ?"), {small}), qint64(0));
        // Delivering a paper voucher writes the case file on it. Null shows that this was undone
        // too, not just the Spend mark.
        QVERIFY(d.scalar(QStringLiteral("SELECT FolderId FROM Bon WHERE BonId = ?"), {small}).isNull());

        // Another delivery to the same case file the same day, same amount: kept on removal.
        const qint64 second = paperVoucher(d, 1);
        // This aid row has the same case file, day and amount as the one behind the discount.
        // Removal can tell them apart only by key; a search by those values could delete the wrong
        // one.
        const Delivered kept = deliver(d, {DeliveryKind::Paper, second, f, {}});
        QVERIFY(SaleDiscounts::remove(d, added.SaleOffId));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE KhadamatTypeId = 130")), qint64(1));
        // One row is left, so the query needs no condition: the key it gives has to be that of the
        // other delivery.
        QCOMPARE(count(d, QStringLiteral("SELECT DirectPaymentId FROM DirectPayment")), kept.DirectPaymentId);
        QSqlQuery q = d.exec(
            QStringLiteral("SELECT Spend, TahvilDate, FolderId, DirectPaymentId FROM Bon WHERE BonId = ?"), {own});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.value(1).isNull());
        // The case file stays, because an SMS voucher belongs to it from its issue and not from
        // its delivery. The delivery date and the key of the aid row are cleared, so it can be
        // handed out again.
        QCOMPARE(q.value(2).toLongLong(), f);
        QVERIFY(q.value(3).isNull());
    }

    // The discount is the amount the delivery booked as aid, read inside it, whatever the
    // dialog showed: the group's amount changed after the voucher was shown, the discount and
    // the aid row still agree. A group worth 0 delivers the voucher and adds no discount.
    void discountIsTheAidBooked_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<qint64>("booked"); // the group's amount at the delivery
        for (const QString &engine : TestDatabase::availableEngines()) {
            // The raised amount still fits into the sale's 10,000, so the refusal for too large a
            // discount does not come into play.
            QTest::newRow(qPrintable(engine + QStringLiteral(": raised"))) << engine << qint64(3000) << qint64(4000);
            QTest::newRow(qPrintable(engine + QStringLiteral(": lowered"))) << engine << qint64(3000) << qint64(2000);
            QTest::newRow(qPrintable(engine + QStringLiteral(": worth 0"))) << engine << qint64(3000) << qint64(0);
        }
    }
    void discountIsTheAidBooked()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, shown);
        QFETCH(qint64, booked);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1, shown);
        const qint64 f = family(d);
        addFinalSale(d, 7, f, 10000);
        const qint64 paper = paperVoucher(d, 1);
        // Changed after the voucher was issued, so shown is now out of date. A voucher takes its
        // worth from the group at delivery, not at issue.
        d.exec(QStringLiteral("UPDATE BonGroup SET Amount = ? WHERE BonGroupId = 1"), {booked});

        // The old amount is passed in on purpose; the result has to carry the booked one.
        const SaleDiscounts::Added added =
            SaleDiscounts::add(d, VoucherDiscount({DeliveryKind::Paper, paper, f, {}}), 7, shown, {});
        QVERIFY(added.change.done);
        QCOMPARE(added.Amount, booked);
        QCOMPARE(count(d, QStringLiteral("SELECT Spend FROM Bon WHERE BonId = ?"), {paper}), qint64(1));
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM DirectPayment WHERE KhadamatTypeId = 130")), booked);
        // Worth 0, the voucher is still spent and has an aid row of 0, but the sale gets no
        // discount row.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(booked != 0 ? 1 : 0));
        // SUM over no rows is NULL, which COALESCE turns into the 0 expected for the row worth 0.
        QCOMPARE(count(d, QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM SaleOff")), booked);
        // SaleOffId is 0 when no discount row was added, so a caller has to check it before using
        // it as a key.
        QCOMPARE(added.SaleOffId != 0, booked != 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc makes for it has to be
// included below, after the class.
QTEST_MAIN(TestVoucherData)
#include "tst_voucherdata.moc"
