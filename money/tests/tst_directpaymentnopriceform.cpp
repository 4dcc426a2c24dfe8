// The goods direct payment as a cashier types it, on both engines: goods chosen and counted by
// keyboard, the worth following the goods and the count, a count of 0 refused; with the
// warehouse switch on, a stock below the count, a new payment's goods issue posted once, and an
// edited payment keeping its goods and count and posting nothing.

#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/directpayment/DirectPaymentNoPriceForm.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "testsupport/Fixtures.h"
#include "testsupport/OutsideCatalogue.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// Drives the goods payment dialog through its own widgets and compares what it shows with what it
// stores. Each test builds its own database, fills it through catalogue and household, opens the
// dialog on the new case file and then reads the DirectPayment row or the row count. The warehouse
// test adds a second SQLite database for the accounting side and follows one payment from stock
// check to posting to a later edit. The hooks set in init collect messages and receipts in
// members, and cleanup empties them so that no test sees another's.
struct Household
{
    qint64 folder = 0, head = 0;
};

// The head is read back from the folder because a payment opened with person -1 is expected to be
// stored under that person.
Household household(db::Database &d)
{
    Household h;
    h.folder = Fixtures::addFamily(d, 1);
    h.head = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {h.folder}).toLongLong();
    return h;
}

// Goods group 10 with rice (333 rials) and oil (5,000,000,000 rials: a count of 2 passes 32 bits).
void catalogue(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName) VALUES (10, ?)"),
           {QStringLiteral("خوراکی")});
    // The prices are picked up by the later sums: three of rice make 999, three of oil
    // 15,000,000,000.
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, Kol, Moien, Tafsily) VALUES "
                          "(101, ?, 10, 333, 1, 2, 3), (102, ?, 10, 5000000000, 1, 2, 3)"),
           {QStringLiteral("برنج"), QStringLiteral("روغن")});
    // Needs an account row with HesabId 1 to exist already; an UPDATE that matches no row changes
    // nothing and raises no error.
    d.exec(QStringLiteral("UPDATE Hesab SET Kol = 7, Moien = 8, Tafsily = 9 WHERE HesabId = 1"));
}

// Down selects index 0 only while the combo has no current item; on a combo already set it would
// step to the second one. Enter then hands the focus on, so callers ask focused() again for every
// field.
void pickFirst(QWidget *combo)
{
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
}

// Null while no window of the program is active, which is why byKeyboard waits for activation
// before the first key.
QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

class TestDirectPaymentNoPriceForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installReportSupport();
        QVERIFY(m_dir.isValid());
        // The accounting link has to use the SQLite driver because the outside database built in
        // warehouse is an SQLite file.
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
    }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        programSettings().ProgramFolder = m_dir.path();
        // With 0 here the folder made by household is treated as an ordinary case file, not as the
        // general one.
        organisation().GeneralFolderId = 0;
        // Answers true at once, so a message never waits for a click and its text can be compared
        // afterwards.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        TPrjLib::setMessageHook([this](const QString &msg) { m_messages << msg; });
        TDirectPaymentNoPriceForm::setReceiptHook([this](rpt::Report &) { ++m_receipts; });
    }
    // Qt Test runs this after a failed test too. The hooks capture this object and are held
    // outside it, so they are replaced by empty ones; the accounting link is closed before its
    // settings are reset.
    void cleanup()
    {
        TLib::setMessageHook({});
        TPrjLib::setMessageHook({});
        TDirectPaymentNoPriceForm::setReceiptHook({});
        TPrjLib::parsianDisconnect();
        accountingLink() = {};
        m_messages.clear();
        m_receipts = 0;
    }

    void byKeyboard_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Switch off: date, goods group, goods, count, service group, service, account, Ctrl+S.
    void byKeyboard()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        catalogue(d);
        const Household h = household(d);
        TDirectPaymentNoPriceForm dlg(DirectPaymentNoPriceInput{true, 0, -1, h.folder, {}});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::keyClick(focused(), Qt::Key_Return); // the date
        QCOMPARE(focused()->objectName(), QStringLiteral("cmbKalaGroup"));
        pickFirst(focused());
        QCOMPARE(focused()->objectName(), QStringLiteral("cmbKala"));
        pickFirst(focused()); // rice, the first by name
        // 3 × 333 = 999, recomputed while typing, before the field is left.
        QTest::keyClicks(focused(), QStringLiteral("3"));
        QCOMPARE(dlg.worth(), 999);
        QCOMPARE(dlg.edtTotal()->text(), QStringLiteral("999 ریال"));
        // another goods item: the worth follows it
        auto *kala = dlg.findChild<QComboBox *>(QStringLiteral("cmbKala"));
        // Index 1 is oil: 3 × 5,000,000,000 = 15,000,000,000, far above the 32-bit limit of
        // 2,147,483,647, so a narrower type on the way would show here.
        kala->setCurrentIndex(1);
        QCOMPARE(dlg.worth(), 15000000000LL);
        // Back to rice, because the saved row is checked against 999 and goods code 101.
        kala->setCurrentIndex(0);
        QCOMPARE(dlg.worth(), 999);
        QTest::keyClick(focused(), Qt::Key_Return);
        pickFirst(focused()); // service group
        pickFirst(focused()); // service
        pickFirst(focused()); // account
        QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, PaymentTypeID, Kala_Code, KalaCount, DirectpaymentTitle, "
                                            "Person_Code FROM DirectPayment WHERE DirectPaymentId = ?"),
                             {dlg.savedKey()});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 999);
        // Goods payments are stored as type 2; the cash dialog's test expects 1.
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toInt(), 101);
        QCOMPARE(q.value(3).toInt(), 3);
        QCOMPARE(q.value(4).toString(), QStringLiteral("پرداخت مستقيم - برنج تعداد :3"));
        QCOMPARE(q.value(5).toLongLong(), h.head);
        QCOMPARE(m_receipts, 1);
    }

    // A count of 0 pays nothing: refused, nothing stored, the dialog stays.
    void countZeroRefused()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        catalogue(d);
        const Household h = household(d);
        TDirectPaymentNoPriceForm dlg(DirectPaymentNoPriceInput{true, 0, -1, h.folder, {}});
        dlg.show();
        // Groups come before the lists that depend on them: setCurrentIndex(0) has no effect on a
        // combo that is still empty. With every choice made, the count is the only thing left to
        // refuse.
        for (const char *name : {"cmbKalaGroup", "cmbKala", "cmbKhadamatGroup", "cmbKhadamatType", "cmbHesab"})
            dlg.findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(0);
        dlg.findChild<QLineEdit *>(QStringLiteral("edtCount"))->setText(QStringLiteral("0"));
        dlg.aSaveCloseExecute();
        QVERIFY(dlg.isVisible());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt(), 0);
        QCOMPARE(m_receipts, 0);
    }

    void warehouse_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Switch on: 5 in stock; 6 is refused as typed, 2 are paid and posted once; the payment
    // opened again keeps its goods and count, and its save posts nothing.
    void warehouse()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        catalogue(d);
        QTemporaryDir server;
        // Five pieces of goods 101 as a kind 2 row. The invoices helper below counts kind 1 only,
        // so this opening stock never enters its figures.
        QVERIFY(makeOutsideDatabase(server.path(),
                                    outsideAccountingTables() << QStringLiteral(
                                        "INSERT INTO tbl_Factor (Factor_Num, FactorKind, GoodsCode, [I/O], Tedad) "
                                        "VALUES (1, 2, 101, 1, 5)")));
        useOutsideDatabase(server.path(), true);
        // the outside lists name the program's goods under the same codes
        {
            // The braces around this connection matter: the query and the database handle must be
            // gone before removeDatabase is called on "fill".
            QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            o.setDatabaseName(server.filePath(QStringLiteral("db_1403.db")));
            QVERIFY(o.open());
            QSqlQuery q(o);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tbl_GoodsGroup VALUES (10, 'خوراکی')")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tbl_Goods VALUES (101, 'برنج', 10, 1)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        const Household h = household(d);
        qint64 key = 0;
        {
            TDirectPaymentNoPriceForm dlg(DirectPaymentNoPriceInput{true, 0, -1, h.folder, {}});
            dlg.show();
            for (const char *name : {"cmbKalaGroup", "cmbKala", "cmbKhadamatGroup", "cmbKhadamatType", "cmbHesab"})
                dlg.findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(0);
            auto *count = dlg.findChild<QLineEdit *>(QStringLiteral("edtCount"));
            count->setFocus();
            // 6 is more than the 5 in stock, so the message comes on the keystroke and the field
            // is emptied. The 2 typed next therefore stands alone instead of making 62.
            QTest::keyClicks(count, QStringLiteral("6"));
            QCOMPARE(m_messages, QStringList{QStringLiteral("موجودی انبار کافی نیست.")});
            QCOMPARE(count->text(), QString());
            QTest::keyClicks(count, QStringLiteral("2"));
            dlg.aSaveCloseExecute();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            key = dlg.savedKey();
        }
        // Returns rows/pieces/Bed total of the kind 1 rows, read over a separate connection after
        // the program's own link is closed. With nothing posted the sums are NULL and the text
        // would be "0//".
        auto invoices = [&] {
            TPrjLib::parsianDisconnect();
            QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            o.setDatabaseName(server.filePath(QStringLiteral("db_1403.db")));
            o.open();
            QSqlQuery q(o);
            q.exec(QStringLiteral("SELECT COUNT(*), SUM(Tedad), SUM(Bed) FROM tbl_Factor WHERE FactorKind = 1"));
            q.next();
            const QString out = q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/') +
                                q.value(2).toString();
            // Query and handle are overwritten with empty ones first, since removeDatabase expects
            // no live user of the connection.
            q = QSqlQuery();
            o = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("peek"));
            return out;
        };
        // One row, 2 pieces, 2 × 333 = 666.
        QCOMPARE(invoices(), QStringLiteral("1/2/666"));
        // Only the key is given; goods, count and worth have to come from the stored payment.
        TDirectPaymentNoPriceForm edit(DirectPaymentNoPriceInput{false, key, -1, 0, {}});
        edit.show();
        QVERIFY(!edit.findChild<QLineEdit *>(QStringLiteral("edtCount"))->isEnabled());
        QVERIFY(!edit.findChild<QComboBox *>(QStringLiteral("cmbKala"))->isEnabled());
        QCOMPARE(edit.worth(), 666);
        edit.findChild<QLineEdit *>(QStringLiteral("edtTitle"))->setText(QStringLiteral("ویرایش"));
        edit.aSaveCloseExecute();
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        // The same text as before the edit shows that the second save added no row and changed no
        // quantity or sum.
        QCOMPARE(invoices(), QStringLiteral("1/2/666"));
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT SyncState FROM DirectPayment WHERE DirectPaymentId = ?"), {key}).toInt(),
            2);
    }

private:
    QTemporaryDir m_dir;
    // Compared as a whole list, so one message too many fails a test as well as a missing one.
    QStringList m_messages;
    int m_receipts = 0;
};

// Q_OBJECT inside a .cpp file needs the generated moc source included after the class.
QTEST_MAIN(TestDirectPaymentNoPriceForm)
#include "tst_directpaymentnopriceform.moc"
