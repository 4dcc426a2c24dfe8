// The standing-order editor driven as a user would: the period builder's month ends, an
// individual order, a group order on a province alone, a goods order against the stock, each
// reopened and compared; the general case file's person chosen once and kept through reopenings,
// the view mode, and a save after a run.

#include "CaseFileTestData.h"
#include "FileStoreFixture.h"
#include "ModalSteps.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace foundation;
using namespace calendar;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Ten digits kept as text, because as a number the leading zeros would be lost. seedOrders stores
// it, generalCaseFile types it into the picker, and both the editor and the order's row must then
// give back the same string.
const QString Code = QStringLiteral("0012345678");

// A field of the editor by the object name the permission rows and these tests know it by.
template <class W> W *field(TOrderEditForm &f, const char *name)
{
    // findChild gives null when no child of type W bears the name. pick reports that by naming the
    // combo, while the other callers use the pointer directly, so both the object name and the
    // widget type must match the editor's.
    return f.findChild<W *>(QLatin1String(name));
}

// Chooses by item data, not by the visible text, so a test survives a reworded label. A value that
// is not listed at that moment fails with the combo's name and the value. QVERIFY2 returns from
// this helper alone: the failure is recorded, and the calling test goes on to its next line.
void pick(TOrderEditForm &f, const char *combo, const QVariant &value)
{
    auto *c = field<QComboBox>(f, combo);
    QVERIFY2(c, combo);
    const int i = c->findData(value);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("%1 has no %2").arg(QLatin1String(combo), value.toString())));
    // A changed index makes the combo signal as it does for a user's choice, and the editor's
    // dependent lists refill from that. Picking the entry that is already chosen signals nothing.
    c->setCurrentIndex(i);
}

// An empty result means that nothing is chosen, which differs from the text "NULL", the data of
// the "مهم نيست" entry. Two combos with no choice compare equal, so wizard can compare every
// listed combo for all order kinds, including the ones a kind does not use.
QString shown(TOrderEditForm &f, const char *combo)
{
    auto *c = field<QComboBox>(f, combo);
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

// The field is emptied first so that the outcome does not depend on what it held, as when a test
// types into it a second time.
void typeInto(TOrderEditForm &f, const char *edit, const QString &text)
{
    auto *e = field<QLineEdit>(f, edit);
    e->clear();
    typeText(e, text);
}

// Step one of an individual order: the title, the case file looked up (its member chosen).
void startIndividual(TOrderEditForm &f, qint64 folder, const QString &title)
{
    typeInto(f, "OrderTitleEdit", title);
    typeInto(f, "FolderIdEdit", QString::number(folder));
    // Runs the lookup that Enter starts in the case-file number. For the general case file this
    // opens the person picker and does not return until that is closed, so the test must queue its
    // ModalSteps step before calling this helper.
    f.aPersonEditChangeExecute();
}

// The three confirmations in a row, each landing on the next step.
void passSteps(TOrderEditForm &f)
{
    // Tab indexes count from 0, so step two is tab 1 and the last step is tab 3. Nothing is typed
    // between the confirmations: the helper suits an editor whose fields are already filled, such
    // as a reopened order, and fails at the first step that refuses.
    f.aGotoStepTwoExecute();
    QCOMPARE(f.tabs()->currentIndex(), 1);
    f.aGotoStepThreeExecute();
    QCOMPARE(f.tabs()->currentIndex(), 2);
    f.aGotoStepFourExecute();
    QCOMPARE(f.tabs()->currentIndex(), 3);
}

// Reads the row as stored, past the editor. Column names are lower-cased because PostgreSQL folds
// unquoted names to lower case while SQLite keeps them as declared, so callers must ask for
// "runno", not "RunNo". A missing row gives an empty map, whose values all read as null or 0, so
// pair a null check with one on a filled column.
QVariantMap orderRow(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT * FROM Orders WHERE OrderId = ?"), {id});
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i).toLower(), q.value(i));
    return m;
}

// The ids of two seeded case files: an ordinary one for individual orders, and the one registered
// as the organisation's general case file, where the person has to be picked separately.
struct OrderWorld
{
    qint64 folder = 0;
    qint64 general = 0;
};

// Gives the tests known ids to pick by: goods 70 in group 7 at a price of 250000, and the outside
// person who bears Code. The database must be fresh, since these ids are inserted as they stand.
OrderWorld seedOrders(db::Database &d)
{
    seedReferenceLists(d);
    OrderWorld w;
    w.folder = Fixtures::addFamily(d, 2);
    w.general = Fixtures::addFamily(d, 1);
    // This setting belongs to the process, not to the test database, so it outlives the test.
    // cleanup sets it back to 0, so that an id from one database is not taken for the general case
    // file in the next.
    organisation().GeneralFolderId = w.general;
    d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family, Sayyed) VALUES (?, 'رضا', 'کاظمی', 0)"),
           {Code});
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (7, 'خوراکی', 1)"));
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price) VALUES (70, 'برنج', 7, 250000)"));
    return w;
}

// Title, a cash remittance of the group-1 service "کمک خرج" from account 1.
void fillCashStepTwo(TOrderEditForm &f, int creditOrHavaleh)
{
    pick(f, "PaymentTypeCombo", 1);
    pick(f, "KhadamatGroupCombo", 1);
    pick(f, "KhadamatTypeCombo", 1011);
    pick(f, "HesabCombo", 1);
    pick(f, "CreditOrHavalehCombo", creditOrHavaleh);
    // Typed as bare digits. The field then shows 1,500,000, as failedSave checks, and the row
    // stores 1500000, as wizard checks.
    typeInto(f, "AmountEdit", QStringLiteral("1500000"));
}

