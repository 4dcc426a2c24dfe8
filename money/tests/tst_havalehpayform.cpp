// The remittance payment dialog as a cashier uses it, on both engines: each kind opened with
// what remains, paid by keyboard, its receipt or drug letter read back; a refused amount, and a
// payment row the database refuses, keep the dialog open with nothing written and nothing
// printed; a goods payment with the warehouse switch on posts its issue after the payment, and a
// posting that fails or lacks ledger codes tells the user and keeps the payment.

#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/remittance/HavalehPayForm.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/OutsideCatalogue.h"
#include "testsupport/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

qint64 person(db::Database &d)
{
    return Fixtures::mainPerson(d, Fixtures::addFamily(d, 1));
}

qint64 remain(db::Database &d, qint64 id)
{
    return d.scalar(QStringLiteral("SELECT RemainAmount FROM Havaleh WHERE HavalehId = ?"), {id}).toLongLong();
}

int payments(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM HavalehPay")).toInt();
}

// The text is entered key by key, so the field's own input handling runs as it would for a
// cashier.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    // Everything is selected first, so one Backspace also clears a prefilled value such as
    // "600,000".
    QTest::keyClick(e, Qt::Key_Backspace);
    // toLatin1() gives 0 for a character outside Latin-1, and a space is typed in its place.
    // Persian texts are therefore set with setText() in the cases below.
    for (QChar c : text)
        QTest::keyClick(e, c.toLatin1() ? c.toLatin1() : ' ', Qt::NoModifier);
}

} // namespace

