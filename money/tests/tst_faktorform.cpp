// An expense statement as a user keeps it, in both editions and on both engines: the case-file
// number (an unknown one saves nothing), the header save, a cash line by F1 with its proposed
// share, a goods line by F2 of more than a thousand items with its comment kept, the goods line
// edited (uploaded again), a line deleted, and the prints read back from PDF; the line dialogs'
// own checks; the list's summary print of several statements in the Zelto edition only.

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/ExpenseStatementData.h"
#include "money/expenses/FaktorForm.h"
#include "money/expenses/FaktorListForm.h"
#include "money/expenses/StatementLineForms.h"
#include "money/kit/ExpensePrints.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace money;

namespace {

// Selects by item data and emits no activated(), so a form hears of it only through the index
// change signals. A key that is not in the list gives index -1, which clears the selection instead
// of failing here.
void choose(QComboBox *combo, const QVariant &key)
{
    combo->setCurrentIndex(combo->findData(key));
}

// Reads one payment row as a map. The column names are lower-cased so that lookups do not depend
// on how an engine spells them. A missing row gives an empty map, which the deletion tests use as
// proof that the payment is gone.
QVariantMap payment(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, FaktorAmount, PaymentTypeID, Cmnt, KalaCount, SyncState, "
                                        "DirectpaymentTitle, FullAmount FROM DirectPayment WHERE DirectPaymentId = ?"),
                         {id});
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i).toLower(), q.value(i));
    return m;
}

// A statement of 1403/05/01 for a new case file with one cash line of 50,000 rials.
struct OneLine
{
    qint64 folder = 0;
    int key = 0;
    qint64 line = 0;
};
// Stores the statement through the data layer, without any form. The header goes first, since the
// line is saved under the key it returns. The line's invoice amount is 0, which reopen() relies
// on.
OneLine oneLineStatement(db::Database &d)
{
    OneLine s;
    s.folder = Fixtures::addFamily(d, 1);
    s.key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), s.folder, {}, {}});
    DirectPayment p;
    p.FolderId = s.folder;
    p.KhadamatTypeId = 1001;
    p.HesabId = 1;
    p.Date = QStringLiteral("1403/05/01");
    p.Amount = 50000;
    s.line = ExpenseStatementData::saveLine(d, s.key, p, {0, {}, {}, {}}, 0);
    return s;
}

// Runs `drive` on the dialog the next modal opening shows.
template <class Dialog> void whenOpened(std::function<void(Dialog *)> drive)
{
    // Must be called before the key press that opens the dialog. The modal dialog blocks its
    // opener, so the work is queued and the zero timer fires in the dialog's own event loop.
    // Anything that processes events between this call and the key press would fire it too early.
    QTimer::singleShot(0, [drive] {
        // qobject_cast also accepts a derived class, so asking for TDirectPayPriceForm finds the
        // Zelto dialog as well.
        auto *dlg = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY2(dlg, "the expected line dialog did not open");
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        drive(dlg);
        // If the driving code failed or its save was refused, the dialog is still open. Closing it
        // here lets the blocked key press return, so the test cannot hang.
        if (dlg->isVisible())
            dlg->reject();
    });
}

} // namespace