// Steps two to four of an individual cash remittance once step one is filled, then the save.
void finishCashOrder(TOrderEditForm &f, bool withScan)
{
    f.aGotoStepTwoExecute();
    QCOMPARE(f.tabs()->currentIndex(), 1);
    fillCashStepTwo(f, 1);
    f.aGotoStepThreeExecute();
    // Ten days after 1403/05/10, the day these tests find as the write date, so the order is saved
    // but not yet due. runNow uses 1403/05/10 itself to have something to book.
    field<TSolarDatePicker>(f, "RunDatePicker")->setText(QStringLiteral("1403/05/20"));
    f.aGotoStepFourExecute();
    QCOMPARE(f.tabs()->currentIndex(), 3);
    if (withScan)
        f.aLoadPicExecute();
    // The save asks whether to run the order, so the caller needs a FileStoreFixture alive, with
    // answerYes set to the answer the test wants.
    f.aSaveOrderExecute();
}

// The editor is gone when this returns, so whatever a test opens next is read from the database.
// In a fresh database the order gets id 1, which saveAfterRun and scan rely on.
void newCashOrder(qint64 folder, bool withScan)
{
    TOrderEditForm f(OrderEditInput{});
    startIndividual(f, folder, QStringLiteral("کمک"));
    finishCashOrder(f, withScan);
}

// The outside accounting program's stand-in with 2 of the goods 70 in stock, and the warehouse
// switch on or off.
void warehouse(const QTemporaryDir &server, bool on)
{
    const QString conn = QStringLiteral("outside_stock");
    {
        // The inner block ends the life of the database handle and the query before
        // removeDatabase, which would otherwise complain that the connection is still in use.
        // Opening also creates the SQLite file if it is not there yet.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        d.setDatabaseName(server.filePath(QStringLiteral("db_1403.db")));
        QVERIFY(d.open());
        QSqlQuery q(d);
        // The result is left unchecked because the folder lives as long as the test object: when
        // wizard comes here for a second engine the table already exists and the statement fails.
        // The column name I/O holds a slash, so it needs the brackets, which SQLite accepts.
        q.exec(QStringLiteral("CREATE TABLE tbl_Factor (Factor_Num INTEGER, FactorKind INTEGER, GoodsCode INTEGER, "
                              "[I/O] INTEGER, Tedad REAL)"));
        // Empties the rows left by an earlier engine's run. Without it the two movements would add
        // up and the stock would be 4 instead of 2.
        q.exec(QStringLiteral("DELETE FROM tbl_Factor"));
        // Five of goods 70 come in and three go out, which leaves 5 - 3 = 2. The counts in wizard
        // are chosen around that number: 3 is refused and 2 passes.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO tbl_Factor VALUES (1, 1, 70, 1, 5), (2, 2, 70, 2, 3)")));
    }
    QSqlDatabase::removeDatabase(conn);
    // The folder and the name have to lead to the file made above, db_1403.db in the server
    // folder. The settings are shared by the whole process, so they must be cleared again after
    // use.
    accountingLink().ParsianInstanceName = server.path();
    accountingLink().ParsianDBName = QStringLiteral("db_1403");
    accountingLink().ParsianAnbarActive = on;
}

} // namespace

