// The screens of persons without a case file, driven as a user would: the payment file's three
// kinds of rows on the general case file, the direct-payment delete by row kind, the editor's
// key and duplicate rules, texts with quotes, the picker's answers, the list and the print.

#include "FileStoreFixture.h"
#include "ModalSteps.h"
#include "casefiles/PaymentScreens.h"
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "casefiles/persons/OtherPersonFolderForm.h"
#include "casefiles/persons/OtherPersonListForms.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The code is text and begins with zeros, so it must stay a string throughout: as a number it
// would lose them and match no row.
const QString Code = QStringLiteral("0012345678");

// The ids of the two case files that seedPayments creates. Both are 0 until it has run; the tests
// use `general` for expected values.
struct PersonWorld
{
    qint64 general = 0;
    qint64 other = 0;
};

// A person with one payment of each kind on the general case file, and rows that must not show:
// a credit line, the same code on another case file, a payment without a code. Every kind's
// row number is 5, so only the kind tells them apart.
PersonWorld seedPayments(db::Database &d)
{
    PersonWorld w;
    w.general = Fixtures::addFamily(d, 1);
    w.other = Fixtures::addFamily(d, 1);
    // The general case file is a process-wide setting, and a folder form takes its payments from
    // it. It must be set before the form is built, and cleanup() puts it back to 0.
    organisation().GeneralFolderId = w.general;
    // Payments hang on a person's code and not only on a case file, so the main person of each
    // file is looked up here and bound into the rows below.
    const QVariant g = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {w.general});
    const QVariant o = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {w.other});
    d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family, Sayyed) VALUES (?, 'رضا', 'کاظمی', 1)"),
           {Code});
    // A remittance is stored in two rows: this one has the title and the national code, the
    // HavalehPay row below has the payment number 5 and the kind text. The grid row that
    // paymentFile checks shows values from both.
    d.exec(QStringLiteral("INSERT INTO Havaleh (HavalehId, Person_Code, KhadamatTypeId, HesabId, Date, Year, Amount, "
                          "HavalehTitle, NationalCode) VALUES (1, ?, 1001, 1, '1403/05/01', 1403, 1000, 'دارو', ?)"),
           {g, Code});
    d.exec(QStringLiteral("INSERT INTO HavalehPay (HavalehPayID, HavalehId, Date, Amount, HavalehType, Comment) "
                          "VALUES (5, 1, '1403/05/02', 1000, 'حواله نقدی', 'نقدی')"));
    // The placeholders are, in order, the row number, the person, the amount, Bestankar and the
    // national code.
    const char *variz = "INSERT INTO Variz (VarizID, Person_Code, KhadamatTypeId, HesabId, Date, Year, Amount, "
                        "Bestankar, VarizTitle, NationalCode) VALUES (?, ?, 1007, 1, '1403/05/03', 1403, ?, ?, "
                        "'ویزیت', ?)";
    // Stored as -3000 with Bestankar 0, this payment is expected in the grid as 3000. The next
    // row, +3000 with Bestankar 1, is the credit line that must stay out.
    d.exec(QString::fromUtf8(variz), {5, g, -3000, 0, Code});
    d.exec(QString::fromUtf8(variz), {6, g, 3000, 1, Code});
    // The placeholders are, in order, the row number, the title, the case file, the person,
    // KhadamatTypeId, the amount and the national code.
    const char *direct = "INSERT INTO DirectPayment (DirectPaymentId, DirectpaymentTitle, FolderId, Person_Code, "
                         "KhadamatTypeId, HesabId, Date, Year, PaymentTypeID, Amount, NationalCode) VALUES "
                         "(?, ?, ?, ?, ?, 1, '1403/05/04', 1403, 1, ?, ?)";
    d.exec(QString::fromUtf8(direct), {5, QStringLiteral("کمک خرج"), w.general, g, 1011, 2000, Code});
    // A second direct payment that does show, so the grid has four rows. It is the one
    // deleteByKind expects to be refused as non-cash; row 5 differs from it in title,
    // KhadamatTypeId and amount.
    d.exec(QString::fromUtf8(direct), {8, QStringLiteral("پوشاک"), w.general, g, 2029, 500, Code});
    d.exec(QString::fromUtf8(direct), {6, QStringLiteral("دیگر"), w.other, o, 1011, 700, Code});
    // The empty QVariant binds NULL as the national code. Case file and person are the right ones,
    // so only the missing code keeps this row out.
    d.exec(QString::fromUtf8(direct), {7, QStringLiteral("بی کد"), w.general, g, 1011, 900, QVariant()});
    return w;
}

