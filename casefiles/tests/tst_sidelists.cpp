// The case-file window's side lists driven as a user would: each editor opens by its form name
// with its inputs and the list shows what it stored; deletions asked, done and refused as each
// list reports them; the member panel and portrait; money screens off until registered; the
// medical list without title sorting.
#include "FileStoreFixture.h"
#include "FinderTestData.h"
#include "casefiles/data/IncomeData.h"
#include "casefiles/data/ScanData.h"
#include "casefiles/data/SideDeleteData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/MoneyScreens.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/MembersTab.h"
#include "casefiles/ui/SidePersonTab.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/DBGrid.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

using Tab = TClientFolderForm::Tab;

namespace {

// cleanup() unregisters exactly these names. A fake registered under a name that is not listed
// here would stay in the registry after its test, still holding a reference to that test's
// database.
const QStringList kFakeForms = {"PersonEditForm",     "PersonPicForm",         "FamilyEditForm",  "GhayemEditForm",
                                "MoarefEditForm",     "ReminderEditForm",      "CommentEditForm", "SupporterEditForm",
                                "PersonMedicalForm",  "FamilyDaramadEditForm", "SickVamForm",     "GhestForm",
                                "SorateHesabEditForm"};

// A stand-in editor: records "FormName inputs…", does what the real one would store, and
// closes at once.
template <class In>
void fake(const QString &name, QStringList &opened, std::function<QString(const In &)> describe,
          std::function<void(const In &)> store = {})
{
    // The factory copies name, describe and store, but keeps opened by reference, so the list has
    // to outlive the registration. m_opened does, because it is a member of the test object.
    FormRegistry::add<In>(name, [name, &opened, describe, store](const In &in, QWidget *parent) -> QWidget * {
        // Gives entries such as "PersonEditForm 1 -1", the format that editors_data() spells out
        // as its expected text.
        opened << name + QLatin1Char(' ') + describe(in);
        // Calling an empty std::function throws, so fakes registered without a store step skip it.
        // Storing happens before the dialog exists, so the row is already there when the window
        // reads its list again.
        if (store)
            store(in);
        auto *d = new QDialog(parent);
        // Queued, so the reject runs only when an event loop turns, after the factory has handed
        // the dialog to its caller. A direct call would reject a dialog that nobody has opened
        // yet.
        QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
        return d;
    });
}

// Turning each number into a QString first is what makes the chains with ' ' join text; with plain
// integers the character would be added as the number 32.
QString n(qint64 v)
{
    return QString::number(v);
}

// Largest key plus one: 6 when addSideRows() has put in row 5. MAX over an empty table is NULL,
// which COALESCE turns into 0, so the first key is 1. Table and column names are put in with arg()
// because SQL placeholders can stand only for values.
qint64 nextKey(db::Database &d, const QString &table, const QString &key)
{
    return d.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(key, table)).toLongLong();
}

