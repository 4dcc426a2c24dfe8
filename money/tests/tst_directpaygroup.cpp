// The group payment as staff use it, on both engines: conditions, case files typed one after the
// other, the final actions booking every row or none (a refusing trigger midway), the stock
// checked per row and again when booking, one goods issue for the whole list, the general case
// file's person, a case file without a main person refused, the payment and ration lists' titles.

#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/grouppay/DirectPayGroupForm.h"
#include "platform/db/Database.h"
#include "platform/grid/DBGrid.h"
#include "platform/report/Report.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/OutsideCatalogue.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// Each call adds one more family, so the caller gets a case file of its own with a main person
// already set. The test for a missing main person has to clear that column itself.
qint64 caseFile(db::Database &d)
{
    return Fixtures::addFamily(d, 2);
}

// Reads the payee straight from the database, so the expected value does not come from the form
// under test. A NULL main person would come back as 0.
qint64 mainPerson(db::Database &d, qint64 folder)
{
    return d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
}

// Counts the whole table without a filter, which works because each test creates its own
// TestDatabase and starts without payments.
int payments(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt();
}

// Goes the way staff do: the number into the field, then the add action. It returns nothing about
// success; a refused number shows as an unchanged rows() count or as a collected message.
void type(TDirectPayGroupForm &f, qint64 folder)
{
    f.folderField()->setText(QString::number(folder));
    f.aAddExecute();
}

// The goods 501 "برنج" at 333 rials in group 1 of the outside program, with `stock` units in.
QString outsideWithStock(db::Database &d, const QString &folder, int stock, const QStringList &more = {})
{
    // The tables come first, then the goods rows, then the caller's extra statements, because an
    // extra statement may be a trigger on one of these tables and needs it to exist.
    QStringList sql = outsideAccountingTables();
    sql << QStringLiteral("INSERT INTO tbl_GoodsGroup (Code, CName) VALUES (1, 'غلات')")
        << QStringLiteral("INSERT INTO tbl_Goods (Code, CName, GroupCode, IsActive) VALUES (501, 'برنج', 1, 1)")
        << QStringLiteral("INSERT INTO tbl_Factor (Factor_Num, [I/O], GoodsCode, Tedad) VALUES (1, 1, 501, %1)")
               .arg(stock)
        << more;
    // A failure comes back as text and success as an empty string. Callers compare the result with
    // QString(), so a failed setup shows its reason in the test output.
    if (!makeOutsideDatabase(folder, sql))
        return QStringLiteral("outside database not made");
    useOutsideDatabase(folder, true);
    // The goods also need a row in the program's own Kala table under the same code 501. The price
    // of 333 is what the amounts are built from: a count of 2 gives 666, a count of 3 gives 999.
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, Kol, Moien, Tafsily) "
                          "VALUES (501, 'برنج', 1, 333, 1, 2, 3)"));
    // Account 1 must exist already, since this only updates it with the three ledger codes.
    d.exec(QStringLiteral("UPDATE Hesab SET Kol = 7, Moien = 8, Tafsily = 9 WHERE HesabId = 1"));
    return {};
}

// Outside goods out: invoices and their total count.
std::pair<int, double> issued(const QString &folder)
{
    // The program's own link to the outside database is dropped before a second connection opens
    // the same file.
    TPrjLib::parsianDisconnect();
    // The -1 stays when the file cannot be opened or the query fails. A check for 0 invoices
    // therefore also proves that the table was really read.
    std::pair<int, double> out{-1, 0};
    {
        // The inner block ends the life of the query and the connection handle before
        // removeDatabase is called; Qt warns that the connection is still in use if either is
        // alive at that point.
        QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        o.setDatabaseName(folder + QStringLiteral("/db_1403.db"));
        if (o.open()) {
            QSqlQuery q(o);
            // Rows with 2 in the I/O column are goods out, those with 1 are goods in. SUM over no
            // rows is NULL, which COALESCE turns into 0. The column name needs its brackets
            // because of the slash.
            if (q.exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Tedad), 0) FROM tbl_Factor WHERE [I/O] = 2")) &&
                q.next())
                out = {q.value(0).toInt(), q.value(1).toDouble()};
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return out;
}

} // namespace