// In the tests that open an editor, the database is declared before it, so the editor is destroyed
// first and still has its database while it closes. Settings that belong to the process are put
// back in cleanup, so the tests do not depend on their order.
class TestOrderEditForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The link to the accounting program opens SQLite files instead of a real server, which
        // lets warehouse supply the stock. It is set once, before any test can connect.
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        TPrjLib::setMessageHook([](const QString &) {});
        TLib::setErrorLogFolder(m_server.path());
        // Errors meant for the screen are collected instead of opening a box that would stop the
        // run. runNow expects exactly one, and failedSave expects none because its failure shows
        // in the status label.
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors << text; });
    }
    // Qt calls this before every data row, not once per test function, so m_errors holds the
    // errors of the current row alone.
    void init()
    {
        loginTestUser();
        m_errors.clear();
    }
    void cleanup()
    {
        // Qt calls cleanup after a failed check too, so a goods order that stops halfway does not
        // leave its stock settings to the next row. The link is closed before its settings are
        // emptied.
        organisation().GeneralFolderId = 0;
        TPrjLib::parsianDisconnect();
        accountingLink() = {};
    }

    // The values of a row must follow the order of the columns. A row that expects an error
    // expects an empty start and end as well, so a refused period must not hand back half a
    // result.
    void periodBuilder_data()
    {
        QTest::addColumn<QString>("startYear");
        QTest::addColumn<QString>("startMonth");
        QTest::addColumn<QString>("endYear");
        QTest::addColumn<QString>("endMonth");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("error");
        const QString range = QStringLiteral("بازه زمانی وارد شده صحیح نیست.");
        QTest::newRow("month 06 ends on 31") << "1403"
                                             << "01"
                                             << "1403"
                                             << "06"
                                             << "1403/01/01"
                                             << "1403/06/31"
                                             << "";
        QTest::newRow("month 07 ends on 30") << "1403"
                                             << "01"
                                             << "1403"
                                             << "07"
                                             << "1403/01/01"
                                             << "1403/07/30"
                                             << "";
        QTest::newRow("month 12 of 1402 on 29") << "1402"
                                                << "01"
                                                << "1402"
                                                << "12"
                                                << "1402/01/01"
                                                << "1402/12/29"
                                                << "";
        // The same months as the row before, one year later: 1403 is a leap year, so month 12 has
        // 30 days instead of 29. The year must take part in finding the last day.
        QTest::newRow("month 12 of leap 1403 on 30") << "1403"
                                                     << "01"
                                                     << "1403"
                                                     << "12"
                                                     << "1403/01/01"
                                                     << "1403/12/30"
                                                     << "";
        // The start may equal the end: one month makes a whole period, from the 1st to the 31st.
        QTest::newRow("same month") << "1404"
                                    << "05"
                                    << "1404"
                                    << "05"
                                    << "1404/05/01"
                                    << "1404/05/31"
                                    << "";
        // Month 11 is greater than month 02, yet the period is right because 1403 comes before
        // 1404. Comparing the months by themselves would refuse it.
        QTest::newRow("across years") << "1403"
                                      << "11"
                                      << "1404"
                                      << "02"
                                      << "1403/11/01"
                                      << "1404/02/31"
                                      << "";
        QTest::newRow("start after end") << "1403"
                                         << "08"
                                         << "1403"
                                         << "03"
                                         << ""
                                         << "" << range;
        // The reverse case: 01 is less than 12, but the start year is the later one, so the period
        // must be refused.
        QTest::newRow("start year after end year") << "1404"
                                                   << "01"
                                                   << "1403"
                                                   << "12"
                                                   << ""
                                                   << "" << range;
        // A missing year has its own sentence, so it must be caught before the range of years and
        // the order of the months are judged.
        QTest::newRow("no start year") << ""
                                       << "01"
                                       << "1403"
                                       << "12"
                                       << ""
                                       << "" << QStringLiteral("سال شروع وارد نشده است.");
        QTest::newRow("no end year") << "1403"
                                     << "01"
                                     << ""
                                     << "12"
                                     << ""
                                     << "" << QStringLiteral("سال پایان وارد نشده است.");
        const QString years = QStringLiteral("سال دستور باید بین 1395 و 1450 باشد.");
        // Both limits are themselves allowed. 1450 is not a leap year, so its month 12 ends on 29.
        QTest::newRow("first and last years") << "1395"
                                              << "01"
                                              << "1450"
                                              << "12"
                                              << "1395/01/01"
                                              << "1450/12/29" << QString();
        QTest::newRow("start 1304") << "1304"
                                    << "01"
                                    << "1403"
                                    << "12"
                                    << ""
                                    << "" << years;
        // One year past the upper limit. The start is valid here, so the refusal has to come from
        // checking the end year too.
        QTest::newRow("end 1451") << "1403"
                                  << "01"
                                  << "1451"
                                  << "12"
                                  << ""
                                  << "" << years;
    }
    void periodBuilder()
    {
        QFETCH(QString, startYear);
        QFETCH(QString, startMonth);
        QFETCH(QString, endYear);
        QFETCH(QString, endMonth);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, error);
        const OrderPeriod p = buildOrderPeriod(startYear, startMonth, endYear, endMonth);
        // The error is compared first, so a failing row shows the sentence given instead of just
        // an empty date. QString treats null and empty text as equal, so it does not matter which
        // of the two the builder returns.
        QCOMPARE(p.error, error);
        QCOMPARE(p.start, start);
        QCOMPARE(p.end, end);
    }

    // Enter moves through the first step's fields as Tab does; in the case-file number it looks
    // the case file up and stays.
    void enterMovesOn()
    {
        TestDatabase tdb(QStringLiteral("SQLite"));
        const OrderWorld w = seedOrders(tdb.db());
        TOrderEditForm f(OrderEditInput{});
        f.show();
        // focusWidget answers for the active window, so the editor has to be active before keys
        // are sent and focus is compared.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *code = field<QLineEdit>(f, "OrderCodeEdit");
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        // Tried repeatedly, since the focus may move only after events have been processed. The
        // title is left empty throughout: Enter moves on without judging what a field holds.
        QTRY_COMPARE(QApplication::focusWidget(), field<QLineEdit>(f, "OrderTitleEdit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *folder = field<QLineEdit>(f, "FolderIdEdit");
        QTRY_COMPARE(QApplication::focusWidget(), folder);
        typeInto(f, "FolderIdEdit", QString::number(w.folder));
        QTest::keyClick(folder, Qt::Key_Return);
        QVERIFY(!field<QLabel>(f, "lblFolderName")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), folder);
    }

    // Every engine is crossed with the four kinds. wizard compares these exact words, and its last
    // branches treat any other kind as an individual cash order, so a new kind needs its own
    // branches there.
    void wizard_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const QString &engine : TestEngines::availableEngines())
            for (const char *kind : {"individual", "group by province", "goods", "direct in kind"})
                QTest::newRow(qPrintable(engine + ' ' + kind)) << engine << kind;
    }
    // Each kind written through the four steps, saved without running, then reopened: the
    // controls show what was saved, and the steps pass again unchanged.
    void wizard()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        FileStoreFixture answers;
        // The question whether to run is answered "No", so the saved row must still show a run
        // count of 0.
        answers.answerYes = false;

        TOrderEditForm f(OrderEditInput{});
        // A new order shows the first step alone; the second tab appears once the first is
        // confirmed.
        QCOMPARE(f.tabs()->isTabVisible(1), false);
        typeInto(f, "OrderTitleEdit", QStringLiteral("کمک ماهانه"));
        if (kind == u"group by province") {
            pick(f, "OrderTypeCombo", 2);
            // Choosing the group type ticks the condition box by itself, without the test touching
            // it.
            QVERIFY(field<QCheckBox>(f, "HasConditionCheck")->isChecked());
            pick(f, "ProvinceStateIDCombo", 1);
            QCOMPARE(shown(f, "CityStateIDCombo"), QStringLiteral("NULL"));
            QCOMPARE(shown(f, "AreaStateIDCombo"), QStringLiteral("NULL"));
        } else {
            typeInto(f, "FolderIdEdit", QString::number(w.folder));
            QTest::keyClick(field<QLineEdit>(f, "FolderIdEdit"), Qt::Key_Return);
            QCOMPARE(field<QLabel>(f, "lblFolderName")->text(),
                     d.scalar(QStringLiteral("SELECT Name || ' ' || Family FROM Folder WHERE FolderId = ?"), {w.folder})
                         .toString());
        }
        f.aGotoStepTwoExecute();
        QCOMPARE(f.tabs()->currentIndex(), 1);
        // A confirmed step is locked. Going back takes the return action, as the goods order does
        // below.
        QVERIFY(!f.tabs()->isTabEnabled(0));

        if (kind == u"goods" || kind == u"direct in kind") {
            pick(f, "PaymentTypeCombo", 2);
            pick(f, "KhadamatGroupCombo", 1);
            pick(f, "KhadamatTypeCombo", 2029);
            pick(f, "HesabCombo", 1);
        }
        if (kind == u"goods") {
            // The one combo feeds two columns. Choice 4 is stored as CreditOrHavaleh 1 with
            // HavalehTypeId 4, while choice 3, used by the direct order, is stored as
            // CreditOrHavaleh 3 with no HavalehTypeId.
            pick(f, "NoncashCreditOrDraftCombo", 4);
            pick(f, "KalaGroupCombo", 7);
            pick(f, "KalaCombo", 70);
            field<QSpinBox>(f, "KalaCountSpin")->setValue(3);
            // 3 pieces at the seeded price of 250,000 make 750,000. The total follows the count
            // without a confirmation.
            QCOMPARE(field<QLabel>(f, "lblKalaTotal")->text(), QStringLiteral("مبلغ كل كالا : 750,000 ریال"));
            // too little in the warehouse: the step does not advance
            warehouse(m_server, true);
            f.aGotoStepThreeExecute();
            QCOMPARE(answers.messages.value(0), QStringLiteral("تعداد کالا بیشتر از موجودی انبار است."));
            QCOMPARE(f.tabs()->currentIndex(), 1);
            // Exactly the stock of 2 is enough, so the limit is inclusive.
            field<QSpinBox>(f, "KalaCountSpin")->setValue(2);
            f.aGotoStepThreeExecute();
            QCOMPARE(f.tabs()->currentIndex(), 2);
            f.aReturntoStepTwoExecute();
            // With the link closed and its settings emptied, the stock is no longer consulted. The
            // count of 3 that was refused above now passes the next confirmation, and the row is
            // expected to store it.
            TPrjLib::parsianDisconnect();
            accountingLink() = {};
            field<QSpinBox>(f, "KalaCountSpin")->setValue(3);
        } else if (kind == u"direct in kind") {
            pick(f, "NoncashCreditOrDraftCombo", 3);
            typeInto(f, "PaymentDescriptionEdit", QStringLiteral("سبد غذایی"));
            typeInto(f, "AmountEdit", QStringLiteral("800000"));
        } else {
            fillCashStepTwo(f, kind == u"individual" ? 1 : 2);
        }
        f.aGotoStepThreeExecute();
        QCOMPARE(f.tabs()->currentIndex(), 2);

        if (kind == u"group by province") {
            // A group order runs over a period instead of on a single date. Only the months are
            // picked here; the expected dates show that the editor's years already stand at 1403.
            pick(f, "PaymentPeriodCombo", 2);
            pick(f, "StartMonthCombo", QStringLiteral("01"));
            pick(f, "EndMonthCombo", QStringLiteral("12"));
        } else {
            // a run date before today is refused when the field is left, and kept as typed
            auto *date = field<TSolarDatePicker>(f, "RunDatePicker");
            // One day before the tests' today, 1403/05/10. Emitting OnExit stands in for leaving
            // the field, which is when the date is judged.
            date->setText(QStringLiteral("1403/05/09"));
            Q_EMIT date->OnExit();
            QCOMPARE(answers.messages.last(), QStringLiteral("تاریخ واردشده نمی تواند قبل از امروز باشد."));
            QCOMPARE(date->text(), QStringLiteral("1403/05/09"));
            date->setText(QStringLiteral("1403/05/20"));
        }
        f.aGotoStepFourExecute();
        QCOMPARE(f.tabs()->currentIndex(), 3);
        f.aSaveOrderExecute();
        QCOMPARE(answers.messages.last(), QStringLiteral("آيا از اجراي دستور اطمينان داريد"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The editor learns the new id from its save. It is 1 because the database is fresh.
        const qint64 id = f.orderId();
        QCOMPARE(id, 1);

        QVariantMap row = orderRow(d, id);
        QCOMPARE(row.value("runno").toInt(), 0);
        QCOMPARE(row.value("active").toInt(), 1);
        QCOMPARE(row.value("writedate").toString(), QStringLiteral("1403/05/10"));
        QVERIFY(row.value("nationalcode").isNull());
        // The newest audit line comes first in this order, and scalar reads that one. The same
        // query after the second save must find the edit's wording instead of the insert's.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString(),
                 QStringLiteral("ثبت دستور 1"));
        if (kind == u"group by province") {
            QVERIFY(row.value("person_code").isNull());
            QCOMPARE(row.value("hascondition").toInt(), 1);
            QCOMPARE(row.value("provincestateid").toInt(), 1);
            QVERIFY(row.value("citystateid").isNull());
            QCOMPARE(row.value("creditorhavaleh").toInt(), 2);
            QCOMPARE(row.value("credittypeid").toInt(), 1);
            QCOMPARE(row.value("startdate").toString(), QStringLiteral("1403/01/01"));
            // The stored period comes from the rules periodBuilder checks: 1403 is a leap year,
            // hence the 30th. The run date is the first day of the period, which may lie before
            // today, unlike the run date typed for an individual order.
            QCOMPARE(row.value("enddate").toString(), QStringLiteral("1403/12/30"));
            QCOMPARE(row.value("rundate").toString(), QStringLiteral("1403/01/01"));
        } else {
            // The case file's number is not what is compared here: the lookup chose the main
            // person of that case file, and the order stores that person's code.
            QCOMPARE(row.value("person_code").toLongLong(),
                     d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {w.folder})
                         .toLongLong());
            QCOMPARE(row.value("hascondition").toInt(), 0);
            QCOMPARE(row.value("rundate").toString(), QStringLiteral("1403/05/20"));
            QVERIFY(row.value("startdate").isNull());
        }
        if (kind == u"goods") {
            // No amount was typed for the goods order; the stored sum is the count times the
            // price, 3 × 250,000.
            QCOMPARE(row.value("amount").toLongLong(), 750000);
            QCOMPARE(row.value("havalehtypeid").toInt(), 4);
            QCOMPARE(row.value("creditorhavaleh").toInt(), 1);
            QCOMPARE(row.value("kalacount").toInt(), 3);
        } else if (kind == u"direct in kind") {
            QCOMPARE(row.value("creditorhavaleh").toInt(), 3);
            QVERIFY(row.value("havalehtypeid").isNull());
            QCOMPARE(row.value("paymentdescription").toString(), field<QLineEdit>(f, "PaymentDescriptionEdit")->text());
            QCOMPARE(row.value("amount").toLongLong(), 800000);
        } else {
            QCOMPARE(row.value("amount").toLongLong(), 1500000);
        }

        // reopened, the controls show the order, and it passes the steps as it is
        TOrderEditForm again(OrderEditInput{id, 1});
        // The first editor is closed but still alive and still holds what was typed, so comparing
        // with it serves all four kinds without listing their values again.
        QCOMPARE(field<QLineEdit>(again, "OrderTitleEdit")->text(), field<QLineEdit>(f, "OrderTitleEdit")->text());
        QCOMPARE(shown(again, "PaymentTypeCombo"), shown(f, "PaymentTypeCombo"));
        QCOMPARE(shown(again, "KhadamatTypeCombo"), shown(f, "KhadamatTypeCombo"));
        QCOMPARE(shown(again, "NoncashCreditOrDraftCombo"), shown(f, "NoncashCreditOrDraftCombo"));
        QCOMPARE(shown(again, "ProvinceStateIDCombo"), shown(f, "ProvinceStateIDCombo"));
        QCOMPARE(shown(again, "CityStateIDCombo"), shown(f, "CityStateIDCombo"));
        QCOMPARE(shown(again, "KalaCombo"), shown(f, "KalaCombo"));
        QCOMPARE(shown(again, "StartMonthCombo"), shown(f, "StartMonthCombo"));
        // The goods order's amount was worked out, not typed, so the field is passed over here;
        // the stored amount is compared after the second save.
        if (kind != u"goods")
            QCOMPARE(field<QLineEdit>(again, "AmountEdit")->text(), field<QLineEdit>(f, "AmountEdit")->text());
        QCOMPARE(field<QLineEdit>(again, "FolderIdEdit")->text(), field<QLineEdit>(f, "FolderIdEdit")->text());
        passSteps(again);
        again.aSaveOrderExecute();
        const QVariantMap after = orderRow(d, id);
        // Saving an untouched order must write back what was read. A control that did not load its
        // value would show here as a changed or emptied column.
        for (const char *column : {"amount", "person_code", "provincestateid", "havalehtypeid", "creditorhavaleh",
                                   "enddate", "kala_code", "paymentdescription"})
            QCOMPARE(after.value(column), row.value(column));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString(),
                 QStringLiteral("ویرایش دستور 1"));
    }

    // What would outgrow its column is cut as typed (a count past 9 digits, a description past
    // 1000 characters), so PostgreSQL takes the save as SQLite does.
    void placeConditions_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString &engine : TestEngines::availableEngines())
            QTest::newRow(qPrintable(engine)) << engine;
    }
    // The place conditions start at "مهم نيست" with every place listed. A chosen province lists
    // its cities and a chosen city its areas, each list read once per change and ending with
    // "مهم نيست", chosen; "مهم نيست" again lists every city.
    void placeConditions()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        seedOrders(tdb.db());
        TOrderEditForm f(OrderEditInput{});
        auto *province = field<QComboBox>(f, "ProvinceStateIDCombo");
        auto *city = field<QComboBox>(f, "CityStateIDCombo");
        auto *area = field<QComboBox>(f, "AreaStateIDCombo");
        for (QComboBox *list : {province, city, area}) {
            // "مهم نيست" stands last and carries the text "NULL" as its data, not an empty value,
            // so tests can pick it and tell it apart from no choice at all.
            QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("مهم نيست"));
            QCOMPARE(list->currentIndex(), list->count() - 1);
            QCOMPARE(list->currentData().toString(), QStringLiteral("NULL"));
        }
        // Two provinces, four cities and four areas are seeded, and the + 1 in each count is the
        // "مهم نيست" entry.
        QCOMPARE(province->count(), 2 + 1);
        QCOMPARE(city->count(), 4 + 1);
        QCOMPARE(area->count(), 4 + 1);
        int areaFills = 0;
        // Counts the refills of the area list. Items arrive in several insertions, and the one
        // that starts at row 0 marks a new filling. The connection is made after the editor is
        // built, so the first filling is not counted.
        connect(area->model(), &QAbstractItemModel::rowsInserted, this, [&areaFills](const QModelIndex &, int first) {
            if (first == 0)
                ++areaFills;
        });

        pick(f, "ProvinceStateIDCombo", 2);
        QCOMPARE(city->count(), 2 + 1);
        QCOMPARE(city->findData(1), -1);
        QCOMPARE(shown(f, "CityStateIDCombo"), QStringLiteral("NULL"));
        // With a province chosen but no city, the areas are not narrowed: all four stay listed.
        // The city list goes from four entries to two and no longer has city 1.
        QCOMPARE(area->count(), 4 + 1);
        QCOMPARE(shown(f, "AreaStateIDCombo"), QStringLiteral("NULL"));
        // Changing the province refills the city list, and that list's own change signals could
        // refill the areas again and again. One change must cost one reading.
        QCOMPARE(areaFills, 1);

        pick(f, "CityStateIDCombo", 3);
        QCOMPARE(area->count(), 1 + 1);
        QCOMPARE(area->itemData(0).toInt(), 4);
        QCOMPARE(shown(f, "AreaStateIDCombo"), QStringLiteral("NULL"));
        QCOMPARE(areaFills, 2);

        // City 3 is still chosen at this point, so the return to "مهم نيست" has to drop that
        // choice too, bring all areas back, and still add just one filling: 2 + 1 = 3.
        pick(f, "ProvinceStateIDCombo", QStringLiteral("NULL"));
        QCOMPARE(city->count(), 4 + 1);
        QCOMPARE(area->count(), 4 + 1);
        QCOMPARE(areaFills, 3);
    }

    void longInputsFit_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longInputsFit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedOrders(d);
        FileStoreFixture answers;
        answers.answerYes = false;
        TOrderEditForm f(OrderEditInput{});
        typeInto(f, "OrderTitleEdit", QStringLiteral("کمک گروهی"));
        pick(f, "OrderTypeCombo", 2);
        field<QCheckBox>(f, "ActiveNoCheck")->setChecked(true);
        // Twelve digits are typed and the first nine, 123456789, must be stored. Nine digits stay
        // within a 32-bit integer, whose limit is 2,147,483,647.
        typeInto(f, "ActiveNoStartEdit", QStringLiteral("123456789012"));
        // Four characters, the space included, repeated 300 times make 1200, and the first 1000
        // must be kept. The cut falls after 250 repeats, so the stored text ends in a space that
        // must not be trimmed.
        const QString description = QStringLiteral("شرح ").repeated(300);
        field<QPlainTextEdit>(f, "CmntMemo")->insertPlainText(description);
        f.aGotoStepTwoExecute();
        fillCashStepTwo(f, 2);
        f.aGotoStepThreeExecute();
        pick(f, "PaymentPeriodCombo", 2);
        pick(f, "StartMonthCombo", QStringLiteral("01"));
        pick(f, "EndMonthCombo", QStringLiteral("12"));
        f.aGotoStepFourExecute();
        f.aSaveOrderExecute();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const QVariantMap row = orderRow(d, f.orderId());
        QCOMPARE(row.value("activenostart").toLongLong(), 123456789);
        QCOMPARE(row.value("cmnt").toString(), description.left(1000));
    }

    // Each step's confirmation stays in sight on a 1366×768 screen and on a lower window: the
    // fields scroll, the foot does not.
    void confirmInSight_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("1366x768") << 768 - 70; // the screen less a frame's title and a task bar
        QTest::newRow("low window") << 420;
    }
    void confirmInSight()
    {
        QFETCH(int, height);
        TestDatabase tdb;
        seedOrders(tdb.db());
        TOrderEditForm f(OrderEditInput{});
        f.show();
        // The window is never made taller than it asks to be, and in the low case it is squeezed
        // to 420, so the fields have to give way.
        f.resize(std::min(f.width(), 1366), std::min(f.sizeHint().height(), height));
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QPushButton *confirm = nullptr;
        for (QPushButton *b : f.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("تایید مرحله اول >>"))
                confirm = b;
        QVERIFY(confirm);
        QVERIFY(confirm->isVisible());
        // The button's place is worked out in the editor's own coordinates, since its position is
        // otherwise relative to its parent widget.
        const QRect at(confirm->mapTo(&f, QPoint(0, 0)), confirm->size());
        QVERIFY2(f.rect().contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                       .arg(at.x())
                                                       .arg(at.y())
                                                       .arg(at.width())
                                                       .arg(at.height())
                                                       .arg(f.width())
                                                       .arg(f.height())));
        // Lying inside the window now is not enough, because a button within a scroll area could
        // be scrolled out of sight. None of its parents up to the editor may be one.
        for (QWidget *w = confirm->parentWidget(); w && w != &f; w = w->parentWidget())
            QVERIFY(!qobject_cast<QScrollArea *>(w));
        // A picture of the step is saved only when the environment variable names a folder, so an
        // ordinary run writes nothing.
        if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); !shots.isEmpty())
            f.grab().save(QDir(shots).filePath(QStringLiteral("order-editor-step1-%1.png").arg(height)));
    }

    void generalCaseFile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The picker opens when the general case file is typed, and its choice is appended to the
    // description once; five reopenings and saves leave the description as it was, and the
    // view mode opens no picker.
    void generalCaseFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        FileStoreFixture answers;
        answers.answerYes = false;
        int pickers = 0;
        ModalSteps steps;
        // Queued before the lookup, because the picker is modal: the lookup does not return until
        // this step has typed the code, shown the person and saved the choice. The count proves
        // that it opened once.
        steps.then([&](QWidget *m) {
            ++pickers;
            auto *picker = dynamic_cast<TOtherPersonSelectForm *>(m);
            QVERIFY(picker);
            typeText(picker->edtNationalCode(), Code);
            picker->showPerson();
            picker->aSaveExecute();
        });

        TOrderEditForm f(OrderEditInput{});
        typeInto(f, "OrderTitleEdit", QStringLiteral("کمک موردی"));
        field<QPlainTextEdit>(f, "CmntMemo")->setPlainText(QStringLiteral("شرح"));
        typeInto(f, "FolderIdEdit", QString::number(w.general));
        f.aPersonEditChangeExecute();
        QCOMPARE(pickers, 1);
        QCOMPARE(f.nationalCode(), Code);
        // The picked person is joined to the typed description as a space, the full name, a hyphen
        // and the code. The reopenings below must not add this a second time.
        const QString cmnt = QStringLiteral("شرح رضا کاظمی-") + Code;
        QCOMPARE(field<QPlainTextEdit>(f, "CmntMemo")->toPlainText(), cmnt);
        finishCashOrder(f, false);
        QCOMPARE(orderRow(d, 1).value("nationalcode").toString(), Code);

        for (int i = 0; i < 5; ++i) {
            TOrderEditForm again(OrderEditInput{1, 1});
            // The label shows the picked person and not the name of the general case file, so the
            // choice is read back from the order's row.
            QCOMPARE(field<QLabel>(again, "lblFolderName")->text(), QStringLiteral("رضا کاظمی"));
            passSteps(again);
            again.aSaveOrderExecute();
        }
        QCOMPARE(pickers, 1);
        QCOMPARE(orderRow(d, 1).value("cmnt").toString(), cmnt);
        QCOMPARE(orderRow(d, 1).value("nationalcode").toString(), Code);

        // The second value sets the mode: 1, used above, opens the order for editing, and 2 opens
        // it for viewing.
        TOrderEditForm view(OrderEditInput{1, 2});
        // Lets anything the editor put off while being built run now, so a picker opened late
        // would be counted as well.
        QCoreApplication::processEvents();
        QCOMPARE(pickers, 1);
        QVERIFY(field<QLineEdit>(view, "OrderTitleEdit")->isReadOnly());
        QVERIFY(!view.findChild<QAction *>(QStringLiteral("aSaveOrder"))->isEnabled());
        for (int i = 0; i < 4; ++i)
            QVERIFY(view.tabs()->isTabVisible(i));

        // cancelled, the case file is emptied and step 1 refuses
        steps.then([](QWidget *m) { trigger(m, "aReturn"); });
        // The step queued above closes the picker through its return action. Without a person the
        // general case file cannot stand, so its number is taken out and the first step is held
        // back.
        TOrderEditForm cancelled(OrderEditInput{});
        startIndividual(cancelled, w.general, QStringLiteral("کمک"));
        QVERIFY(field<QLineEdit>(cancelled, "FolderIdEdit")->text().isEmpty());
        cancelled.aGotoStepTwoExecute();
        QCOMPARE(cancelled.tabs()->currentIndex(), 0);
        QCOMPARE(cancelled.lblStatus()->text(), QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید."));
    }

    void saveAfterRun_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // A run between opening and saving keeps its count and date; "Yes" runs the saved order.
    void saveAfterRun()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        FileStoreFixture answers;
        answers.answerYes = false;
        newCashOrder(w.folder, false);
        TOrderEditForm f(OrderEditInput{1, 1});
        // Plays a run that happens while the editor is open. The editor read the order with a
        // count of 0, so a save that wrote back all it had read would wipe out the 3. The two
        // dates are the same day in the two calendars.
        d.exec(QStringLiteral("UPDATE Orders SET RunNo = 3, LastRunDate = '1403/05/10', MiladiLastRunDate = ? "
                              "WHERE OrderId = 1"),
               {QDateTime(QDate(2024, 7, 31), QTime(0, 0))});
        passSteps(f);
        answers.answerYes = true;
        // Drops the question that the first save asked, so the list below holds only what this
        // save says.
        answers.messages.clear();
        f.aSaveOrderExecute();
        QCOMPARE(answers.messages,
                 (QStringList{QStringLiteral("آيا از اجراي دستور اطمينان داريد"), QStringLiteral("دستور اجرا شد.")}));
        const QVariantMap row = orderRow(d, 1);
        // The run was asked for and reported, yet the count stays at 3: the order's date is
        // 1403/05/20 and today is 1403/05/10, so nothing is due.
        QCOMPARE(row.value("runno").toInt(), 3);
        QCOMPARE(row.value("lastrundate").toString(), QStringLiteral("1403/05/10"));
        QVERIFY(!row.value("miladilastrundate").isNull());
    }

    void runNow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // "Yes" books what is due at once; an order that cannot run is reported, stays saved, and
    // the editor closes.
    void runNow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, 'بانک', 1)"));
        FileStoreFixture answers;
        // The first order uses account 1 and can run. The second uses account 2, which is taken
        // away before its save, so one pass covers success and the other a run that fails.
        for (int account : {1, 2}) {
            TOrderEditForm f(OrderEditInput{});
            startIndividual(f, w.folder, QStringLiteral("کمک فوری"));
            f.aGotoStepTwoExecute();
            fillCashStepTwo(f, 1);
            pick(f, "HesabCombo", account);
            f.aGotoStepThreeExecute();
            field<TSolarDatePicker>(f, "RunDatePicker")->setText(QStringLiteral("1403/05/10"));
            f.aGotoStepFourExecute();
            // Deleted only after the steps have accepted the account, so the save still goes
            // through and it is the run that finds the account gone.
            if (account == 2)
                d.exec(QStringLiteral("DELETE FROM Hesab WHERE HesabId = 2"));
            f.aSaveOrderExecute();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Orders")), 2);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh WHERE OrderId = 1 AND Amount = 1500000")), 1);
        QCOMPARE(orderRow(d, 1).value("runno").toInt(), 1);
        QCOMPARE(orderRow(d, 2).value("runno").toInt(), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh WHERE OrderId = 2")), 0);
        QCOMPARE(answers.messages.count(QStringLiteral("دستور اجرا شد.")), 1);
        // The second order's failure arrives through the error hook, not as one of the fixture's
        // messages, which is why the success sentence is counted once and the error once.
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(QStringLiteral("بابت یا حساب دستور وجود ندارد.")),
                 qPrintable(m_errors.first()));
    }

    void scan_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The scan is stored with the row and removed with it when the picture is cleared.
    void scan()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        FileStoreFixture fs;
        fs.answerYes = false;
        // The file the load action will take must be named before newCashOrder reaches its last
        // step.
        fs.chosen = fs.makeJpeg(QStringLiteral("order.jpg"), Qt::blue);
        newCashOrder(w.folder, true);
        // The stored file is named after the order's id, and the column holds that name without
        // the extension, here "1" for 1.jpg.
        const QString file = fs.stored(QStringLiteral("Orders"), QStringLiteral("OrderScan"), QStringLiteral("1.jpg"));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(orderRow(d, 1).value("orderscan").toString(), QStringLiteral("1"));
        TOrderEditForm f(OrderEditInput{1, 1});
        QCOMPARE(field<PictureBox>(f, "OrderImage")->property("velnoraPicture").toString(), QStringLiteral("stored"));
        passSteps(f);
        f.aClearPicExecute();
        // Both the file and the column are looked at after the save, which has to remove them
        // together so that neither outlives the other.
        f.aSaveOrderExecute();
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(orderRow(d, 1).value("orderscan").isNull());
    }

    void saveOnlyOnLastStep_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The save key on an earlier step stores nothing: an order is saved only once its three
    // steps are confirmed.
    void saveOnlyOnLastStep()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        FileStoreFixture answers;
        answers.answerYes = false;
        TOrderEditForm f(OrderEditInput{});
        startIndividual(f, w.folder, QStringLiteral("امداد"));
        // The passes stand on tabs 0, 1 and 2. The last one only tries the save, and its run date
        // is filled in after the loop.
        for (int step = 0; step < 3; ++step) {
            // Goes through the action by name, as the save key does, whereas other tests call the
            // execute method directly.
            trigger(&f, "aSaveOrder");
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Orders")), 0);
            // Rejected is also what a dialog reports before it has been closed, so this shows that
            // the editor was not accepted.
            QCOMPARE(f.result(), int(QDialog::Rejected));
            if (step == 0)
                f.aGotoStepTwoExecute();
            else if (step == 1)
                fillCashStepTwo(f, 1), f.aGotoStepThreeExecute();
        }
        field<TSolarDatePicker>(f, "RunDatePicker")->setText(QStringLiteral("1403/05/20"));
        f.aGotoStepFourExecute();
        trigger(&f, "aSaveOrder");
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Orders")), 1);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void failedSave_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The database refuses the save (its audit table is gone): the Persian sentence stands red,
    // the error log has the line, no order is stored, nothing is offered to run, and the editor
    // stays on its last step with what was typed.
    void failedSave()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const OrderWorld w = seedOrders(d);
        FileStoreFixture answers;
        answers.answerYes = false;
        ErrorLogFixture errorLog;
        TOrderEditForm f(OrderEditInput{});
        startIndividual(f, w.folder, QStringLiteral("امداد"));
        // Renamed after the case file has been looked up and before the save, so the steps work
        // and the save fails at its audit line. The name is put back before the checks.
        d.exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        finishCashOrder(f, false);
        d.exec(QStringLiteral("ALTER TABLE LogAway RENAME TO Log"));
        QCOMPARE(f.lblStatus()->text(), TLib::saveImpossibleText());
        QVERIFY(m_errors.isEmpty());
        QVERIFY2(errorLog.text().contains(QStringLiteral("/OrderEditForm/")), qPrintable(errorLog.text()));
        // The order and its audit line stand or fall together: a failed audit entry must leave no
        // order behind.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Orders")), 0);
        QVERIFY(answers.messages.isEmpty());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(f.tabs()->currentIndex(), 3);
        QCOMPARE(field<QLineEdit>(f, "OrderTitleEdit")->text(), QStringLiteral("امداد"));
        QCOMPARE(field<QLineEdit>(f, "AmountEdit")->text(), QStringLiteral("1,500,000"));
        // Later tests log into the test object's own folder again, as initTestCase arranged.
        TLib::setErrorLogFolder(m_server.path());
    }

private:
    // One folder for the whole run: it holds the outside stock file and, by default, the error
    // log, and it is deleted with the test object.
    QTemporaryDir m_server;
    QStringList m_errors;
};

// Widgets need a QApplication, which this main provides. The moc output is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestOrderEditForm)
#include "tst_ordereditform.moc"