// Registers the editors that are not money screens. How an input says "new" differs from form to
// form: -1 as the key for most, a separate flag for the medical and income forms, and nothing for
// guardian and introducer, which store on every opening. The stores keep a reference to d, so the
// database must live until cleanup() has removed the fakes or no editor is opened any more.
void registerEditors(db::Database &d, QStringList &opened)
{
    fake<PersonEditInput>(
        QStringLiteral("PersonEditForm"), opened,
        [](const PersonEditInput &in) -> QString {
            return n(in.PersonEditFolderId) + ' ' + n(in.PersonEditPersonCode);
        },
        [&d](const PersonEditInput &in) {
            // Only a new member is stored: aMemberNew takes the list from 3 rows to 4, while
            // aMemberEdit arrives with code 1 and leaves it at 3.
            if (in.PersonEditPersonCode == -1)
                Fixtures::addPerson(d, in.PersonEditFolderId, {.name = QStringLiteral("نرگس")});
        });
    // Has no store step, so the members list must still show 3 rows after aMemberPic.
    fake<PersonPicInput>(QStringLiteral("PersonPicForm"), opened,
                         [](const PersonPicInput &in) -> QString { return n(in.PersonPicPersonCode); });
    fake<FamilyEditInput>(
        QStringLiteral("FamilyEditForm"), opened,
        [](const FamilyEditInput &in) -> QString { return n(in.FamilyEditFolderId) + ' ' + n(in.FamilyEditId); },
        [&d](const FamilyEditInput &in) {
            // Editing sends key 5 and stores nothing, so the relatives stay at 1 row; a new one
            // gets key 6 and makes 2.
            if (in.FamilyEditId == -1)
                d.exec(QStringLiteral("INSERT INTO PersonFamily (PersonFamilyId, FolderId, Name) VALUES (?, ?, ?)"),
                       {nextKey(d, "PersonFamily", "PersonFamilyId"), in.FamilyEditFolderId, QStringLiteral("حسین")});
        });
    // Works for both tables because each key column is the table name plus "Id": arg() replaces
    // every %1, giving "INSERT INTO Ghayem (GhayemId, ...". The fakes below capture this lambda by
    // value, since the local is gone by the time an editor opens.
    auto sidePerson = [&d](const QString &table, qint64 folder) {
        d.exec(
            QStringLiteral("INSERT INTO %1 (%1Id, FolderId, Name, Family) VALUES (?, ?, ?, ?)").arg(table),
            {nextKey(d, table, table + QStringLiteral("Id")), folder, QStringLiteral("مهدی"), QStringLiteral("کریمی")});
    };
    // The input carries only the case file, so each opening inserts a person. The name stored by
    // sidePerson is the one editors() then looks for on the panel.
    fake<GhayemEditInput>(
        QStringLiteral("GhayemEditForm"), opened,
        [](const GhayemEditInput &in) -> QString { return n(in.GhayemEditFolderId); },
        [sidePerson](const GhayemEditInput &in) { sidePerson(QStringLiteral("Ghayem"), in.GhayemEditFolderId); });
    fake<MoarefEditInput>(
        QStringLiteral("MoarefEditForm"), opened,
        [](const MoarefEditInput &in) -> QString { return n(in.MoarefEditFolderId); },
        [sidePerson](const MoarefEditInput &in) { sidePerson(QStringLiteral("Moaref"), in.MoarefEditFolderId); });
    // A note of the case file's main person.
    auto note = [&d](const QString &table, qint64 folder) {
        // Reminder and Comment rows hang on a person, not on a case file, so the folder number has
        // to be turned into its main person first; for case file 1 that is person 1.
        const QVariant person =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder});
        // The same key naming as in sidePerson: table Comment has key CommentId, and a new row
        // after row 5 gets 6.
        d.exec(QStringLiteral("INSERT INTO %1 (%1Id, Person_Code, Writer) VALUES (?, ?, ?)").arg(table),
               {nextKey(d, table, table + QStringLiteral("Id")), person, QStringLiteral("مددکار")});
    };
    fake<ReminderEditInput>(
        QStringLiteral("ReminderEditForm"), opened,
        [](const ReminderEditInput &in) -> QString {
            // Key, case file, mode. New and edit both come with mode 1 and view with mode 2, so "5
            // 1 2" is row 5 of case file 1 opened for viewing.
            return n(in.ReminderEditId) + ' ' + n(in.ReminderEditFolderId) + ' ' + n(in.ReminderEditMode);
        },
        [note](const ReminderEditInput &in) {
            // Edit and view both carry key 5, so neither adds a note and the list keeps its single
            // row.
            if (in.ReminderEditId == -1)
                note(QStringLiteral("Reminder"), in.ReminderEditFolderId);
        });
    fake<CommentEditInput>(
        QStringLiteral("CommentEditForm"), opened,
        [](const CommentEditInput &in) -> QString {
            return n(in.CommentEditId) + ' ' + n(in.CommentEditFolderId) + ' ' + n(in.CommentEditMode);
        },
        [note](const CommentEditInput &in) {
            if (in.CommentEditId == -1)
                note(QStringLiteral("Comment"), in.CommentEditFolderId);
        });
    fake<SupporterEditInput>(
        QStringLiteral("SupporterEditForm"), opened,
        [](const SupporterEditInput &in) -> QString {
            // The same order as for reminders and comments: key, case file, mode.
            return n(in.SupporterEditHelpId) + ' ' + n(in.SupporterEditFolderId) + ' ' + n(in.SupporterEditMode);
        },
        [&d](const SupporterEditInput &in) {
            // The supporter and the price are fixed in the SQL because the test looks only at the
            // number of rows, which goes from 1 to 2.
            if (in.SupporterEditHelpId == -1)
                d.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpPrice) "
                                      "VALUES (?, ?, 1, 1000)"),
                       {nextKey(d, "KheiriehHelp", "KheiriehHelpId"), in.SupporterEditFolderId});
        });
    fake<PersonMedicalInput>(
        QStringLiteral("PersonMedicalForm"), opened,
        [](const PersonMedicalInput &in) -> QString {
            // Here the flag sits between case file and key: a new record reads "1 1 -1", editing
            // row 5 reads "1 0 5".
            return n(in.PersonMedicalFolderId) + ' ' + n(in.PersonMedicalIsNew) + ' ' + n(in.PersonMedicalDataId);
        },
        [&d](const PersonMedicalInput &in) {
            // The flag decides, not the key, although a new record also arrives with -1 as its
            // key.
            if (in.PersonMedicalIsNew == 1)
                d.exec(QStringLiteral("INSERT INTO MedicineData (MedicineDataId, FolderId) VALUES (?, ?)"),
                       {nextKey(d, "MedicineData", "MedicineDataId"), in.PersonMedicalFolderId});
        });
    fake<FamilyDaramadEditInput>(
        QStringLiteral("FamilyDaramadEditForm"), opened,
        [](const FamilyDaramadEditInput &in) -> QString {
            // The flag comes first, and a new income has key 0 rather than -1: "1 1 0" against "0
            // 1 5" for editing row 5.
            return n(in.FamilyDaramadIsNew) + ' ' + n(in.FamilyDaramadFolderId) + ' ' + n(in.FamilyDaramadId);
        },
        [&d](const FamilyDaramadEditInput &in) {
            // Uses IncomeData::save instead of a hand-written INSERT, because editors() also
            // expects the header sum to move. An INSERT into Daramad alone would not write
            // Folder.AmountMonth, which addSideRows() sets to 4000000.
            if (in.FamilyDaramadIsNew)
                IncomeData::save(d, {.FolderId = in.FamilyDaramadFolderId, .Year = "1403", .Price = 2500000});
        });
}

