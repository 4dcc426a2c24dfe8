// Cash paid out of a member's credit account as the cashier does it: the whole balance taken,
// one rial more refused, a past year's credit lowering that year, an empty amount marked, the
// balance read again when the line is written (another payment or a deposit run meanwhile), the receipt read
// back; on both engines.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/NumberToString.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/credit/PayOtherForm.h"
#include "money/data/BankDeposit.h"
#include "money/data/CreditData.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// Each test drives the real payment dialog against a database of its own and then judges the
// stored lines, the balance and what the user was told. A member is created first and given credit
// lines, then the dialog is built for that person and a year, its fields are filled and its save
// is called directly. Message boxes and receipts are diverted by hooks into the test object, which
// is emptied between data rows. The order of seeding, opening and saving matters, because the
// dialog reads a balance when it opens and must check it afresh when it saves.
struct Member
{
    qint64 folder = 0, person = 0;
};

// Credit is booked on the person while the dialog's label and the receipt row show the folder, so
// both keys are kept. The person is read back from the new folder's MainPersonId.
Member member(db::Database &d)
{
    Member m;
    m.folder = Fixtures::addFamily(d, 2);
    m.person = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {m.folder}).toLongLong();
    return m;
}

// Widgets are found by object name, so renaming one in the dialog breaks this at run time, not at
// compile time. Date and title are left as the dialog set them, which lets balanceLimits check
// those defaults.
void fill(TPayOtherForm &dlg, const QString &amount)
{
    dlg.findChild<QComboBox *>(QStringLiteral("cmbKhadamatGroup"))->setCurrentIndex(0);
    dlg.findChild<QComboBox *>(QStringLiteral("cmbKhadamatType"))->setCurrentIndex(0);
    dlg.findChild<QComboBox *>(QStringLiteral("cmbHesab"))->setCurrentIndex(0);
    dlg.findChild<QLineEdit *>(QStringLiteral("edtAmount"))->setText(amount);
}

// Counts over the whole table, not per member, so a debit seeded by a test is included in the
// number.
int lines(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Variz WHERE Bestankar = 0")).toInt();
}

} // namespace

