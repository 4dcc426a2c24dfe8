// The cash direct payment as a cashier types it: by keyboard to Ctrl+S with the receipt read
// back (amount in words, the organisation), a missing date or an empty amount keeping the
// dialog open, save and new, an edited row, the general case file, and a case file without a
// head of household; on both engines.

#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/NumberToString.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/directpayment/DirectpaymentPriceForm.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;
using namespace money;

namespace {

// Runs the cash payment dialog against a real test database and checks labels, focus order, stored
// rows and the printed receipt. Tests create a household, open the dialog with a payee or with -1
// for the head, act on its fields by key or by setText, and read the result through row and
// payments. Messages, receipts and the path of the last PDF reach the tests through hooks that
// init installs and cleanup removes. Dialogs that must not open are recognised by canOpen, which
// is already settled when the constructor returns.
struct Household
{
    qint64 folder = 0, head = 0, member = 0;
};

// With two people in the family one is the head and the other has Sarparast = 0, so the second
// query has a single match. Keeping both codes lets the tests tell a payment to a chosen member
// from one that fell to the head.
Household household(db::Database &d)
{
    Household h;
    h.folder = Fixtures::addFamily(d, 2);
    h.head = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {h.folder}).toLongLong();
    h.member =
        d.scalar(QStringLiteral("SELECT Person_Code FROM Person WHERE FolderId = ? AND Sarparast = 0"), {h.folder})
            .toLongLong();
    return h;
}

// Gives an empty map when the id is not found. A missing row then reads as 0 or null, so a null
// check alone, as on SyncState, proves nothing unless another value of the row is checked with it.
QVariantMap row(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, Person_Code, FolderId, PaymentTypeID, SyncState, "
                                        "DirectpaymentTitle, KhadamatTypeId, NationalCode FROM DirectPayment "
                                        "WHERE DirectPaymentId = ?"),
                         {id});
    QVariantMap m;
    if (q.next()) {
        // Must stay in the order of the SELECT above, because values are matched to names by
        // position.
        const QStringList names = {"Amount",    "Person_Code",        "FolderId",       "PaymentTypeID",
                                   "SyncState", "DirectpaymentTitle", "KhadamatTypeId", "NationalCode"};
        for (int i = 0; i < names.size(); ++i)
            m.insert(names.at(i), q.value(i));
    }
    return m;
}

// Counts the whole table; each test starts from its own database, so the figure is the number of
// payments that test has stored.
int payments(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt();
}

// Down picks the first item of an empty combo; Enter moves on.
void pickFirst(QWidget *combo)
{
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
}

} // namespace

