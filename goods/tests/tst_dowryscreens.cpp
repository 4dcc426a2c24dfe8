// The dowry screens driven as a user drives them, on each engine: the state list keeps states 1
// and 4, the contracted shop and supporter editors, the file editor (its person without a case
// file, the duplicate bride, the unknown case file, no state 4), the list opening a new file in
// the view, the view completing a file once and refusing changes after it, and the shop's file
// lookup handing a file back only when accepted.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/data/DowryLedger.h"
#include "goods/dowry/DowryListForms.h"
#include "goods/dowry/GetJahiziehIdForm.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehListForm.h"
#include "goods/dowry/JahiziehNewForm.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/ShopTestData.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace foundation;

using namespace goods;

namespace {

// What one engine row of a test works with: its database, the general case file and the messages
// shown. The hooks capture this object's address, so it must stay where it was built. Forms are
// declared after it and therefore destroyed first, while the database is still open.
struct Fixture
{
    explicit Fixture(const QString &engine) : tdb(engine)
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        programSettings().KafoYeFlag = false;
        TLib::setErrorDisplayHook([this](const QString &text) { messages << text; });
        // Questions, notices and error texts go into the one list in the order they appear, so a
        // test can compare the whole sequence. answerYes is read at each question, not when the
        // hook is set.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            messages << msg;
            return answerYes;
        });
        // Inserted only when missing, so the type is there on each engine without a second row for
        // the same id.
        if (!tdb.db().scalar(QStringLiteral("SELECT 1 FROM FamilyType WHERE FamilyTypeId = 1")).isValid())
            tdb.db().exec(QStringLiteral("INSERT INTO FamilyType (FamilyTypeId, FamilyTypeName) VALUES (1, 'پدر')"));
        // Tests use this number as a case file known to exist, and fileEditor derives an unknown
        // one from it by adding 50.
        general = Fixtures::addFamily(tdb.db(), 1);
        organisation().GeneralFolderId = general;
    }
    // Runs on an early return from a failed check too. The hooks are cleared before the members
    // go, so no late message can be written to a destroyed list.
    ~Fixture()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
    }
    db::Database &db() { return tdb.db(); }
    // Reads the first value of any query, not just a COUNT. A query that finds no row gives 0, so
    // comparing a column with a non-zero value also proves that the row exists.
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }

    TestDatabase tdb;
    QStringList messages;
    bool answerYes = true;
    qint64 general = 0;
};

// Replaces the field's text through key events, so the edit reports it as typing, which setText()
// would not do. Each letter travels as the event's text with an unknown key code, because Persian
// letters cannot be sent as plain ASCII keys.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A list that records what it would open instead of opening it.
class RecordingList : public TJahiziehListForm
{
public:
    // The id newFile() reports as saved. The test must insert that file itself, since nothing is
    // written here.
    qint64 toSave = 0;
    QList<qint64> shown;

protected:
    // Keeps the list from opening the real file view, whose modal loop would stop the test, and
    // leaves the requested ids in shown for checking.
    void showFile(qint64 fileId) override { shown << fileId; }
    qint64 newFile() override { return toSave; }
};

} // namespace

