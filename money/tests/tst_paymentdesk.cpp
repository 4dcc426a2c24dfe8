// The payment desks as a cashier uses them: the three variants over one household holding every
// kind of payment, the case-file warnings, member and year changes, the picker switching case
// file before a new payment, and the actions that need a case file.

#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/forms/MoneyScreens.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/AppStyle.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/PaymentDeskData.h"
#include "money/desk/PaymentDeskForm.h"
#include "money/forms/MoneyInputs.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/kit/PaymentReceipts.h"
#include "platform/db/Database.h"
#include "platform/grid/tests/GridTestUtil.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/core/DesignXml.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;
using namespace money;

namespace {

// Keys of the two households that office() creates. folder, head and member belong to the first,
// other and otherHead to the second, which has one person and so no key for a further member.
struct Office
{
    qint64 folder = 0, head = 0, member = 0, other = 0, otherHead = 0;
};

// One household with a remittance of every kind, a cash and a goods direct payment and a credit
// line in 1403, one more remittance in 1402; a second household.
Office office(db::Database &d)
{
    Office o;
    o.folder = Fixtures::addFamily(d, 2);
    // The head is read from the case file's MainPersonId, and the member is the person with
    // Sarparast = 0. The family has two people, so that second query can match only one.
    o.head = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {o.folder}).toLongLong();
    o.member =
        d.scalar(QStringLiteral("SELECT Person_Code FROM Person WHERE FolderId = ? AND Sarparast = 0"), {o.folder})
            .toLongLong();
    // Pairs of PaymentTypeID and HavalehTypeID. Kind 3 has payment type 1 and is still listed by
    // the non-cash desk, so the desks divide remittances by kind and not by payment type.
    const int kinds[][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 4}};
    for (const auto &k : kinds)
        Fixtures::addRemittance(d, o.head, {{"PaymentTypeID", k[0]}, {"HavalehTypeID", k[1]}});
    // Kept out of the lists by its year while the desk shows 1403. It is also the member's only
    // remittance, so memberAndYear() can go from no row to exactly one.
    Fixtures::addRemittance(d, o.member, {{"Date", QStringLiteral("1402/03/01")}});
    Fixtures::addDirectPayment(d, o.head);
    // The goods payment belongs to the member and not to the head. A desk that still has the head
    // chosen does not list it, which is why many tests first set the person box to none.
    Fixtures::addDirectPayment(d, o.member, {{"PaymentTypeID", 2}, {"KhadamatTypeId", 130}});
    Fixtures::addCredit(d, o.head);
    o.other = Fixtures::addFamily(d, 1);
    o.otherHead =
        d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {o.other}).toLongLong();
    return o;
}

// The values are sorted, so a test compares which rows are listed and not their order. Repeated
// values are kept: a remittance of another year slipping in would make the list longer and fail
// the comparison.
QList<int> column(ListGrid *grid, const char *field)
{
    QList<int> v;
    for (int row = 0; row < grid->rowCount(); ++row)
        v << grid->value(row, QLatin1String(field)).toInt();
    std::sort(v.begin(), v.end());
    return v;
}

// Types the number as a cashier would, so the field's own key handling runs, and ends with Return,
// the key on which the general desk loads the case file and gives its warnings. The field is
// cleared first, since the digits would otherwise be added to what is there.
void enter(TPaymentDeskForm &desk, qint64 folder)
{
    desk.edtFolderId()->setFocus();
    desk.edtFolderId()->clear();
    QTest::keyClicks(desk.edtFolderId(), QString::number(folder));
    QTest::keyClick(desk.edtFolderId(), Qt::Key_Return);
}

// The case-file picker stands in as one that chooses `folder` at once.
void pickerChooses(qint64 folder)
{
    // The registry is shared by the whole program, so cleanup() takes this entry out again. The
    // case file number is copied into the lambda, which runs after this function has returned.
    FormRegistry::add(casefiles::screens::FolderSelect,
                      [folder](const FolderSelectInput &, QWidget *parent) -> QWidget * {
                          struct Picker : QDialog, FormResult<FolderSelectResult>
                          {
                              qint64 id;
                              Picker(qint64 i, QWidget *p) : QDialog(p), id(i) {}
                              // The result is there whether or not the dialog was accepted, so it
                              // is the accept() queued below that makes this a choice and not a
                              // cancelled picker.
                              std::optional<FolderSelectResult> formResult() const override
                              {
                                  return FolderSelectResult{id};
                              }
                          };
                          auto *d = new Picker(folder, parent);
                          // Queued and not called at once, because the caller has yet to start the
                          // dialog's modal loop. With the dialog as the timer's context, the call
                          // is dropped if the dialog is destroyed first.
                          QTimer::singleShot(0, d, &QDialog::accept);
                          return d;
                      });
}

} // namespace

