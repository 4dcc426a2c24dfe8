// Dowry files and their lists on each engine: the contracted shops and supporters kept and
// refused while in use, a file saved with its person without a case file, the duplicate bride,
// the completion booked exactly once however many workstations press it, the deletes of a
// file's rows kept together and refused on a completed file, the grids and the shop's lookup.

#include "foundation/core/prj/Tfinancial.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/ListRows.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace goods;
using goodstest::count;
namespace DD = goods::DowryData;

namespace {

// Calls the callback once per engine available on this machine. A data function with columns of
// its own uses it to repeat its cases on each engine; the callback must add the rows itself, with
// the engine as the first value, because the engine column is declared first.
void engineRows(const std::function<void(const QString &engine)> &rows)
{
    for (const QString &engine : TestDatabase::availableEngines())
        rows(engine);
}

// Adds family type 1 unless it is there: scalar() gives an invalid value when the SELECT finds no
// row, and only then is the row inserted, so a database that already holds type 1 is left as it
// is.
void addFamilyType(db::Database &d)
{
    if (!d.scalar(QStringLiteral("SELECT 1 FROM FamilyType WHERE FamilyTypeId = 1")).isValid())
        d.exec(QStringLiteral("INSERT INTO FamilyType (FamilyTypeId, FamilyTypeName) VALUES (1, 'پدر')"));
}

// Turns the whole DirectPayment table into text, the columns joined by a bar and the rows by a
// line break. There is no WHERE, so a payment booked twice shows up as a second line and fails the
// comparison in completion(). A null column comes out as an empty string.
QString paymentRow(db::Database &d)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT DirectpaymentTitle, FolderId, Person_Code, KhadamatTypeId, HesabId, "
                                        "PaymentTypeID, Amount, NationalCode FROM DirectPayment"));
    QStringList rows;
    while (q.next()) {
        QStringList r;
        // The bound is the number of columns in the SELECT above, and their order is the order
        // completion() expects; change the three together.
        for (int i = 0; i < 8; ++i)
            r << q.value(i).toString();
        rows << r.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs each private slot as a test, once per row that the slot of the same name ending in
// _data adds. The class keeps no state: each test builds its own TestDatabase, which is why fixed
// keys such as 1 and 2 can be expected.
class TestDowryData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test function, so the login does not have to be
    // repeated in each test.
    void initTestCase() { loginTestUser(); }

    // A contracted shop and a supporter: new, changed, a key that names no row adds the next
    // one, and a row still in use is refused while a free one goes.
    void partnerLists_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void partnerLists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        // QVERIFY2 leaves the test function when it fails, so an engine that could not be set up
        // is reported with its own error and the statements below do not run on it.
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowrytest::addAppliances(d);

        // No key means a new row; the key it got comes back in the outcome. The later steps
        // address this shop as 1.
        const SaveOutcome shop = DD::saveShop(
            d, {std::nullopt, QStringLiteral("فروشگاه نور"), QStringLiteral("0211234"), QString(), QString(), 7},
            nullptr);
        QVERIFY2(shop.ok(), qPrintable(shop.errorText));
        QCOMPARE(shop.key, 1);
        // Key 1 names the row just added, so it is rewritten and the same key returned. That no
        // row was added by it shows in the count further down.
        const SaveOutcome renamed = DD::saveShop(d, {1, QStringLiteral("فروشگاه نور ۲"), {}, {}, {}, 7}, nullptr);
        QCOMPARE(renamed.key, 1);
        QCOMPARE(DD::readShop(d, 1)->ShopName, QStringLiteral("فروشگاه نور ۲"));
        // Edit pressed on an empty list opens key 0: saving adds the next row.
        QCOMPARE(DD::saveShop(d, {0, QStringLiteral("دوم"), {}, {}, {}, 7}, nullptr).key, 2);
        // One row from the first save, none from the rename and one from key 0 make two.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehShop")), 2);

        // The supporters follow the same rule as the shops: no key adds row 1, and key 0, which
        // names no row, adds row 2.
        QCOMPARE(
            DD::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr).key, 1);
        QCOMPARE(DD::saveHamy(d, {0, QStringLiteral("حسین"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr).key, 2);
        QCOMPARE(DD::readHamy(d, 2)->HamyName, QStringLiteral("حسین"));

        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 1, folder);
        // The transfer puts shop 1 in use and the pledge puts supporter 1 in use. Shop 2 and
        // supporter 2 stay free, so the same two calls can be tried both ways below.
        dowrytest::addTransfer(d, 1, 1, 1, 70, 1, 1000, 0);
        dowrytest::addPledge(d, 1, 1, 1, 5000);
        QVERIFY(!DD::removeShop(d, 1, nullptr).ok());
        QVERIFY(!DD::removeHamy(d, 1, nullptr).ok());
        // A refusal alone does not prove that the row survived, so both are read again.
        QVERIFY(DD::readShop(d, 1));
        QVERIFY(DD::readHamy(d, 1));
        QVERIFY(DD::removeShop(d, 2, nullptr).ok());
        QVERIFY(DD::removeHamy(d, 2, nullptr).ok());
        QVERIFY(!DD::readShop(d, 2));
        QVERIFY(!DD::readHamy(d, 2));
    }

    // The fillers other screens offer these lists with, on the real tables.
    void fillers_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void fillers()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // Saved in this order the shops get keys 1 and 2, while by name the second comes first.
        // The expected list starts with key 2, so it proves the sorting by name.
        DD::saveShop(d, {std::nullopt, QStringLiteral("نور"), {}, {}, {}, std::nullopt}, nullptr);
        DD::saveShop(d, {std::nullopt, QStringLiteral("آینه"), {}, {}, {}, std::nullopt}, nullptr);
        DD::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr);
        // No column list is given, so this insert and the next one depend on the tables having
        // just these two columns, key first.
        d.exec(QStringLiteral("INSERT INTO JahiziehSarparastState VALUES (1, 'فوت شده')"));
        d.exec(QStringLiteral("INSERT INTO JahiziehKheirieh VALUES (1, 'صندوق مرکزی')"));
        // Joins key and text of each row, so one list comparison covers the keys, the texts and
        // their order.
        const auto texts = [](const QList<LookupItem> &rows) {
            QStringList out;
            for (const LookupItem &r : rows)
                out << r.key.toString() + QLatin1Char(':') + r.text;
            return out;
        };
        QCOMPARE(texts(Tfinancial::jahiziehShopRows()),
                 QStringList({QStringLiteral("2:آینه"), QStringLiteral("1:نور")}));
        // This test inserts no states; 1 and 4 have to be offered without its help.
        QCOMPARE(texts(TPrjLib::Rows(TPrjLib::Lookup::JahiziehState)),
                 QStringList({QStringLiteral("1:جدید"), QStringLiteral("4:تکمیل شده")}));
        QCOMPARE(texts(TPrjLib::Rows(TPrjLib::Lookup::JahiziehSarparastState)),
                 QStringList{QStringLiteral("1:فوت شده")});
        QCOMPARE(texts(TPrjLib::Rows(TPrjLib::Lookup::JahiziehKheirieh)), QStringList{QStringLiteral("1:صندوق مرکزی")});
        // The supporter's text is the first name and the family name joined by a space.
        QCOMPARE(texts(TPrjLib::Rows(TPrjLib::Lookup::Hamy)), QStringList{QStringLiteral("1:حسن نیکو")});
    }

    // A new file: state 1 whatever was asked, the number typed or the next one, the bride on the
    // general case file becomes a person without a case file once; an unknown case file is
    // refused; a file cannot be set to 4 here, and a completed one is not changed.
    void saveFile_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void saveFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addFamilyType(d);
        // What makes this the general case file is that its number is passed to save() as such;
        // the second one is an ordinary case file.
        const qint64 general = Fixtures::addFamily(d, 1);
        const qint64 folder = Fixtures::addFamily(d, 1);

        DD::DowryFile f = dowrytest::typedFile(general, QStringLiteral("0012345678"));
        // State 4 is asked for on purpose: the file must still be stored with state 1, as read
        // back below.
        f.JahiziehStateId = 4;
        // The third argument is the number of the file being edited, 0 for a new one. The number
        // typed by the user travels in f.JahiziehId instead, which is why the next steps can ask
        // for 10 and 11 and still pass 0 here.
        const SaveOutcome first = DD::save(d, f, 0, general, nullptr);
        QVERIFY2(first.ok(), qPrintable(first.errorText + first.detail));
        QCOMPARE(first.key, 1);
        QCOMPARE(DD::read(d, 1)->JahiziehStateId, std::optional<qint64>(1));
        QCOMPARE(DD::read(d, 1)->AroosFamily, QStringLiteral("رضایی"));
        // The condition checks the new person's code, comment and sayyed mark at once; a row with
        // one of them wrong would not be counted.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherPerson WHERE NationalCode = '0012345678' "
                                         "AND Comment = 'جهیزیه' AND Sayyed = 1")),
                 1);
        // A known bride gets no second person row; a typed number is kept.
        f.JahiziehId = 10;
        // The same bride is saved a second time under number 10. The person table has to stay at
        // one row, so her national code must have been recognised.
        QCOMPARE(DD::save(d, f, 0, general, nullptr).key, 10);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherPerson")), 1);
        // An ordinary case file adds no person row; an empty number is the next one.
        DD::DowryFile g = dowrytest::typedFile(folder, QStringLiteral("0099999999"));
        // The next number follows the highest one in use: after 1 and 10 it is 11, and the gap
        // from 2 to 9 is not filled.
        QCOMPARE(DD::save(d, g, 0, general, nullptr).key, 11);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherPerson")), 1);
        // A typed number already taken is refused.
        f.JahiziehId = 11;
        // File 11 is the one just saved for g, so the typed number collides with it.
        QVERIFY(!DD::save(d, f, 0, general, nullptr).ok());

        // A number 100 above the second case file, which this test has not created.
        DD::DowryFile unknown = dowrytest::typedFile(folder + 100, QString());
        const SaveOutcome refused = DD::save(d, unknown, 0, general, nullptr);
        QCOMPARE(refused.errorText, DD::unknownFolderText());
        // The files are 1, 10 and 11. Neither the taken number nor the unknown case file may have
        // left a row behind.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Jahizieh")), 3);

        // Starts from the stored file, so the edits below differ from it in nothing but the name
        // and the state.
        DD::DowryFile edited = *DD::read(d, 11);
        edited.AroosName = QStringLiteral("سارا");
        edited.JahiziehStateId = 4;
        QCOMPARE(DD::save(d, edited, 11, general, nullptr).errorText, DD::stateFixedText());
        // The refusal covers the whole edit: the new name sent along with state 4 is not stored
        // either.
        QCOMPARE(DD::read(d, 11)->AroosName, QStringLiteral("مریم"));
        edited.JahiziehStateId = 1;
        // The same edit passes once the state is back to 1, which shows that the state was the
        // reason for the refusal.
        QVERIFY(DD::save(d, edited, 11, general, nullptr).ok());
        QCOMPARE(DD::read(d, 11)->AroosName, QStringLiteral("سارا"));

        // Written directly, because save() refuses to set state 4.
        d.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = 4 WHERE JahiziehId = 11"));
        edited.AroosName = QStringLiteral("نرگس");
        // The edit still carries state 1 while the stored file is at 4. The answer is the text for
        // a closed file and not the one for a fixed state, so the stored state is what decides.
        QCOMPARE(DD::save(d, edited, 11, general, nullptr).errorText, DD::closedText());
        QCOMPARE(DD::read(d, 11)->AroosName, QStringLiteral("سارا"));
    }

    // The column except is the file whose own row is left out of the search, 0 for a file not
    // saved yet. With the code on file 1, leaving out file 2 finds 1, leaving out file 1 finds
    // nothing, and leaving out none finds 1 again.
    void duplicateBride_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("except");
        QTest::addColumn<qint64>("found"); // 0: none
        QTest::newRow("another file") << QStringLiteral("0012345678") << qint64(2) << qint64(1);
        QTest::newRow("the file itself") << QStringLiteral("0012345678") << qint64(1) << qint64(0);
        QTest::newRow("a new file") << QStringLiteral("0012345678") << qint64(0) << qint64(1);
        QTest::newRow("no code") << QStringLiteral("0000000000") << qint64(0) << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0) << qint64(0);
    }
    void duplicateBride()
    {
        QFETCH(QString, code);
        QFETCH(qint64, except);
        QFETCH(qint64, found);
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 1, folder, QStringLiteral("0012345678"));
        // Two files share this code, so the row named "no code" would find one of them if the code
        // were compared like an ordinary one.
        dowrytest::addFile(d, 3, folder, QStringLiteral("0000000000"));
        dowrytest::addFile(d, 4, folder, QStringLiteral("0000000000"));
        // No duplicate comes back as an empty optional; value_or turns it into the 0 that the
        // column found uses for none.
        QCOMPARE(DD::duplicateOf(d, code, except).value_or(0), found);
    }

    // Completion: what is booked for which ledger and case file.
    void completion_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("onGeneral");
        QTest::addColumn<QList<qint64>>("debits");
        QTest::addColumn<QList<qint64>>("credits");
        QTest::addColumn<qint64>("booked"); // 0: no payment
        engineRows([](const QString &e) {
            // Without a debit there is nothing to book, yet the completion itself has to succeed.
            QTest::addRow("%s: only credits", qPrintable(e))
                << e << false << QList<qint64>{} << QList<qint64>{4000000} << qint64(0);
            // Debits are stored as negative amounts: -3,000,000 and -2,000,000 add up to
            // -5,000,000 and are booked as 5,000,000. The credit of 9,000,000 plays no part.
            QTest::addRow("%s: debits summed and negated", qPrintable(e))
                << e << false << QList<qint64>{-3000000, -2000000} << QList<qint64>{9000000} << qint64(5000000);
            // The amount follows the same rule here; what differs is that the payment also carries
            // the bride's national code.
            QTest::addRow("%s: general case file", qPrintable(e))
                << e << true << QList<qint64>{-1000000} << QList<qint64>{} << qint64(1000000);
        });
    }
    void completion()
    {
        QFETCH(QString, engine);
        QFETCH(bool, onGeneral);
        QFETCH(QList<qint64>, debits);
        QFETCH(QList<qint64>, credits);
        QFETCH(qint64, booked);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 general = Fixtures::addFamily(d, 1);
        const qint64 folder = onGeneral ? general : Fixtures::addFamily(d, 2);
        // The payment must be booked to the main person of the case file, so that number is read
        // here for the comparison below.
        const qint64 main =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
        dowrytest::addFile(d, 7, folder, QStringLiteral("0012345678"));
        qint64 row = 1;
        for (qint64 a : debits) {
            // The number is taken once because the call uses it twice, as the ledger row's key and
            // as the key of the transfer it stands for. Credits go on from the same counter: after
            // debits 1 and 2 the credit is row 3.
            const qint64 id = row++;
            dowrytest::addLedger(d, id, 7, a, true, QStringLiteral("JahiziehHavaleh"), id);
        }
        for (qint64 a : credits)
            dowrytest::addLedger(d, row++, 7, a, false);

        const SaveOutcome out = DD::complete(d, 7, general, nullptr);
        QVERIFY2(out.ok(), qPrintable(out.errorText + out.detail));
        QCOMPARE(DD::read(d, 7)->JahiziehStateId, std::optional<qint64>(4));
        if (booked == 0) {
            // The outcome's key is the payment's number, so a completion that books nothing
            // reports 0.
            QCOMPARE(out.key, 0);
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), 0);
        } else {
            QVERIFY(out.key > 0);
            // The values stand in the column order of paymentRow(). The double spaces in the title
            // are part of the expected text. The last value is empty for an ordinary case file
            // although the file itself holds a national code.
            QCOMPARE(paymentRow(d),
                     QStringList({QStringLiteral("  تحویل جهیزیه  7"), QString::number(folder), QString::number(main),
                                  QStringLiteral("131"), QStringLiteral("1"), QStringLiteral("2"),
                                  QString::number(booked), onGeneral ? QStringLiteral("0012345678") : QString()})
                         .join(QLatin1Char('|')));
        }
        // A second attempt is refused and writes nothing.
        const SaveOutcome again = DD::complete(d, 7, general, nullptr);
        QCOMPARE(again.errorText, DD::stateFixedText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), booked ? 1 : 0);
        // The state cannot be set back by setState() either: once at 4 the file stays there.
        QCOMPARE(DD::setState(d, 7, 1, nullptr).errorText, DD::stateFixedText());
        QCOMPARE(DD::read(d, 7)->JahiziehStateId, std::optional<qint64>(4));
    }

    // A case file without main person: nothing booked, the file stays open.
    void completionWithoutMainPerson_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void completionWithoutMainPerson()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // addHousehold() alone gives a case file without a main person, unlike the addFamily()
        // used in the other tests.
        const qint64 folder = Fixtures::addHousehold(d);
        dowrytest::addFile(d, 3, folder);
        // The debit is needed so that there is something to book; a file with credits alone
        // completes without a payment, as completion() shows.
        dowrytest::addLedger(d, 1, 3, -500000, true, QStringLiteral("JahiziehHavaleh"), 1);
        QCOMPARE(DD::complete(d, 3, 0, nullptr).errorText, DD::noMainPersonText());
        QCOMPARE(DD::read(d, 3)->JahiziehStateId, std::optional<qint64>(1));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), 0);
    }

    // Two workstations completing the same file at once book one payment.
    void completionAtOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void completionAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 5, folder);
        dowrytest::addLedger(d, 1, 5, -700000, true, QStringLiteral("JahiziehHavaleh"), 1);
        // Each caller writes its own slot of the array, so the results need no lock, and works on
        // the connection it is handed instead of d.
        SaveOutcome outs[3];
        runAtOnce(tdb.params(), 3, [&](db::Database &own, int i) { outs[i] = DD::complete(own, 5, 0, nullptr); });
        // Whatever the order, one call finds the file open and completes it; the other two must
        // come back refused.
        QCOMPARE(int(outs[0].ok()) + int(outs[1].ok()) + int(outs[2].ok()), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), 1);
        // count() returns the first value of a query as a number, so it also serves to read the
        // amount of the single payment.
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM DirectPayment")), 700000);
    }

    // A pledge and a transfer go with their ledger rows; a ledger row goes alone only when it
    // was typed by hand; nothing of a completed file goes.
    void deletes_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deletes()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowrytest::addShop(d);
        DD::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr);
        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 1, folder);
        dowrytest::addFile(d, 2, folder);
        // File 1 gets a pledge of 5,000,000 in ledger row 1, transfer 4 taking 2,000,000 in row 2,
        // and a typed credit of 300,000 in row 3, which makes a balance of 3,300,000. A ledger row
        // belongs to a pledge or transfer through its table name and key.
        dowrytest::addPledge(d, 1, 1, 1, 5000000);
        dowrytest::addLedger(d, 1, 1, 5000000, false, QStringLiteral("JahiziehHamy"), 1);
        dowrytest::addTransfer(d, 4, 1, 1, 70, 1, 2000000, 2000000);
        dowrytest::addLedger(d, 2, 1, -2000000, true, QStringLiteral("JahiziehHavaleh"), 4);
        dowrytest::addLedger(d, 3, 1, 300000, false);
        // The same pledge number on another file keeps its ledger row.
        dowrytest::addPledge(d, 2, 2, 1, 1000);
        dowrytest::addLedger(d, 4, 2, 1000, false, QStringLiteral("JahiziehHamy"), 2);

        // Rows 2 and 1 name the transfer and the pledge they came from and are refused. Row 3
        // names no table, so it may go, which leaves 5,000,000 - 2,000,000 = 3,000,000.
        QCOMPARE(DD::removeLedgerRow(d, 1, 2, nullptr).errorText, DD::bookedElsewhereText());
        QCOMPARE(DD::removeLedgerRow(d, 1, 1, nullptr).errorText, DD::bookedElsewhereText());
        QVERIFY(DD::removeLedgerRow(d, 1, 3, nullptr).ok());
        QCOMPARE(DowryLedger::balance(d, 1), 3000000);

        // The transfer spent 2,000,000 of the pledge's credit: the pledge stays until it goes.
        QCOMPARE(DD::removePledge(d, 1, 1, nullptr).errorText, DowryLedger::belowSpentText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy WHERE JahiziehId = 1")), 1);
        // Removing the pledge would have left the account at -2,000,000; after the refusal both
        // the pledge and its ledger row are still there.
        QCOMPARE(DowryLedger::balance(d, 1), 3000000);
        QVERIFY(!DD::removePledge(d, 1, 2, nullptr).ok()); // another file's pledge

        // The state is switched by SQL here and back again below, since setState() does not lead
        // out of state 4.
        d.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = 4 WHERE JahiziehId = 1"));
        QCOMPARE(DD::removeTransfer(d, 1, 4, nullptr).errorText, DD::closedText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh")), 1);
        d.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = 1 WHERE JahiziehId = 1"));
        // The order matters: the transfer gives its 2,000,000 back first, and only then can the
        // pledge go without leaving the account below zero.
        QVERIFY(DD::removeTransfer(d, 1, 4, nullptr).ok());
        QVERIFY(DD::removePledge(d, 1, 1, nullptr).ok());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy WHERE JahiziehId = 1")), 0);
        // File 2 has its own pledge and ledger row and must come through the deletes on file 1
        // unchanged.
        QCOMPARE(DowryLedger::balance(d, 2), 1000);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc WHERE JahiziehId = 1")), 0);
    }

    // "All goods received": the file's transfers and the dowry shop's paid sale lines of it.
    void received_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void received()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowrytest::addShop(d);
        shoptest::addGood(d, 71, 7, QStringLiteral("فرش"), 500);
        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 9, folder, QStringLiteral("0012345678"));
        dowrytest::addTransfer(d, 1, 9, 1, 70, 1, 2000000, 0);
        shoptest::addSale(d, 100, folder, 4, {{71, 2, 500}}, {}, QStringLiteral("1403/06/01"), 3);
        // The sale is tied to dowry file 9 through its ID column, set afterwards. All three sales
        // get the same file, so 101 and 102 can be left out only for their state or their shop.
        d.exec(QStringLiteral("UPDATE Sale SET ID = 9 WHERE SaleNo = 100"));
        shoptest::addSale(d, 101, folder, 1, {{71, 1, 500}}, {}, QStringLiteral("1403/06/01"), 3); // a draft
        d.exec(QStringLiteral("UPDATE Sale SET ID = 9 WHERE SaleNo = 101"));
        shoptest::addSale(d, 102, folder, 4, {{71, 1, 500}}, {}, QStringLiteral("1403/06/01"), 1); // shop 1
        d.exec(QStringLiteral("UPDATE Sale SET ID = 9 WHERE SaleNo = 102"));

        QStringList seen;
        for (const QVariantMap &r : listRows(d, DD::received(9)))
            seen << r.value(QStringLiteral("shopname")).toString() + QLatin1Char('|') +
                        r.value(QStringLiteral("kalaname")).toString() + QLatin1Char('|') +
                        QString::number(r.value(QStringLiteral("amount")).toLongLong());
        // Sorted here so that the comparison does not depend on the order in which transfers and
        // sale lines are returned.
        seen.sort();
        // The sale line counts with 2 × 500 = 1000, the transfer with its full price of 2,000,000.
        QCOMPARE(seen, QStringList({QStringLiteral("فروشگاه خیریه|فرش|1000"), QStringLiteral("نور|یخچال|2000000")}));
    }

    // The shop's lookup: the bride, the state, and her code only on the general case file.
    void lookup_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void lookup()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 general = Fixtures::addFamily(d, 1);
        const qint64 folder = Fixtures::addFamily(d, 1);
        // Both files hold a national code; they differ in the case file and in the state, so the
        // two lookups below show what depends on which.
        dowrytest::addFile(d, 1, general, QStringLiteral("0012345678"));
        dowrytest::addFile(d, 2, folder, QStringLiteral("0087654321"), 4);
        const auto one = DD::find(d, 1, general);
        QVERIFY(one);
        QCOMPARE(one->bride, QStringLiteral("زهرا احمدی"));
        QCOMPARE(one->FolderId, general);
        QCOMPARE(one->saleNationalCode, QStringLiteral("0012345678"));
        const auto two = DD::find(d, 2, general);
        QCOMPARE(two->stateName, QStringLiteral("تکمیل شده"));
        // Empty although file 2 has a code of its own, because its case file is not the one passed
        // as general.
        QCOMPARE(two->saleNationalCode, QString());
        QVERIFY(!DD::find(d, 3, general));
    }

    // The list's search binds what is typed: a quote finds nothing and breaks nothing.
    void search_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void search()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 1, folder, QStringLiteral("0012345678"), 1, QStringLiteral("احمدی"));
        dowrytest::addFile(d, 2, folder, QStringLiteral("0087654321"), 4, QStringLiteral("محمدی"));
        // Puts the file number and the sayyed text of each row into one string, so the result is
        // checked for its rows, their order and that column together.
        const auto keys = [&](const DD::Search &s) {
            QStringList out;
            for (const QVariantMap &r : listRows(d, DD::search(s)))
                out << r.value(QStringLiteral("jahiziehid")).toString() + QLatin1Char(':') +
                           r.value(QStringLiteral("aroossayyedstr")).toString();
            return out;
        };
        QCOMPARE(keys({}), QStringList({QStringLiteral("1:سید"), QStringLiteral("2:سید")}));
        // Part of a family name is enough: the typed text begins the name of file 1 and does not
        // occur in that of file 2.
        QCOMPARE(keys({.aroosFamily = QStringLiteral("احمد")}), QStringList{QStringLiteral("1:سید")});
        QCOMPARE(keys({.state = 4}), QStringList{QStringLiteral("2:سید")});
        QCOMPARE(keys({.aroosFamily = QStringLiteral("x' OR '1'='1")}), QStringList());
        // Two conditions at once. The case file fits both files, and 8765 stands in the middle of
        // 0087654321 but not in 0012345678, so file 2 remains.
        QCOMPARE(keys({.folderId = folder, .aroosNationalCode = QStringLiteral("8765")}),
                 QStringList{QStringLiteral("2:سید")});
    }
};

// Supplies main() and runs the slots above. The moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestDowryData)
#include "tst_dowrydata.moc"