// Each engine row builds its own Fixture, so rows share no database. The file id last shown is
// held statically by TJahiziehFolderForm and does outlive a test, which is why the tests of the
// view set it first.
class TestDowryScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The menu's dowry entries find their screens; the file view opens from the menu on the
    // file last shown.
    void registered()
    {
        // Needs no database: only the names are looked up and no screen is built.
        registerGoodsScreens();
        for (const QString &name :
             {screens::JahiziehState.name(), screens::JahiziehSarparastState.name(), screens::JahiziehKheirieh.name(),
              screens::JahiziehShop.name(), screens::HamyList.name(), screens::JahiziehList.name(),
              screens::JahiziehFolder.name(), screens::JahiziehNew.name(), screens::GetJahiziehId.name()})
            QVERIFY2(FormRegistry::contains(name), qPrintable(name));
    }

    // States 1 and 4 are refused a delete but renamed; another state goes.
    void stateList_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void stateList()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        // States 1 and 4 are already in the database, so this one makes three rows and is the only
        // one that may be deleted.
        fx.db().exec(QStringLiteral("INSERT INTO JahiziehState VALUES (2, 'در جریان')"));
        TJahiziehStateForm form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("وضعیت جهیزیه"));
        QCOMPARE(form.Grid()->rowCount(), 3);
        // Tries to delete states 1 and 4 and passes over 2. The fixed bound of 3 holds because
        // both deletes are refused and no row moves.
        for (int row = 0; row < 3; ++row) {
            form.Grid()->setCurrentRow(row);
            if (form.Grid()->currentValue(QStringLiteral("JahiziehStateId")).toInt() == 2)
                continue;
            form.Delete();
        }
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehState")), 3);
        // Relies on the grid listing state 1 first; the query below looks for the new name under
        // id 1.
        form.Grid()->setCurrentRow(0);
        form.Edit();
        typeInto(form.textEdit(), QStringLiteral("ثبت اولیه"));
        form.Save();
        QCOMPARE(fx.db()
                     .scalar(QStringLiteral("SELECT JahiziehStateName FROM JahiziehState WHERE JahiziehStateId = 1"))
                     .toString(),
                 QStringLiteral("ثبت اولیه"));
        // Finds state 2 by its id rather than by a remembered row, as saving may have reloaded the
        // grid. The row count is read again on each pass because the delete shortens the list.
        for (int row = 0; row < form.Grid()->rowCount(); ++row) {
            form.Grid()->setCurrentRow(row);
            if (form.Grid()->currentValue(QStringLiteral("JahiziehStateId")).toInt() == 2)
                form.Delete();
        }
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehState")), 2);
    }

    // A shop needs its name and goods group; a supporter its names; edit on an empty list adds.
    void partnerEditors_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void partnerEditors()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        // The goods group must exist before the editor is built, so that its combo has key 7 to
        // offer.
        fx.db().exec(
            QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (7, 'لوازم', 1)"));
        {
            // An id of -1 opens the shop editor for a new record; the first shop saved gets id 1.
            // The refused save leaves the editor usable, so the same one is saved again once the
            // group is chosen.
            TJahiziehShopEditForm editor(JahiziehShopEditInput{-1});
            editor.show();
            typeInto(editor.nameEdit(), QStringLiteral("فروشگاه نور"));
            editor.aSaveExecute();
            QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehShop")), 0); // no group yet
            FieldControls::selectKey(editor.groupCombo(), QVariant(qlonglong(7)));
            editor.aSaveExecute();
            QCOMPARE(fx.count(QStringLiteral("SELECT KalaGroup_Code FROM JahiziehShop WHERE JahiziehShopId = 1")), 7);
        }
        // Built after the save, so it loads the stored shop. Its group column shows the name that
        // belongs to code 7 and not the code.
        TJahiziehShopForm list;
        QCOMPARE(list.grid()->rowCount(), 1);
        QCOMPARE(list.grid()->value(0, QStringLiteral("KalaGroupName")).toString(), QStringLiteral("لوازم"));

        THamyEditForm hamy(HamyEditInput{0}); // edit on an empty list
        hamy.show();
        typeInto(hamy.nameEdit(), QStringLiteral("حسن"));
        typeInto(hamy.familyEdit(), QStringLiteral("نیکو"));
        hamy.aSaveExecute();
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT HamyFamily FROM Hamy WHERE HamyId = 1")).toString(),
                 QStringLiteral("نیکو"));
    }

    // The supporters' list: Edit on the empty list opens an editor that saves a new supporter;
    // Edit on a row opens that row, and the list shows the change with the row still current.
    void supporterListEdits_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void supporterListEdits()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        THamyListForm list;
        list.show();
        // Captured by reference: the timer types whatever this holds when an editor opens, so
        // changing it later changes what the next editor saves.
        QString family = QStringLiteral("نیکو");
        QStringList shown; // the family each editor opened with
        // Edit and New block in the editor's modal loop until it closes, so the typing has to come
        // from a timer firing inside that loop. Saving closes the editor, and later ticks find
        // none to act on.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *editor = qobject_cast<THamyEditForm *>(QApplication::activeModalWidget())) {
                // Read before typing, so it records what the editor loaded and not what the test
                // entered.
                shown << editor->familyEdit()->text();
                typeInto(editor->nameEdit(), QStringLiteral("حسن"));
                typeInto(editor->familyEdit(), family);
                editor->aSaveExecute();
            }
        });
        watch.start();
        QCOMPARE(list.grid()->rowCount(), 0);
        list.aEditExecute();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM Hamy WHERE HamyId = 1")), 1);
        QCOMPARE(list.grid()->rowCount(), 1);

        // Added behind the list's back. With the supporter saved from the empty list and the one
        // New adds next, the final count is 3.
        fx.db().exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (2, 'علی', 'راد')"));
        list.aNewExecute();
        family = QStringLiteral("رضایی");
        // Chosen by key, since adding a supporter may have moved the current row. The edit below
        // has to open supporter 1.
        QVERIFY(selectKey(list.grid(), QStringLiteral("HamyId"), 1));
        list.aEditExecute();
        // The first two editors, from Edit on the empty list and from New, open blank. The third
        // opens with the stored family name. The supporter added by New has that same name, so the
        // HamyId check below is what proves which row was edited.
        QCOMPARE(shown, (QStringList{QString(), QString(), QStringLiteral("نیکو")}));
        QCOMPARE(list.grid()->rowCount(), 3);
        QCOMPARE(list.grid()->currentValue(QStringLiteral("HamyId")).toLongLong(), 1);
        QCOMPARE(list.grid()->currentValue(QStringLiteral("HamyFamily")).toString(), QStringLiteral("رضایی"));
    }

    // A shop or supporter a dowry file still uses: the database refuses the delete; the list names
    // what must go first in one box, writes one error-log line under the screen and keeps the row.
    void usedPartnerIsKept_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("shop");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s, shop", qPrintable(engine)) << engine << true;
            QTest::addRow("%s, supporter", qPrintable(engine)) << engine << false;
        }
    }
    void usedPartnerIsKept()
    {
        QFETCH(QString, engine);
        QFETCH(bool, shop);
        Fixture fx(engine);
        db::Database &d = fx.db();
        // Both the transfer and the pledge are stored in either case, so the shop and the
        // supporter are each in use and only the list under test differs.
        dowrytest::addShop(d);
        d.exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (1, 'حسن', 'نیکو')"));
        dowrytest::addFile(d, 1, fx.general);
        dowrytest::addTransfer(d, 1, 1, 1, 70, 1, 1000, 0);
        dowrytest::addPledge(d, 1, 1, 1, 5000);
        ErrorLogFixture errorLog;
        // Held through the common base, so the same steps and checks serve both lists. It is
        // declared after the log and the fixture and is destroyed before them.
        std::unique_ptr<DowryPartnerListForm> list;
        if (shop)
            list = std::make_unique<TJahiziehShopForm>();
        else
            list = std::make_unique<THamyListForm>();
        list->grid()->setCurrentRow(0);

        list->aDeleteExecute();

        // Exactly two messages: the confirmation, answered yes by the hook, and a single refusal.
        // A second error box for the same failure would make it three.
        QCOMPARE(fx.messages.size(), 2);
        QCOMPARE(fx.messages.first(), QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"));
        const QString sentence = shop ? QStringLiteral("جهت حذف ابتدا باید حواله های این فروشگاه را حذف کنید.")
                                      : QStringLiteral("جهت حذف ابتدا باید سوابق این حامی را حذف کنید.");
        // Only the start is compared, because the box may carry more text after the sentence.
        QVERIFY2(fx.messages.last().startsWith(sentence), qPrintable(fx.messages.last()));
        QCOMPARE(errorLog.text().count(QLatin1String("EDatabaseError---")), 1);
        // The log line names the screen between slashes, so this ties the one entry to the list
        // that was used.
        QCOMPARE(errorLog.text().count(QLatin1Char('/') + list->objectName() + QLatin1Char('/')), 1);
        QCOMPARE(fx.count(shop ? QStringLiteral("SELECT COUNT(*) FROM JahiziehShop")
                               : QStringLiteral("SELECT COUNT(*) FROM Hamy")),
                 1);
        QCOMPARE(list->grid()->rowCount(), 1);
    }

    // A new file on the general case file: state 1, the bride as a person without a case file;
    // a duplicate bride is warned of ("0000000000" is not); an unknown case file is refused; an
    // existing file is not offered state 4.
    void fileEditor_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void fileEditor()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        // File 5 provides the duplicate national code and is the highest number in use, which
        // makes the next one 6.
        dowrytest::addFile(fx.db(), 5, fx.general, QStringLiteral("0012345678"));
        {
            // An id of 0 means a new file. Its state combo is locked, and the file is stored in
            // state 1, as checked after the save.
            TJahiziehNewForm editor(JahiziehNewInput{0});
            editor.show();
            QVERIFY(!editor.stateCombo()->isEnabled());
            QCOMPARE(editor.folderLabel()->text(), QStringLiteral("پرونده وارد نشده است"));
            // Carries two problems at once: a case file number that does not exist and the
            // national code of file 5. The duplicate only draws a warning; it is the case file
            // that stops the save.
            editor.showRecord(dowrytest::typedFile(fx.general + 50, QStringLiteral("0012345678")));
            QCOMPARE(editor.folderLabel()->text(), QStringLiteral("شماره پرونده وارد شده نامعتبر است"));
            editor.warnDuplicate();
            QCOMPARE(fx.messages.last(), QStringLiteral("پرونده جهیزیه 5 با این کد ملی ثبت شده است\nاز ثبت پرونده "
                                                        "تکراری جدا خودداری نمایید"));
            editor.aSaveExecute();
            QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM Jahizieh")), 1);
            QVERIFY(fx.messages.last().contains(QStringLiteral("شماره پرونده وارد شده نامعتبر است")));

            // Emptied so that the next check sees only what warnDuplicate() adds for the all-zero
            // code.
            fx.messages.clear();
            typeInto(editor.codeEdit(), QStringLiteral("0000000000"));
            editor.warnDuplicate();
            QVERIFY(fx.messages.isEmpty());
            typeInto(editor.codeEdit(), QStringLiteral("0055555555"));
            typeInto(editor.folderEdit(), QString::number(fx.general));
            QVERIFY(editor.folderLabel()->text() != QStringLiteral("شماره پرونده وارد شده نامعتبر است"));
            // Insert fills in the number after the highest one in use: with only file 5 stored it
            // gives 6, not the lowest free number, 1.
            QTest::keyClick(editor.numberEdit(), Qt::Key_Insert);
            QCOMPARE(editor.numberEdit()->text(), QStringLiteral("6"));
            editor.aSaveExecute();
            QCOMPARE(editor.savedId(), 6);
        }
        QCOMPARE(fx.count(QStringLiteral("SELECT JahiziehStateId FROM Jahizieh WHERE JahiziehId = 6")), 1);
        // The bride has no case file of her own, so saving the file must also create her row in
        // OtherPerson.
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM OtherPerson WHERE NationalCode = '0055555555'")), 1);

        TJahiziehNewForm existing(JahiziehNewInput{6});
        QVERIFY(existing.stateCombo()->isEnabled());
        QVERIFY(existing.numberEdit()->isReadOnly());
        // State 4 is reached only through the view's completion, which also books the payment, so
        // the editor must not offer it. The check for state 1 below shows that the combo was
        // filled at all.
        QCOMPARE(existing.stateCombo()->findData(QVariant(qlonglong(4))), -1);
        QVERIFY(existing.stateCombo()->findData(QVariant(qlonglong(1))) >= 0);
    }

    // "جدید" in the list: the saved file is chosen and shown; a search narrows by family name.
    void list_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void list()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        dowrytest::addFile(fx.db(), 1, fx.general, QStringLiteral("0012345678"), 1, QStringLiteral("احمدی"));
        dowrytest::addFile(fx.db(), 2, fx.general, QStringLiteral("0087654321"), 1, QStringLiteral("محمدی"));
        RecordingList list;
        QCOMPARE(list.grid()->rowCount(), 2);
        // The two flags differ in the test data, so a column reading the other person's flag would
        // show up here.
        QCOMPARE(list.grid()->value(0, QStringLiteral("AroosSayyedStr")).toString(), QStringLiteral("سید"));
        QCOMPARE(list.grid()->value(0, QStringLiteral("SarparastSayyedStr")).toString(), QStringLiteral("غیرسید"));
        // Part of the name is enough: the text occurs in the second file's family name but not in
        // the first's, so one row of two remains.
        typeInto(list.aroosFamilyEdit(), QStringLiteral("محمد"));
        list.aSearchExecute();
        QCOMPARE(list.grid()->rowCount(), 1);
        // File 3 has a different family name, so a search text left in the box could keep it out
        // of the reloaded list. It is stored before New runs because newFile() only reports its
        // id.
        list.aroosFamilyEdit()->clear();
        dowrytest::addFile(fx.db(), 3, fx.general);
        list.toSave = 3;
        list.aNewExecute();
        QCOMPARE(list.shown, QList<qint64>{3});
        QCOMPARE(list.grid()->currentValue(QStringLiteral("JahiziehId")).toLongLong(), 3);
    }

    // The view: goods received from transfers and the dowry shop; the completion books once and
    // closes the file; a pledge goes with its ledger row, a transfer's ledger row does not go alone.
    // Enter in the view's number box loads the typed file and presses none of the view's buttons
    // (its file's editor stays closed).
    void folderNumberEnter_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void folderNumberEnter()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        dowrytest::addFile(fx.db(), 8, Fixtures::addFamily(fx.db(), 1), QStringLiteral("0012345678"));
        // Clears the id an earlier test may have left, so that only the typed number can load file
        // 8.
        TJahiziehFolderForm::setLastShown(0);
        TJahiziehFolderForm view;
        view.show();
        // The key events and the focus below depend on the window really being on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList opened;
        QTimer watch;
        watch.setInterval(10);
        // An editor opened by the Enter key would block inside keyClick. The timer runs in that
        // editor's loop, notes its name and closes it, so the test fails on the list instead of
        // hanging.
        connect(&watch, &QTimer::timeout, [&opened, &view] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w != &view) {
                opened << w->objectName();
                w->close();
            }
        });
        watch.start();
        view.numberEdit()->setFocus();
        QTest::keyClicks(view.numberEdit(), QStringLiteral("8"));
        // In a QDialog, Return may also press a default button. Here it must do no more than load
        // the file.
        QTest::keyClick(view.numberEdit(), Qt::Key_Return);
        QCOMPARE(view.fileId(), 8);
        QCOMPARE(view.brideLabel()->text(), QStringLiteral("زهرا احمدی"));
        QCOMPARE(opened, QStringList());
    }

    void folderView_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void folderView()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        db::Database &d = fx.db();
        dowrytest::addAppliances(d);
        shoptest::addGood(d, 71, 7, QStringLiteral("فرش"), 500);
        d.exec(
            QStringLiteral("INSERT INTO JahiziehShop (JahiziehShopId, ShopName, KalaGroup_Code) VALUES (1, 'نور', 7)"));
        d.exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (1, 'حسن', 'نیکو')"));
        const qint64 folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 8, folder, QStringLiteral("0012345678"));
        // The ledger gets 5,000,000 from the pledge and loses 3,000,000 to the transfer. Each
        // ledger row names its source by kind and id.
        dowrytest::addPledge(d, 1, 8, 1, 5000000);
        dowrytest::addLedger(d, 1, 8, 5000000, false, QStringLiteral("JahiziehHamy"), 1);
        dowrytest::addTransfer(d, 2, 8, 1, 70, 1, 3000000, 3000000);
        dowrytest::addLedger(d, 2, 8, -3000000, true, QStringLiteral("JahiziehHavaleh"), 2);
        shoptest::addSale(d, 100, folder, 4, {{71, 2, 500}}, {}, QStringLiteral("1403/06/01"), 3);
        // Ties the dowry shop sale to file 8; without it the view has no link from the sale to
        // this file.
        d.exec(QStringLiteral("UPDATE Sale SET ID = 8 WHERE SaleNo = 100"));

        TJahiziehFolderForm::setLastShown(0);
        {
            // With no id passed and none last shown, the view must open without a file and show
            // its placeholder for the bride.
            TJahiziehFolderForm empty; // from the menu at the start of a run
            QCOMPARE(empty.fileId(), 0);
            QCOMPARE(empty.brideLabel()->text(), QStringLiteral("نامشخص"));
        }
        TJahiziehFolderForm view(8, nullptr);
        view.show();
        QCOMPARE(view.brideLabel()->text(), QStringLiteral("زهرا احمدی"));
        QCOMPARE(view.field(QStringLiteral("AroosSayyed"))->text(), QStringLiteral("سید"));
        QCOMPARE(view.pledgeGrid()->rowCount(), 1);
        QCOMPARE(view.ledgerGrid()->rowCount(), 2);
        QCOMPARE(view.transferGrid()->rowCount(), 1);
        QCOMPARE(view.shopGrid()->rowCount(), 1);
        QCOMPARE(view.receivedGrid()->rowCount(), 2);
        // The footer under this column shows the ledger's balance: 5,000,000 - 3,000,000 =
        // 2,000,000.
        const int cmnt = view.ledgerGrid()->columnOf(QStringLiteral("Cmnt"));
        QCOMPARE(view.ledgerGrid()->footerText(cmnt), QStringLiteral("2,000,000"));
        // Goods received add up both sources: the 3,000,000 transfer and two shop items at 500,
        // giving 3,001,000.
        const int amount = view.receivedGrid()->columnOf(QStringLiteral("Amount"));
        QCOMPARE(view.receivedGrid()->footerText(amount), QStringLiteral("3,001,000"));
        QCOMPARE(TJahiziehFolderForm::lastShown(), 8);

        // A transfer's ledger row does not go alone.
        view.ledgerGrid()->setCurrentRow(1);
        view.aDeleteAccExecute();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 2);
        // The pledge's credit is spent by the transfer: the pledge and its ledger row stay, and
        // the status says why.
        view.pledgeGrid()->setCurrentRow(0);
        // Without the 5,000,000 pledge the balance would be -3,000,000, so the delete is refused
        // as a whole: the pledge and its ledger row must both still be there.
        view.aDeletePledgeExecute();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy")), 1);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 2);
        QCOMPARE(view.statusLabel()->text(),
                 QStringLiteral("ردیف مورد نظر حذف نشد. شرح خطا :") + DowryLedger::belowSpentText());

        // Completion: asked, booked once, closed.
        FieldControls::selectKey(view.stateCombo(), QVariant(qlonglong(4)));
        // Cleared so the comparison covers the completion alone: first the question, then the
        // success notice.
        fx.messages.clear();
        view.aSaveStateExecute();
        QCOMPARE(fx.messages, QStringList({QStringLiteral("انجام این کار غیر قابل بازگشت است آیا اطمینان دارید؟"),
                                           QStringLiteral("وضعیت پرونده با موفقیت تغییر کرد")}));
        // Books the transfer's 3,000,000 only; the 1,000 from the dowry shop sale is not part of
        // it.
        QCOMPARE(fx.count(QStringLiteral("SELECT Amount FROM DirectPayment")), 3000000);
        QCOMPARE(fx.count(QStringLiteral("SELECT JahiziehStateId FROM Jahizieh WHERE JahiziehId = 8")), 4);
        fx.messages.clear();
        // Once the file is in state 4, changing the state, editing the file and deleting a
        // transfer are each refused with one message and no question. The counts below confirm
        // that nothing was booked twice or removed.
        FieldControls::selectKey(view.stateCombo(), QVariant(qlonglong(1)));
        view.aSaveStateExecute();
        view.aEditExecute();
        view.transferGrid()->setCurrentRow(0);
        view.aDeleteTransferExecute();
        QCOMPARE(fx.messages, QStringList({QStringLiteral("وضعیت جهیزیه قابل تغییر نیست"),
                                           QStringLiteral("چهیزیه در وضعیت تکمیل شده است و قابل ویرایش نیست"),
                                           QStringLiteral("چهیزیه در وضعیت تکمیل شده است و قابل ویرایش نیست")}));
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), 1);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh")), 1);
    }

    // The shop's lookup: a found file handed back on accept; return after a find hands back
    // nothing; a changed number turns accept off.
    void lookup_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void lookup()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        dowrytest::addFile(fx.db(), 4, fx.general, QStringLiteral("0012345678"));
        {
            TGetJahiziehIdForm form;
            form.show();
            QVERIFY(!form.okAction()->isEnabled());
            // File 9 does not exist. The notice appears in the bride's box, and accept has to stay
            // off.
            typeInto(form.numberEdit(), QStringLiteral("9"));
            QTest::keyClick(form.numberEdit(), Qt::Key_Return);
            QCOMPARE(form.brideEdit()->text(), QStringLiteral("جهیزیه مورد نظر پیدا نشد."));
            QVERIFY(!form.okAction()->isEnabled());
            typeInto(form.numberEdit(), QStringLiteral("4"));
            QTest::keyClick(form.numberEdit(), Qt::Key_Return);
            QCOMPARE(form.brideEdit()->text(), QStringLiteral("زهرا احمدی"));
            QCOMPARE(form.stateEdit()->text(), QStringLiteral("جدید"));
            QCOMPARE(form.codeMemo()->toPlainText(), QStringLiteral("0012345678"));
            QVERIFY(form.okAction()->isEnabled());
            // A file has been found at this point, so an empty result shows that only accepting
            // hands it back.
            form.reject(); // "بازگشت" after a find
            QVERIFY(!form.formResult());
        }
        TGetJahiziehIdForm form;
        form.show();
        typeInto(form.numberEdit(), QStringLiteral("4"));
        QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        // Any change to the number drops the earlier find, so accept cannot return file 4 while
        // the box reads 44.
        typeInto(form.numberEdit(), QStringLiteral("44"));
        QVERIFY(!form.okAction()->isEnabled());
        typeInto(form.numberEdit(), QStringLiteral("4"));
        // Typing 4 again does not restore the find. The first Enter searches, and only the second,
        // with a file found, accepts.
        QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        QTest::keyClick(form.numberEdit(), Qt::Key_Return); // a second Enter accepts
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const std::optional<GetJahiziehIdResult> r = form.formResult();
        // Must come before the fields are read, since dereferencing an empty optional is
        // undefined.
        QVERIFY(r);
        QCOMPARE(r->GetJahiziehIdJahiziehId, 4);
        QCOMPARE(r->GetJahiziehIdFolderId, fx.general);
        QCOMPARE(r->GetJahiziehIdNationalCode, QStringLiteral("0012345678"));
    }
};

// Creates the QApplication that the forms, timers and key events above run on.
QTEST_MAIN(TestDowryScreens)
#include "tst_dowryscreens.moc"
