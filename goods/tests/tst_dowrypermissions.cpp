// The dowry file's guarded commands follow the group's permission rows whichever way the file is
// opened: the main menu, the dowry list's button and the screen id. A group given the file but
// not its commands can neither complete the file (which books an aid payment) nor delete a
// pledge; a group given them can. The permission editor lists the commands of the dowry screens,
// the voucher-delivery dialogs and the direct-payment dialogs.

#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/users/PermissionTree.h"
#include "foundation/app/users/UsersData.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehListForm.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/tests/DowryTestData.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <memory>

using namespace foundation;

using namespace goods;

namespace {

// Group the tests create and grant rows to. The 7 in waysIn's shop row is a goods group code and
// has nothing to do with this one.
constexpr int kGroup = 7;

// Looks the command up by its form's and its own stored name. No matching row gives an invalid
// value and so 0, which is why callers check for an id above 0 before using it.
qint64 actionId(db::Database &d, const char *form, const char *action)
{
    return d
        .scalar(QStringLiteral("SELECT a.ActionId FROM Action a JOIN Form f ON f.FormId = a.FormId "
                               "WHERE f.FormName = ? AND a.ActionName = ?"),
                {QLatin1String(form), QLatin1String(action)})
        .toLongLong();
}

// Writes one permission row for kGroup, so the group must already exist. A failed QVERIFY2 leaves
// only this helper: the test is marked failed, but the caller carries on with its next line.
void allow(db::Database &d, const char *form, const char *action, int security)
{
    const qint64 id = actionId(d, form, action);
    QVERIFY2(id > 0, action);
    uitest::setActionSecurity(d, int(id), kGroup, security);
}

// What the opened file offered: were its completion and its pledge delete usable.
struct Seen
{
    // The two command flags start false, which is also what a restricted group expects. Only
    // opened tells a file that refused its commands from a file that never appeared.
    bool opened = false, complete = false, deletePledge = false;
};

// Runs inside the file dialog's own modal loop. It first notes which commands are usable, then
// presses them, because deleting and completing change the file and could change what is enabled.
void look(QWidget *m, Seen &seen)
{
    seen.opened = m->objectName() == screens::JahiziehFolder.name();
    if (auto *a = m->findChild<QAction *>(QStringLiteral("aSaveState")))
        seen.complete = TLib::isActionPermitted(a) && a->isEnabled();
    if (auto *a = m->findChild<QAction *>(QStringLiteral("aDeleteHamy")))
        seen.deletePledge = TLib::isActionPermitted(a) && a->isEnabled();
    // pressed anyway: a command switched off does nothing. The first pledge deleted, then the
    // file completed on what the second leaves.
    if (auto *pledges = m->findChild<ListGrid *>(QStringLiteral("grdHamy")))
        pledges->setCurrentRow(0);
    // Row 0 has to be the 1,000,000 pledge. The file holds 6,000,000 of pledges against a
    // 3,000,000 transfer, so dropping 1,000,000 leaves 2,000,000 to spare, while dropping
    // 5,000,000 would leave the transfer uncovered and be refused.
    if (auto *a = m->findChild<QAction *>(QStringLiteral("aDeleteHamy")))
        a->trigger();
    // Choosing state 4 only sets the combo; aSaveState is what carries it to the file, so the
    // choice must come before that trigger.
    if (auto *combo = m->findChild<QComboBox *>(QStringLiteral("cmbJahiziehState")))
        FieldControls::selectKey(combo, QVariant(qlonglong(4)));
    if (auto *a = m->findChild<QAction *>(QStringLiteral("aSaveState")))
        a->trigger();
    // Ends the modal loop. Without it the call in waysIn that opened the file would not return and
    // the test would hang.
    if (auto *dialog = qobject_cast<QDialog *>(m))
        dialog->reject();
}

} // namespace

class TestDowryPermissions : public QObject
{
    Q_OBJECT

