// The writer of direct payments: what every save stores (year, payment type, case file, national
// code, upload state, stamps) for new and edited rows, cash and goods, an ordinary and the
// general case file, a given payee and the head of household; the fixed rows of the shop,
// vouchers and dowry; on both engines.

#include "foundation/core/data/RecordSave.h"
#include "money/data/DirectPaymentData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// The people and case files a test needs, as keys. A lookup that finds nothing leaves a 0, which
// is no valid key.
struct World
{
    qint64 folder = 0, head = 0, member = 0;
    qint64 general = 0, generalHead = 0;
};

// The first family has two persons, so exactly one is not the head and the member lookup is
// unambiguous. The general case file has its head alone.
World world(db::Database &d)
{
    World w;
    w.folder = Fixtures::addFamily(d, 2);
    w.head = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {w.folder}).toLongLong();
    w.member =
        d.scalar(QStringLiteral("SELECT Person_Code FROM Person WHERE FolderId = ? AND Sarparast = 0"), {w.folder})
            .toLongLong();
    w.general = Fixtures::addFamily(d, 1);
    w.generalHead =
        d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {w.general}).toLongLong();
    return w;
}

// Returns the row by column name, or an empty map if the key does not exist; lookups in an empty
// map give invalid values, which read as 0 or as empty text.
QVariantMap stored(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT FolderId, Person_Code, PaymentTypeID, Year, NationalCode, SyncState, "
                                        "CreateInfo, EditInfo, Amount FROM DirectPayment WHERE DirectPaymentId = ?"),
                         {id});
    if (!q.next())
        return {};
    // Names and values are paired by position, so this list must keep the order of the SELECT
    // above. A column added to one has to be added to the other at the same place.
    const QStringList names = {"FolderId",  "Person_Code", "PaymentTypeID", "Year",  "NationalCode",
                               "SyncState", "CreateInfo",  "EditInfo",      "Amount"};
    QVariantMap m;
    for (int i = 0; i < names.size(); ++i)
        m.insert(names.at(i), q.value(i));
    return m;
}

} // namespace