// Qt Test runs all slots on one object, so the hooks' findings live in members: init installs the
// hooks before each test or data row, and cleanup empties the members again. No message or print
// needs anyone at the screen.
class TestDirectPayGroup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installReportSupport();
        // The outside accounting database is a SQLite file in these tests, also when the program's
        // own database runs on the other engine.
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
    }
    void init()
    {
        // The login date is the one the bookings are expected to carry: 1403/05/10, and from it
        // the year 1403.
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // Assigning a new folder deletes the one of the previous test along with its content.
        m_dir = std::make_unique<QTemporaryDir>();
        programSettings().ProgramFolder = m_dir->path();
        organisation().OrganisationName = QStringLiteral("موسسه خیریه امید");
        // Messages are collected in place of a dialog, and the hook returns true whatever the kind
        // of message or buttons.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        // TPrjLib reports through a hook of its own. Both write to the same list, so m_messages
        // keeps the order in which messages came from either side.
        TPrjLib::setMessageHook([this](const QString &msg) { m_messages << msg; });
        // The print is caught with its report: the template's name tells which list was chosen,
        // the page count that the report was really built.
        TDirectPayGroupForm::setPrintHook([this](const QString &file, rpt::Report &r) {
            m_printed << file;
            m_pages = r.pageCount();
        });
    }
    void cleanup()
    {
        // The hooks capture this object and live in global state, so they are taken out here. Qt
        // Test calls cleanup after a failed check too, which keeps one failure from spilling into
        // the next test.
        TLib::setMessageHook({});
        TPrjLib::setMessageHook({});
        TDirectPayGroupForm::setPrintHook({});
        TPrjLib::parsianDisconnect();
        // The factory registered by generalCaseFile holds a reference to a local variable of that
        // test. Left in the registry, it would refer to a variable that no longer exists.
        FormRegistry::remove(casefiles::screens::OtherPersonSelect);
        accountingLink() = {};
        organisation().GeneralFolderId = 0;
        m_messages.clear();
        m_printed.clear();
        // Here -1 means that nothing was printed, which differs from a report with 0 pages.
        m_pages = -1;
    }

    // Cash to three case files (one typed twice): four rows, no case file, SyncState 1, one print.
    void cashList_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void cashList()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 a = caseFile(d), b = caseFile(d);
        TDirectPayGroupForm f;
        // The list part stays locked until the conditions have been confirmed, so no case file can
        // be added without them.
        QVERIFY(!f.listPanel()->isEnabled());
        // incomplete conditions are refused
        f.aConfirmExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("لطفا اطلاعات را دقيق و كامل وارد كنيد")});
        cashConditions(f, QStringLiteral("500000"));
        QVERIFY(f.listPanel()->isEnabled());
        type(f, a);
        type(f, 999999); // no such case file: nothing added
        type(f, b);
        type(f, a);
        // Four numbers were typed and three rows result: 999999 is dropped, while the second entry
        // of a is kept as a payment of its own. Duplicates are allowed on purpose here, and list
        // and grid must agree on the count.
        QCOMPARE(f.rows().size(), 3);
        QCOMPARE(f.grid()->rowCount(), 3);
        QCOMPARE(f.rows().at(0).person_code, mainPerson(d, a));
        f.aFinalExecute();
        QCOMPARE(payments(d), 3);
        QSqlQuery q = d.exec(QStringLiteral("SELECT Person_Code, FolderId, SyncState, Amount, Year, Date, "
                                            "DirectpaymentTitle, PaymentTypeID, Kala_Code, KalaCount "
                                            "FROM DirectPayment ORDER BY DirectPaymentId"));
        // Payees are expected in typing order, a, b, a. The query sorts by the key, so this also
        // checks that rows are booked in the order of the list.
        const QList<qint64> payees{mainPerson(d, a), mainPerson(d, b), mainPerson(d, a)};
        for (qint64 payee : payees) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), payee);
            // A group payment leaves the case file column NULL although the row came from a case
            // file number; the payee is what links it.
            QVERIFY(q.value(1).isNull());
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(q.value(3).toLongLong(), 500000);
            QCOMPARE(q.value(4).toInt(), 1403);
            QCOMPARE(q.value(5).toString(), QStringLiteral("1403/05/10"));
            // The plain title ends in a space, which belongs to the stored text and must survive
            // in the comparison.
            QCOMPARE(q.value(6).toString(), QStringLiteral("پرداخت مستقیم "));
            QCOMPARE(q.value(7).toInt(), 1);
            QVERIFY(q.value(8).isNull());
            QVERIFY(q.value(9).isNull());
        }
        QCOMPARE(m_printed, QStringList{QStringLiteral("DirectpaymentGroupPrint.fr3")});
        QCOMPARE(m_pages, 1);
        // Booking writes the new keys back into the form's rows, down to the last one.
        QVERIFY(f.rows().at(2).DirectpaymentID > 0);
    }

    // A refusing trigger at the fourth of five rows: nothing stored, no goods issue posted.
    void allOrNothing_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void allOrNothing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QTemporaryDir server;
        QCOMPARE(outsideWithStock(d, server.path(), 100), QString());
        // The engines need different trigger syntax, but the rule is the same. Before the insert
        // the new row is not counted yet, so rows one to three see 0, 1 and 2 and pass, and the
        // fourth sees 3 and is refused.
        if (TestDatabase::isPostgres(engine)) {
            d.exec(QStringLiteral("CREATE FUNCTION refuse_fourth() RETURNS trigger AS $$ BEGIN "
                                  "IF (SELECT COUNT(*) FROM DirectPayment) >= 3 THEN RAISE EXCEPTION 'refused'; "
                                  "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            d.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DirectPayment FOR EACH ROW "
                                  "EXECUTE FUNCTION refuse_fourth()"));
        } else {
            d.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DirectPayment "
                                  "WHEN (SELECT COUNT(*) FROM DirectPayment) >= 3 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        TDirectPayGroupForm f;
        // Five rows of 2 need 10 units of the 100 in stock, so a shortage cannot be the reason for
        // the refusal.
        goodsConditions(f, 2);
        for (int i = 0; i < 5; ++i)
            type(f, caseFile(d));
        QCOMPARE(f.rows().size(), 5);
        f.aFinalExecute();
        // Three rows had been inserted when the trigger fired; a count of 0 shows that they were
        // rolled back with the fourth.
        QCOMPARE(payments(d), 0);
        QVERIFY(m_printed.isEmpty());
        // Comparing with 0 and not with a negative number matters: issued() gives -1 if the
        // outside file could not be read.
        QCOMPARE(issued(server.path()).first, 0);
        QCOMPARE(f.rows().size(), 5); // the list stays for another try
    }

    // Stock 10, count 3: three case files, the fourth refused.
    void stockPerRow()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        QTemporaryDir server;
        QCOMPARE(outsideWithStock(d, server.path(), 10), QString());
        TDirectPayGroupForm f;
        goodsConditions(f, 3);
        // The amount is worked out from count and price, 3 times 333, without anything being typed
        // into the field.
        QCOMPARE(f.amount()->text(), QStringLiteral("999"));
        // The form is never shown, so isVisible() would be false for all its children. isVisibleTo
        // asks whether the label would appear once the form does.
        QVERIFY(f.stockLabel()->isVisibleTo(&f));
        QCOMPARE(f.stockLabel()->text(), QStringLiteral("موجودی انبار : 10"));
        // The stock is held against the sum of the list: 3, 6 and 9 units fit into 10, the fourth
        // case file would bring it to 12.
        for (int i = 0; i < 4; ++i)
            type(f, caseFile(d));
        QCOMPARE(f.rows().size(), 3);
        QCOMPARE(m_messages, QStringList{QStringLiteral("موجودی انبار کافی نیست.")});
        // the stock is read again when booking: goods issued elsewhere meanwhile refuse the list
        TPrjLib::parsianDisconnect();
        // The file exists already, so this adds a goods-out row of 2 units to it. That leaves 8 of
        // 10, less than the 9 the list needs, although each row passed when it was typed.
        QVERIFY(makeOutsideDatabase(server.path(),
                                    {QStringLiteral("INSERT INTO tbl_Factor (Factor_Num, [I/O], GoodsCode, Tedad) "
                                                    "VALUES (2, 2, 501, 2)")}));
        m_messages.clear();
        f.aFinalExecute();
        QCOMPARE(payments(d), 0);
        // The 2 units are those issued elsewhere; a goods issue by the form would have raised the
        // sum to 11.
        QCOMPARE(issued(server.path()).second, 2.0);
        QVERIFY(m_printed.isEmpty());
    }

    // The accounting program refuses the goods issue: the payments were committed before it was
    // posted and stand, the refusal is told and written to the error log, and the list prints.
    void issueRefusedPaymentsStand_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void issueRefusedPaymentsStand()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        ErrorLogFixture log;
        QTemporaryDir server;
        // The trigger sits in the outside database and refuses the accounting document, so the
        // program's own inserts succeed and the failure comes afterwards.
        QCOMPARE(outsideWithStock(d, server.path(), 10,
                                  {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Document BEGIN "
                                                  "SELECT RAISE(ABORT, 'document refused'); END")}),
                 QString());
        TDirectPayGroupForm f;
        goodsConditions(f, 2);
        for (int i = 0; i < 3; ++i)
            type(f, caseFile(d));
        // Earlier messages are dropped so that the checks below see what the booking itself
        // reported.
        m_messages.clear();
        f.aFinalExecute();
        QCOMPARE(payments(d), 3);
        // The refused document leaves no goods-out invoice behind either, so the outside stock
        // stays as it was.
        QCOMPARE(issued(server.path()).first, 0);
        QVERIFY2(m_messages.join(QLatin1Char('|')).contains(Tfinancial::MsgSanadFailed),
                 qPrintable(m_messages.join('|')));
        QVERIFY2(log.text().contains(QStringLiteral("سند کالا در حسابداری ثبت نشد")), qPrintable(log.text()));
        QCOMPARE(m_printed.size(), 1);
    }

    // Five case files, two each: one goods issue of 10 at the unit price; the payment list's
    // titles name the goods, the ration list keeps the plain title.
    void goodsIssue_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("ration");
        // Each engine gets two data rows, one for each final action, so both lists are held to the
        // same booking and differ in title and template.
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s payment list", qPrintable(engine)) << engine << false;
            QTest::addRow("%s ration list", qPrintable(engine)) << engine << true;
        }
    }
    void goodsIssue()
    {
        QFETCH(QString, engine);
        QFETCH(bool, ration);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QTemporaryDir server;
        QCOMPARE(outsideWithStock(d, server.path(), 10), QString());
        TDirectPayGroupForm f;
        // Five times 2 is exactly the 10 in stock, so this also proves that a list may use up the
        // last unit.
        goodsConditions(f, 2);
        for (int i = 0; i < 5; ++i)
            type(f, caseFile(d));
        if (ration)
            f.aFinalArzaghExecute();
        else
            f.aFinalExecute();
        QCOMPARE(payments(d), 5);
        // One invoice of 10 units is expected, not five of 2: the goods issue is posted for the
        // list as a whole.
        const auto [invoices, units] = issued(server.path());
        QCOMPARE(invoices, 1);
        QCOMPARE(units, 10.0);
        // DISTINCT folds equal rows into one. Together with the check below that no second row
        // follows, it proves that all five payments carry the same values.
        QSqlQuery q = d.exec(QStringLiteral("SELECT DISTINCT DirectpaymentTitle, Kala_Code, KalaCount, Amount, "
                                            "PaymentTypeID FROM DirectPayment"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(),
                 ration ? QStringLiteral("پرداخت مستقیم ") : QStringLiteral("پرداخت مستقیم  - برنج تعداد :2"));
        QCOMPARE(q.value(1).toLongLong(), 501);
        QCOMPARE(q.value(2).toInt(), 2);
        // The amount is per case file, 2 times 333, not the 3330 of the whole list.
        QCOMPARE(q.value(3).toLongLong(), 666);
        QCOMPARE(q.value(4).toInt(), 2);
        QVERIFY(!q.next());
        QCOMPARE(m_printed, QStringList{ration ? QStringLiteral("ArzaghPrint.fr3")
                                               : QStringLiteral("DirectpaymentGroupPrint.fr3")});
    }

    // The general case file: the person chosen is listed by the OtherPerson row's name and paid
    // with the national code; a cancelled choice adds nothing.
    void generalCaseFile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void generalCaseFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 general = caseFile(d);
        // What makes a case file the general one is this setting alone; the family itself is
        // created like the others.
        organisation().GeneralFolderId = general;
        d.exec(QStringLiteral(
            "INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES ('0012345679', 'مریم', 'رضایی')"));
        // The factory reads this variable by reference, so changing it later decides how the next
        // picker answers, without registering again.
        bool cancel = true;
        FormRegistry::add(casefiles::screens::OtherPersonSelect,
                          [&cancel](const casefiles::OtherPersonSelectInput &, QWidget *parent) -> QWidget * {
                              // Stands in for the real selection screen. It has to be a dialog and
                              // a FormResult at once, as the form opens it through the registry
                              // and then asks it for the choice.
                              struct Picker : QDialog, FormResult<casefiles::OtherPersonSelectResult>
                              {
                                  bool cancel = true;
                                  using QDialog::QDialog;
                                  // An empty optional means that no one was chosen. The dialog
                                  // closes by accept in both cases, so this result alone tells a
                                  // cancelled choice from a real one.
                                  std::optional<casefiles::OtherPersonSelectResult> formResult() const override
                                  {
                                      if (cancel)
                                          return std::nullopt;
                                      return casefiles::OtherPersonSelectResult{QStringLiteral("0012345679"),
                                                                                QStringLiteral("مریم رضایی")};
                                  }
                              };
                              auto *p = new Picker(parent);
                              p->cancel = cancel;
                              // The accept is queued so that it runs once the dialog's event loop
                              // is going. Called directly, it would come before exec(), and the
                              // dialog would then wait for a click that never comes.
                              QMetaObject::invokeMethod(p, &QDialog::accept, Qt::QueuedConnection);
                              return p;
                          });
        TDirectPayGroupForm f;
        cashConditions(f, QStringLiteral("100000"));
        type(f, general);
        QCOMPARE(f.rows().size(), 0);
        cancel = false;
        type(f, general);
        QCOMPARE(f.rows().size(), 1);
        QCOMPARE(f.nameLabel()->text(), QStringLiteral("مریم رضایی"));
        // The picker returns the full name in one string, while the row holds the two parts apart
        // as they stand in OtherPerson.
        QCOMPARE(f.rows().at(0).name, QStringLiteral("مریم"));
        QCOMPARE(f.rows().at(0).family, QStringLiteral("رضایی"));
        QCOMPARE(f.rows().at(0).NationalCode, QStringLiteral("0012345679"));
        f.aFinalExecute();
        QSqlQuery q = d.exec(QStringLiteral("SELECT Person_Code, NationalCode, FolderId FROM DirectPayment"));
        QVERIFY(q.next());
        // The payee is still the main person of the general case file; the person really paid is
        // told by the national code.
        QCOMPARE(q.value(0).toLongLong(), mainPerson(d, general));
        QCOMPARE(q.value(1).toString(), QStringLiteral("0012345679"));
        QVERIFY(q.value(2).isNull());
    }

    // A case file without a main person is refused; an empty list books nothing and asks nothing;
    // changing the conditions empties the list.
    void refusals()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const qint64 headless = caseFile(d);
        d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = NULL WHERE FolderId = ?"), {headless});
        TDirectPayGroupForm f;
        cashConditions(f, QStringLiteral("100000"));
        type(f, headless);
        QCOMPARE(f.rows().size(), 0);
        QCOMPARE(m_messages, QStringList{QStringLiteral("برای این پرونده شخص اصلی مشخص نشده است.")});
        m_messages.clear();
        // Both final actions must return quietly on an empty list, without a question or a
        // warning.
        f.aFinalExecute();
        f.aFinalArzaghExecute();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(payments(d), 0);
        type(f, caseFile(d));
        QCOMPARE(f.rows().size(), 1);
        f.aDeleteExecute();
        QCOMPARE(f.rows().size(), 0);
        type(f, caseFile(d));
        // A change of conditions would make rows priced under the old ones wrong, so the list is
        // emptied and locked until the next confirmation.
        f.aChangeExecute();
        QCOMPARE(f.rows().size(), 0);
        QVERIFY(!f.listPanel()->isEnabled());
        QCOMPARE(f.grid()->rowCount(), 0);
    }