// The tests build a statement through the editor or directly through the data layer, then check
// the stored rows, the grid and the printed PDF. The edition, the user's name and the program
// folder are settings shared by the whole program, so init() sets them before each row and
// cleanup() takes back the ones that would leak. Answers to questions and print previews are
// replaced by hooks, which leave their traces in the members at the end.
class TestFaktorForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installReportSupport();
        registerMoneyScreens();
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        session().CurrentUserFirstName = QStringLiteral("مریم");
        session().CurrentUserFamily = QStringLiteral("کاظمی");
        // The report files are looked for under the program folder, so pointing it at the
        // temporary directory keeps the tests away from an installed copy.
        programSettings().ProgramFolder = m_dir.path();
        organisation().StatementCompanyName = QStringLiteral("خیریه نیکان");
        organisation().GeneralFolderId = 0;
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        // Instead of a preview window, each print is exported to a numbered PDF. m_prints counts
        // them and m_pdf names the latest, so a test checks the count first and then reads that
        // file.
        ExpensePrints::setPreviewHook([this](rpt::Report &r) {
            m_pdf = m_dir.filePath(QStringLiteral("print%1.pdf").arg(++m_prints));
            QVERIFY(r.exportPdf(m_pdf));
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        ExpensePrints::setPreviewHook({});
        // The short name selects the edition. Left set, it would make the next test run in the
        // Zelto edition, while tests such as reopen() set none.
        organisation().OrganisationShortName.clear();
        m_messages.clear();
        m_prints = 0;
    }

    void editor_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<qint64>("share");
        // Each engine gets two rows, and an empty short name means the ordinary edition. The share
        // is 80 percent of the invoice typed later: 1,234,567 × 0.8 = 987,653.6. The ordinary
        // edition must propose 990,000 and Zelto 980,000, the ten-thousands just above and just
        // below it.
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral("-ordinary"))) << engine << QString() << qint64(990000);
            QTest::newRow(qPrintable(engine + QStringLiteral("-zelto")))
                << engine << QStringLiteral("zelto") << qint64(980000);
        }
    }
    // One continuous session in which each part uses the state left by the one before: the header
    // must be stored before lines can be added, and the prints total the lines as edited.
    void editor()
    {
        QFETCH(QString, engine);
        QFETCH(QString, shortName);
        QFETCH(qint64, share);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        organisation().OrganisationShortName = shortName;
        const qint64 folder = Fixtures::addFamily(d, 2);
        // The case file's share of 80 percent is what the folder label and both line dialogs must
        // show below.
        d.exec(QStringLiteral("UPDATE Folder SET DarsadMosharekat = 80 WHERE FolderId = ?"), {folder});
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (7, ?, 1)"),
               {QStringLiteral("پوشاک")});
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, Active) VALUES (70, ?, 7, "
                              "250000, 1)"),
               {QStringLiteral("پتو")});

        TFaktorForm editor(FaktorInput{true, 0});
        editor.show();
        // The commands are given by keyboard shortcuts, which Qt delivers only to the active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto *number = editor.findChild<QLineEdit *>(QStringLiteral("edtFolderId"));
        QCOMPARE(editor.findChild<QLineEdit *>(QStringLiteral("edtFaktorDate"))->text(), QStringLiteral("1403/05/10"));
        // Lines need the key of a stored statement, so their commands are off until the first
        // save.
        QVERIFY(!editor.findChild<QAction *>(QStringLiteral("aNewCash"))->isEnabled());
        // a number of no case file: "نامشخص", and the save stores nothing
        number->setFocus();
        // Adding a 9 to the only stored number makes one that no case file has. Case file 12, for
        // example, would become 129, and the Backspace further down turns it back into 12.
        QTest::keyClicks(number, QString::number(folder) + QStringLiteral("9"));
        QCOMPARE(editor.lblFolderName()->text(), QStringLiteral("نامشخص"));
        QCOMPARE(editor.foundFolder(), 0);
        QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktor")).toInt(), 0);
        QTest::keyClick(number, Qt::Key_Backspace);
        // The label changed on the Backspace alone, without leaving the field, so the lookup
        // follows each keystroke.
        QVERIFY(editor.lblFolderName()->text().endsWith(QStringLiteral("80 درصد")));
        QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktor")).toInt(), 1);
        const int key = editor.faktorId();
        QVERIFY(key > 0);
        QCOMPARE(editor.findChild<QLineEdit *>(QStringLiteral("edtFaktorId"))->text(), QString::number(key));
        // Once stored, a statement stays with its case file, so the number is locked.
        QVERIFY(!number->isEnabled());
        QVERIFY(editor.findChild<QAction *>(QStringLiteral("aNewCash"))->isEnabled());

        // F1: the cash line of the edition, its share proposed on entering the field
        const bool zelto = !shortName.isEmpty();
        // A check that fails inside the driven dialog ends only that lambda. This flag lets the
        // test itself notice that the dialog did not open.
        bool cashOpened = false;
        whenOpened<TDirectPayPriceForm>([&](TDirectPayPriceForm *dlg) {
            cashOpened = true;
            // The Zelto dialog derives from the ordinary one, so this cast tells which edition's
            // dialog was opened.
            QCOMPARE(bool(qobject_cast<TZeltoDirectPayPriceForm *>(dlg)), zelto);
            auto *invoice = dlg->findChild<QLineEdit *>(QStringLiteral("edtFaktorAmount"));
            QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("edtDarsad"))->text(), QStringLiteral("80"));
            invoice->setFocus();
            QTest::keyClicks(invoice, QStringLiteral("1234567"));
            if (zelto)
                dlg->findChild<QLineEdit *>(QStringLiteral("edtFullAmount"))->setText(QStringLiteral("2000000"));
            // The share is proposed when the focus enters this field. The focus was put on the
            // invoice field before, so this is a real change, and the events are processed before
            // the result is read.
            dlg->findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setFocus();
            QApplication::processEvents();
            QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text(),
                     QLocale(QLocale::English).toString(share));
            choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbKhadamatGroup")), 2);
            choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbKhadamatType")), 1001);
            QTest::keyClick(dlg, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        });
        // This call returns only after the dialog has closed, so the line is already stored when
        // the next checks run.
        QTest::keyClick(&editor, Qt::Key_F1);
        QVERIFY(cashOpened);
        QCOMPARE(editor.lines()->rowCount(), 1);
        const qint64 cash = editor.lines()->value(0, QStringLiteral("DirectPaymentId")).toLongLong();
        QVariantMap row = payment(d, cash);
        QCOMPARE(row.value("amount").toLongLong(), share);
        QCOMPARE(row.value("faktoramount").toLongLong(), 1234567LL);
        QCOMPARE(row.value("paymenttypeid").toInt(), 1);
        // FullAmount belongs to the Zelto edition; the ordinary one must leave it NULL, not 0.
        QCOMPARE(row.value("fullamount").isNull(), !zelto);
        QCOMPARE(ExpenseStatementData::statementOfPayment(d, cash), std::optional<int>(key));

        // After the modal dialog the editor is not sure to be active again, and F2 would be lost
        // without this wait.
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // F2: a goods line of 1,200 items, its typed comment kept after the composed text
        whenOpened<TDirectPayNoPriceForm>([&](TDirectPayNoPriceForm *dlg) {
            QCOMPARE(dlg->lblPercent()->text(), QStringLiteral("درصد : 80"));
            choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbKalaGroup")), 7);
            choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbKala")), 70);
            auto *count = dlg->findChild<QLineEdit *>(QStringLiteral("edtCount"));
            count->setFocus();
            QTest::keyClicks(count, QStringLiteral("1200"));
            // The amount follows the count as it is typed: 1,200 × 250,000 = 300,000,000.
            QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text(), QStringLiteral("300,000,000"));
            choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbKhadamatGroup")), 1);
            choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbKhadamatType")), 130);
            dlg->findChild<QPlainTextEdit *>(QStringLiteral("memCmnt"))->setPlainText(QStringLiteral("زمستان"));
            QTest::keyClick(dlg, Qt::Key_S, Qt::ControlModifier);
        });
        QTest::keyClick(&editor, Qt::Key_F2);
        QVERIFY2(editor.lines()->rowCount() == 2, qPrintable(m_messages.join(QLatin1Char('|'))));
        const qint64 goods = editor.lines()->value(1, QStringLiteral("DirectPaymentId")).toLongLong();
        row = payment(d, goods);
        QCOMPARE(row.value("amount").toLongLong(), 300000000LL);
        QCOMPARE(row.value("kalacount").toInt(), 1200);
        QCOMPARE(row.value("paymenttypeid").toInt(), 2);
        // The stored comment is the composed goods text with the typed comment after it; the title
        // below takes the same goods text without the typed part.
        QCOMPARE(row.value("cmnt").toString(), QStringLiteral("پوشاک - پتو تعداد :1200 - زمستان"));
        QCOMPARE(row.value("directpaymenttitle").toString(), QStringLiteral("پرداخت مستقیم - پوشاک - پتو تعداد :1200"));

        // editing the goods line opens the goods dialog; the change is uploaded again
        d.exec(QStringLiteral("UPDATE DirectPayment SET SyncState = 0 WHERE DirectPaymentId = ?"), {goods});
        editor.lines()->setCurrentRow(1);
        // On reopening, the dialog has to split the stored comment again and show only what the
        // user typed. It must also show the count without a thousands separator.
        whenOpened<TDirectPayNoPriceForm>([&](TDirectPayNoPriceForm *dlg) {
            auto *count = dlg->findChild<QLineEdit *>(QStringLiteral("edtCount"));
            QCOMPARE(count->text(), QStringLiteral("1200"));
            QCOMPARE(dlg->findChild<QPlainTextEdit *>(QStringLiteral("memCmnt"))->toPlainText(),
                     QStringLiteral("زمستان"));
            // Selecting everything makes the 2 replace the old count; without it the field would
            // keep the old digits beside the new one.
            count->selectAll();
            QTest::keyClicks(count, QStringLiteral("2"));
            QTest::keyClick(dlg, Qt::Key_S, Qt::ControlModifier);
        });
        editor.aEditLineExecute();
        row = payment(d, goods);
        // 2 × 250,000 = 500,000. SyncState was set to 0 before the edit, so the 2 on the next line
        // can only come from this save.
        QCOMPARE(row.value("amount").toLongLong(), 500000LL);
        QCOMPARE(row.value("syncstate").toInt(), 2);

        // the prints, read back
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::keyClick(&editor, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_prints, 1);
        // QSKIP ends the row here, so on a machine without the tool the group print and the
        // deletion below are not run either.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QString text = testkit::pdfText(m_pdf);
        QVERIFY2(testkit::containsText(text, QStringLiteral("خیریه نیکان")), qPrintable(text));
        // The cash share plus the edited goods line: 1,490,000 in the ordinary edition and
        // 1,480,000 in Zelto.
        const QString total = QLocale(QLocale::English).toString(share + 500000);
        QVERIFY2(testkit::containsText(text, total), qPrintable(text));
        // The group print is a separate report with the same total, and it also names the
        // logged-in user, first name and family name together.
        QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(m_prints, 2);
        text = testkit::pdfText(m_pdf);
        QVERIFY2(testkit::containsText(text, total), qPrintable(text));
        QVERIFY2(testkit::containsText(text, QStringLiteral("مریم کاظمی")), qPrintable(text));
        QVERIFY2(testkit::containsText(text, QStringLiteral("خیریه نیکان")), qPrintable(text));
        // After printing, the report's layout file must exist under the program folder, with a
        // name that depends on the edition.
        QVERIFY(QFile::exists(m_dir.filePath(
            QStringLiteral("Files/Reports/Financial/") +
            (zelto ? QStringLiteral("ZeltoSoratHazinehGroup.fr3") : QStringLiteral("SoratHazinehGroup.fr3")))));

        // a line deleted with its link
        editor.lines()->setCurrentRow(0);
        editor.aDeleteLineExecute();
        QCOMPARE(editor.status()->text(), QStringLiteral("ردیف مورد نظر حذف شد."));
        QCOMPARE(editor.lines()->rowCount(), 1);
        // The payment row itself must be gone, not just its link to the statement.
        QVERIFY(payment(d, cash).isEmpty());
    }

    // Opening a stored statement saves its header at once; an invoice of 0 shows no percentage.
    void reopen()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const OneLine s = oneLineStatement(d);
        const qint64 folder = s.folder, line = s.line;
        const int key = s.key;
        // A marker that no real save would write. Nothing but the opening of the form happens
        // before it is read again, so its disappearance shows that the constructor saved the
        // header.
        d.exec(QStringLiteral("UPDATE Faktor SET EditInfo = 'old' WHERE FaktorId = ?"), {key});
        TFaktorForm editor(FaktorInput{false, key});
        QVERIFY(ExpenseStatementData::read(d, key)->EditInfo != QLatin1String("old"));
        QCOMPARE(editor.lines()->rowCount(), 1);
        QVERIFY(editor.findChild<QAction *>(QStringLiteral("aNewGoods"))->isEnabled());
        TDirectPayPriceForm dlg(DirectPayPriceInput{false, line, folder, key, {}});
        // The percentage is the amount's part of the invoice, and 50,000 out of 0 has none, so the
        // field stays empty.
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtDarsad"))->text(), QString());
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text(), QStringLiteral("50,000"));
    }

    // A line delete says what happened: deleted, or gone already (another workstation deleted it
    // while the list still showed it), never a delete that did not happen.
    void lineDeleteTells_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("goneBefore");
        QTest::addColumn<QString>("told");
        // The same steps run with and without the earlier removal. Only the sentence told may
        // differ; the empty list and the missing payment are expected in both cases.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " deleted")) << e << false << QStringLiteral("ردیف مورد نظر حذف شد.");
            QTest::newRow(qPrintable(e + " gone already")) << e << true << alreadyDeletedText();
        }
    }
    void lineDeleteTells()
    {
        QFETCH(QString, engine);
        QFETCH(bool, goneBefore);
        QFETCH(QString, told);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const OneLine s = oneLineStatement(d);
        const int key = s.key;
        const qint64 line = s.line;
        TFaktorForm editor(FaktorInput{false, key});
        QCOMPARE(editor.lines()->rowCount(), 1);
        // The removal goes through the data layer after the editor has loaded its list, so the
        // grid still shows a line that no longer exists.
        if (goneBefore)
            QVERIFY(ExpenseStatementData::removeLine(d, key, line));
        editor.lines()->setCurrentRow(0);
        editor.aDeleteLineExecute();
        QCOMPARE(editor.status()->text(), told);
        // The list is read again in both cases, so the stale line disappears even though this
        // editor deleted nothing.
        QCOMPARE(editor.lines()->rowCount(), 0);
        QVERIFY(payment(d, line).isEmpty());
    }

    // The cash line's checks, in order, each with its message; a percentage outside 0..100.
    void lineChecks()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), folder, {}, {}});
        TDirectPayPriceForm dlg(DirectPayPriceInput{true, 0, folder, key, {}});
        dlg.show();
        // The test sets no share for this case file, and the dialog then starts from 100 percent.
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtDarsad"))->text(), QStringLiteral("100"));
        auto *percent = dlg.findChild<QLineEdit *>(QStringLiteral("edtDarsad"));
        percent->setText(QStringLiteral("150"));
        QVERIFY(!dlg.checkPercent());
        QCOMPARE(m_messages.takeLast(), QStringLiteral("درصد وارد شده صحیح نمی باشد"));
        // A refused percentage is also emptied, and the next check depends on that: it needs a
        // filled invoice with no percentage.
        QVERIFY(percent->text().isEmpty());
        // an empty percentage proposes nothing; an empty invoice proposes 0
        dlg.findChild<QLineEdit *>(QStringLiteral("edtFaktorAmount"))->setText(QStringLiteral("100000"));
        dlg.proposeShare();
        QVERIFY(dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text().isEmpty());
        dlg.findChild<QLineEdit *>(QStringLiteral("edtFaktorAmount"))->clear();
        dlg.proposeShare();
        // Both fields are empty at this point and the proposal is 0, so the empty invoice is
        // decided before the empty percentage.
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->text(), QStringLiteral("0"));
        // The proposed 0 is removed so that the check for a missing amount can be reached below.
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->clear();

        // Tries a save and returns its first message. value(0) of an empty list is an empty
        // string, so an empty result means that no check objected.
        const auto save = [&] {
            m_messages.clear();
            dlg.aSaveExecute();
            return m_messages.value(0);
        };
        // Each step repairs just the fault reported before it, so the next message shows which
        // check comes next: type, account, amount, date, year. A changed order of checks in the
        // dialog breaks this sequence.
        QCOMPARE(save(), QStringLiteral("!!!بابت انتخاب نشده است"));
        choose(dlg.findChild<QComboBox *>(QStringLiteral("cmbKhadamatGroup")), 2);
        choose(dlg.findChild<QComboBox *>(QStringLiteral("cmbKhadamatType")), 1007);
        // Index -1 takes away any account already selected, so that this check can fail at all.
        dlg.findChild<QComboBox *>(QStringLiteral("cmbHesab"))->setCurrentIndex(-1);
        QCOMPARE(save(), QStringLiteral("!!!نوع حساب انتخاب نشده است"));
        choose(dlg.findChild<QComboBox *>(QStringLiteral("cmbHesab")), 1);
        QCOMPARE(save(), QStringLiteral("!!!مبلغ وارد نشده است"));
        dlg.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("7000"));
        dlg.findChild<QLineEdit *>(QStringLiteral("edtDate"))->clear();
        QCOMPARE(save(), QStringLiteral("!!!تاریخ وارد نشده است"));
        // A valid date, but of 1402, while the year field still holds another year. Setting that
        // field to 1402 below makes the two agree and lets the save through.
        dlg.findChild<QLineEdit *>(QStringLiteral("edtDate"))->setText(QStringLiteral("1402/12/29"));
        QCOMPARE(save(), QStringLiteral("!!!سال با تاریخ تطابق ندارد"));
        // Five refused saves must have left no payment behind.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt(), 0);
        dlg.findChild<QSpinBox *>(QStringLiteral("edtYear"))->setValue(1402);
        QCOMPARE(save(), QString());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FaktorDetails WHERE FaktorId = ?"), {key}).toInt(), 1);
    }

    // The editor's commands follow the group's permission rows: the first group has them all, a
    // group only those granted to it; the statement's state still switches them off.
    void permissions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("enabled");
        // aSave is not in this list, because a stored statement keeps it off even for the first
        // group. The order matters too, as the lists are compared item by item.
        const QStringList all{"aNewCash", "aNewGoods", "aEditLine",   "aDeleteLine",
                              "aPrint",   "aDesign",   "aPrintGroup", "aDesignGroup"};
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + QStringLiteral(" first group"))) << e << -1 << QStringList{} << all;
            // aSave is granted but not expected among the enabled commands: the header is stored
            // already. It shows its effect on the new statement at the end of the test.
            QTest::newRow(qPrintable(e + QStringLiteral(" lines and print")))
                << e << 5 << QStringList{"aSave", "aNewCash", "aEditLine", "aPrint"}
                << QStringList{"aNewCash", "aEditLine", "aPrint"};
            QTest::newRow(qPrintable(e + QStringLiteral(" nothing"))) << e << 6 << QStringList{} << QStringList{};
        }
    }
    void permissions()
    {
        QFETCH(QString, engine);
        QFETCH(int, group);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, enabled);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        if (group != -1)
            d.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)"),
                   {group, QStringLiteral("گروه آزمایش")});
        // The permission is found by form and action name. A misspelt name selects no row and
        // inserts nothing without an error, so the test would then fail on a command that stays
        // off.
        for (const QString &action : granted)
            d.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                                  "SELECT (SELECT MAX(SecurityActionId) + 1 FROM SecurityAction), a.ActionId, ?, 1 "
                                  "FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                  "WHERE f.FormName = 'FaktorForm' AND a.ActionName = ?"),
                   {group, action});
        const qint64 folder = Fixtures::addFamily(d, 1);
        const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), folder, {}, {}});

        // a stored statement: its line commands and prints as granted, its header saved
        TFaktorForm stored(FaktorInput{false, key});
        // The permissions are applied to a finished form, on top of what the state of the
        // statement has switched off already.
        QVERIFY(TLib::SecureForm(&stored, QString::number(group)));
        QStringList on;
        // The names stand in the same order as in the data, since the comparison below depends on
        // it. aSave is asked too, to show that it is off.
        for (const char *name : {"aSave", "aNewCash", "aNewGoods", "aEditLine", "aDeleteLine", "aPrint", "aDesign",
                                 "aPrintGroup", "aDesignGroup"})
            if (stored.findChild<QAction *>(name)->isEnabled())
                on << name;
        QCOMPARE(on, enabled);
        // a new statement: its header saved only when the group may
        TFaktorForm fresh(FaktorInput{true, 0});
        QVERIFY(TLib::SecureForm(&fresh, QString::number(group)));
        QCOMPARE(fresh.findChild<QAction *>(QStringLiteral("aSave"))->isEnabled(),
                 group == -1 || granted.contains(QStringLiteral("aSave")));
        // Even a group that was granted this command must find it off here: the right and a stored
        // header are both needed.
        QVERIFY(!fresh.findChild<QAction *>(QStringLiteral("aNewCash"))->isEnabled());
    }

    // The list's summary print: the chosen statements after the question, Zelto edition only.
    void listSummary_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void listSummary()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        // Two statements with one line each, whose sum, 1,200,000 + 3,400,000 = 4,600,000, is
        // looked for in the summary.
        for (qint64 amount : {1200000LL, 3400000LL}) {
            const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/10"), folder, {}, {}});
            DirectPayment p;
            p.FolderId = folder;
            p.KhadamatTypeId = 1001;
            p.HesabId = 1;
            p.Date = QStringLiteral("1403/05/10");
            p.Amount = amount;
            ExpenseStatementData::saveLine(d, key, p, {amount, {}, {}, {}}, 0);
        }
        {
            // In the ordinary edition the command does nothing at all: it prints nothing and does
            // not even ask.
            TFaktorListForm ordinary;
            ordinary.aSelectAllExecute();
            ordinary.aPrintExecute();
            QCOMPARE(m_prints, 0);
            QVERIFY(m_messages.isEmpty());
        }
        // A different short name from the one in editor(), which must also lead to the Zelto
        // print.
        organisation().OrganisationShortName = QStringLiteral("dorvalin");
        TFaktorListForm list;
        QCOMPARE(list.grid()->rowCount(), 2);
        list.aSelectAllExecute();
        list.aPrintExecute();
        // The question names the number of selected statements, and the hook answers yes, so the
        // print goes on.
        QCOMPARE(m_messages.value(0), QStringLiteral("تعداد 2 رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟"));
        // Both statements go into a single report, not one print each.
        QCOMPARE(m_prints, 1);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Files/Reports/Financial/ZeltoRokeshA3.fr3"))));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = testkit::pdfText(m_pdf);
        // This total stands in neither statement alone, so finding it shows that the summary added
        // them up.
        QVERIFY2(testkit::containsText(text, QStringLiteral("4,600,000")), qPrintable(text));
        QVERIFY2(testkit::containsText(text, QStringLiteral("خیریه نیکان")), qPrintable(text));
    }

private:
    // One directory for the whole run, holding the PDFs and the report files, and removed when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    QStringList m_messages;
    // Path of the latest exported print; it means something only after m_prints has gone up in the
    // same test.
    QString m_pdf;
    // Prints since the last cleanup(). The count starts again for each row, so file names repeat
    // and later prints overwrite earlier ones.
    int m_prints = 0;
};

QTEST_MAIN(TestFaktorForm)
#include "tst_faktorform.moc"