class TestDirectPaymentData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The login supplies the user name for the stamps and the date that the fixed rows take as
    // today.
    void init() { loginTestUser(1, QStringLiteral("1403/05/10")); }

    void save_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("goods");
        QTest::addColumn<bool>("general");
        QTest::addColumn<bool>("payeeGiven");
        // Four yes-or-no choices give 16 cases per engine. The name of a data row spells out its
        // choices, so a failure points to the combination.
        for (const QString &e : TestDatabase::availableEngines())
            for (bool edit : {false, true})
                for (bool goods : {false, true})
                    for (bool general : {false, true})
                        for (bool given : {false, true}) {
                            const QStringList name = {e, edit ? "edit" : "new", goods ? "goods" : "cash",
                                                      general ? "general" : "ordinary", given ? "payee" : "head"};
                            QTest::newRow(qPrintable(name.join(QLatin1Char(' '))))
                                << e << edit << goods << general << given;
                        }
    }
    // The expected values are worked out from the four flags first, then one payment is saved and
    // the stored row compared column by column.
    void save()
    {
        QFETCH(QString, engine);
        QFETCH(bool, edit);
        QFETCH(bool, goods);
        QFETCH(bool, general);
        QFETCH(bool, payeeGiven);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        const qint64 folder = general ? w.general : w.folder;
        // For the ordinary case file the given payee is the member who is not the head, so a save
        // that ignored the payee and took the head would be noticed. The general case file has no
        // second person to use.
        const qint64 given = general ? w.generalHead : w.member;
        const qint64 payee = payeeGiven ? given : (general ? w.generalHead : w.head);

        DirectPayment p;
        // The stored row has an old date, an old stamp and no case file, so the checks can tell
        // what an edit replaces and what it must leave alone.
        if (edit) // a row stored earlier, as the group payment leaves it: no case file, no state
            p.DirectPaymentId = Fixtures::addDirectPayment(d, payee,
                                                           {{"FolderId", QVariant(QMetaType::fromType<qint64>())},
                                                            {"CreateInfo", QStringLiteral("ثبت اول")},
                                                            {"Date", QStringLiteral("1402/01/01")}});
        // On an edit the case file is passed as 0, yet the stored row is expected to have one:
        // save has to find it through the payee.
        p.FolderId = edit ? 0 : folder;
        // A payee of -1 asks save to take the head of the case file. An edit names its payee,
        // since without a case file there would be no head to look up.
        p.Person_Code = payeeGiven || edit ? payee : -1;
        p.KhadamatTypeId = goods ? 130 : 1001;
        p.HesabId = 1;
        // The old row is dated 1402, so a stored year of 1403 shows that the year does not stay
        // with the former date.
        p.Date = QStringLiteral("1403/06/31");
        p.PaymentTypeID = 1; // goods rows become type 2 whatever is asked
        // The amount lies above 2147483647, the largest signed 32-bit number, so narrowing it
        // anywhere on the way to the column would show.
        p.Amount = 3750000000LL;
        p.DirectpaymentTitle = QStringLiteral("پرداخت مستقیم نقدی");
        // The national code is handed over in all cases, though it may be stored for the general
        // case file alone.
        p.NationalCode = QStringLiteral("0012345679");
        if (goods) {
            p.Kala_Code = 51;
            p.KalaCount = 3;
        }
        // The caller opens and commits the transaction around save, so a payment can be booked
        // together with other changes.
        db::Transaction tx(d);
        const qint64 key = DirectPaymentData::save(
            d, p, edit ? DirectPaymentData::Opened::ToEdit : DirectPaymentData::Opened::New, w.general);
        tx.commit();
        QVERIFY(key > 0);
        // An edit must return the key it was given; a different one would mean that a second row
        // was inserted.
        if (edit)
            QCOMPARE(key, p.DirectPaymentId);
        const QVariantMap row = stored(d, key);
        QCOMPARE(row.value("FolderId").toLongLong(), folder);
        QCOMPARE(row.value("Person_Code").toLongLong(), payee);
        QCOMPARE(row.value("PaymentTypeID").toInt(), goods ? 2 : 1);
        QCOMPARE(row.value("Year").toInt(), 1403);
        QCOMPARE(row.value("Amount").toLongLong(), 3750000000LL);
        QCOMPARE(row.value("NationalCode").toString().trimmed(), general ? p.NationalCode : QString());
        // For an ordinary case file the column has to be NULL. The comparison above cannot tell
        // that from an empty string, hence this second check.
        QCOMPARE(row.value("NationalCode").isNull(), !general);
        // An edited row is marked with 2 even though it was stored without a state; a new row
        // keeps NULL.
        if (edit)
            QCOMPARE(row.value("SyncState").toInt(), 2);
        else
            QVERIFY(row.value("SyncState").isNull());
        // An edit keeps the first stamp as it was and renews the other one. On a new row both
        // stamps are the same text.
        QCOMPARE(row.value("CreateInfo").toString(),
                 edit ? QStringLiteral("ثبت اول") : row.value("EditInfo").toString());
        QVERIFY(row.value("EditInfo").toString().contains(QStringLiteral("tester")));
    }

    // Payee -1 on a case file without a head, or a date without its year, stores nothing and
    // says why.
    void refusals_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void refusals()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The case file has a person in it but no head, so the refusal is due to the missing head
        // and not to an empty case file.
        const qint64 headless = Fixtures::addHousehold(d);
        Fixtures::addPerson(d, headless);
        DirectPayment p;
        p.FolderId = headless;
        p.KhadamatTypeId = 1001;
        p.HesabId = 1;
        p.Date = QStringLiteral("1403/05/10");
        p.Amount = 10;
        try {
            // The payee is left at the value a fresh DirectPayment has, so save must look for the
            // head. If it returns instead of throwing, QFAIL ends the test.
            DirectPaymentData::save(d, p, DirectPaymentData::Opened::New, 0);
            QFAIL("saved without a head of household");
        } catch (const DirectPaymentRefused &e) {
            QCOMPARE(e.reason(), DirectPaymentData::noHeadText());
        }
        {
            // a screen's save tells the reason itself, not a sentence of its own
            ErrorLogFixture errorLog;
            // The same refused payment goes through the helper that screens use. It turns the
            // exception into an outcome, and the error text must be the writer's own reason.
            const SaveOutcome out = saveInTransaction(d, nullptr, QString(), [&](db::Database &db) {
                return DirectPaymentData::save(db, p, DirectPaymentData::Opened::New, 0);
            });
            QCOMPARE(out.errorText, DirectPaymentData::noHeadText());
        }
        // With a payee given the missing head no longer matters, so the empty date is what causes
        // this refusal.
        p.Person_Code = Fixtures::addPerson(d, headless);
        p.Date = QString();
        QVERIFY_THROWS_EXCEPTION(DirectPaymentRefused,
                                 DirectPaymentData::save(d, p, DirectPaymentData::Opened::New, 0));
        // One count after all three attempts covers them together: none of them left a row behind.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt(), 0);
    }

    // Shop discount, voucher delivery and dowry completion: their service type, account 1,
    // type 2, the main person, today and this year, both stamps, no upload state.
    void fixedRows_data()
    {
        QTest::addColumn<QString>("engine");
        // The number serves twice: it is cast to the kind of row to book, and it is expected back
        // unchanged as the service type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("general");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " shop discount")) << e << 5 << false;
            QTest::newRow(qPrintable(e + " shop discount general")) << e << 5 << true;
            QTest::newRow(qPrintable(e + " voucher")) << e << 130 << false;
            QTest::newRow(qPrintable(e + " dowry general")) << e << 131 << true;
        }
    }
    void fixedRows()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(bool, general);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        const qint64 folder = general ? w.general : w.folder;
        // The caller gives the case file, amount, text and national code. Payee, account, payment
        // type, date and stamps are filled in by bookFixed, which is what the checks below are
        // about.
        const qint64 key =
            DirectPaymentData::bookFixed(d, DirectPaymentData::FixedKind(kind), folder, 250000, QStringLiteral("تخفیف"),
                                         QString(), general ? QStringLiteral("0012345679") : QString());
        QSqlQuery q = d.exec(QStringLiteral("SELECT KhadamatTypeId, HesabId, PaymentTypeID, Person_Code, Date, Year, "
                                            "CreateInfo, EditInfo, SyncState, OrderId, Kala_Code, NationalCode, Amount "
                                            "FROM DirectPayment WHERE DirectPaymentId = ?"),
                             {key});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), kind);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 2);
        // No payee is passed, so the main person must come from the case file, in the general one
        // as well.
        QCOMPARE(q.value(3).toLongLong(), general ? w.generalHead : w.head);
        QCOMPARE(q.value(4).toString(), QStringLiteral("1403/05/10"));
        QCOMPARE(q.value(5).toInt(), 1403);
        QVERIFY(!q.value(6).toString().isEmpty());
        // Both stamps are written in the same call and hold the same text; the check before it
        // makes sure that they are not merely both empty.
        QCOMPARE(q.value(7).toString(), q.value(6).toString());
        QVERIFY(q.value(8).isNull());
        QVERIFY(q.value(9).isNull());
        QVERIFY(q.value(10).isNull());
        // This comparison accepts NULL as well as an empty text for the ordinary case file.
        QCOMPARE(q.value(11).toString(), general ? QStringLiteral("0012345679") : QString());
        QCOMPARE(q.value(12).toLongLong(), 250000);
    }

    // A row without a case file gets its payee's when it is opened to edit; the receipt's row.
    void openToEditAndReceipt_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void openToEditAndReceipt()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        // The payee is the member, not the head, so the case file must be found through the
        // person's own record and not through the main person.
        const qint64 id =
            Fixtures::addDirectPayment(d, w.member, {{"FolderId", QVariant(QMetaType::fromType<qint64>())}});
        // A plain read leaves the gap as it is and gives NULL as 0; filling it in is left to
        // openToEdit.
        QVERIFY(DirectPaymentData::read(d, id)->FolderId == 0);
        const auto opened = DirectPaymentData::openToEdit(d, id);
        QVERIFY(opened);
        QCOMPARE(opened->FolderId, w.folder);
        QCOMPARE(opened->Person_Code, w.member);
        // A key without a row gives an empty result, so callers must test it before use.
        QVERIFY(!DirectPaymentData::openToEdit(d, id + 100));
        const QVariantMap r = DirectPaymentData::receiptRow(d, id);
        QCOMPARE(r.value("PersonInfo").toString(), QStringLiteral("عضو 2 محمدی"));
        QCOMPARE(r.value("KhadamatType").toString(), QStringLiteral("دارو"));
        QCOMPARE(r.value("Hesab").toString(), QStringLiteral("حساب اصلی"));
        // The payment was stored without a case file, yet the receipt shows that of the payee.
        QCOMPARE(r.value("FolderId").toLongLong(), w.folder);
        QCOMPARE(r.value("Amount").toLongLong(), 1000000);
        // a column without a value is none on both engines, never a zero on the receipt
        QVERIFY(!r.value("KalaCount").isValid());
        QVERIFY(!r.value("OrderCode").isValid());
    }
};

// These tests use no widgets, so they run with a core application and need no display.
QTEST_GUILESS_MAIN(TestDirectPaymentData)
#include "tst_directpaymentdata.moc"