private:
    void choose(QComboBox *c, const QVariant &key)
    {
        // Qt emits activated() only for a choice made by the user, not for one set by code. It is
        // sent by hand here so that the form reacts to the payment type as it does for staff.
        FieldControls::selectKey(c, key);
        Q_EMIT c->activated(c->currentIndex());
    }
    // The payment type goes first because the form reacts to it, and confirming goes last because
    // it checks what has been filled in.
    void cashConditions(TDirectPayGroupForm &f, const QString &amount)
    {
        choose(f.payType(), 1);
        FieldControls::selectKey(f.group(), 1);
        FieldControls::selectKey(f.service(), 110);
        f.hesab()->setCurrentIndex(0);
        f.amount()->setText(amount);
        f.aConfirmExecute();
    }
    // Needs outsideWithStock to have run before the form is created, as goods 501 in group 1 come
    // from there. No amount is set; the form works it out from the count.
    void goodsConditions(TDirectPayGroupForm &f, int count)
    {
        choose(f.payType(), 2);
        FieldControls::selectKey(f.group(), 1);
        FieldControls::selectKey(f.service(), 130);
        f.hesab()->setCurrentIndex(0);
        FieldControls::selectKey(f.kalaGroup(), 1);
        FieldControls::selectKey(f.kala(), 501);
        f.count()->setValue(count);
        f.aConfirmExecute();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_messages;
    QStringList m_printed;
    int m_pages = -1;
};

// The form is made of widgets, so the test needs the main function that creates a full
// QApplication.
QTEST_MAIN(TestDirectPayGroup)
#include "tst_directpaygroup.moc"