// Kept apart from registerEditors() so that conditions() can load a case file before these screens
// exist. None of the three stores anything, so even aVamNew and aSorateHesabNew must leave their
// lists at 1 row.
void registerMoneyScreens(QStringList &opened)
{
    // Case file, loan, flag: "1 0 1" is a new loan, which has no key yet, and "1 5 0" is loan 5
    // being edited.
    fake<SickVamInput>(MoneyScreens::SickVamForm.name(), opened, [](const SickVamInput &in) -> QString {
        return n(in.SickVamFolderId) + ' ' + n(in.SickVamVamId) + ' ' + n(in.SickVamIsNew);
    });
    // The input names only the loan, so "GhestForm 5" shows that the selected row of the loans
    // list was passed on.
    fake<GhestInput>(MoneyScreens::GhestForm.name(), opened,
                     [](const GhestInput &in) -> QString { return n(in.GhestVamId); });
    fake<SorateHesabEditInput>(
        MoneyScreens::SorateHesabEditForm.name(), opened, [](const SorateHesabEditInput &in) -> QString {
            // Mode comes before the case file here, unlike in the reminder, comment and supporter
            // records, so viewing row 5 reads "5 2 1".
            return n(in.SorateHesabEditId) + ' ' + n(in.SorateHesabMode) + ' ' + n(in.SorateHesabFolderId);
        });
}

// Row 5 of every list of case file 1, for its person 1.
void addSideRows(db::Database &d)
{
    // Call this after addFinderHouseholds(), which supplies case file 1 and its person. Rows that
    // others refer to come first: MedicineState before MedicineData, DaramadType before Daramad,
    // Vam before Ghest. The instalment starts unpaid, and deletions() marks it paid for the
    // refused loan. The closing UPDATE makes the header amount agree with the one income row of
    // 4000000.
    const char *rows[] = {
        "INSERT INTO Reminder (ReminderId, Person_Code, Writer, ReminderText, Date) VALUES (5, 1, 'مدیر عامل', "
        "'پرداخت کمک هزینه تحصیلی', '1403/06/01')",
        "INSERT INTO Comment (CommentId, Person_Code, Writer, CommentText, Date) VALUES (5, 1, 'مددکار', "
        "'مراجعه حضوری و بررسی وضعیت منزل', '1403/05/20')",
        "INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpTypeId, HelpPrice, Date, Babat) "
        "VALUES (5, 1, 1, 1, 12500000, '1403/04/15', 'اجاره منزل')",
        "INSERT INTO MedicineState (MedicineStateId, Text) VALUES (1, 'دیابت')",
        "INSERT INTO MedicineData (MedicineDataId, FolderId, Person_Code, MedicineStateId, Doctor, Bimarestan) "
        "VALUES (5, 1, 1, 1, 'دکتر احمدی', 'بیمارستان امام')",
        "INSERT INTO PersonFamily (PersonFamilyId, FolderId, Name, Family, RelationId) VALUES (5, 1, 'محمود', "
        "'محمدی', 2)",
        "INSERT INTO DaramadType (DaramadTypeId, DaramadTypeName) VALUES (1, 'یارانه')",
        "INSERT INTO Daramad (DaramadId, FolderId, Year, DaramadTypeId, Details, Price) VALUES (5, 1, '1403', 1, "
        "'یارانه نقدی', 4000000)",
        "INSERT INTO Vam (VamId, FolderId, VamDahande, VamAmount, GhestAmount) VALUES (5, 1, 'صندوق قرض الحسنه', "
        "50000000, 5000000)",
        "INSERT INTO Ghest (GhestId, VamId, Amount, Paid) VALUES (1, 5, 5000000, 0)",
        "INSERT INTO SorateHesab (SorateHesabId, FolderId, SorateHesabDate, Title) VALUES (5, 1, '1403/03/01', "
        "'قبض برق')",
        "UPDATE Folder SET AmountMonth = 4000000 WHERE FolderId = 1",
    };
    execAll(d, rows);
}