    QStringList m_messages;

private Q_SLOTS:
    // Qt Test runs this before each data row and cleanup() after it, so every engine and way in
    // starts with the same user, date and hooks.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        m_messages.clear();
        // every question answered yes: only the permission keeps a command from running
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        TLib::setErrorDisplayHook([this](const QString &text) { m_messages << text; });
    }
    // Also runs when a check has made the test return early. The hooks capture this object, so
    // they are taken out here and not left for whatever runs next.
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        // The window belongs to waysIn and is already destroyed when cleanup runs, so no pointer
        // to it may stay behind.
        TLib::setMainWindow(nullptr);
        // Back to the first group, which holds every command. Otherwise the next row would begin
        // as group 7 in a database where that group has not been added yet.
        session().CurrentUserGroupId = QStringLiteral("-1");
    }

    // Gives six rows for each engine: three ways in, each with and without the commands. The
    // engine column is added first, so the engine must also be streamed first.
    void waysIn_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("given"); // the group is given the file's commands
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *way : {"menu", "button", "screen id"})
                for (const bool given : {false, true})
                    QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(way) +
                                             (given ? QStringLiteral(" / given") : QStringLiteral(" / restricted"))))
                        << engine << QString::fromLatin1(way) << given;
    }
    void waysIn()
    {
        QFETCH(QString, engine);
        QFETCH(QString, way);
        QFETCH(bool, given);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        organisation().GeneralFolderId = Fixtures::addFamily(d, 1);
        const qint64 folder = Fixtures::addFamily(d, 1);
        d.exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (1, 'حسن', 'نیکو')"));
        // File 8 sits on a family of its own, apart from the general case file. Each pledge and
        // the transfer get a matching ledger row carrying their kind and id: 1,000,000 + 5,000,000
        // - 3,000,000 leaves a balance of 3,000,000.
        dowrytest::addFile(d, 8, folder, QStringLiteral("0012345678"));
        dowrytest::addPledge(d, 1, 8, 1, 1000000);
        dowrytest::addLedger(d, 1, 8, 1000000, false, QStringLiteral("JahiziehHamy"), 1);
        dowrytest::addPledge(d, 2, 8, 1, 5000000);
        dowrytest::addLedger(d, 2, 8, 5000000, false, QStringLiteral("JahiziehHamy"), 2);
        // what the completion books: the transfer's debit
        dowrytest::addAppliances(d);
        d.exec(
            QStringLiteral("INSERT INTO JahiziehShop (JahiziehShopId, ShopName, KalaGroup_Code) VALUES (1, 'نور', 7)"));
        dowrytest::addTransfer(d, 3, 8, 1, 70, 1, 3000000, 3000000);
        dowrytest::addLedger(d, 3, 8, -3000000, true, QStringLiteral("JahiziehHavaleh"), 3);
        programSettings().KafoYeFlag = false;

        uitest::addGroup(d, kGroup);
        // These three rows are given in both cases, so each way into the file is open and only the
        // commands inside it differ between restricted and given.
        allow(d, "MainForm", "aJahiziehFolder", 1);
        allow(d, "MainForm", "aJahiziehList", 1);
        allow(d, "JahiziehListForm", "aShow", 1);
        if (given) {
            allow(d, "JahiziehFolderForm", "aSaveState", 1);
            allow(d, "JahiziehFolderForm", "aDeleteHamy", 1);
        }
        // The screens must be registered before a menu entry, a button or ShowDialog asks for one
        // by its id.
        registerFoundationScreens();
        registerGoodsScreens();
        auto window = std::make_unique<TMainForm>();
        window->FormShow();
        // The group changes only after the window has been shown, and SecureMenu then applies
        // group 7's rows to its menu. The rows have to be written by this point.
        session().CurrentUserGroupId = QString::number(kGroup);
        TLib::SecureMenu(session().CurrentUserGroupId, window.get());
        // The menu and the screen id pass no file number, so the view falls back on the file last
        // shown. The list passes its current row instead.
        TJahiziehFolderForm::setLastShown(8);

        Seen seen;
        // Must be armed before the file is opened: the opening call blocks in the dialog's loop
        // until look() has rejected it. The name filter keeps look() away from other dialogs.
        uitest::whenModal([&seen](QWidget *m) { look(m, seen); }, uitest::named(screens::JahiziehFolder.name()));
        if (way == u"menu") {
            QAction *entry = window->findAction(QStringLiteral("aJahiziehFolder"));
            QVERIFY(entry && entry->isEnabled());
            entry->trigger();
        } else if (way == u"button") {
            TJahiziehListForm list;
            // The list is built directly here, so the test applies the group's rows to it by hand
            // before looking at aShow.
            QVERIFY(TLib::SecureForm(&list, session().CurrentUserGroupId));
            QVERIFY(list.findChild<ListGrid *>() != nullptr);
            list.findChild<ListGrid *>()->setCurrentRow(0);
            QAction *show = list.findChild<QAction *>(QStringLiteral("aShow"));
            QVERIFY(show && show->isEnabled());
            show->trigger();
        } else {
            TLib::ShowDialog(screens::JahiziehFolder);
        }

        // Checked first, because a dialog that never opened would leave both flags false and so
        // match the restricted case.
        QVERIFY(seen.opened);
        QCOMPARE(seen.complete, given);
        QCOMPARE(seen.deletePledge, given);
        // Restricted: nothing booked, the file open, its pledges kept.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt(), given ? 1 : 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT JahiziehStateId FROM Jahizieh WHERE JahiziehId = 8")).toInt(),
                 given ? 4 : 1);
        // Two pledges were stored. The given group deletes one of them, the restricted group none.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy")).toInt(), given ? 1 : 2);
        // The payment equals the transfer's 3,000,000 debit, not the 5,000,000 pledge that is
        // left.
        if (given)
            QCOMPARE(d.scalar(QStringLiteral("SELECT Amount FROM DirectPayment")).toLongLong(), 3000000);
    }

    void editorListsTheCommands_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The permission editor offers the commands of every one of these screens, and a group
    // without rows is shown them closed.
    void editorListsTheCommands()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        uitest::addGroup(d, kGroup);
        // The group exists but has been given no rows by this test, so the tree shows what the
        // editor offers for a group that nobody has set up yet.
        const PermissionTree tree(UsersData::permissionRows(kGroup), kGroup);
        using K = PermissionTree::Kind;
        using M = PermissionTree::Mark;
        const std::pair<const char *, const char *> commands[] = {
            {"JahiziehFolderForm", "aSaveState"},
            {"JahiziehFolderForm", "aDeleteHamy"},
            {"JahiziehFolderForm", "aDeleteHavaleh"},
            {"JahiziehFolderForm", "aDeleteAcc"},
            {"JahiziehNewForm", "aSave"},
            {"JahiziehListForm", "aNew"},
            {"JahiziehHamyEditForm", "aSave"},
            {"JahiziehHavalehEditForm", "aSave"},
            {"JahiziehAccEditForm", "aSave"},
            {"JahiziehAccForm", "aSave"},
            {"JahiziehHamyReportForm", "aPrint"},
            {"JahiziehStateForm", "aDelete"},
            {"JahiziehSarparastStateForm", "aDelete"},
            {"JahiziehKheiriehForm", "aDelete"},
            {"JahiziehShopForm", "aDelete"},
            {"HamyListForm", "aDelete"},
            {"BonTahvilEditForm", "aTahvil"},
            {"TahvileKalaForm", "aSave"},
            {"DirectpaymentPriceForm", "aSaveClose"},
            {"DirectPaymentNoPriceForm", "aSaveNew"},
        };
        for (const auto &[form, action] : commands) {
            const qint64 id = actionId(d, form, action);
            // An id of 0 means the command is absent from the Action table. That must be ruled out
            // before the id is used to find a tree node.
            QVERIFY2(id > 0, form);
            QVERIFY2(tree.node(tree.findNode(K::Action, id)).mark != M::ActionAllowed, form);
            // the first group keeps every command
            QCOMPARE(d.scalar(QStringLiteral("SELECT Security FROM SecurityAction WHERE ActionId = ? AND "
                                             "GroupUserId = -1"),
                              {id})
                         .toInt(),
                     1);
        }
    }
};

// Supplies main() with the application object the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDowryPermissions)
#include "tst_dowrypermissions.moc"