class TestDirectPaymentPriceForm : public QObject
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
        loginTestUser(1, QStringLiteral("1403/05/10"));
        programSettings().ProgramFolder = m_dir.path();
        // Printed on the receipt and searched for in the PDF text by byKeyboard.
        organisation().OrganisationName = QStringLiteral("موسسه خیریه امید");
        organisation().GeneralFolderId = 0;
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        // Stands in for printing: each receipt is written to the same PDF, so m_pdf holds the
        // latest one. A QVERIFY that fails in here leaves only this lambda; the test is marked
        // failed but its own code runs on.
        TDirectpaymentPriceForm::setReceiptHook([this](rpt::Report &r) {
            ++m_receipts;
            m_pdf = m_dir.filePath(QStringLiteral("receipt.pdf"));
            QVERIFY(r.exportPdf(m_pdf));
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        TDirectpaymentPriceForm::setReceiptHook({});
        // Takes out the picker that generalCaseFile registers, so that it cannot answer in a later
        // test.
        FormRegistry::remove(casefiles::screens::OtherPersonSelect);
        // generalCaseFile points this at its own folder; left set, a later test's folder with the
        // same number would be taken for the general case file.
        organisation().GeneralFolderId = 0;
        m_messages.clear();
        m_receipts = 0;
    }

    void byKeyboard_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void byKeyboard()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        // The member is passed as payee, so the label and the stored Person_Code must be the
        // member's, not the head's.
        TDirectpaymentPriceForm dlg(DirectPaymentPriceInput{true, 0, h.member, h.folder, true, {}});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.lblFolder()->text(), QStringLiteral("شماره پرونده : %1").arg(h.folder));
        QCOMPARE(dlg.lblPerson()->text(), QStringLiteral("مشخصات مددجو : عضو 2 محمدی"));
        auto *date = dlg.findChild<QLineEdit *>(QStringLiteral("edtDate"));
        // The date proposed is the login date set in init.
        QCOMPARE(date->text(), QStringLiteral("1403/05/10"));
        auto *title = dlg.findChild<QLineEdit *>(QStringLiteral("edtTitle"));
        QCOMPARE(title->text(), QStringLiteral("پرداخت مستقیم نقدی"));
        // date, then payment type (preset), service group, service type, account, amount
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmbPaymentType"));
        // Enter alone, as pickFirst would press Down and move the preset payment type to another
        // item.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pickFirst(QApplication::focusWidget()); // group
        pickFirst(QApplication::focusWidget()); // type
        pickFirst(QApplication::focusWidget()); // account
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtPrice"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2500000"));
        // Sent to the amount field, which still has the focus: the shortcut has to work from there
        // and take the digits just typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.savedKey() > 0);
        const QVariantMap r = row(d, dlg.savedKey());
        QCOMPARE(r.value("Amount").toLongLong(), 2500000);
        QCOMPARE(r.value("Person_Code").toLongLong(), h.member);
        QCOMPARE(r.value("FolderId").toLongLong(), h.folder);
        QCOMPARE(r.value("PaymentTypeID").toInt(), 1);
        // Null marks a payment not yet changed since it was added; edit expects 2 after a save.
        QVERIFY(r.value("SyncState").isNull());
        QCOMPARE(m_receipts, 1);
        // Everything about the stored row has been checked by now, so without the tool only the
        // reading of the receipt is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = testkit::pdfText(m_pdf);
        // The expected words come from NumberToWords itself, so this checks that the receipt
        // carries the right amount, not how the words are formed.
        QVERIFY2(
            testkit::containsText(text, NumberToWords(QStringLiteral("2500000")).trimmed() + QStringLiteral(" ریال")),
            qPrintable(text));
        QVERIFY2(testkit::containsText(text, QStringLiteral("موسسه خیریه امید")), qPrintable(text));
        QVERIFY(testkit::containsText(text, QStringLiteral("عضو 2 محمدی")));
    }

    // No date: the warning, nothing stored, the dialog stays; an amount of 0 likewise.
    void refusedStaysOpen()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const Household h = household(d);
        // Person -1 leaves the payee to the dialog, which shows the head, member 1.
        TDirectpaymentPriceForm dlg(DirectPaymentPriceInput{true, 0, -1, h.folder, true, {}});
        dlg.show();
        QCOMPARE(dlg.lblPerson()->text(), QStringLiteral("مشخصات مددجو : عضو 1 محمدی"));
        for (const char *name : {"cmbKhadamatGroup", "cmbKhadamatType", "cmbHesab"})
            dlg.findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(0);
        // A valid amount leaves the cleared date as the single reason for the refusal.
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("1000"));
        dlg.findChild<QLineEdit *>(QStringLiteral("edtDate"))->clear();
        dlg.aSaveCloseExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("تاریخ وارد نشده است.")});
        QVERIFY(dlg.isVisible());
        QCOMPARE(payments(d), 0);
        dlg.findChild<QLineEdit *>(QStringLiteral("edtDate"))->setText(QStringLiteral("1403/05/11"));
        // The date is valid again here, so this time only the amount of 0 can stop the save.
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("0"));
        dlg.aSaveCloseExecute();
        QVERIFY(dlg.isVisible());
        QCOMPARE(payments(d), 0);
        // save and new: stored, the amount emptied for the next one, still open
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("1000"));
        dlg.aSaveNewExecute();
        QCOMPARE(payments(d), 1);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text(), QString());
        // Only the amount is entered again; the second payment succeeds because save and new keeps
        // the date and the other choices.
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("2000"));
        dlg.aSaveCloseExecute();
        QCOMPARE(payments(d), 2);
        // savedKey now belongs to the second payment, stored for the head because no person was
        // given.
        QCOMPARE(row(d, dlg.savedKey()).value("Person_Code").toLongLong(), h.head);
    }

    // Editing a row the group payment left without a case file: it gets the payee's, and the save
    // marks it changed.
    void edit_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void edit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        // A typed null, not a 0, puts the row in the state of having no case file.
        const qint64 id = Fixtures::addDirectPayment(
            d, h.member, {{"FolderId", QVariant(QMetaType::fromType<qint64>())}, {"Amount", 3000000}});
        // Folder 0 is passed on purpose: the dialog has to find the case file through the payee.
        TDirectpaymentPriceForm dlg(DirectPaymentPriceInput{false, id, -1, 0, true, {}});
        dlg.show();
        // Read from the database before any save, so opening the dialog is enough to fill in the
        // missing case file.
        QCOMPARE(row(d, id).value("FolderId").toLongLong(), h.folder);
        // The stored 3000000 is shown with separators, while the new amount is set below without
        // them; both forms must be understood.
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text(), QStringLiteral("3,000,000"));
        QCOMPARE(dlg.findChild<QComboBox *>(QStringLiteral("cmbKhadamatType"))->currentData().toInt(), 1001);
        QCOMPARE(dlg.lblPerson()->text(), QStringLiteral("مشخصات مددجو : عضو 2 محمدی"));
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("3500000"));
        dlg.aSaveCloseExecute();
        // The same key and a count still at 1 show that the row was updated and not added a second
        // time.
        QCOMPARE(dlg.savedKey(), id);
        const QVariantMap r = row(d, id);
        QCOMPARE(r.value("Amount").toLongLong(), 3500000);
        QCOMPARE(r.value("SyncState").toInt(), 2);
        QCOMPARE(payments(d), 1);
    }

    // The general case file: a known national code shows the person; without one the picker
    // opens, and cancelling it leaves the dialog closed.
    void generalCaseFile()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const Household h = household(d);
        // The family's own folder is made the general case file, which turns the same input into a
        // payment to an outside person.
        organisation().GeneralFolderId = h.folder;
        d.exec(QStringLiteral(
            "INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES ('0012345679', 'مریم', 'رضایی')"));
        {
            // The block ends this dialog before the picker is registered and the second dialog is
            // built.
            TDirectpaymentPriceForm dlg(
                DirectPaymentPriceInput{true, 0, -1, h.folder, true, QStringLiteral("0012345679")});
            QVERIFY(dlg.canOpen());
            QCOMPARE(dlg.lblFolder()->text(), QStringLiteral("کدملی : 0012345679"));
            QCOMPARE(dlg.lblPerson()->text(), QStringLiteral("مشخصات : مریم رضایی"));
        }
        bool asked = false;
        // The dialog asks the registry for the person picker, so a small substitute can be put
        // under its screen id.
        FormRegistry::add(casefiles::screens::OtherPersonSelect,
                          [&asked](const OtherPersonSelectInput &, QWidget *parent) -> QWidget * {
                              struct Picker : QDialog, FormResult<OtherPersonSelectResult>
                              {
                                  using QDialog::QDialog;
                                  // No value stands for a picker closed without a choice.
                                  std::optional<OtherPersonSelectResult> formResult() const override
                                  {
                                      return std::nullopt;
                                  }
                              };
                              asked = true;
                              auto *d = new Picker(parent);
                              // The zero timer fires once an event loop runs, that is after the
                              // picker has been opened; rejecting it here directly would come
                              // before it is shown.
                              QTimer::singleShot(0, d, &QDialog::reject);
                              return d;
                          });
        TDirectpaymentPriceForm dlg(DirectPaymentPriceInput{true, 0, -1, h.folder, true, {}});
        // Checked straight after construction: the question is asked inside the constructor, not
        // on show.
        QVERIFY(asked);
        QVERIFY(!dlg.canOpen());
    }

    // A save the database cannot do: the Persian sentence red on the dialog, told once, the
    // error log has it, nothing stored and the amount typed kept.
    void failedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedSaveExplains()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        ErrorLogFixture errorLog;
        QStringList shown;
        // Collects what would go to the separate error display; it must stay empty, since the
        // dialog's status line is the one place that tells the user.
        TLib::setErrorDisplayHook([&shown](const QString &text) { shown << text; });
        // With the column renamed, a save that names Cmnt is turned down by the database itself,
        // after every check of the form has passed.
        d.exec(QStringLiteral("ALTER TABLE DirectPayment RENAME COLUMN Cmnt TO CmntGone"));
        TDirectpaymentPriceForm dlg(DirectPaymentPriceInput{true, 0, h.member, h.folder, true, {}});
        dlg.show();
        for (const char *name : {"cmbKhadamatGroup", "cmbKhadamatType", "cmbHesab"})
            dlg.findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(0);
        auto *amount = dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"));
        amount->setText(QStringLiteral("1000"));
        dlg.aSaveCloseExecute();
        // The hook refers to a local list and cleanup does not remove it. It is cleared before the
        // checks because a failing check returns from the function at once.
        TLib::setErrorDisplayHook({});
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.status()->text(), TLib::saveImpossibleText());
        QVERIFY(shown.isEmpty());
        QVERIFY(m_messages.isEmpty());
        // The typed amount survives, so the cashier can try again without entering it anew.
        QCOMPARE(amount->text(), QStringLiteral("1000"));
        QCOMPARE(m_receipts, 0);
        QVERIFY(errorLog.text().contains(QStringLiteral("/DirectpaymentPriceForm/")));
        d.exec(QStringLiteral("ALTER TABLE DirectPayment RENAME COLUMN CmntGone TO Cmnt"));
        QCOMPARE(payments(d), 0);
    }

    // A case file without a head of household: the message, and the dialog does not open.
    void noHead()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        // Built by hand instead of through addFamily, so the folder has a person but no head to
        // fall back on for person -1.
        const qint64 folder = Fixtures::addHousehold(d);
        Fixtures::addPerson(d, folder);
        TDirectpaymentPriceForm dlg(DirectPaymentPriceInput{true, 0, -1, folder, true, {}});
        QCOMPARE(m_messages, QStringList{QStringLiteral("سرپرست برای این پرونده مشخص نشده است.")});
        QVERIFY(!dlg.canOpen());
        // exec must return at once; a dialog that opened here would wait for input and hang the
        // test.
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QCOMPARE(payments(d), 0);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    int m_receipts = 0;
    // Set by the receipt hook and read by byKeyboard after the save.
    QString m_pdf;
};

QTEST_MAIN(TestDirectPaymentPriceForm)
#include "tst_directpaymentpriceform.moc"