// Gives null for a tab of another class. Callers use the result directly, so pass only tabs built
// on SideListTab; the guardian and introducer panels are reached through SidePersonTab instead.
SideListTab *list(TClientFolderForm &w, Tab which)
{
    return dynamic_cast<SideListTab *>(w.tab(which));
}

// Presses the button of the action (found by name among the window's actions).
void press(TClientFolderForm &w, const QString &actionName)
{
    // findChild() goes by object name and searches all levels, so an action owned by a tab is
    // found from the window too.
    auto *action = w.findChild<QAction *>(actionName);
    // In a helper, QVERIFY2 marks the test as failed but returns only from press(); the calling
    // test runs on. The action name is given as the message because the line reported is the same
    // for every caller.
    QVERIFY2(action, qPrintable(actionName));
    // Looks only below the action's own parent, since different lists may have buttons with the
    // same caption. The caption is all that ties a button to its action here, and disabled buttons
    // are passed over.
    for (QPushButton *b : action->parent()->findChildren<QPushButton *>())
        if (b->text() == action->text() && b->isEnabled()) {
            // Stops at the first match, so one press cannot open an editor twice.
            b->click();
            return;
        }
    // Reached when no enabled button carries the action's caption.
    action->trigger(); // a disabled action does nothing either
}

} // namespace

// Each test builds its own TestDatabase for the engine in its data row, fills it, registers the
// fakes it needs and only then opens a TClientFolderForm. What the window does comes back through
// two lists: m_opened from the fake editors and m_messages from the message hook. QtTest runs
// init() and cleanup() around every data row, so neither list nor any registration carries over.
class TstSideLists : public QObject
{
    Q_OBJECT

    QStringList m_opened;
    // Text and kind of each box in the order shown; for a deletion the first entry is the
    // question.
    QList<std::pair<QString, IMsgType>> m_messages;
    // The reply given to every box, where true agrees to a question.
    bool m_answer = true;

    // The hook stands in for the real boxes, so no test waits for a click. It reads m_answer when
    // a box comes up, which lets deletions() change the answer after init() has installed the
    // hook.
    void hookMessages()
    {
        TLib::setMessageHook([this](const QString &msg, IMsgType type, IMsgButton) {
            m_messages.append({msg, type});
            return m_answer;
        });
    }

private Q_SLOTS:
    void init()
    {
        m_opened.clear();
        m_messages.clear();
        m_answer = true;
        loginTestUser();
        hookMessages();
    }
    // Hooks and registry are global and point into this object or into locals of the finished
    // test, such as the warnings list of sorting(). QtTest calls cleanup() after a failed check
    // too, so they are released even when a test returns early.
    void cleanup()
    {
        TLib::setMessageHook({});
        DBGrid::setWarningHandler({});
        for (const QString &name : kFakeForms)
            FormRegistry::remove(name);
    }

