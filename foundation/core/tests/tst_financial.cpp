// The money side's lookups: accounts, service types, the goods catalogue, and with the warehouse
// switch on the outside program's goods and stock through the accounting link's SQLite stand-in.
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "platform/db/Database.h"
#include "testsupport/OutsideCatalogue.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <thread>

using namespace foundation;

namespace {

// Runs Tfinancial's lookups, catalogue copy and goods issue posting against temporary databases
// and compares what comes back, or what was written, with fixed rows. The lookup and copy tests
// share one outside database, built once before the first test, while the posting tests each build
// their own because they write to it. Most lists are compared as "key:text" strings, so one
// comparison covers keys, texts and order together. The accounting link's settings and the message
// hook are global state, so they are put back after each test, and a test has to switch the
// warehouse on itself before it uses the link.
QStringList texts(const QList<LookupItem> &rows)
{
    QStringList out;
    for (const LookupItem &r : rows)
        out << r.key.toString() + QLatin1Char(':') + r.text;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests and takes a test's rows from the slot of the same name
// ending in _data. Helpers therefore stand in the plain private sections; under Q_SLOTS a helper
// without parameters would run as a test of its own.
class TestFinancial : public QObject
{
    Q_OBJECT
private:
    // Holds the outside database for the lookup and copy tests. It is filled once and not rebuilt
    // between tests, so a test that changed its rows would alter the figures the later ones
    // expect.
    QTemporaryDir m_server;
    // Filled by the hook that postingSetup installs. The same object serves all tests and data
    // rows, so the list outlives each of them and has to be emptied at every setup.
    QStringList m_messages;

    // The outside program's yearly database: two groups, three goods, stock movements.
    void makeOutside()
    {
        QString failed;
        // The rows are chosen for their edges: the name of 102 holds an apostrophe, the name of
        // 201 is 56 characters long, past the 50 the copy keeps, and 102 has an outgoing movement
        // with no incoming one. A failure here fails initTestCase, after which Qt Test runs none
        // of the tests.
        QVERIFY2(makeOutsideDatabase(
                     m_server.path(),
                     outsideAccountingTables() +
                         QStringList{
                             QStringLiteral("INSERT INTO tbl_GoodsGroup VALUES (10, 'لبنیات'), (20, 'حبوبات')"),
                             QStringLiteral(
                                 "INSERT INTO tbl_Goods VALUES (101, 'گوشت', 10, 1), (102, 'ماست O''Neil', 10, 0), "
                                 "(201, 'عدس درشت با کیفیت بسیار خوب برای توزیع ماهانه خانواده ها', 20, 1)"),
                             QStringLiteral("INSERT INTO tbl_Factor (Factor_Num, FactorKind, GoodsCode, [I/O], Tedad) "
                                            "VALUES (1, 1, 101, 1, 10), (2, 1, 101, 1, 5.5), (3, 2, 101, 2, 3), "
                                            "(4, 1, 102, 2, 1)"),
                         },
                     &failed),
                 qPrintable(failed));
    }

    // Points the link at the shared outside database with the switch on or off; the folder is
    // passed in both cases, so the switch is the sole difference.
    void warehouse(bool on) { useOutsideDatabase(m_server.path(), on); }

    static int count(db::Database &d, const QString &sql) { return d.scalar(sql).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The driver is chosen before any test uses the link, so the link opens SQLite files.
        // cleanup leaves this setting alone, so once is enough.
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        TPrjLib::setMessageHook([](const QString &) {});
        makeOutside();
    }
    // Runs after every test and every data row, also after a failed one. The link is closed before
    // its settings are cleared, so the next test starts without this one's folder, and the hook is
    // replaced because the one from postingSetup writes into m_messages.
    void cleanup()
    {
        TPrjLib::parsianDisconnect();
        accountingLink() = {};
        TPrjLib::setMessageHook([](const QString &) {});
    }

    void ownLists_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void ownLists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        warehouse(false);
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text) VALUES (3, 'صندوق')"));
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName) VALUES (5, 'پوشاک')"));
        // Each row has its use: the price of 51 does not fit in 32 bits, 52 has a NULL price, and
        // 61 belongs to group 6, which has no row in KalaGroup.
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price) VALUES (51, 'کفش', 5, "
                              "4500000000), (52, 'پیراهن', 5, NULL), (61, 'برنج', 6, 90)"));
        // An editable combo keeps typed text apart from its items, so the text set here shows that
        // filling the list also clears the edit field and leaves nothing selected.
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText(QStringLiteral("typed"));
        Tfinancial::CreateHesabCombo(&combo);
        // Two items: the account inserted above and the one a new test database already has, which
        // is why account 3 is looked for at index 1.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemData(1).toInt(), 3);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
        Tfinancial::CreateKalaGroupCombo(&combo);
        QCOMPARE(combo.itemText(0), QStringLiteral("پوشاک"));

        // The key is accepted with spaces around it, and the rows come by name, not by code: پ
        // sorts before ک, so 52 stands ahead of 51.
        QCOMPARE(texts(Tfinancial::kalaRows(QStringLiteral(" 5 "))),
                 (QStringList{QStringLiteral("52:پیراهن"), QStringLiteral("51:کفش")}));
        // An empty group means no group condition, so all three goods come back, 61 of the
        // unlisted group included.
        QCOMPARE(Tfinancial::kalaRows(QString()).size(), 3);
        // A key that is not a number gives an empty list. Were the text placed in the SQL as it
        // stands, the condition would hold for every row and all three goods would appear.
        QVERIFY(Tfinancial::kalaRows(QStringLiteral("5 or 1=1")).isEmpty());
        // The group is read from the goods row itself, so 61 answers 6 although KalaGroup has no
        // such group; an unknown code gives an empty string.
        QCOMPARE(Tfinancial::KalaIDToKalagroupID(QStringLiteral("61")), QStringLiteral("6"));
        QCOMPARE(Tfinancial::KalaIDToKalagroupID(QStringLiteral("99")), QString());
        QCOMPARE(Tfinancial::GetKalaPrice(QStringLiteral("51")), Q_INT64_C(4500000000));
        // A NULL price, an unknown code and an empty code all give 0, so a caller cannot tell them
        // apart by the result.
        QCOMPARE(Tfinancial::GetKalaPrice(QStringLiteral("52")), 0);
        QCOMPARE(Tfinancial::GetKalaPrice(QStringLiteral("99")), 0);
        QCOMPARE(Tfinancial::GetKalaPrice(QString()), 0);
        // The program's price, also while the warehouse is in use.
        warehouse(true);
        QCOMPARE(Tfinancial::GetKalaPrice(QStringLiteral("51")), Q_INT64_C(4500000000));
    }

    void serviceTypes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("cash"); // -1: no cash condition
        QTest::addColumn<QStringList>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The expected order is by text: الف comes before ب, so 902 precedes 901. Type 904 is
            // inactive and is expected in none of the rows.
            QTest::newRow(qPrintable(e + " cash")) << e << "9" << 1 << QStringList{"902:الف", "901:ب"};
            QTest::newRow(qPrintable(e + " non-cash")) << e << "9" << 0 << QStringList{"903:پ"};
            QTest::newRow(qPrintable(e + " any kind")) << e << "9" << -1 << QStringList{"902:الف", "901:ب", "903:پ"};
            QTest::newRow(qPrintable(e + " empty group")) << e << "" << 1 << QStringList{};
            // The stray quote would break a statement built by joining strings; the expected
            // result is an empty list, not an error.
            QTest::newRow(qPrintable(e + " not a number")) << e << "9'" << -1 << QStringList{};
        }
    }
    void serviceTypes()
    {
        QFETCH(QString, engine);
        QFETCH(QString, group);
        QFETCH(int, cash);
        QFETCH(QStringList, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO KhadamatGroup (KhadamatGroupID, KhadamatGroup) VALUES (9, 'گروه')"));
        d.exec(QStringLiteral("INSERT INTO KhadamatType (KhadamatTypeId, Text, KhadamatGroupID, Cash, Active) VALUES "
                              "(901, 'ب', 9, 1, 1), (902, 'الف', 9, 1, 1), (903, 'پ', 9, 0, 1), (904, 'ت', 9, 1, 0)"));
        QComboBox combo;
        // An item from before the call shows that the list is replaced and not added to, also
        // where the expected result is empty.
        combo.addItem(QStringLiteral("old"));
        // Leaving out the last argument is what asks for both kinds. Passing false is a condition
        // of its own, so -1 has to go through the shorter call.
        if (cash < 0)
            Tfinancial::CreateKhadamatTypeCombo(&combo, group);
        else
            Tfinancial::CreateKhadamatTypeCombo(&combo, group, cash == 1);
        QStringList got;
        for (int i = 0; i < combo.count(); ++i)
            got << combo.itemData(i).toString() + QLatin1Char(':') + combo.itemText(i);
        QCOMPARE(got, expected);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(Tfinancial::KhadamatTypeIDToKhadamatGroupID(QStringLiteral("903")), QStringLiteral("9"));
        QCOMPARE(Tfinancial::KhadamatTypeIDToKhadamatGroupID(QStringLiteral("7777")), QString());
    }

    // Groups by payment kind: only active groups with an active type of that kind, each once, in
    // Persian order (ک before ل, which code points put the other way); a group with both kinds
    // under both; any payment type other than 1 is the non-cash kind.
    void serviceGroupsByKind_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("paymentType");
        QTest::addColumn<QStringList>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " cash")) << e << 1 << QStringList{"8:کاشان", "9:لار"};
            QTest::newRow(qPrintable(e + " non-cash")) << e << 2 << QStringList{"9:لار"};
            QTest::newRow(qPrintable(e + " other")) << e << 7 << QStringList{"9:لار"};
        }
    }
    void serviceGroupsByKind()
    {
        QFETCH(QString, engine);
        QFETCH(int, paymentType);
        QFETCH(QStringList, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // Switches off the groups a new database brings along, so that the groups inserted below
        // are the only active ones and the expected lists can be exact.
        d.exec(QStringLiteral("UPDATE KhadamatGroup SET Active = 0"));
        d.exec(QStringLiteral("INSERT INTO KhadamatGroup (KhadamatGroupID, KhadamatGroup, Active) VALUES "
                              "(7, 'پ', 0), (8, 'کاشان', 1), (9, 'لار', 1), (10, 'ت', 1)"));
        // Group 7 is inactive although its type is active; 8 has two active cash types, yet must
        // appear once, and its non-cash type is inactive, so it is missing from the non-cash list;
        // 9 has both kinds; 10 has only an inactive type and appears nowhere.
        d.exec(QStringLiteral("INSERT INTO KhadamatType (KhadamatTypeId, Text, KhadamatGroupID, Cash, Active) VALUES "
                              "(701, 'x', 7, 1, 1), (801, 'y', 8, 1, 1), (802, 'z', 8, 1, 1), (803, 'w', 8, 0, 0), "
                              "(901, 'u', 9, 1, 1), (902, 'v', 9, 0, 1), (999, 'q', 10, 0, 0)"));
        QComboBox combo;
        combo.addItem(QStringLiteral("old"));
        Tfinancial::CreateKhadamatGroupCombo(&combo, paymentType);
        QStringList got;
        for (int i = 0; i < combo.count(); ++i)
            got << combo.itemData(i).toString() + QLatin1Char(':') + combo.itemText(i);
        QCOMPARE(got, expected);
        QCOMPARE(combo.currentIndex(), -1);
    }

    // With the warehouse on, the groups come from the outside program after the catalogue copy.
    void warehouseLists()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        warehouse(true);
        // The program's own name for 101 differs from the outside one, گوشت, so the list further
        // down shows which source it was read from.
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price) VALUES (101, 'شیر محلی', 10, "
                              "250)"));
        QComboBox combo;
        // Filling the group list is what triggers the copy; the test does not call it directly.
        // The counts below depend on this line: both outside groups are added, and goods 102 and
        // 201 join the 101 already there, which makes three.
        Tfinancial::CreateKalaGroupCombo(&combo);
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemData(1).toInt(), 20);
        QCOMPARE(combo.itemText(1), QStringLiteral("حبوبات"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaGroup")), 2);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kala")), 3);
        // In Persian order (گ before م), whatever order the outside server gives.
        QCOMPARE(texts(Tfinancial::kalaRows(QStringLiteral("10"))),
                 (QStringList{QStringLiteral("101:گوشت"), QStringLiteral("102:ماست O'Neil")}));
        QCOMPARE(Tfinancial::kalaRows(QString()).size(), 3);
        // Incoming less outgoing: 10 + 5.5 - 3 = 12.5. Goods 102 has one outgoing unit and nothing
        // incoming, so the result is -1 and is not raised to zero; goods without movements and an
        // empty code give 0.
        QCOMPARE(Tfinancial::ParsianKalaRemain(QStringLiteral("101")), 12.5);
        QCOMPARE(Tfinancial::ParsianKalaRemain(QStringLiteral("102")), -1.0);
        QCOMPARE(Tfinancial::ParsianKalaRemain(QStringLiteral("999")), 0.0);
        QCOMPARE(Tfinancial::ParsianKalaRemain(QString()), 0.0);
    }

    void catalogueCopy_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void catalogueCopy()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        warehouse(true);
        // Group 10 is present with its own name and switched off, so a copy that overwrote
        // existing rows would show in the name.
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (10, 'خودم', 0)"));
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price) VALUES (101, 'شیر محلی', 10, "
                              "250)"));
        Tfinancial::SyncKalaGroupANDKalaWithParsian();
        // The second run finds every code present and must add nothing; the checks that no further
        // row follows would catch a duplicate.
        Tfinancial::SyncKalaGroupANDKalaWithParsian();
        QSqlQuery g = d.exec(QStringLiteral("SELECT KalaGroup_Code, KalaGroupName, Active, CreateInfo, EditInfo FROM "
                                            "KalaGroup ORDER BY KalaGroup_Code"));
        QVERIFY(g.next());
        QCOMPARE(g.value(1).toString(), QStringLiteral("خودم")); // present rows are kept
        QVERIFY(g.next());
        QCOMPARE(g.value(0).toInt(), 20);
        QCOMPARE(g.value(2).toInt(), 1);
        // Added rows carry a mark in place of a user's entry. The spelling differs between the
        // tables, "Sync" for groups and "sync" for goods, and both comparisons are case sensitive.
        QCOMPARE(g.value(3).toString(), QStringLiteral("Sync"));
        QCOMPARE(g.value(4).toString(), QStringLiteral("Sync"));
        QVERIFY(!g.next());
        QSqlQuery k = d.exec(QStringLiteral(
            "SELECT Kala_Code, Text, KalaGroup_Code, Active, CreateInfo, Price FROM Kala ORDER BY Kala_Code"));
        QVERIFY(k.next());
        QCOMPARE(k.value(1).toString(), QStringLiteral("شیر محلی"));
        // The price is the program's own and must survive the copy along with the name.
        QCOMPARE(k.value(5).toInt(), 250);
        QVERIFY(k.next());
        // The apostrophe arrives as one character, neither doubled nor ending the text early.
        QCOMPARE(k.value(1).toString(), QStringLiteral("ماست O'Neil"));
        // The active flag follows the outside row, 0 for 102 and 1 for 201, and is not simply set
        // to 1 for new goods.
        QCOMPARE(k.value(3).toInt(), 0);
        QCOMPARE(k.value(4).toString(), QStringLiteral("sync"));
        QVERIFY(k.next());
        // The outside name has 56 characters and is cut to its first 50, while the row itself is
        // still copied.
        QCOMPARE(k.value(1).toString().size(), 50);
        QCOMPARE(k.value(2).toInt(), 20);
        QCOMPARE(k.value(3).toInt(), 1);
        QVERIFY(!k.next());
    }

    // A link that cannot be used raises, and nothing is copied.
    void copyWithoutLinkRaises()
    {
        TestDatabase tdb;
        warehouse(true);
        // Set after warehouse(true), which would otherwise put the usable folder back. Nothing
        // creates this folder, so the link cannot open a database in it.
        accountingLink().ParsianInstanceName = m_server.filePath(QStringLiteral("nowhere"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, Tfinancial::SyncKalaGroupANDKalaWithParsian());
        QCOMPARE(count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM KalaGroup")), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, Tfinancial::ParsianKalaRemain(QStringLiteral("101")));
    }
    // ---- the goods issue posting ---------------------------------------------------------

private:
    // A posting's own outside database (empty tables plus `rows`), the program's goods 501 and
    // account 1 with ledger codes, and the messages the posting shows.
    void postingSetup(QTemporaryDir &server, TestDatabase &tdb, const QStringList &rows = {})
    {
        // The posted rows are expected to carry this login date, and outsideRows opens the file
        // named for the same year, so the two have to change together.
        loginTestUser(1, QStringLiteral("1403/05/10"));
        QString failed;
        QVERIFY2(makeOutsideDatabase(server.path(), outsideAccountingTables() + rows, &failed), qPrintable(failed));
        useOutsideDatabase(server.path(), true);
        // The name is bound as a parameter because it contains quotes. The codes 11, 12, 13 here
        // and 21, 22, 23 on the account are all different, so a swapped ledger code shows up in
        // the posted rows.
        tdb.db().exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, Price, Kol, Moien, Tafsily) "
                                     "VALUES (501, ?, 50000, 11, 12, 13)"),
                      {QStringLiteral("برنج 'ممتاز'")});
        tdb.db().exec(QStringLiteral("UPDATE Hesab SET Kol = 21, Moien = 22, Tafsily = 23 WHERE HesabId = 1"));
        m_messages.clear();
        TPrjLib::setMessageHook([this](const QString &m) { m_messages << m; });
    }

    // Reads the file over a connection of its own, so the tests see what was really stored and not
    // what the link believes it wrote.
    static QList<QVariantList> outsideRows(const QString &folder, const QString &sql)
    {
        QList<QVariantList> rows;
        {
            // The inner block destroys the query and the database handle before removeDatabase is
            // called. Qt warns that a connection is still in use if either is alive at that point.
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            d.setDatabaseName(folder + QStringLiteral("/db_1403.db"));
            d.open();
            QSqlQuery q(d);
            q.exec(sql);
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                rows << row;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return rows;
    }

private Q_SLOTS:
    void postingNumbers_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("factor");
        QTest::addColumn<qint64>("sanad");
        // With nothing to count from, both numbers start at 1.
        QTest::newRow("empty tables") << QStringList() << 1LL << 1LL;
        // invoices of another kind do not raise the number
        QTest::newRow("beside other kinds")
            << QStringList{QStringLiteral("INSERT INTO tbl_Factor (Factor_Num, FactorKind) VALUES (4, 1), (90, 2)"),
                           QStringLiteral("INSERT INTO tbl_Document (Sanad_Num) VALUES (7)")}
            << 5LL << 8LL;
    }
    void postingNumbers()
    {
        QFETCH(QStringList, rows);
        QFETCH(qint64, factor);
        QFETCH(qint64, sanad);
        QTemporaryDir server;
        TestDatabase tdb;
        postingSetup(server, tdb, rows);
        // The arguments are the goods code, the unit price, the count and the account. In the
        // second data row the highest invoice of kind 1 is 4, so the posting gets 5 despite the 90
        // of kind 2, and the highest document 7 leads to 8.
        const SanadOutcome out = Tfinancial::ParsianCreateSanad(QStringLiteral("501"), 50000, 3, 1);
        QCOMPARE(out.result, SanadOutcome::Posted);
        QCOMPARE(out.factorNum, factor);
        QCOMPARE(out.sanadNum, sanad);
        QVERIFY(m_messages.isEmpty());
    }

    // 3 x 50,000: the invoice line and both document rows worth 150,000, column by column.
    void postingRows()
    {
        QTemporaryDir server;
        TestDatabase tdb;
        postingSetup(server, tdb);
        QCOMPARE(Tfinancial::ParsianCreateSanad(QStringLiteral("501"), 50000, 3, 1).result, SanadOutcome::Posted);
        const QList<QVariantList> factor = outsideRows(
            server.path(), QStringLiteral("SELECT Factor_Num, Factor_Date, TitleCode, [I/O], FactorKind, [Number], "
                                          "Sanad_Num, Acc_K, Acc_M, Acc_T, Taraf_K, TruckNum, StrhCode, StrhCodeDest, "
                                          "GoodsCode, Tedad, Price, Pocket, Discont, FactorComment, F10, IsHesab, "
                                          "Remain, Bed, SarResid_Date, ConsumFkCode, GoodsDiscont FROM tbl_Factor"));
        QCOMPARE(factor.size(), 1);
        // Values stand in the order of the SELECT's columns, two to a line, so a column added to
        // the query needs its value at the same position here.
        const QVariantList expected{1,          QStringLiteral("1403/05/10"),
                                    1,          2,
                                    1,          0,
                                    1,          11,
                                    12,         13,
                                    0,          0,
                                    1,          1,
                                    501,        3,
                                    50000,      0,
                                    0,          QString(),
                                    QString(),  0,
                                    QVariant(), 150000,
                                    QString(),  0,
                                    QVariant()};
        // Comparing as text evens out the number types SQLite returns, but it makes NULL and an
        // empty string look alike, so nullness is compared separately. The message gives the index
        // of the column that differs.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(factor.at(0).at(i).toString() == expected.at(i).toString() &&
                         factor.at(0).at(i).isNull() == expected.at(i).isNull(),
                     qPrintable(QStringLiteral("column %1: %2").arg(i).arg(factor.at(0).at(i).toString())));
        // Sorting by Bed fixes the order: the goods' row with Bed 0 and Bes 150000 comes first,
        // then the account's row with Bed 150000 and Bes 0. The two amounts balance.
        const QList<QVariantList> docs = outsideRows(
            server.path(), QStringLiteral("SELECT Sanad_Num, SanadDate, KolCode, MoeenCode, TafsiliCode, Comment, Bed, "
                                          "Bes, IsNote, Factor_Num, Remain, Tick, CostCenterCode FROM tbl_Document "
                                          "ORDER BY Bed"));
        QCOMPARE(docs.size(), 2);
        // The leading space belongs to the stored text, and both rows carry the same comment.
        const QString comment = QStringLiteral(" فاکتور فروش 1");
        QCOMPARE(docs.at(0),
                 (QVariantList{1, QStringLiteral("1403/05/10"), 11, 12, 13, comment, 0, 150000, 0, 1, 10, 0, 0}));
        QCOMPARE(docs.at(1),
                 (QVariantList{1, QStringLiteral("1403/05/10"), 21, 22, 23, comment, 150000, 0, 0, 1, 0, 0, 0}));
    }

    void postingWithoutLedger_data()
    {
        QTest::addColumn<QString>("kala");
        QTest::addColumn<QString>("change");
        QTest::newRow("goods without Kol") << QStringLiteral("501") << QStringLiteral("UPDATE Kala SET Kol = NULL");
        // No change is needed here, since postingSetup inserts 501 and not 999; the empty string
        // makes the test skip the update.
        QTest::newRow("no such goods") << QStringLiteral("999") << QString();
        QTest::newRow("account without Kol") << QStringLiteral("501") << QStringLiteral("UPDATE Hesab SET Kol = NULL");
    }
    void postingWithoutLedger()
    {
        QFETCH(QString, kala);
        QFETCH(QString, change);
        QTemporaryDir server;
        TestDatabase tdb;
        postingSetup(server, tdb);
        if (!change.isEmpty())
            tdb.db().exec(change);
        // A missing ledger code on either side ends the posting with one message and no invoice
        // row, so the codes must be settled before anything is left in the outside tables.
        QCOMPARE(Tfinancial::ParsianCreateSanad(kala, 50000, 1, 1).result, SanadOutcome::NoLedger);
        QCOMPARE(m_messages, QStringList{Tfinancial::MsgSanadNoLedger});
        QVERIFY(outsideRows(server.path(), QStringLiteral("SELECT * FROM tbl_Factor")).isEmpty());
    }

    // The third statement fails: nothing of the posting stays; its error, then the office's text.
    void postingAllOrNothing()
    {
        QTemporaryDir server;
        TestDatabase tdb;
        // The trigger refuses every insert into tbl_Document but leaves tbl_Factor alone. The
        // invoice can thus be written first, and its absence afterwards shows that it was rolled
        // back.
        postingSetup(server, tdb,
                     {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Document BEGIN "
                                     "SELECT RAISE(ABORT, 'document refused'); END")});
        const SanadOutcome out = Tfinancial::ParsianCreateSanad(QStringLiteral("501"), 50000, 3, 1);
        QCOMPARE(out.result, SanadOutcome::Failed);
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(m_messages.at(0).contains(QStringLiteral("document refused")));
        QCOMPARE(m_messages.at(1), Tfinancial::MsgSanadFailed);
        QVERIFY(outsideRows(server.path(), QStringLiteral("SELECT * FROM tbl_Factor")).isEmpty());
        QVERIFY(outsideRows(server.path(), QStringLiteral("SELECT * FROM tbl_Document")).isEmpty());
    }

    // A count times a price past the widest amount is refused before anything is written, never
    // posted wrapped round.
    void postingPastWidestAmount()
    {
        QTemporaryDir server;
        TestDatabase tdb;
        postingSetup(server, tdb);
        // MaxMoney is a valid price by itself; the count of 2 takes the product past the limit.
        // The message about the sum comes first, then the general one that the posting failed.
        const SanadOutcome out = Tfinancial::ParsianCreateSanad(QStringLiteral("501"), ValueGuard::MaxMoney, 2, 1);
        QCOMPARE(out.result, SanadOutcome::Failed);
        QCOMPARE(m_messages, (QStringList{ValueGuard::MsgSum, Tfinancial::MsgSanadFailed}));
        QVERIFY(outsideRows(server.path(), QStringLiteral("SELECT * FROM tbl_Factor")).isEmpty());
        QVERIFY(outsideRows(server.path(), QStringLiteral("SELECT * FROM tbl_Document")).isEmpty());
    }

    // Another workstation posting at the same moment: this posting waits for it and takes the
    // next numbers.
    void postingsAtOnce()
    {
        QTemporaryDir server;
        TestDatabase tdb;
        postingSetup(server, tdb);
        // Makes the overlap certain: the posting below starts only once the other connection holds
        // its lock and has written its rows.
        QSemaphore holding;
        std::thread other([&] {
            {
                // Opened inside the thread because a Qt SQL connection may be used only from the
                // thread that created it. Its name differs from "peek", so the two cannot replace
                // each other.
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                d.setDatabaseName(server.filePath(QStringLiteral("db_1403.db")));
                d.open();
                QSqlQuery q(d);
                // IMMEDIATE takes SQLite's write lock at once, not at the first insert, so no
                // other connection can write until the COMMIT.
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                q.exec(QStringLiteral("INSERT INTO tbl_Factor (Factor_Num, FactorKind) VALUES (1, 1)"));
                q.exec(QStringLiteral("INSERT INTO tbl_Document (Sanad_Num) VALUES (1)"));
                holding.release();
                // Keeps the transaction open for 300 ms after the signal, so the posting meets the
                // lock and has to wait. Without the pause the commit could be over before the
                // posting began.
                QThread::msleep(300);
                q.exec(QStringLiteral("COMMIT"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        holding.acquire();
        const SanadOutcome out = Tfinancial::ParsianCreateSanad(QStringLiteral("501"), 50000, 1, 1);
        // Joined before the comparisons: a failing QCOMPARE returns from the test at once, and
        // destroying a std::thread that is still joinable ends the whole program.
        other.join();
        QCOMPARE(out.result, SanadOutcome::Posted);
        // The other connection committed number 1 in both tables, so 2 shows that the numbers were
        // read after its commit; reading them earlier would have given 1 again.
        QCOMPARE(out.factorNum, 2);
        QCOMPARE(out.sanadNum, 2);
    }

    void kalaPrice()
    {
        TestDatabase tdb;
        // The price is past the signed 32-bit range, so a conversion through int on the way to the
        // double result would show.
        tdb.db().exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, Price) VALUES (7, 'x', 3000000000)"));
        QCOMPARE(Tfinancial::ParsianKalaPrice(QStringLiteral("7")), 3000000000.0);
        QCOMPARE(Tfinancial::ParsianKalaPrice(QString()), 0.0);
    }
};

QTEST_MAIN(TestFinancial)
#include "tst_financial.moc"