// Finds a grid row by kind and number together. The HavalehPayID column holds the number for all
// three kinds, so a search by number alone would stop at whichever row 5 comes first. The result
// is -1 when nothing matches.
int rowOfKind(ListGrid *grid, OtherPaymentKind kind, qint64 id)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, QStringLiteral("PayKind")).toInt() == int(kind) &&
            grid->value(r, QStringLiteral("HavalehPayID")).toLongLong() == id)
            return r;
    return -1;
}

} // namespace

// Each test builds its own database, and the forms get no database argument, so the TestDatabase
// has to stand before the first form and outlive it. What the tests share is process-wide: the
// organisation, the accounting link and the last national code, which cleanup() resets.
class TestOtherPerson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so each engine's
    // run starts with a logged-in user.
    void init() { loginTestUser(); }
    // A failing QCOMPARE or QVERIFY returns from the test at once, so resets written at the end of
    // a test would be skipped. Here they run after a failure too.
    void cleanup()
    {
        organisation().GeneralFolderId = 0;
        accountingLink().ParsianAnbarActive = false;
        // The folder form remembers its last code in this static value, and a form built without a
        // code opens on it. Left filled, it would bring one test's person into the next.
        TOtherPersonFolderForm::OtherPersonFolderNationalCode().clear();
    }

    // Qt Test runs this before the test of the same name and then calls that test once per row;
    // the test fetches the row's `engine` value and opens its database with it.
    void paymentFile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Three kinds of rows; the credit payment positive with its kind text; nothing of another
    // case file, of a credit line or without the code; the footer sums them.
    void paymentFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        const PersonWorld w = seedPayments(tdb.db());
        TOtherPersonFolderForm form(Code, nullptr);
        ListGrid *grid = form.grid();
        // Seven payments are seeded and four belong here: the remittance payment 5, the bank
        // payment 5 and the direct payments 5 and 8.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(form.edtName()->text(), QStringLiteral("رضا"));
        const int credit = rowOfKind(grid, OtherPaymentKind::CreditPayment, 5);
        // Checked before the row is read, because -1 is no row to take values from.
        QVERIFY(credit >= 0);
        QCOMPARE(grid->value(credit, QStringLiteral("Amount")).toLongLong(), 3000);
        QCOMPARE(grid->value(credit, QStringLiteral("HavalehType")).toString(), QStringLiteral("واریز به بانک"));
        const int paid = rowOfKind(grid, OtherPaymentKind::RemittancePayment, 5);
        QCOMPARE(grid->value(paid, QStringLiteral("HavalehType")).toString(), QStringLiteral("حواله نقدی"));
        QCOMPARE(grid->value(paid, QStringLiteral("HavalehTitle")).toString(), QStringLiteral("دارو"));
        // The remittance is seeded with a person only and no case file, yet its grid row must
        // carry the general case file's id.
        QCOMPARE(grid->value(paid, QStringLiteral("FolderId")).toLongLong(), w.general);
        QVERIFY(rowOfKind(grid, OtherPaymentKind::DirectPayment, 5) >= 0);
        // 1000 + 3000 + 2000 + 500 = 6500. Had the bank payment kept its stored sign, the sum
        // would be 500. The footer gives text with a thousands separator, so the comparison is
        // with a string.
        QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("Amount"))), QStringLiteral("6,500"));

        // the next opening shows the same person; without a general case file, no payments
        TOtherPersonFolderForm again;
        // This form was built without a code, so the code in its search field can only come from
        // the one the first form left behind.
        QCOMPARE(again.edtSearchCode()->text(), Code);
        QCOMPARE(again.grid()->rowCount(), 4);
        organisation().GeneralFolderId = 0;
        TOtherPersonFolderForm none;
        QCOMPARE(none.grid()->rowCount(), 0);
    }

    void deleteByKind_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Rows of other kinds with the same number are refused; the direct payment goes with one
    // log row; a non-cash one stays while the warehouse switch is on.
    void deleteByKind()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const PersonWorld w = seedPayments(d);
        // Collects the texts of the messages shown. The delete question below is among them, and
        // the row is gone afterwards, so it is answered with yes.
        FileStoreFixture answers;
        TOtherPersonFolderForm form(Code, nullptr);
        ListGrid *grid = form.grid();
        // Counted after seeding and opening the form, so the later check measures only what the
        // deletes add.
        const int logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));

        // Direct payment 5 exists too. An action that looked at the number and ignored the kind
        // would delete it here, from the row of a remittance or of a bank payment.
        for (OtherPaymentKind kind : {OtherPaymentKind::RemittancePayment, OtherPaymentKind::CreditPayment}) {
            grid->setCurrentRow(rowOfKind(grid, kind, 5));
            trigger(&form, "aDeleteDirectPayment");
        }
        // One refusal for each of the two kinds, with the same sentence, so the list holds it
        // twice.
        QCOMPARE(answers.messages, QStringList(2, QStringLiteral("حواله انتخابی پرداخت مستقیم نیست")));
        // All four seeded rows are counted, including 6 and 7, which the grid does not show.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), 4);

        // Messages pile up in the fixture and the checks compare the whole list, so it is emptied
        // before each step.
        answers.messages.clear();
        // The switch stays on for the rest of the test. The delete of row 5 that follows therefore
        // also shows that it holds back the non-cash payment and not the cash one.
        accountingLink().ParsianAnbarActive = true;
        grid->setCurrentRow(rowOfKind(grid, OtherPaymentKind::DirectPayment, 8));
        trigger(&form, "aDeleteDirectPayment");
        QCOMPARE(answers.messages, QStringList{QStringLiteral("پرداخت غیرنقدی قابل حذف نیست")});

        answers.messages.clear();
        grid->setCurrentRow(rowOfKind(grid, OtherPaymentKind::DirectPayment, 5));
        trigger(&form, "aDeleteDirectPayment");
        QCOMPARE(answers.messages, QStringList{QStringLiteral("آيا از حذف اين سطر از پرداخت مستقیم اطمينان داريد")});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE DirectPaymentId = 5")), 0);
        // The rows numbered 5 in the other two tables must survive the delete of direct payment 5.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM HavalehPay WHERE HavalehPayID = 5")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Variz WHERE VarizID = 5")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs + 1);
        // scalar() gives the first value, so with the newest LogId first this is the row just
        // written. It names the title, the amount without separators and the case file, while Cmnt
        // below holds the deleted payment's number.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString(),
                 QStringLiteral("حذف پرداخت مستقیم کمک خرج به مبلغ 2000 در پرونده به شماره ") +
                     QString::number(w.general));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Log ORDER BY LogId DESC")).toString(), QStringLiteral("5"));
        // Four rows less the deleted one: the open form's grid follows the delete without being
        // reopened.
        QCOMPARE(grid->rowCount(), 3);
        // the direct-payment dialogs are not there yet: their actions stay off
        for (const char *name : {"aDirectPaymentPrice", "aDirectPaymentNoPrice", "aEditDirectPayment"})
            QVERIFY(!form.findAction(QLatin1String(name))->isEnabled());
    }

    void editor_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // A new person with quotes in every text; the key read-only when editing; a duplicate code
    // refused with nothing stored.
    void editor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture answers;
        {
            // An empty input opens the editor for a new person, so the key can be typed. The
            // second block passes a code and gets the stored person with the key locked. The
            // blocks build on each other: the row saved here is edited next and then collides with
            // the third form.
            TOtherPersonEditForm f(OtherPersonEditInput{});
            QVERIFY(!f.edtNationalCode()->isReadOnly());
            typeText(f.edtNationalCode(), QStringLiteral("0098765432"));
            typeText(f.edtName(), QStringLiteral("مر'یم"));
            typeText(f.edtFamily(), QStringLiteral("\"احمدی\""));
            typeText(f.edtMobile(), QStringLiteral("09121234567"));
            typeText(f.edtComment(), QStringLiteral("یادداشت '%_\""));
            f.cmbSayyed()->setCurrentIndex(1);
            f.aSaveExecute();
            QCOMPARE(f.formResult()->OtherPersonEditNationalCode, QStringLiteral("0098765432"));
            const auto row = OtherPersonData::read(d, QStringLiteral("0098765432"));
            QVERIFY(row);
            // Compared with what the field holds, so a quote that was doubled, dropped or cut on
            // its way to the database would show as a difference.
            QCOMPARE(row->Name, f.edtName()->text());
            QCOMPARE(row->Family, f.edtFamily()->text());
            QCOMPARE(row->Comment, f.edtComment()->text());
            QCOMPARE(row->Mobile, QStringLiteral("09121234567"));
            // Sayyed is optional in the row, so this tells a stored 1 both from 0 and from no
            // value.
            QCOMPARE(row->Sayyed, std::optional<qint64>(1));
        }
        {
            TOtherPersonEditForm f(OtherPersonEditInput{QStringLiteral("0098765432")});
            QVERIFY(f.edtNationalCode()->isReadOnly());
            QCOMPARE(f.cmbSayyed()->currentIndex(), 1);
            // The field opens with the stored name and is emptied first, so that the new name
            // stands alone.
            f.edtName()->clear();
            typeText(f.edtName(), QStringLiteral("سارا"));
            f.aSaveExecute();
            QVERIFY(f.formResult());
            QCOMPARE(OtherPersonData::read(d, QStringLiteral("0098765432"))->Name, f.edtName()->text());
        }
        {
            TOtherPersonEditForm f(OtherPersonEditInput{});
            typeText(f.edtNationalCode(), QStringLiteral("0098765432"));
            typeText(f.edtName(), QStringLiteral("علی"));
            typeText(f.edtFamily(), QStringLiteral("رضایی"));
            // The other fields are filled in as well, so the repeated code is the one reason left
            // to refuse, and the message list below must hold that sentence alone.
            f.cmbSayyed()->setCurrentIndex(0);
            const QString typed = f.edtName()->text();
            f.aSaveExecute();
            QVERIFY(!f.formResult());
            QCOMPARE(answers.messages, QStringList{QStringLiteral("کد ملی وارد شده تکراری است و قبلا وارد شده است")});
            QCOMPARE(f.edtName()->text(), typed); // kept for another try
            // One row after three saves: the first added it, the second changed it in place and
            // the third was refused.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherPerson")), 1);
        }
    }

    void failedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The row cannot be written: the Persian sentence stands red on the dialog, the error log has
    // the database's words, nothing is stored and what was typed stays.
    void failedSaveExplains()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture answers;
        ErrorLogFixture errorLog;
        // Broken before the form saves. The input itself is complete, so the failure comes from
        // the database and not from the form's own checks.
        breakColumn(d, QStringLiteral("OtherPerson"), QStringLiteral("Comment"));
        TOtherPersonEditForm f(OtherPersonEditInput{});
        typeText(f.edtNationalCode(), QStringLiteral("0098765432"));
        typeText(f.edtName(), QStringLiteral("مریم"));
        typeText(f.edtFamily(), QStringLiteral("احمدی"));
        f.cmbSayyed()->setCurrentIndex(0);
        const QString typed = f.edtName()->text();
        f.aSaveExecute();
        QVERIFY(!f.formResult());
        QCOMPARE(f.status()->text(), TLib::saveImpossibleText());
        // A duplicate code is told in a message, but a failed write goes to the status label, so
        // no message may appear here.
        QVERIFY(answers.messages.isEmpty());
        QCOMPARE(f.edtName()->text(), typed);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherPerson")), 0);
        // The error log entry is recognised by the form's name between slashes.
        QVERIFY(errorLog.text().contains(QLatin1String("/OtherPersonEditForm/")));
    }

    // The refusal's text is read whole: the dialog widens for it instead of cutting it off.
    void refusalReadsWhole()
    {
        // There is no data function here, so this runs once, on the engine TestDatabase takes by
        // default.
        TestDatabase tdb;
        TOtherPersonEditForm f(OtherPersonEditInput{});
        f.show();
        // Widths mean something only once the window is on screen and its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Nothing has been typed, so the save is refused and the reason is put in the status
        // label.
        f.aSaveExecute();
        QVERIFY(!f.formResult());
        QLabel *status = f.status();
        QVERIFY(status);
        QVERIFY(!status->text().isEmpty());
        // The widening may need a turn of the event loop after the text is set, so the condition
        // is polled until it holds or times out.
        QTRY_VERIFY(status->width() >= status->sizeHint().width());
    }

    void listAndSearch_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The list opens filled, the search empty; typed quotes and "%" are plain text.
    void listAndSearch()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const char *insert =
            "INSERT INTO OtherPerson (NationalCode, Name, Family, Mobile, Sayyed) VALUES (?, ?, ?, ?, ?)";
        d.exec(QString::fromUtf8(insert), {QStringLiteral("0011111111"), QStringLiteral("مر'یم"),
                                           QStringLiteral("احمدی"), QStringLiteral("09120000001"), 0});
        // The families "50%" and "500" are a pair: with "%" as a wildcard the search for "0%"
        // would find both, as plain text it finds only the first. The two also share the mobile
        // prefix 0935.
        d.exec(QString::fromUtf8(insert), {QStringLiteral("0022222222"), QStringLiteral("علی"), QStringLiteral("50%"),
                                           QStringLiteral("09350000002"), 1});
        d.exec(QString::fromUtf8(insert), {QStringLiteral("0033333333"), QStringLiteral("علی"), QStringLiteral("500"),
                                           QStringLiteral("09350000003"), 0});
        TOtherPersonListForm list;
        ListGrid *grid = list.finder()->grid();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->value(1, QStringLiteral("SayyedStr")).toString(), QStringLiteral("سید"));
        // The quote stands in the middle of the stored name, so this also shows that a part of the
        // name is enough to find it.
        typeText(list.finder()->edtName(), QStringLiteral("'"));
        list.finder()->search();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->value(0, QStringLiteral("NationalCode")).toString(), QStringLiteral("0011111111"));

        TOtherPersonSearchForm search;
        QCOMPARE(search.finder()->grid()->rowCount(), 0);
        typeText(search.finder()->edtFamily(), QStringLiteral("0%"));
        search.finder()->search();
        QCOMPARE(search.finder()->grid()->rowCount(), 1);
        // Emptied so that the next search goes by the mobile alone. The leading space typed there
        // must not matter: 0935 still finds both numbers.
        search.finder()->edtFamily()->clear();
        typeText(search.finder()->edtMobile(), QStringLiteral(" 0935"));
        search.finder()->search();
        QCOMPARE(search.finder()->grid()->rowCount(), 2);
    }

    void picker_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Nothing comes back from "بازگشت" or from a save before a person is shown.
    void picker()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        seedPayments(tdb.db());
        TOtherPersonSelectForm f;
        f.aSaveExecute();
        QVERIFY(!f.formResult());
        typeText(f.edtNationalCode(), Code);
        // Enter in the code field looks the person up and fills in the name; the second form below
        // calls showPerson() directly instead.
        QTest::keyClick(f.edtNationalCode(), Qt::Key_Return);
        QCOMPARE(f.edtName()->text(), QStringLiteral("رضا"));
        f.aSaveExecute();
        QCOMPARE(f.formResult()->SelectedOtherNationalCode, Code);
        // The result carries name and family joined by one space.
        QCOMPARE(f.formResult()->SelectedOtherPersonName, QStringLiteral("رضا کاظمی"));

        TOtherPersonSelectForm cancelled;
        typeText(cancelled.edtNationalCode(), Code);
        cancelled.showPerson();
        // A person is already shown at this point, so the empty result is due to the action and
        // not to a missing choice.
        trigger(&cancelled, "aReturn");
        QVERIFY(!cancelled.formResult());
    }

    void print_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The report is built from the grid's own model, so it prints the rows the form has loaded.
    // The checks cover its layout, its two sum objects and a rendered page, but not the printed
    // texts.
    void print()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        const PersonWorld w = seedPayments(tdb.db());
        TOtherPersonFolderForm form(Code, nullptr);
        auto report = otherPersonPaymentsReport(form.grid()->listModel(), OtherPersonData::folderName(w.general));
        // Preparing comes first, since the page count and the rendered page below are read from
        // the prepared report. The four payments fit on one page, whose index is 0.
        QVERIFY(report->prepare());
        QCOMPARE(report->pageCount(), 1);
        QVERIFY(report->hasObject(QStringLiteral("PageSum")));
        QVERIFY(report->hasObject(QStringLiteral("TotalSum")));
        QVERIFY(!report->renderPage(0, 72).isNull());
    }

    // Needs no database: it checks only that registration makes the five names known. QVERIFY2
    // prints the name that is missing, which a plain QVERIFY in a loop would not tell.
    void registered()
    {
        registerPaymentScreens();
        for (const char *name : {"OtherPersonEditForm", "OtherPersonFolderForm", "OtherPersonListForm",
                                 "OtherPersonSearchForm", "OtherPersonSelectForm"})
            QVERIFY2(FormRegistry::contains(QLatin1String(name)), name);
    }
};

QTEST_MAIN(TestOtherPerson)
#include "tst_otherperson.moc"