// The usual course is office(), then a desk, then enter(), which leaves the head chosen in the
// person box. Setting that box to index -1 widens the lists to the whole household. Registrations,
// hooks and the warehouse flag live outside the database, so cleanup() has to put them back for
// the next data row.
class TestPaymentDesk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The desks open on the year 1403, which fits this date. The rows from office() are listed
        // at once because of it, with no year typed.
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // Returning true also answers the questions asked before a delete, so deletes go ahead
        // without a user. The question itself is still collected and appears in the expected
        // lists.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        // Runs even when a check has ended the test early. Several of these entries hold
        // references to a test's local variables and must not be called after it.
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        m_messages.clear();
        m_errors.clear();
        FormRegistry::remove(casefiles::screens::FolderSelect);
        FormRegistry::remove(MoneyScreens::DirectpaymentPriceForm);
        FormRegistry::remove(money::screens::PayOther);
        TPaymentDeskForm::setReceiptHook({});
        accountingLink().ParsianAnbarActive = false;
    }

    void variants_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("remittanceKinds");
        QTest::addColumn<QList<int>>("paymentTypes");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("deleteCaption");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("ownDesignFolder");
        // The seven actions found on all three desks. The general desk adds five, which makes the
        // twelve names variants() looks for, and the other two add one each.
        const QStringList common = {"aHavalehPay", "aRepair", "aDeleteHavaleh",      "aReprint",
                                    "aDeletePay",  "aPayPic", "aDeleteDirectPayment"};
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " general"))
                << e << int(DeskKind::General) << QStringLiteral("پرداخت دستورات") << QList<int>{1, 2, 3, 4}
                << QList<int>{1, 2}
                << (common + QStringList{"aDeleteVariz", "aPayOther", "aDirectPaymentPrice", "aDirectPaymentNoPrice",
                                         "aEditDirectPayment"})
                << QStringLiteral("حذف دستور پرداخت نشده") << 3 << true;
            // The cash desk has no credit list, hence two tabs and not three, and it takes only
            // remittance kinds 1 and 2.
            QTest::newRow(qPrintable(e + " cash"))
                << e << int(DeskKind::Cash) << QStringLiteral("پرداخت حواله نقدي") << QList<int>{1, 2} << QList<int>{1}
                << (common + QStringList{"aDirectPaymentPrice"}) << QStringLiteral("حذف حواله پرداخت نشده") << 2
                << true;
            QTest::newRow(qPrintable(e + " non-cash"))
                << e << int(DeskKind::NonCash) << QStringLiteral("پرداخت دستورات") << QList<int>{3, 4} << QList<int>{2}
                << (common + QStringList{"aDirectPaymentNoPrice"}) << QStringLiteral("حذف حواله پرداخت نشده") << 2
                << false;
        }
    }
    void variants()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QList<int>, remittanceKinds);
        QFETCH(QList<int>, paymentTypes);
        QFETCH(QStringList, actions);
        QFETCH(QString, deleteCaption);
        QFETCH(int, tabs);
        QFETCH(bool, ownDesignFolder);
        TestDatabase tdb(engine);
        const Office o = office(tdb.db());
        // The kind travels through the data table as an int and is turned back into the enum here.
        TPaymentDeskForm desk(DeskKind(kind), nullptr);
        QCOMPARE(desk.windowTitle(), caption);
        QCOMPARE(desk.edtYear()->text(), QStringLiteral("1403"));
        // Before a case file is entered the desk already has its year, but the name reads "نامشخص"
        // and the lists are empty.
        QCOMPARE(desk.lblName()->text(), QStringLiteral("نامشخص"));
        QCOMPARE(desk.remittanceGrid()->rowCount(), 0);
        enter(desk, o.folder);
        // the main person is chosen: the head's rows; every member's after choosing none
        desk.cmbPerson()->setCurrentIndex(-1);
        // On the general desk this gives 1, 2, 3, 4. The member's remittance of 1402 would be a
        // fifth value and has to stay out, since the desk shows 1403.
        QCOMPARE(column(desk.remittanceGrid(), "HavalehTypeID"), remittanceKinds);
        QCOMPARE(column(desk.directGrid(), "PaymentTypeID"), paymentTypes);
        QCOMPARE(desk.tabs()->count(), tabs);
        // creditGrid() is null on a desk without the credit tab, so it must be tested before use,
        // as is done right below.
        QCOMPARE(desk.creditGrid() != nullptr, tabs == 3);
        if (desk.creditGrid())
            QCOMPARE(desk.creditGrid()->rowCount(), 1);
        const QStringList all = {"aHavalehPay",         "aRepair",
                                 "aDeleteHavaleh",      "aReprint",
                                 "aDeletePay",          "aPayPic",
                                 "aDeleteVariz",        "aPayOther",
                                 "aDirectPaymentPrice", "aDirectPaymentNoPrice",
                                 "aEditDirectPayment",  "aDeleteDirectPayment"};
        QStringList present;
        // findAction() gives null for an action the variant does not have, so the loop gathers the
        // ones it does. Both lists are then sorted, because the order of creation is not under
        // test.
        for (const QString &name : all)
            if (desk.findAction(name))
                present << name;
        present.sort();
        actions.sort();
        QCOMPARE(present, actions);
        QCOMPARE(desk.findAction(QStringLiteral("aDeleteHavaleh"))->text(), deleteCaption);
        QCOMPARE(desk.variant().ownDesignFolder, ownDesignFolder);
        // payments of other screens stay off until those screens exist
        QVERIFY(!desk.findAction(QStringLiteral("aHavalehPay"))->isEnabled());
        QVERIFY(!desk.findAction(QStringLiteral("aPayPic"))->isEnabled());
    }

    // With the warehouse link on, the general and the non-cash desk keep a goods payment from
    // being deleted; the cash desk, and any desk with the link off, delete what they list.
    void nonCashDeleteGuard_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("paymentType");
        QTest::addColumn<bool>("warehouse");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("remittancePayment"); // else a direct payment
        for (const QString &e : TestDatabase::availableEngines()) {
            // Each engine gets ten rows: the same five cases once for a direct payment and once
            // for a payment on a remittance.
            for (const bool pay : {false, true}) {
                // Held in a variable of its own because the row names below use its data()
                // pointer, which has to stay valid through all five calls.
                const QByteArray n = (e + (pay ? QStringLiteral(" payment") : QStringLiteral(" direct"))).toLatin1();
                QTest::addRow("%s general goods, link on", n.data())
                    << e << int(DeskKind::General) << 2 << true << false << pay;
                QTest::addRow("%s general goods, link off", n.data())
                    << e << int(DeskKind::General) << 2 << false << true << pay;
                QTest::addRow("%s non-cash goods, link on", n.data())
                    << e << int(DeskKind::NonCash) << 2 << true << false << pay;
                QTest::addRow("%s non-cash goods, link off", n.data())
                    << e << int(DeskKind::NonCash) << 2 << false << true << pay;
                // The link is on here and the payment still goes, because the cash desk lists
                // payment type 1 only.
                QTest::addRow("%s cash, link on", n.data()) << e << int(DeskKind::Cash) << 1 << true << true << pay;
            }
        }
    }
    void nonCashDeleteGuard()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(int, paymentType);
        QFETCH(bool, warehouse);
        QFETCH(bool, deleted);
        QFETCH(bool, remittancePayment);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Office o = office(d);
        accountingLink().ParsianAnbarActive = warehouse;
        if (remittancePayment) {
            // a payment on each of the head's remittances; the one of the row's payment type goes
            QSqlQuery q = d.exec(QStringLiteral("SELECT HavalehId FROM Havaleh WHERE Person_Code = ?"), {o.head});
            // The keys are gathered first, so the query has been read to its end before new rows
            // are written through the same database.
            QList<qint64> ids;
            while (q.next())
                ids << q.value(0).toLongLong();
            for (qint64 id : std::as_const(ids))
                Fixtures::addRemittancePayment(d, id);
        }
        TPaymentDeskForm desk(DeskKind(kind), nullptr);
        enter(desk, o.folder);
        // Needed for the direct payment case: the goods payment is the member's, and with the head
        // still chosen it would not be listed.
        desk.cmbPerson()->setCurrentIndex(-1);
        if (remittancePayment) {
            int row = -1;
            // The last match wins. For payment type 1 more than one row can match, and either will
            // do, because each of the head's remittances was given one payment above.
            for (int r = 0; r < desk.remittanceGrid()->rowCount(); ++r)
                if (desk.remittanceGrid()->value(r, QStringLiteral("PaymentTypeID")).toInt() == paymentType)
                    row = r;
            QVERIFY(row >= 0);
            desk.remittanceGrid()->setCurrentRow(row);
            QCOMPARE(desk.paymentGrid()->rowCount(), 1);
            desk.paymentGrid()->setCurrentRow(0);
            // The key is read before the action runs, since the row leaves the grid when the
            // payment is deleted.
            const qint64 id = desk.paymentGrid()->currentValue(QStringLiteral("HavalehPayID")).toLongLong();
            desk.findAction(QStringLiteral("aDeletePay"))->trigger();
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM HavalehPay WHERE HavalehPayID = ?"), {id}).toInt(),
                     deleted ? 0 : 1);
            // The refusal must appear exactly when the payment stays. contains() is used because
            // the question before a delete can be in the list too.
            QCOMPARE(m_messages.contains(QStringLiteral("پرداخت غیرنقدی قابل حذف نیست")), !deleted);
            return;
        }
        // The same steps for the direct payments, which have a list of their own and no remittance
        // to select first.
        int row = -1;
        for (int r = 0; r < desk.directGrid()->rowCount(); ++r)
            if (desk.directGrid()->value(r, QStringLiteral("PaymentTypeID")).toInt() == paymentType)
                row = r;
        QVERIFY(row >= 0);
        desk.directGrid()->setCurrentRow(row);
        const qint64 id = desk.directGrid()->currentValue(QStringLiteral("DirectPaymentId")).toLongLong();
        desk.findAction(QStringLiteral("aDeleteDirectPayment"))->trigger();
        accountingLink().ParsianAnbarActive = false;
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE DirectPaymentId = ?"), {id}).toInt(),
                 deleted ? 0 : 1);
        QCOMPARE(m_messages.contains(QStringLiteral("پرداخت غیرنقدی قابل حذف نیست")), !deleted);
    }

    // "حذف از حساب اعتباري" says what happened: the line goes; a line gone already is told so; a
    // deposit run's debit that its bank list pays is refused with why.
    void creditDeleteTells_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("line");
        // Three cases for each engine. The text of the row doubles as the switch that
        // creditDeleteTells() reads to prepare its data.
        for (const QString &e : TestDatabase::availableEngines())
            for (const char *line : {"plain", "gone already", "deposit debit"})
                QTest::addRow("%s %s", qPrintable(e), line) << e << QString::fromLatin1(line);
    }
    void creditDeleteTells()
    {
        QFETCH(QString, engine);
        QFETCH(QString, line);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Office o = office(d);
        // The plain credit line is replaced by a debit of -5000 and a bank list row of 5000 for
        // the same person and date. The two have to match for the debit to count as paid by the
        // list.
        if (line == QLatin1String("deposit debit")) {
            d.exec(QStringLiteral("DELETE FROM Variz"));
            Fixtures::addCredit(d, o.head,
                                {{"Amount", -5000}, {"Bestankar", 0}, {"KhadamatTypeId", 110}, {"Date", "1403/05/09"}});
            d.exec(QStringLiteral("INSERT INTO tmpVariz (Person_Code, Amount, Date) VALUES (?, 5000, '1403/05/09')"),
                   {o.head});
        }
        // Refusals with a reason come through the error display and not through the message hook,
        // so they are collected in m_errors.
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors << text; });
        TPaymentDeskForm desk(DeskKind::General, nullptr);
        enter(desk, o.folder);
        desk.cmbPerson()->setCurrentIndex(-1);
        QCOMPARE(desk.creditGrid()->rowCount(), 1);
        desk.creditGrid()->setCurrentRow(0);
        const qint64 id = desk.creditGrid()->currentValue(QStringLiteral("VarizID")).toLongLong();
        // Deleted behind the desk's back: the grid still shows the line and the action still finds
        // a current row, as when somebody else has removed it in the meantime.
        if (line == QLatin1String("gone already"))
            d.exec(QStringLiteral("DELETE FROM Variz WHERE VarizID = ?"), {id});
        m_messages.clear();
        desk.findAction(QStringLiteral("aDeleteVariz"))->trigger();
        const bool refused = line == QLatin1String("deposit debit");
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Variz WHERE VarizID = ?"), {id}).toInt(),
                 refused ? 1 : 0);
        // The first message is the question before the delete, so mid(1) leaves what the desk says
        // afterwards. That is one text for a line already gone and nothing for the other two
        // cases.
        QCOMPARE(m_messages.mid(1),
                 line == QLatin1String("gone already") ? QStringList{alreadyDeletedText()} : QStringList());
        QCOMPARE(m_errors.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY2(m_errors.first().contains(PaymentDeskData::depositDebitText(QStringLiteral("1403/05/09"))),
                     qPrintable(m_errors.first()));
        // The list is expected to be fresh after each outcome. A line that was gone already also
        // disappears from the grid, and a refused one stays.
        QCOMPARE(desk.creditGrid()->rowCount(), refused ? 1 : 0);
    }

    // The general desk warns of a deleted or inactive case file on Enter; the others do not.
    void folderWarnings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("hazf");
        QTest::addColumn<QString>("warning");
        // The deleted state comes first: the row after this one is both deleted and inactive and
        // still expects only the deleted warning.
        QTest::newRow("deleted") << int(DeskKind::General) << 1 << 1 << QStringLiteral("پرونده انتخاب شده حذف شده است");
        QTest::newRow("deleted and inactive")
            << int(DeskKind::General) << 0 << 1 << QStringLiteral("پرونده انتخاب شده حذف شده است");
        QTest::newRow("inactive") << int(DeskKind::General) << 0 << 0 << QStringLiteral("پرونده انتخاب شده فعال نیست");
        QTest::newRow("active") << int(DeskKind::General) << 1 << 0 << QString();
        QTest::newRow("cash desk, deleted") << int(DeskKind::Cash) << 1 << 1 << QString();
    }
    void folderWarnings()
    {
        QFETCH(int, kind);
        QFETCH(int, active);
        QFETCH(int, hazf);
        QFETCH(QString, warning);
        TestDatabase tdb;
        const Office o = office(tdb.db());
        tdb.db().exec(QStringLiteral("UPDATE Folder SET Active = ?, Hazf = ? WHERE FolderId = ?"),
                      {active, hazf, o.folder});
        TPaymentDeskForm desk(DeskKind(kind), nullptr);
        enter(desk, o.folder);
        // The whole list is compared, so a second warning for the same case file would fail too.
        QCOMPARE(m_messages, warning.isEmpty() ? QStringList{} : QStringList{warning});
        // The warning does not stop the desk. The head's name and the remittances are shown for a
        // deleted or inactive case file as well.
        QCOMPARE(desk.lblName()->text(), QStringLiteral("عضو 1 محمدی"));
        QVERIFY(desk.remittanceGrid()->rowCount() > 0);
    }

    // A case file chosen through "؟" is listed without the state warnings, which come with Enter.
    void pickerWithoutWarnings_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pickerWithoutWarnings()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        const Office o = office(tdb.db());
        tdb.db().exec(QStringLiteral("UPDATE Folder SET Hazf = 1 WHERE FolderId = ?"), {o.folder});
        // Must be registered before the click, because the desk opens the picker and takes its
        // result within that one call.
        pickerChooses(o.folder);
        TPardakhtForm desk;
        desk.btnSelectFolderClick();
        QCOMPARE(desk.edtFolderId()->text(), QString::number(o.folder));
        QCOMPARE(m_messages, QStringList{});
        QCOMPARE(desk.lblName()->text(), QStringLiteral("عضو 1 محمدی"));
        // The choice loads the case file fully, with the head chosen and all four remittances of
        // 1403, even though no key was pressed in the field.
        QCOMPARE(desk.cmbPerson()->currentData().toLongLong(), o.head);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 4);
        // The number the picker left in the field is now confirmed with Return. The same deleted
        // case file gives its warning, so the warning hangs on the key and not on loading the
        // lists.
        desk.edtFolderId()->setFocus();
        QTest::keyClick(desk.edtFolderId(), Qt::Key_Return);
        QCOMPARE(m_messages, QStringList{QStringLiteral("پرونده انتخاب شده حذف شده است")});
    }

    // A member narrows the lists; another year shows that year; a year that is not four digits
    // closes them while the name stays.
    void memberAndYear()
    {
        TestDatabase tdb;
        const Office o = office(tdb.db());
        TPaymentDeskForm desk(DeskKind::General, nullptr);
        enter(desk, o.folder);
        QCOMPARE(desk.cmbPerson()->currentData().toLongLong(), o.head);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 4);
        // In 1403 the member has no remittance and one goods payment, so the two lists change in
        // opposite ways from what the head showed.
        desk.cmbPerson()->setCurrentIndex(desk.cmbPerson()->findData(o.member));
        QCOMPARE(desk.remittanceGrid()->rowCount(), 0);
        QCOMPARE(desk.directGrid()->rowCount(), 1);
        desk.edtYear()->setFocus();
        // The field goes from "1403" to "140". With three digits there is no year to list, so both
        // grids empty, but the case file and its name stay loaded.
        QTest::keyClick(desk.edtYear(), Qt::Key_Backspace);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 0);
        QCOMPARE(desk.directGrid()->rowCount(), 0);
        QCOMPARE(desk.lblName()->text(), QStringLiteral("عضو 1 محمدی"));
        // Completes the year to "1402" without Return, so the lists follow the year field key by
        // key. The one row is the member's remittance from office().
        QTest::keyClick(desk.edtYear(), Qt::Key_2);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 1);
        QCOMPARE(desk.remittanceGrid()->value(0, QStringLiteral("Date")).toString(), QStringLiteral("1402/03/01"));
        // emptied case file: nothing shown, no member, nothing new can be paid
        desk.edtFolderId()->clear();
        // Return on an empty field takes the case file away. The person box must empty as well, or
        // a payment could still be made to a member of the household left before.
        QTest::keyClick(desk.edtFolderId(), Qt::Key_Return);
        QCOMPARE(desk.lblName()->text(), QStringLiteral("نامشخص"));
        QCOMPARE(desk.cmbPerson()->count(), 0);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 0);
    }

    // The cash desk follows each key with the field as it reads then.
    void cashDeskFollowsEachKey()
    {
        TestDatabase tdb;
        const Office o = office(tdb.db());
        TMosavabehPriceForm desk;
        desk.edtFolderId()->setFocus();
        // No Return follows, unlike in enter(): this desk has to load from the keys alone.
        QTest::keyClicks(desk.edtFolderId(), QString::number(o.folder));
        // Both people of the household, and the head's two remittances of kinds 1 and 2, the only
        // ones a cash desk lists.
        QCOMPARE(desk.cmbPerson()->count(), 2);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 2);
        // The digit is added to the number: case file 1 would now read 19, which is nobody's. The
        // earlier household must go at once and not stay beside a number that is not its own.
        QTest::keyClicks(desk.edtFolderId(), QStringLiteral("9"));
        QCOMPARE(desk.lblName()->text(), QStringLiteral("نامشخص"));
        QCOMPARE(desk.cmbPerson()->count(), 0);
        QCOMPARE(desk.remittanceGrid()->rowCount(), 0);
    }

    // The documents dialog opens on the current payment; what it stored shows once it closes.
    void documentsThenReload_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void documentsThenReload()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Office o = office(d);
        // A remittance of its own, with a payment whose comment is known, so the later change can
        // be told from the other data.
        const qint64 r = Fixtures::addRemittance(d, o.head, {{"Date", "1403/09/09"}});
        const qint64 pay = Fixtures::addRemittancePayment(d, r, {{"Comment", QStringLiteral("پیش")}});
        qint64 opened = 0;
        // The registered dialog changes the payment's comment itself, as if a user had stored
        // something, and keeps the payment key it was opened with.
        FormRegistry::add<HavalehPayPicInput>(money::screens::HavalehPayPic,
                                              [&](const HavalehPayPicInput &in, QWidget *parent) -> QWidget * {
                                                  opened = in.HavalehPayPicPaymentId;
                                                  d.exec(QStringLiteral("UPDATE HavalehPay SET Comment = ? WHERE "
                                                                        "HavalehPayID = ?"),
                                                         {QStringLiteral("پس"), in.HavalehPayPicPaymentId});
                                                  auto *dlg = new QDialog(parent);
                                                  // The dialog ends with reject() on purpose of the
                                                  // check: the desk has to read the payment again
                                                  // however the dialog was closed.
                                                  QTimer::singleShot(0, dlg, &QDialog::reject);
                                                  return dlg;
                                              });
        TPardakhtForm desk;
        desk.LoadLists();
        enter(desk, o.folder);
        desk.cmbPerson()->setCurrentIndex(-1);
        // The row is looked up by key, since its position depends on the other remittances.
        // Selecting it is what fills the payment grid below.
        for (int row = 0; row < desk.remittanceGrid()->rowCount(); ++row)
            if (desk.remittanceGrid()->value(row, QStringLiteral("HavalehId")).toLongLong() == r)
                desk.remittanceGrid()->setCurrentRow(row);
        QCOMPARE(desk.paymentGrid()->rowCount(), 1);
        desk.paymentGrid()->setCurrentRow(0);
        desk.findAction(QStringLiteral("aPayPic"))->trigger();
        // Taken out here because cleanup() does not list this screen. A leftover entry would call
        // a lambda whose references are no longer valid.
        FormRegistry::remove(money::screens::HavalehPayPic);
        QCOMPARE(opened, pay);
        // Read from the grid with no reload by the test, so the desk itself must have fetched the
        // comment again.
        QCOMPARE(desk.paymentGrid()->value(0, QStringLiteral("Comment")).toString(), QStringLiteral("پس"));
    }

    // After the picker switches case file, a new payment goes to the new household's member
    // under the new case file; with no case file loaded the new payment is off.
    void pickerThenNewPayment()
    {
        TestDatabase tdb;
        const Office o = office(tdb.db());
        pickerChooses(o.other);
        DirectPaymentPriceInput seen;
        // The input is copied into seen, because the reference handed to the lambda belongs to the
        // caller. The dialog closes with reject(), so no payment is stored and only the input is
        // checked.
        FormRegistry::add<DirectPaymentPriceInput>(MoneyScreens::DirectpaymentPriceForm,
                                                   [&seen](const DirectPaymentPriceInput &in, QWidget *parent) {
                                                       seen = in;
                                                       auto *d = new QDialog(parent);
                                                       QTimer::singleShot(0, d, &QDialog::reject);
                                                       return d;
                                                   });
        TPardakhtForm desk;
        QAction *pay = desk.findAction(QStringLiteral("aDirectPaymentPrice"));
        desk.LoadLists(); // the registration above came after the desk's opening state
        // The screen is registered by now, so what keeps the action off is that no case file is
        // loaded.
        QVERIFY(!pay->isEnabled());
        enter(desk, o.folder);
        // A person other than the head is chosen on purpose, so that a person left over from the
        // first household would show in the input below.
        desk.cmbPerson()->setCurrentIndex(desk.cmbPerson()->findData(o.member));
        QVERIFY(pay->isEnabled());
        desk.btnSelectFolderClick();
        QCOMPARE(desk.edtFolderId()->text(), QString::number(o.other));
        // The second household has one person. The box must have been filled anew and not added
        // to, and its head is chosen.
        QCOMPARE(desk.cmbPerson()->count(), 1);
        QCOMPARE(desk.cmbPerson()->currentData().toLongLong(), o.otherHead);
        pay->trigger();
        // Case file and person have to come from the same household. A mix of the new number and
        // the old member would pay the wrong person.
        QCOMPARE(seen.DirectPaymentPriceFolderId, o.other);
        QCOMPARE(seen.DirectPaymentPricePersonCode, o.otherHead);
        QVERIFY(seen.DirectPaymentPriceIsNew);
        QVERIFY(seen.DirectPaymentPriceCashPreset);
        // typing another number without Enter: nothing new is paid until its lists are shown
        QTest::keyClicks(desk.edtFolderId(), QStringLiteral("7"));
        // The number in the field no longer matches the lists on the screen, and the action goes
        // off with the first key typed.
        QVERIFY(!pay->isEnabled());
    }

    // The reprint reads the office's own design from Files/Financial in the general and the cash
    // desk; the non-cash desk reads Files/Reports/Financial. The receipt holds the payment's fields.
    void reprintDesign_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ownDesign");
        // ownDesign is false for the non-cash desk only, although the office's design file is
        // written in all three cases. That desk has to pass it over.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s general", qPrintable(e)) << e << int(DeskKind::General) << true;
            QTest::addRow("%s cash", qPrintable(e)) << e << int(DeskKind::Cash) << true;
            QTest::addRow("%s non-cash", qPrintable(e)) << e << int(DeskKind::NonCash) << false;
        }
    }
    void reprintDesign()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(bool, ownDesign);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        installReportSupport();
        QTemporaryDir program;
        QVERIFY(program.isValid());
        const QString before = programSettings().ProgramFolder;
        // The program folder is shared by all tests, so it is put back on every way out, including
        // a failed check.
        const auto restore = qScopeGuard([&] { programSettings().ProgramFolder = before; });
        programSettings().ProgramFolder = program.path();
        organisation().OrganisationName = QStringLiteral("خیریه امید");
        // the office's own receipt: a line of its own and two of the payment's fields
        rpt::DesignBuilder b(rpt::PaperSize::A5, true);
        // The band is tied to the data set by this name, and the fields in the memo below are
        // asked for under the same name. The two have to agree for the payment's values to print.
        b.band(rpt::BandKind::MasterData, 40, QStringLiteral("frxDBDataset1"));
        // A fixed line, used as a mark: finding it in the printed text tells that this design was
        // used.
        b.memo(QStringLiteral("OfficeLine"), QRectF(0, 0, b.width(), 8), QStringLiteral("رسید دفتر مرکزی"));
        b.memo(QStringLiteral("Who"), QRectF(0, 10, b.width(), 8),
               QStringLiteral("[frxDBDataset1.\"PersonInfo\"] [frxDBDataset1.\"ABSAmount\"]"));
        b.memo(QStringLiteral("Memo6"), QRectF(0, 20, b.width(), 8), QString());
        const QString own = program.filePath(QStringLiteral("Files/Financial/HavalehPrint.fr3"));
        // The temporary folder starts out empty, so the path has to be made before the design can
        // be saved.
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        QString error;
        QVERIFY2(rpt::saveDesignFile(own, b.design(), &error), qPrintable(error));

        const Office o = office(d);
        // The remittance must be one the desk under test lists: payment type 2 with kind 4 for the
        // non-cash desk, and 1 with 1 for the other two.
        const int paymentType = kind == int(DeskKind::NonCash) ? 2 : 1;
        // The late date is there to bring this remittance to the top of the list, and the test
        // checks that row 0 is the one.
        const qint64 r = Fixtures::addRemittance(
            d, o.head,
            {{"Date", "1403/09/09"}, {"PaymentTypeID", paymentType}, {"HavalehTypeID", paymentType == 2 ? 4 : 1}});
        const qint64 pay = Fixtures::addRemittancePayment(d, r, {{"Amount", 850000}});
        QString printedFrom, pdf;
        // The hook gets the report the desk has made. It notes the design file it came from and
        // writes a PDF, whose text can then be searched.
        TPaymentDeskForm::setReceiptHook([&](rpt::Report &report) {
            printedFrom = report.fileName();
            pdf = program.filePath(QStringLiteral("reprint.pdf"));
            QVERIFY(report.exportPdf(pdf));
        });
        TPaymentDeskForm desk(DeskKind(kind), nullptr);
        enter(desk, o.folder);
        QCOMPARE(desk.remittanceGrid()->value(0, QStringLiteral("HavalehId")).toLongLong(), r);
        // The remittance comes first, because the payment grid shows the payments of the current
        // remittance.
        desk.remittanceGrid()->setCurrentRow(0);
        desk.paymentGrid()->setCurrentRow(0);
        QCOMPARE(desk.paymentGrid()->currentValue(QStringLiteral("HavalehPayID")).toLongLong(), pay);
        desk.findAction(QStringLiteral("aReprint"))->trigger();
        // A reprint that was refused would leave a message. Joining the texts shows the reason
        // when the test fails.
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        // Canonical paths are compared because the temporary folder may be reached through a link,
        // and the same file would then have two different spellings.
        QCOMPARE(
            QFileInfo(printedFrom).canonicalFilePath(),
            QFileInfo(ownDesign ? own : program.filePath(QStringLiteral("Files/Reports/Financial/HavalehPrint.fr3")))
                .canonicalFilePath());
        const QString text = testkit::pdfText(pdf);
        // The mark must be there for the general and the cash desk and absent for the non-cash
        // one. The amount, 850000 printed as "850,000", and the head's name are expected from
        // either design.
        QCOMPARE(testkit::containsText(text, QStringLiteral("رسید دفتر مرکزی")), ownDesign);
        QVERIFY2(testkit::containsText(text, QStringLiteral("850,000")), qPrintable(text));
        QVERIFY2(testkit::containsText(text, QStringLiteral("عضو 1 محمدی")), qPrintable(text));
    }

    // "پرداخت از حساب اعتباری" opens the credit payment for the current line's member and year
    // only while the listed lines leave a credit; spent, overdrawn or empty, nothing opens.
    void payOtherGate_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<qint64>("debit"); // a debit line beside the 1,000,000 credit; -1: no line at all
        QTest::addColumn<bool>("opens");
        // Against the credit of 1,000,000, a debit of 400,000 leaves 600,000 and the screen opens.
        // 1,000,000 leaves 0 and 1,500,000 leaves -500,000, and neither opens it.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s credit left", qPrintable(e)) << e << qint64(400000) << true;
            QTest::addRow("%s spent", qPrintable(e)) << e << qint64(1000000) << false;
            QTest::addRow("%s overdrawn", qPrintable(e)) << e << qint64(1500000) << false;
            QTest::addRow("%s no line", qPrintable(e)) << e << qint64(-1) << false;
        }
    }
    void payOtherGate()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, debit);
        QFETCH(bool, opens);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Office o = office(d);
        // A debit is stored as a negative amount. It goes to the member while the credit is the
        // head's, so the credit left has to be worked out over the listed lines and not for one
        // person.
        if (debit < 0)
            d.exec(QStringLiteral("DELETE FROM Variz"));
        else
            Fixtures::addCredit(d, o.member, {{"Amount", -debit}, {"Bestankar", 0}, {"Date", "1403/06/01"}});
        // An optional, so that a screen that never opened can be told from one opened with default
        // values.
        std::optional<PayOtherInput> seen;
        // Registered before the desk is built, because a payment action whose screen is not there
        // stays off.
        FormRegistry::add<PayOtherInput>(money::screens::PayOther, [&seen](const PayOtherInput &in, QWidget *parent) {
            seen = in;
            auto *dlg = new QDialog(parent);
            QTimer::singleShot(0, dlg, &QDialog::reject);
            return dlg;
        });
        TPardakhtForm desk;
        enter(desk, o.folder);
        desk.cmbPerson()->setCurrentIndex(-1); // the household's every line
        QCOMPARE(desk.creditGrid()->rowCount(), debit < 0 ? 0 : 2);
        // The head's line is made current, since the screen is to open for the person of the
        // current line.
        for (int row = 0; row < desk.creditGrid()->rowCount(); ++row)
            if (desk.creditGrid()->value(row, QStringLiteral("Person_Code")).toLongLong() == o.head)
                desk.creditGrid()->setCurrentRow(row);
        QAction *pay = desk.findAction(QStringLiteral("aPayOther"));
        // The action is on in all four cases, even with no line at all. The credit is looked at
        // when the action is triggered.
        QVERIFY(pay->isEnabled());
        pay->trigger();
        QCOMPARE(seen.has_value(), opens);
        if (opens) {
            QCOMPARE(seen->PayOtherPersonCode, o.head);
            QCOMPARE(seen->PayOtherYear, 1403);
        }
        // Where nothing opens, the desk says nothing either.
        QVERIFY(m_messages.isEmpty());
    }

    // Remittances with something left to pay are green, paid ones red; their amounts keep the
    // grid's separators.
    void remittanceColours()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const Office o = office(d);
        // One remittance with nothing left to pay, dated late so that it comes first. The four
        // from office() are still open, so both colours are in the list.
        Fixtures::addRemittance(d, o.head,
                                {{"Amount", 800000}, {"RemainAmount", 0}, {"Paid", 1}, {"Date", "1403/09/09"}});
        TPardakhtForm desk;
        desk.resize(1366, 768);
        enter(desk, o.folder);
        ListGrid *grid = desk.remittanceGrid();
        gridtest::DrawnTexts style;
        // This style keeps the text and palette of each cell it draws, which lets the test check
        // what was painted and not only the model. A view does not own the style it is given, so
        // the local object is fine here.
        grid->view()->setStyle(&style);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        // Forces a paint now, so style.cells is filled before the loop reads it.
        grid->view()->viewport()->grab();
        const int remain = grid->columnOf(QStringLiteral("RemainAmount"));
        int shown = 0;
        for (const QStyleOptionViewItem &cell : std::as_const(style.cells)) {
            // Whether anything is left is read from the cell's row, so the colour is expected on
            // all its cells and not only on the amount.
            const bool open = grid->value(cell.index.row(), QStringLiteral("RemainAmount")).toLongLong() != 0;
            QCOMPARE(cell.palette.color(QPalette::Text), open ? Look::kGreen : Look::kRed);
            // Only open rows are tested for separators, because a remaining amount of 0 has none.
            if (cell.index.column() == remain && open) {
                QVERIFY2(cell.text.contains(QStringLiteral(",000")), qPrintable(cell.text));
                ++shown;
            }
        }
        // Without this the test would also pass if no amount cell had been drawn at all.
        QVERIFY(shown > 0);
        QCOMPARE(grid->value(0, QStringLiteral("RemainAmount")).toLongLong(), 0);
    }

    // In the room the main window gives a screen at 1366x768, a year of monthly remittances shows
    // several rows, and the selected one's payment stays in sight under them.
    void listsShareAShortScreen()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const Office o = office(d);
        // One remittance on the 20th of each of nine months; the padding makes month 3
        // "1403/03/20". Only the ninth gets a payment.
        for (int month = 1; month <= 9; ++month) {
            const qint64 r = Fixtures::addRemittance(
                d, o.head, {{"Date", QStringLiteral("1403/%1/20").arg(month, 2, 10, QLatin1Char('0'))}});
            if (month == 9)
                Fixtures::addRemittancePayment(d, r);
        }
        // the program's fonts, with which the lists' rows are as tall as on the office's screen
        installReportSupport();
        AppStyle::install();
        // The application font is shared by the tests that follow, so the guard puts it back. The
        // row heights, and with them the counts below, depend on it.
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Tahoma"), 9));
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        TPardakhtForm desk;
        desk.resize(1170, 583);
        enter(desk, o.folder);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        // Counts the rows from the top whose lower edge still lies inside the viewport, so a row
        // cut off at the bottom does not count. With rows 24 high in a viewport of 80, the edges
        // are at 24, 48, 72 and 96, which gives 3. The row count ends the loop for a list shorter
        // than its view.
        const auto fullRows = [](ListGrid *grid) {
            const QTableView *view = grid->view();
            int rows = 0;
            while (rows < grid->rowCount() &&
                   view->rowViewportPosition(rows) + view->rowHeight(rows) <= view->viewport()->height())
                ++rows;
            return rows;
        };
        // The test selects no remittance itself. One payment here means that the desk has made the
        // ninth month's remittance current after loading.
        QCOMPARE(desk.paymentGrid()->rowCount(), 1);
        QVERIFY2(fullRows(desk.remittanceGrid()) >= 3, qPrintable(QString::number(fullRows(desk.remittanceGrid()))));
        QCOMPARE(fullRows(desk.paymentGrid()), 1);
    }

    // Deleting a payment from the desk asks first and shows the remittance again, now open.
    void deletePaymentFromDesk()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const Office o = office(d);
        // Fully paid and closed: 800,000 with nothing remaining, Paid 1 and Active 0. The payment
        // added next covers the whole amount.
        const qint64 r = Fixtures::addRemittance(
            d, o.head, {{"Amount", 800000}, {"RemainAmount", 0}, {"Paid", 1}, {"Active", 0}, {"Date", "1403/09/09"}});
        Fixtures::addRemittancePayment(d, r, {{"Amount", 800000}});
        TPardakhtForm desk;
        enter(desk, o.folder);
        QCOMPARE(desk.remittanceGrid()->value(0, QStringLiteral("HavalehId")).toLongLong(), r);
        desk.remittanceGrid()->setCurrentRow(0);
        QCOMPARE(desk.paymentGrid()->rowCount(), 1);
        desk.paymentGrid()->setCurrentRow(0);
        desk.findAction(QStringLiteral("aDeletePay"))->trigger();
        // Exactly one message, the question. The hook answers it with true and the delete goes on.
        QCOMPARE(m_messages, QStringList{QStringLiteral("از حذف پرداخت اطمينان داريد؟")});
        // The desk has read the remittance again and kept it current. With its only payment gone
        // the whole 800,000 is open again and the payment grid is empty.
        QCOMPARE(desk.remittanceGrid()->currentValue(QStringLiteral("HavalehId")).toLongLong(), r);
        QCOMPARE(desk.remittanceGrid()->currentValue(QStringLiteral("RemainAmount")).toLongLong(), 800000);
        QCOMPARE(desk.paymentGrid()->rowCount(), 0);
        // a remittance whose payments are left is not deleted: the desk says why
        m_messages.clear();
        // Paid is 0 although a payment row follows, so the refusal below has to come from the
        // payment itself and not from the flag. The date, after 1403/09/09, puts this remittance
        // on top.
        const qint64 paid = Fixtures::addRemittance(d, o.head, {{"Paid", 0}, {"Date", "1403/10/01"}});
        Fixtures::addRemittancePayment(d, paid);
        // The rows were added directly to the database, so the desk has to load its lists before
        // it can show them.
        desk.LoadLists();
        desk.remittanceGrid()->setCurrentRow(0);
        QCOMPARE(desk.remittanceGrid()->currentValue(QStringLiteral("HavalehId")).toLongLong(), paid);
        desk.findAction(QStringLiteral("aDeleteHavaleh"))->trigger();
        // The question comes first and the refusal only after it has been answered. The extra
        // brackets keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(m_messages, (QStringList{QStringLiteral("آيا از حذف اين مصوبه اطمينان داريد"),
                                          QStringLiteral("اين مصوبه پرداخت شده ابتدا پرداخت هاي آن را حذف نماييد")}));
    }

private:
    QStringList m_messages;
    // Filled only in creditDeleteTells(), which sets the error display hook itself, as init() sets
    // just the message hook.
    QStringList m_errors;
};

QTEST_MAIN(TestPaymentDesk)
#include "tst_paymentdesk.moc"