// Qt Test calls init and cleanup around every data row, so the message list and the receipt count
// start empty for each engine and amount.
class TestPayOtherForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installReportSupport();
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        // The login day fixes the current year at 1403, and balanceLimits expects the same day as
        // the date of the saved line.
        loginTestUser(1, QStringLiteral("1403/05/10"));
        programSettings().ProgramFolder = m_dir.path();
        organisation().OrganisationName = QStringLiteral("موسسه خیریه امید");
        // Messages are collected in order rather than shown, so comparing the whole list also
        // proves that no other message came up.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        // Exporting to PDF stands in for showing the receipt. The same file name is used each
        // time, so m_pdf holds the latest one.
        TPayOtherForm::setReceiptHook([this](rpt::Report &r) {
            ++m_receipts;
            m_pdf = m_dir.filePath(QStringLiteral("receipt.pdf"));
            m_prepared = r.exportPdf(m_pdf);
        });
    }
    void cleanup()
    {
        // Both hooks capture this object, so they are taken out again after each row. m_prepared
        // and m_pdf keep their old values, which is harmless because they are read only after the
        // receipt count has been checked to be 1.
        TLib::setMessageHook({});
        TPayOtherForm::setReceiptHook({});
        m_messages.clear();
        m_receipts = 0;
    }

    // 5,000,000 in and 2,000,000 out: 3,000,000 can be taken, one rial more cannot.
    void balanceLimits_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("paid");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // The amount is typed with thousands separators here and without them in the next row,
            // so both spellings have to be understood.
            QTest::newRow(qPrintable(engine + QStringLiteral(" whole balance"))) << engine << "3,000,000" << true;
            QTest::newRow(qPrintable(engine + QStringLiteral(" one rial more"))) << engine << "3000001" << false;
        }
    }
    void balanceLimits()
    {
        QFETCH(QString, engine);
        QFETCH(QString, amount);
        QFETCH(bool, paid);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Member m = member(d);
        Fixtures::addCredit(d, m.person, {{"Amount", 5000000}, {"Date", "1403/02/01"}});
        // The seeded debit has the same form as a payment from the dialog, a negative Amount with
        // Bestankar 0, so lines() is already 1 before anything is paid.
        Fixtures::addCredit(d, m.person, {{"Amount", -2000000}, {"Bestankar", 0}, {"Date", "1403/03/01"}});
        TPayOtherForm dlg(PayOtherInput{m.person, 1403});
        dlg.show();
        QCOMPARE(dlg.balance(), 3000000);
        QCOMPARE(dlg.lblFolder()->text(), QStringLiteral("شماره پرونده : %1").arg(m.folder));
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtTitle"))->text(),
                 QStringLiteral("پرداخت نقدي از حساب اعتباري"));
        fill(dlg, amount);
        dlg.aSaveExecute();
        // An amount above the balance seen at opening is told in a message box. The one line
        // counted is the seeded debit, and no receipt may be made.
        if (!paid) {
            QCOMPARE(m_messages, QStringList{CreditData::overBalanceText()});
            QVERIFY(dlg.isVisible());
            QCOMPARE(lines(d), 1);
            QCOMPARE(m_receipts, 0);
            return;
        }
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(CreditData::balance(d, m.person, 1403), 0);
        QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, Bestankar, SyncState, Year, Date, OrderId FROM Variz "
                                            "WHERE VarizID = ?"),
                             {dlg.paidKey()});
        QVERIFY(q.next());
        // The user types a positive amount, but the line is stored negative, which brings the
        // balance from 3,000,000 to 0.
        QCOMPARE(q.value(0).toLongLong(), -3000000);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 1403);
        QCOMPARE(q.value(4).toString(), QStringLiteral("1403/05/10"));
        QVERIFY(q.value(5).isNull());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Variz' AND TableIdValue = ?"),
                          {dlg.paidKey()})
                     .toInt(),
                 1);
        QCOMPARE(m_receipts, 1);
        QVERIFY(m_prepared);
        // pdftotext is an external tool. Where it is not installed, only the success of the export
        // is checked, not the receipt's wording.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QString text = testkit::pdfText(m_pdf);
            QVERIFY2(testkit::containsText(text, NumberToWords(QStringLiteral("3000000")).trimmed() +
                                                     QStringLiteral(" ریال")),
                     qPrintable(text));
            QVERIFY2(testkit::containsText(text, QStringLiteral("موسسه خیریه امید")), qPrintable(text));
        }
        // the receipt's row: the amount as its absolute digits
        const QVariantMap row = CreditData::receiptRow(d, dlg.paidKey());
        QCOMPARE(row.value(QStringLiteral("ABSAmount")).toString(), QStringLiteral("3000000"));
        QCOMPARE(row.value(QStringLiteral("FolderId")).toLongLong(), m.folder);
        // the dialog saves no more once the line stands
        dlg.aSaveExecute();
        // The seeded debit and the one payment make 2; a repeated save that wrote again would make
        // 3.
        QCOMPARE(lines(d), 2);
    }

    // A past year's credit is paid from that year: its balance falls, the current year's not.
    void pastYear_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void pastYear()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Member m = member(d);
        Fixtures::addCredit(d, m.person, {{"Amount", 800000}, {"Date", "1402/11/01"}});
        Fixtures::addCredit(d, m.person, {{"Amount", 500000}, {"Date", "1403/02/01"}});
        TPayOtherForm dlg(PayOtherInput{m.person, 1402});
        // Were the years added together this would be 1,300,000; only the 800,000 of 1402 counts
        // for this dialog.
        QCOMPARE(dlg.balance(), 800000);
        fill(dlg, QStringLiteral("800000"));
        dlg.aSaveExecute();
        QVERIFY(dlg.paidKey() > 0);
        QCOMPARE(CreditData::balance(d, m.person, 1402), 0);
        QCOMPARE(CreditData::balance(d, m.person, 1403), 500000);
        // the same credit cannot be paid again
        TPayOtherForm again(PayOtherInput{m.person, 1402});
        fill(again, QStringLiteral("800000"));
        again.aSaveExecute();
        // paidKey stays 0 when no line was written. This dialog opened on a balance already down
        // to 0, so the refusal comes as a message.
        QCOMPARE(again.paidKey(), 0);
        QCOMPARE(m_messages, QStringList{CreditData::overBalanceText()});
    }

    // An empty amount or 0 is a field to mend: marked, nothing written, no error.
    void emptyAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << QString();
        QTest::newRow("zero") << QStringLiteral("0");
    }
    void emptyAmount()
    {
        QFETCH(QString, amount);
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const Member m = member(d);
        Fixtures::addCredit(d, m.person, {{"Amount", 1000000}, {"Date", "1403/02/01"}});
        TPayOtherForm dlg(PayOtherInput{m.person, 1403});
        // The dialog must be shown first, since isVisible is false for one never shown and the
        // check after the save would fail.
        dlg.show();
        fill(dlg, amount);
        dlg.aSaveExecute();
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.status()->text(), QStringLiteral("مواردی که قرمز شده است را اصلاح کنید."));
        QCOMPARE(lines(d), 0);
        // a missing date is told as well
        fill(dlg, QStringLiteral("1000"));
        dlg.findChild<QLineEdit *>(QStringLiteral("edtDate"))->clear();
        dlg.aSaveExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("تاریخ وارد نشده است.")});
        QCOMPARE(lines(d), 0);
    }

    // The balance seen at opening is spent meanwhile (a deposit, another workstation): the save
    // reads it again and refuses, so the account never falls below 0.
    void balanceSpentMeanwhile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void balanceSpentMeanwhile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Member m = member(d);
        Fixtures::addCredit(d, m.person, {{"Amount", 3000000}, {"Date", "1403/02/01"}});
        // Both dialogs must exist before either saves, so that each has seen 3,000,000. The first
        // leaves 1,000,000; the second's 2,000,000 fits what it saw but not what is left, and
        // writing it would give -1,000,000.
        TPayOtherForm first(PayOtherInput{m.person, 1403});
        TPayOtherForm second(PayOtherInput{m.person, 1403});
        first.show();
        second.show();
        fill(first, QStringLiteral("2000000"));
        first.aSaveExecute();
        QVERIFY(first.paidKey() > 0);
        fill(second, QStringLiteral("2000000"));
        second.aSaveExecute();
        QCOMPARE(second.paidKey(), 0);
        QVERIFY(second.isVisible());
        // A shortage found only at saving is told in the dialog's status line, unlike an amount
        // already too high at opening.
        QCOMPARE(second.status()->text(), CreditData::overBalanceText());
        QCOMPARE(CreditData::balance(d, m.person, 1403), 1000000);
    }

    // A deposit run between opening and saving takes the whole balance: the save is refused.
    void depositRunMeanwhile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void depositRunMeanwhile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Member m = member(d);
        d.exec(QStringLiteral("UPDATE Person SET BankNumber = '1234567' WHERE Person_Code = ?"), {m.person});
        Fixtures::addCredit(d, m.person, {{"Amount", 3000000}, {"Date", "1403/02/01"}});
        TPayOtherForm dlg(PayOtherInput{m.person, 1403});
        dlg.show();
        QCOMPARE(dlg.balance(), 3000000);
        ServiceContext ctx{d, QStringLiteral("1403/05/10"), QStringLiteral("کاربر آزمون")};
        // The run has to come after the dialog opened and before it saves. Checking its total
        // proves that it took the whole 3,000,000, so the refusal below rests on a balance of 0.
        QCOMPARE(BankDeposit::run(ctx, 1403, QStringLiteral("1403/05/10"), QString()).total, 3000000);
        fill(dlg, QStringLiteral("2000000"));
        dlg.aSaveExecute();
        QCOMPARE(dlg.paidKey(), 0);
        QCOMPARE(dlg.status()->text(), CreditData::overBalanceText());
        QCOMPARE(CreditData::balance(d, m.person, 1403), 0);
    }

private:
    // Holds the program folder and the exported receipt for the whole run; QTemporaryDir removes
    // it when the test object is destroyed.
    QTemporaryDir m_dir;
    QStringList m_messages;
    int m_receipts = 0;
    bool m_prepared = false;
    QString m_pdf;
};

// The macro supplies main with the application object that widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestPayOtherForm)
#include "tst_payotherform.moc"