// The dialog runs against a fresh TestDatabase while hooks stand in for what would stop an
// unattended run: messages go to m_messages, and the receipt goes to a PDF file counted in
// m_receipts. The cases compare those two with the payment rows, so a payment without a receipt,
// or a receipt without a payment, is noticed.
class TestHavalehPayForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installReportSupport();
        TLib::installUiHooks();
        QVERIFY(m_dir.isValid());
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
    }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        programSettings().ProgramFolder = m_dir.path();
        organisation().OrganisationName = QStringLiteral("موسسه خیریه امید");
        // Returning true answers the message, so no box waits for a click. This hook and the
        // TPrjLib one below fill the same list, so a count of messages covers both sources in the
        // order they came.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        TPrjLib::setMessageHook([this](const QString &msg) { m_messages << msg; });
        // The receipt is exported instead of being shown or printed. Each one overwrites the same
        // file, so m_pdf leads to the latest. A failed export marks the test as failed, but its
        // QVERIFY returns only from this lambda.
        THavalehPayForm::setReceiptHook([this](rpt::Report &r) {
            ++m_receipts;
            m_pdf = m_dir.filePath(QStringLiteral("receipt.pdf"));
            QVERIFY(r.exportPdf(m_pdf));
        });
    }
    void cleanup()
    {
        // The hooks capture this object and are set through static functions, so they are emptied
        // here and set anew by init() before the next row.
        TLib::setMessageHook({});
        TPrjLib::setMessageHook({});
        THavalehPayForm::setReceiptHook({});
        TPrjLib::parsianDisconnect();
        // Assigning a default value resets the whole link, including the warehouse switch that
        // goodsPosting turns on.
        accountingLink() = {};
        m_messages.clear();
        m_receipts = 0;
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("printed"); // a text of the receipt
        for (const QString &e : TestDatabase::availableEngines()) {
            // Each kind is recognised by a text of its own on the paper. For the drug letter that
            // is the pharmacy name the test enters itself, so it also proves that the field
            // reaches the report.
            QTest::newRow(qPrintable(e + " cash")) << e << 1 << QStringLiteral("تحويل صندوق شود");
            QTest::newRow(qPrintable(e + " cheque")) << e << 2 << QStringLiteral("تحويل حسابداري شود");
            QTest::newRow(qPrintable(e + " drug")) << e << 3 << QStringLiteral("شفا");
        }
    }
    // 1,000,000 with 400,000 paid: the field offers 600,000; 600,001 is refused, 600,000 settles.
    void kinds()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(QString, printed);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 who = person(d);
        const qint64 r = Fixtures::addRemittance(
            d, who, {{"HavalehTypeID", kind}, {"Amount", 1000000}, {"RemainAmount", 600000}, {"Paid", 1}});
        THavalehPayForm dlg(HavalehPayInput{who, r});
        dlg.show();
        QVERIFY(dlg.canOpen());
        // The three kinds here are paid by amount, so the count field stays hidden. The pharmacy
        // field belongs to kind 3 alone, which also has a different label for the comment.
        QVERIFY(dlg.edAmount()->isVisible());
        QVERIFY(!dlg.edCount()->isVisible());
        QCOMPARE(dlg.edPharmacy()->isVisible(), kind == 3);
        QCOMPARE(dlg.lblComment()->text(), kind == 3 ? QStringLiteral("توضيحات :") : QStringLiteral("شرح :"));
        QCOMPARE(dlg.edAmount()->text(), QStringLiteral("600,000"));

        // One rial more than what remains is the smallest amount that must be refused.
        typeInto(dlg.edAmount(), QStringLiteral("600001"));
        dlg.aPayExecute();
        // The user gets exactly one message, and the dialog stays open so that the amount can be
        // corrected in the same window.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(dlg.isVisible());
        QCOMPARE(payments(d), 0);
        QCOMPARE(m_receipts, 0);

        // The second attempt uses the same dialog, which shows that a refusal does not leave it
        // unable to pay.
        typeInto(dlg.edAmount(), QStringLiteral("600000"));
        if (kind == 3)
            dlg.edPharmacy()->setText(QStringLiteral("شفا"));
        dlg.edComment()->setText(QStringLiteral("تحویل شد"));
        dlg.aPayExecute();
        QCOMPARE(remain(d, r), 0);
        QCOMPARE(payments(d), 1);
        QCOMPARE(m_receipts, 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The PDF is read last because it needs an outside tool. Without the tool the row is
        // reported as skipped, but the payment, the receipt count and the dialog's result have
        // been checked by then.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = testkit::pdfText(m_pdf);
        QVERIFY2(testkit::containsText(text, printed), qPrintable(text));
    }

    void refusedRow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The database refuses the payment row: the remittance is as it was, nothing printed, the
    // dialog stays and the error is in the log.
    void refusedRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        ErrorLogFixture log;
        db::Database &d = tdb.db();
        const qint64 who = person(d);
        const qint64 r = Fixtures::addRemittance(d, who);
        // The two engines need different statements for the same effect: an insert into HavalehPay
        // fails, while reading and updating the remittance still work.
        if (d.engine() == db::Engine::SQLite) {
            d.exec(QStringLiteral(
                "CREATE TRIGGER refuse_pay BEFORE INSERT ON HavalehPay BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            d.exec(QStringLiteral("CREATE FUNCTION refuse_pay() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'refused'; END $$ LANGUAGE plpgsql"));
            d.exec(QStringLiteral(
                "CREATE TRIGGER refuse_pay BEFORE INSERT ON HavalehPay FOR EACH ROW EXECUTE FUNCTION refuse_pay()"));
        }
        THavalehPayForm dlg(HavalehPayInput{who, r});
        dlg.show();
        // The offered amount is paid without typing, so the form's own check has nothing to object
        // to and the error can come only from the insert.
        dlg.aPayExecute();
        // The full 1,000,000 has to remain. A receipt here would be proof of a payment that does
        // not exist, so the count must stay 0.
        QCOMPARE(remain(d, r), 1000000);
        QCOMPARE(m_receipts, 0);
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_messages.size(), 1);
    }

    void goodsPosting_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("setup"); // run on the outside database
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("invoices");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("paid");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Two of three units cost 2 x 333 = 666 and not the 667 that 2/3 of 1,000 would round
            // to. That leaves 334 on the remittance.
            QTest::newRow(qPrintable(e + " posted")) << e << QString() << true << QStringList() << 1 << 2 << 666;
            // all three units pay the whole 1,000, and the issue carries that, not 3 x 333
            QTest::newRow(qPrintable(e + " posted whole")) << e << QString() << true << QStringList() << 1 << 3 << 1000;
            QTest::newRow(qPrintable(e + " no ledger"))
                << e << QString() << false << QStringList{Tfinancial::MsgSanadNoLedger} << 0 << 2 << 666;
            // Two messages are expected, in this order: first the outside database's own text,
            // then the general notice that the posting failed.
            QTest::newRow(qPrintable(e + " refused"))
                << e
                << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Document BEGIN "
                                  "SELECT RAISE(ABORT, 'document refused'); END")
                << true << QStringList{QStringLiteral("document refused"), Tfinancial::MsgSanadFailed} << 0 << 2 << 666;
        }
    }
    // 1,000 for 3 units, paid by keyboard with the warehouse switch on: the payment stays
    // whatever the posting comes to; a posting is whole or absent and carries what was paid.
    void goodsPosting()
    {
        QFETCH(QString, engine);
        QFETCH(QString, setup);
        QFETCH(bool, ledger);
        QFETCH(QStringList, told);
        QFETCH(int, invoices);
        QFETCH(int, units);
        QFETCH(int, paid);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        QTemporaryDir server;
        QStringList outside = outsideAccountingTables();
        if (!setup.isEmpty())
            outside << setup;
        QVERIFY(makeOutsideDatabase(server.path(), outside));
        useOutsideDatabase(server.path(), true);
        // The null Kol in the "no ledger" row leaves the goods without a complete ledger code,
        // while the account updated below has all of its codes.
        d.exec(
            QStringLiteral("INSERT INTO Kala (Kala_Code, Text, Price, Kol, Moien, Tafsily) VALUES (501, ?, 333, ?, 2, "
                           "3)"),
            {QStringLiteral("برنج"), ledger ? QVariant(1) : QVariant(QMetaType::fromType<int>())});
        d.exec(QStringLiteral("UPDATE Hesab SET Kol = 7, Moien = 8, Tafsily = 9 WHERE HesabId = 1"));
        const qint64 who = person(d);
        const qint64 r = Fixtures::addRemittance(d, who,
                                                 {{"HavalehTypeID", 4},
                                                  {"PaymentTypeID", 2},
                                                  {"Kala_Code", 501},
                                                  {"KalaCount", 3},
                                                  {"Amount", 1000},
                                                  {"RemainAmount", 1000}});
        THavalehPayForm dlg(HavalehPayInput{who, r});
        dlg.show();
        QVERIFY(dlg.edCount()->isVisible());
        // The count field offers every unit still unpaid, so leaving it alone would settle the
        // remittance.
        QCOMPARE(dlg.edCount()->text(), QStringLiteral("3"));
        typeInto(dlg.edCount(), QString::number(units));
        // Return is used in both fields instead of calling the pay action, so the keyboard route
        // through the dialog is tested too. The payment starts with the second Return, in the
        // comment field.
        QTest::keyClick(dlg.edCount(), Qt::Key_Return);
        QTest::keyClick(dlg.edComment(), Qt::Key_Return); // pays
        // This holds for all four rows: 334 remains after two units and 0 after three, whether or
        // not the issue could be posted.
        QCOMPARE(remain(d, r), 1000 - paid);
        QCOMPARE(payments(d), 1);
        QCOMPARE(m_receipts, 1);
        // The number of messages is checked first, since the loop below reads m_messages by the
        // index of the expected list and would run past the end of a shorter one.
        QVERIFY2(m_messages.size() == told.size(), qPrintable(m_messages.join(QLatin1Char('|'))));
        for (int i = 0; i < told.size(); ++i)
            QVERIFY2(m_messages.at(i).contains(told.at(i)), qPrintable(m_messages.at(i)));
        TPrjLib::parsianDisconnect();
        {
            // The block ends the life of the connection and its query before removeDatabase(),
            // which expects no handle to be in use.
            QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            o.setDatabaseName(server.filePath(QStringLiteral("db_1403.db")));
            QVERIFY(o.open());
            QSqlQuery q(o);
            // An aggregate query returns one row even for an empty table, so next() succeeds when
            // nothing was posted. The sums are NULL in that case, so they are compared only where
            // an invoice is expected.
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), SUM(Tedad), SUM(Bed) FROM tbl_Factor")) && q.next());
            QCOMPARE(q.value(0).toInt(), invoices);
            if (invoices) {
                QCOMPARE(q.value(1).toInt(), units);
                QCOMPARE(q.value(2).toInt(), paid);
            }
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), SUM(Bed), SUM(Bes) FROM tbl_Document")) && q.next());
            // One invoice brings two document rows, a debit and a credit, so each column sums to
            // the amount paid. For the refused row both tables must be empty, as half a posting
            // would unbalance the books.
            QCOMPARE(q.value(0).toInt(), invoices * 2);
            if (invoices) {
                QCOMPARE(q.value(1).toInt(), paid);
                QCOMPARE(q.value(2).toInt(), paid);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        // The database checks are complete by now, so a machine without the tool passes the row
        // and misses just the receipt's unit count.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        QVERIFY(testkit::containsText(testkit::pdfText(m_pdf), QStringLiteral("به تعداد %1").arg(units)));
    }

    void goneRemittanceDoesNotOpen()
    {
        TestDatabase tdb;
        // Key 999 belongs to no remittance in this database. The constructor has to cope with
        // that, and canOpen() is how the caller learns not to show the dialog.
        THavalehPayForm dlg(HavalehPayInput{1, 999});
        QVERIFY(!dlg.canOpen());
    }

private:
    // The folder is shared by all cases and serves both as the program folder and as the place for
    // the exported receipt.
    QTemporaryDir m_dir;
    QStringList m_messages;
    // Counted by the receipt hook and set back to 0 in cleanup(), so each row can expect an exact
    // number.
    int m_receipts = 0;
    QString m_pdf;
};

QTEST_MAIN(TestHavalehPayForm)
#include "tst_havalehpayform.moc"