    // tab, action, opened with, the list's rows afterwards (-1: the guardian's or introducer's
    // name shown instead).
    void editors_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("rows");
        // A stored row shows as one more than before: 3 to 4 for members, 1 to 2 for other lists.
        // Edit and view leave the number alone, and so do the new loan and new statement, whose
        // fakes store nothing.
        const QList<std::tuple<Tab, const char *, const char *, int>> rows = {
            {Tab::Members, "aMemberNew", "PersonEditForm 1 -1", 4},
            {Tab::Members, "aMemberEdit", "PersonEditForm 1 1", 3},
            {Tab::Members, "aMemberPic", "PersonPicForm 1", 3},
            {Tab::Relatives, "aFamilyNew", "FamilyEditForm 1 -1", 2},
            {Tab::Relatives, "aFamilyEdit", "FamilyEditForm 1 5", 1},
            {Tab::Guardian, "aGhayemEdit", "GhayemEditForm 1", -1},
            {Tab::Introducer, "aMoarefEdit", "MoarefEditForm 1", -1},
            {Tab::Instructions, "aReminderNew", "ReminderEditForm -1 1 1", 2},
            {Tab::Instructions, "aReminderEdit", "ReminderEditForm 5 1 1", 1},
            {Tab::Instructions, "aReminderView", "ReminderEditForm 5 1 2", 1},
            {Tab::Comments, "aCommentNew", "CommentEditForm -1 1 1", 2},
            {Tab::Comments, "aCommentEdit", "CommentEditForm 5 1 1", 1},
            {Tab::Comments, "aCommentView", "CommentEditForm 5 1 2", 1},
            {Tab::Supporters, "aSupporterNew", "SupporterEditForm -1 1 1", 2},
            {Tab::Supporters, "aSupporterEdit", "SupporterEditForm 5 1 1", 1},
            {Tab::Supporters, "aSupporterView", "SupporterEditForm 5 1 2", 1},
            {Tab::Medical, "aMedicalNew", "PersonMedicalForm 1 1 -1", 2},
            {Tab::Medical, "aMedicalEdit", "PersonMedicalForm 1 0 5", 1},
            {Tab::Income, "aDaramadNew", "FamilyDaramadEditForm 1 1 0", 2},
            {Tab::Income, "aDaramadEdit", "FamilyDaramadEditForm 0 1 5", 1},
            {Tab::Loans, "aVamNew", "SickVamForm 1 0 1", 1},
            {Tab::Loans, "aVamEdit", "SickVamForm 1 5 0", 1},
            {Tab::Loans, "aGhest", "GhestForm 5", 1},
            {Tab::Statements, "aSorateHesabNew", "SorateHesabEditForm -1 1 1", 1},
            {Tab::Statements, "aSorateHesabEdit", "SorateHesabEditForm 5 1 1", 1},
            {Tab::Statements, "aSorateHesabView", "SorateHesabEditForm 5 2 1", 1},
        };
        // Every action runs once per engine, and the two together make the row's name, such as
        // "<engine> aVamNew". The tab travels as int and is cast back in editors().
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &[tab, action, opened, count] : rows)
                QTest::addRow("%s %s", qPrintable(engine), action)
                    << engine << int(tab) << QString::fromLatin1(action) << QString::fromUtf8(opened) << count;
    }
    // Presses one action and follows it through: the editor opened with the right inputs, its fake
    // stored a row, and the window read its list again without being told to.
    void editors()
    {
        QFETCH(QString, engine);
        QFETCH(int, tab);
        QFETCH(QString, action);
        QFETCH(QString, opened);
        QFETCH(int, rows);
        // Declared before the window, so that it is destroyed after it and the window never
        // outlives its database.
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        addSideRows(tdb.db());
        registerEditors(tdb.db(), m_opened);
        // Must come before the window is built: whether the money actions are enabled is settled
        // when a case file loads, as conditions() shows.
        registerMoneyScreens(m_opened);
        TClientFolderForm w(ClientFolderInput{1});
        press(w, action);
        // Comparing the whole list also fails when a second editor opens or when none does.
        QCOMPARE(m_opened, QStringList{opened});
        if (rows >= 0) {
            QCOMPARE(list(w, Tab(tab))->grid()->rowCount(), rows);
        } else {
            // Guardian and introducer are single persons, not lists, so the stored first name is
            // read from the panel's field.
            auto *panel = dynamic_cast<SidePersonTab *>(w.tab(Tab(tab)));
            QCOMPARE(panel->field(QStringLiteral("Name"))->text(), QStringLiteral("مهدی"));
        }
        if (action == QLatin1String("aMemberNew"))
            QCOMPARE(w.field(QStringLiteral("ActiveMemberNum"))->text(), QStringLiteral("3")); // reloaded
        // 4,000,000 from row 5 plus the 2,500,000 that the fake saved. Header and footer are
        // checked separately, since one could be refreshed without the other.
        if (action == QLatin1String("aDaramadNew")) { // the header and the list's footer hold the sum
            QCOMPARE(w.field(QStringLiteral("AmountMonth"))->text(), QStringLiteral("6,500,000"));
            ListGrid *income = list(w, Tab::Income)->grid();
            QCOMPARE(income->footerText(income->columnOf(QStringLiteral("Price"))), QStringLiteral("6,500,000"));
        }
    }

    // What each action needs: a case file, a row, a registered screen, a case file not deleted.
    void conditions_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // One window goes through three states in turn: no case file, case file 1 before and after the
    // money screens are registered, and the deleted case file 4. The steps build on each other,
    // because m_opened and m_messages keep growing until they are cleared.
    void conditions()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        registerEditors(tdb.db(), m_opened);
        // No case file: relatives warn, comments still open a new one for case file 0.
        TClientFolderForm w(ClientFolderInput{3});
        press(w, QStringLiteral("aFamilyNew"));
        press(w, QStringLiteral("aFamilyEdit"));
        // One warning for each of the two presses: editing a relative is stopped by the missing
        // case file just as adding one is.
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0].first, QStringLiteral("ابتدا باید سرپرست خانواده مشخص شود."));
        QCOMPARE(m_messages[0].second, IMsgType::Warning);
        // None of these may open an editor without a case file. They are not checked one by one:
        // the comparison of m_opened after aCommentNew fails if any of them left an entry.
        for (const char *a : {"aMemberNew", "aReminderNew", "aSupporterNew", "aMedicalNew", "aDaramadNew",
                              "aMemberEdit", "aMemberDelete", "aMemberPic", "aGhayemEdit"})
            press(w, QLatin1String(a));
        press(w, QStringLiteral("aCommentNew"));
        // New key -1, case file 0, mode 1, and nothing else opened so far.
        QCOMPARE(m_opened, QStringList{QStringLiteral("CommentEditForm -1 0 1")});

        // Money screens stay off until registered, then the next load offers them.
        w.numberBox()->setText(QStringLiteral("1"));
        w.ReloadCaseFile();
        // registerEditors() has run but registerMoneyScreens() has not, so a loaded case file
        // alone must not enable these actions.
        for (const char *a : {"aVamNew", "aVamEdit", "aGhest", "aSorateHesabNew", "aSorateHesabView"})
            QVERIFY2(!w.findChild<QAction *>(QLatin1String(a))->isEnabled(), a);
        // Deleting a loan opens no editor, so it does not depend on a registered screen.
        QVERIFY(w.findChild<QAction *>(QStringLiteral("aVamDelete"))->isEnabled());
        registerMoneyScreens(m_opened);
        w.ReloadCaseFile();
        QVERIFY(w.findChild<QAction *>(QStringLiteral("aVamNew"))->isEnabled());

        // A deleted case file refuses the guardian's editor.
        m_opened.clear();
        // The warnings from the start would otherwise be counted among those of the deleted case
        // file.
        m_messages.clear();
        w.numberBox()->setText(QStringLiteral("4"));
        w.ReloadCaseFile();
        press(w, QStringLiteral("aGhayemEdit"));
        press(w, QStringLiteral("aMoarefEdit"));
        QVERIFY(m_opened.isEmpty());
        // One message for each of the two editors, guardian and introducer.
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0].first, TClientFolderForm::MsgDeletedFile);
    }

    // list, delete action, answer, rows left, question's kind, status text (prefix), colour,
    // blinking; an empty status: a box said it instead.
    void deletions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("blinking");
        // The refusal text ends in a colon and the reason follows it, which is why deletions()
        // compares only the start of the status line.
        const QString done = QStringLiteral("ردیف مورد نظر حذف شد.");
        const QString refused = QStringLiteral("ردیف مورد نظر حذف نشد. شرح خطا :");
        // Kept as int because the "asked" column is an int; QColor can be a column as it is.
        const int warning = int(IMsgType::Warning), confirmation = int(IMsgType::Confirmation);
        const QColor green = TLib::clGreen, black = TLib::clBlack, red = TLib::clRed;
        struct Row
        {
            const char *tag;
            Tab tab;
            const char *action;
            bool answer, paid;
            int rows, asked;
            QString status;
            QColor colour;
            bool blinking;
        };
        // Lists differ in how they ask and report: loans and income ask with a confirmation, the
        // others with a warning, and relatives, loans and income report in black instead of green.
        // The declined instruction keeps its row and expects no status. The loan with a paid
        // instalment is the one refusal, so its row stays and the text is red and blinking.
        const QList<Row> rows = {
            {"instruction", Tab::Instructions, "aReminderDelete", true, false, 0, warning, done, green, false},
            {"instruction, no", Tab::Instructions, "aReminderDelete", false, false, 1, warning, {}, {}, false},
            {"comment", Tab::Comments, "aCommentDelete", true, false, 0, warning, done, green, false},
            {"medical", Tab::Medical, "aMedicalDelete", true, false, 0, warning, done, green, false},
            {"supporter", Tab::Supporters, "aSupporterDelete", true, false, 0, warning, done, green, false},
            {"relative", Tab::Relatives, "aFamilyDelete", true, false, 0, warning, done, black, false},
            {"statement", Tab::Statements, "aSorateHesabDelete", true, false, 0, warning, done, green, false},
            {"loan", Tab::Loans, "aVamDelete", true, false, 0, confirmation, done, black, false},
            {"loan, paid", Tab::Loans, "aVamDelete", true, true, 1, confirmation, refused, red, true},
            {"income", Tab::Income, "aDaramadDelete", true, false, 0, confirmation, done, black, false},
        };
        for (const QString &engine : TestDatabase::availableEngines())
            for (const Row &r : rows)
                QTest::addRow("%s %s", qPrintable(engine), r.tag)
                    << engine << int(r.tab) << QString::fromLatin1(r.action) << r.answer << r.paid << r.rows << r.asked
                    << r.status << r.colour << r.blinking;
    }
    // Runs one deletion from the question to its outcome, checking the box, the list, the status
    // line and the error log.
    void deletions()
    {
        QFETCH(QString, engine);
        QFETCH(int, tab);
        QFETCH(QString, action);
        QFETCH(bool, answer);
        QFETCH(bool, paid);
        QFETCH(int, rows);
        QFETCH(int, asked);
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QFETCH(bool, blinking);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        addSideRows(tdb.db());
        // Marks every instalment paid, the one of loan 5 included, before the window loads. That
        // is all that separates the refused loan from the one that can be deleted.
        if (paid)
            tdb.db().exec(QStringLiteral("UPDATE Ghest SET Paid = 1"));
        m_answer = answer;
        ErrorLogFixture errorLog;
        TClientFolderForm w(ClientFolderInput{1});
        w.show();
        QLabel *label = w.statusLabel();
        // Clears what opening the window may have written, so that text found after the press
        // comes from the deletion.
        label->clear();
        press(w, action);
        // Just one box, the question: these lists report their outcome in the status line, so a
        // second box would fail here.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(int(m_messages[0].second), asked);
        QCOMPARE(m_messages[0].first, QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟"));
        QCOMPARE(list(w, Tab(tab))->grid()->rowCount(), rows);
        QVERIFY(label->text().startsWith(status));
        // The declined deletion has no status text and so no colour or blinking to compare.
        if (!status.isEmpty()) {
            QCOMPARE(label->palette().color(QPalette::WindowText), colour);
            // Blinking is recognised by a timer of this name below the label, so the test need not
            // wait to see the text flash.
            QCOMPARE(label->findChild<QTimer *>(QStringLiteral("velnoraBlink")) != nullptr, blinking);
        }
        // A refused delete is written to the error log under the case-file window; a done one is not.
        const bool refusedDelete = status.startsWith(QStringLiteral("ردیف مورد نظر حذف نشد."));
        // Compared as a bool so that it works both ways: the line must be there for the paid loan
        // and absent for every other row. The slashes on both sides make the window's name match
        // as a whole part of the path.
        QCOMPARE(errorLog.text().contains(QLatin1String("/") + w.objectName() + QLatin1String("/")), refusedDelete);
        // Row 5 was the only income, so nothing is left to add up; both a zero and an empty field
        // count as right.
        if (action == QLatin1String("aDaramadDelete")) // the header follows the recount
            QVERIFY(w.field(QStringLiteral("AmountMonth"))->text() == QStringLiteral("0") ||
                    w.field(QStringLiteral("AmountMonth"))->text().isEmpty());
    }

    // The panel follows the current member, with the portrait when one is stored; deleting a
    // member with nothing pointing at it, and the main person refused.
    void members_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Walks through the members list of case file 1: panel and portrait for two rows, then one
    // deletion that succeeds and one that is refused.
    void members()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addFinderHouseholds(d);
        FileStoreFixture fs;
        // Replaces the hook from init() with one that always agrees, since both deletions here
        // have to get past their question.
        TLib::setMessageHook([this](const QString &msg, IMsgType type, IMsgButton) {
            m_messages.append({msg, type});
            return true;
        });
        QImage face(60, 80, QImage::Format_RGB32);
        face.fill(Qt::darkCyan);
        // Stored for person 1 before the window opens, so the portrait is there when row 0 is
        // shown. The other members get none.
        QVERIFY(ScanData::store(ScanOwner::person(1), TMembersTab::PortraitType, face, nullptr).ok());

        TClientFolderForm w(ClientFolderInput{1});
        // Cast to the members tab itself, because panelValue(), stateLine() and portrait() are
        // needed besides the grid.
        auto *members = dynamic_cast<TMembersTab *>(w.tab(Tab::Members));
        QCOMPARE(members->grid()->rowCount(), 3);
        members->grid()->setCurrentRow(0);
        QCOMPARE(members->stateLine()->text(), QStringLiteral(" تحت پوشش* سرپرست *"));
        QCOMPARE(members->panelValue(QStringLiteral("NatCode"))->text(), QStringLiteral("0012345678"));
        QCOMPARE(members->panelValue(QStringLiteral("Gender"))->text(), QStringLiteral("مرد"));
        // The picture box tells through this property which kind of picture it holds, so no pixels
        // need comparing.
        QCOMPARE(members->portrait()->property("velnoraPicture").toString(), QStringLiteral("stored"));
        members->grid()->setCurrentRow(2);
        QCOMPARE(members->panelValue(QStringLiteral("Name"))->text(), QStringLiteral("رضا"));
        QCOMPARE(members->stateLine()->text(), QStringLiteral(" تحت پوشش نیست* "));
        // Row 2 has no stored portrait, so moving there from row 0 must replace the picture and
        // not leave the previous face.
        QCOMPARE(members->portrait()->property("velnoraPicture").toString(), QStringLiteral("NOImage"));

        // رضا: nothing points at him.
        members->aDeleteExecute();
        // The members list answers with a second box after the question, unlike the lists in
        // deletions(), which use the status line.
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages[0].second, IMsgType::Confirmation);
        QCOMPARE(m_messages[1].first, QStringLiteral("ردیف مورد نظر حذف شد."));
        QCOMPARE(members->grid()->rowCount(), 2);
        QCOMPARE(w.personCombo()->count(), 2); // reloaded

        // علی is the main person: refused with the reason, nothing deleted.
        m_messages.clear();
        members->grid()->setCurrentRow(0);
        members->aDeleteExecute();
        QCOMPARE(m_messages.size(), 2);
        // The refusal comes after the question: the user is asked first and told the reason only
        // on agreeing.
        QCOMPARE(m_messages[1].first, SideDeleteData::mainPersonText());
        QCOMPARE(members->grid()->rowCount(), 2);
    }

    // A member other records point at: the error box says in Persian what must go first, with
    // the database's words below, the error log has the line, and the member stays.
    void memberReferencedStays_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Deletes a member whom a comment refers to and checks every place where the failure has to
    // show.
    void memberReferencedStays()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addFinderHouseholds(d);
        ErrorLogFixture errorLog;
        QStringList boxes;
        // Error boxes have a hook of their own, so they land in boxes and do not count in
        // m_messages.
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        TClientFolderForm w(ClientFolderInput{1});
        auto *members = dynamic_cast<TMembersTab *>(w.tab(Tab::Members));
        members->grid()->setCurrentRow(2); // رضا, not the main person
        // Added after the window has loaded, because the key comes from the selected row. The
        // window knows nothing of this comment until the delete fails.
        d.exec(QStringLiteral("INSERT INTO Comment (CommentId, Person_Code) VALUES (1, ?)"), {members->currentKey()});
        members->aDeleteExecute();
        // Reset before the first check: a failing QCOMPARE returns at once and would leave the
        // global hook pointing at a boxes list that no longer exists.
        TLib::setErrorDisplayHook({});

        QCOMPARE(boxes.size(), 1);
        const QString sentence = QStringLiteral("جهت حذف ابتدا باید سوابق این شخص را حذف کنید.");
        QVERIFY2(boxes.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(boxes.first()));
        // The 2 stands for the two line breaks after the sentence, so at least one more character
        // must follow them.
        QVERIFY(boxes.first().size() > sentence.size() + 2); // the database's words below
        QVERIFY(errorLog.text().contains(QLatin1String("/Members/")));
        QCOMPARE(m_messages.size(), 1); // the question only: no "deleted"
        QCOMPARE(members->grid()->rowCount(), 3);
    }

    // Title clicks sort every list but the medical one, which warns.
    void sorting_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Sorts the members list by clicks on its titles, then tries the same on the medical list.
    void sorting()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        addSideRows(tdb.db());
        QStringList warnings;
        // Catches the grid's warning as text; cleanup() removes the handler, which refers to the
        // local list.
        DBGrid::setWarningHandler([&warnings](QWidget *, const QString &text) { warnings << text; });
        TClientFolderForm w(ClientFolderInput{1});
        w.show();
        ListGrid *members = list(w, Tab::Members)->grid();
        // The first click sorts upwards: ر comes before ع, so رضا leads. The second click on the
        // same title turns the order round and brings علی to the top.
        members->sortByColumn(members->columnOf(QStringLiteral("Name")));
        QCOMPARE(members->value(0, QStringLiteral("Name")).toString(), QStringLiteral("رضا"));
        members->sortByColumn(members->columnOf(QStringLiteral("Name")));
        QCOMPARE(members->value(0, QStringLiteral("Name")).toString(), QStringLiteral("علی"));
        // Texts the query computes sort too.
        members->sortByColumn(members->columnOf(QStringLiteral("deletedStr"))); // "بلی" before "خیر"
        QCOMPARE(members->value(2, QStringLiteral("Name")).toString(), QStringLiteral("رضا"));
        // Checked before the medical list is touched, so the single warning expected below can
        // only come from there.
        QVERIFY(warnings.isEmpty());
        ListGrid *medical = list(w, Tab::Medical)->grid();
        medical->sortByColumn(medical->columnOf(QStringLiteral("Doctor")));
        QCOMPARE(warnings, QStringList{DBGrid::unsortableText()});
    }
};

// Written out instead of using QTEST_MAIN so that the right-to-left layout is set before any
// window is built.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TstSideLists t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sidelists.moc"
