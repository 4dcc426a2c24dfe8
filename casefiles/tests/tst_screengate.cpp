// Every way into a screen passes the one gate, and what it lets through is what the permission
// editor shows for the group: the main menu, a screen opened by name as a dialog or hosted in the
// tab, the case-file window's own items, and the request-review editor's case-file button.
#include "ModalSteps.h"
#include "RequestTestData.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/requests/RequestQueueEditForm.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/users/PermissionTree.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/ScreenInputs.h"
#include "foundation/ui/lib/ScreenGate.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace foundation;

namespace {

// What a group is given, as the permission editor would store it (-1: no row).
struct Grant
{
    // In these fields 0 refuses and 1 allows. A missing row means different things: an action
    // without one is refused, while a screen without one stays open.
    int menuEntry = -1;    // main window "پرونده خانواده" (aClientFolder)
    int window = -1;       // screen ClientFolderForm
    int deleteItem = -1;   // the window's "حذف پرونده" (aDeleteFolder)
    int deleteScreen = -1; // screen DeleteFolderForm
};

qint64 formId(db::Database &d, const char *name)
{
    return d.scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = ?"), {QLatin1String(name)}).toLongLong();
}

// The action is looked up together with its form, so an action of the same name on another form
// cannot be picked by mistake.
qint64 actionId(db::Database &d, const char *form, const char *action)
{
    return d
        .scalar(QStringLiteral("SELECT a.ActionId FROM Action a JOIN Form f ON f.FormId = a.FormId "
                               "WHERE f.FormName = ? AND a.ActionName = ?"),
                {QLatin1String(form), QLatin1String(action)})
        .toLongLong();
}

// Gives the group one security row for the item, replacing an earlier one. A negative value
// returns before the delete, so it leaves the table as it was and does not clear a row.
void store(db::Database &d, const char *table, const char *idColumn, qint64 id, int group, int security)
{
    if (security < 0)
        return;
    const QString t = QLatin1String(table);
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // values stay bound.
    d.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND GroupUserId = ?").arg(t, QLatin1String(idColumn)),
           {id, group});
    // The id column is named after the table, so SecurityForm gives SecurityFormId. MAX yields one
    // result row even for an empty table, and COALESCE then makes the first id 1.
    d.exec(QStringLiteral("INSERT INTO %1 (%1Id, %2, GroupUserId, Security) SELECT COALESCE(MAX(%1Id), 0) + 1, ?, ?, ? "
                          "FROM %1")
               .arg(t, QLatin1String(idColumn)),
           {id, group, security});
}

void grant(db::Database &d, int group, const Grant &g)
{
    d.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)"),
           {group, QString(QStringLiteral("گروه ") + QString::number(group))});
    store(d, "SecurityAction", "ActionId", actionId(d, "MainForm", "aClientFolder"), group, g.menuEntry);
    store(d, "SecurityForm", "FormId", formId(d, "ClientFolderForm"), group, g.window);
    store(d, "SecurityAction", "ActionId", actionId(d, "ClientFolderForm", "aDeleteFolder"), group, g.deleteItem);
    store(d, "SecurityForm", "FormId", formId(d, "DeleteFolderForm"), group, g.deleteScreen);
}

} // namespace

// The macro specialises a Qt template and so has to stand at global scope, which is why the
// unnamed namespace is closed and reopened around it. The test table needs it to carry a Grant.
Q_DECLARE_METATYPE(Grant)

namespace {

// What the permission editor shows the group: may it open the case-file window, use its delete
// item, and open the delete screen.
struct Shown
{
    bool window = false, deleteItem = false, deleteScreen = false;
};

// Reads the permissions through the same tree the editor uses, so the expectation comes from its
// marks and not from the Grant. The database argument serves only to turn names into ids.
Shown editorShows(db::Database &d, int group)
{
    const PermissionTree tree(UsersData::permissionRows(group), group);
    using K = PermissionTree::Kind;
    using M = PermissionTree::Mark;
    const auto mark = [&tree](K kind, qint64 id) { return tree.node(tree.findNode(kind, id)).mark; };
    Shown s;
    // Both rights are needed: the grant {1, 0, 1, -1} allows the menu entry but denies the screen,
    // so the window counts as closed. The screen test is "not denied", so a missing row passes.
    s.window = mark(K::Action, actionId(d, "MainForm", "aClientFolder")) == M::ActionAllowed &&
               mark(K::Screen, formId(d, "ClientFolderForm")) != M::ScreenDenied;
    s.deleteItem = mark(K::Action, actionId(d, "ClientFolderForm", "aDeleteFolder")) == M::ActionAllowed;
    s.deleteScreen = mark(K::Screen, formId(d, "DeleteFolderForm")) != M::ScreenDenied;
    return s;
}

} // namespace

class TstScreenGate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_messages;

private Q_SLOTS:
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        programSettings().ProgramFolder = m_dir.path();
        m_messages.clear();
        // Keeps each message for the refusal check and answers false. The hook captures this test
        // object, so cleanup takes it off again.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return false;
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        // The main window was local to the test and is gone by now, so the pointer to it is
        // dropped before the next row.
        TLib::setMainWindow(nullptr);
    }

    // group × way in: the window opens (with its delete item as the editor shows it) or is
    // refused in Persian with nothing opened; "window item" opens the delete screen from inside.
    void waysIn_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("group");
        QTest::addColumn<Grant>("given");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("windowOpens");
        QTest::addColumn<bool>("deleteEnabled");
        struct Case
        {
            const char *name;
            int group;
            Grant given;
            // deleteEnabled is the editor's mark for the item alone, so it can be true where the
            // window does not open, as for group 8.
            bool windowOpens, deleteEnabled;
        };
        // Seven groups by five ways make 35 rows per engine. Denying the menu entry is expected to
        // close the window by the other ways too, not just from the menu.
        const Case cases[] = {
            {"first group", -1, {}, true, true},
            {"window only", 7, {1, -1, -1, -1}, true, false},
            {"menu entry denied", 8, {0, -1, 1, -1}, false, true},
            {"screen denied", 9, {1, 0, 1, -1}, false, true},
            {"window and delete", 10, {1, -1, 1, -1}, true, true},
            {"no rows", 11, {}, false, false},
            {"delete item, its screen denied", 12, {1, 1, 1, 0}, true, true},
        };
        const char *ways[] = {"menu", "dialog", "hosted", "review", "window item"};
        for (const QString &engine : TestDatabase::availableEngines())
            for (const Case &c : cases)
                for (const char *way : ways)
                    QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c.name) +
                                             QStringLiteral(" / ") + QLatin1String(way)))
                        << engine << c.group << c.given << QString::fromLatin1(way) << c.windowOpens << c.deleteEnabled;
    }
    void waysIn()
    {
        QFETCH(QString, engine);
        QFETCH(int, group);
        QFETCH(Grant, given);
        QFETCH(QString, way);
        QFETCH(bool, windowOpens);
        QFETCH(bool, deleteEnabled);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const RequestWorld world = seedRequestWorld(d);
        addRequest(d, 1, world.mainA, QStringLiteral("1403/05/01"), 1);
        // Group -1 gets no rows, yet is expected to be allowed everything; group 11 has no rows
        // either and is refused.
        if (group != -1)
            grant(d, group, given);
        registerFoundationScreens();
        registerCaseFileScreens();
        auto window = std::make_unique<TMainForm>();
        window->FormShow();
        // The window was built under the login's group, so the menu has to be secured again once
        // the session changes to the group under test.
        session().CurrentUserGroupId = QString::number(group);
        TLib::SecureMenu(session().CurrentUserGroupId, window.get());

        // The editor's view of the group agrees with the table, and the gate with the editor.
        const Shown shown = editorShows(d, group);
        QCOMPARE(shown.window, windowOpens);
        QCOMPARE(shown.deleteItem, deleteEnabled);
        const bool item = way == u"window item";
        // For group 12 the window opens and its item is enabled, but the delete screen is denied,
        // so the item way counts as refused while the other four count as opened.
        const bool opened = item ? shown.window && shown.deleteItem && shown.deleteScreen : shown.window;

        QStringList seen;
        bool deleteSeen = false;
        ModalSteps steps;
        // Runs on the modal window once it is open: notes its name and the item's permission,
        // presses the item if that is the way tested, then closes the window so the blocked call
        // can return.
        const auto record = [&](QWidget *m) {
            seen << m->objectName();
            if (auto *a = m->findChild<QAction *>(QStringLiteral("aDeleteFolder")))
                deleteSeen = TLib::isActionPermitted(a);
            if (item) {
                // Queued before the trigger, because the trigger does not return until the inner
                // dialog is closed.
                steps.then([&](QWidget *inner) {
                    seen << inner->objectName();
                    static_cast<QDialog *>(inner)->reject();
                });
                if (auto *a = m->findChild<QAction *>(QStringLiteral("aDeleteFolder")))
                    a->trigger();
            }
            if (auto *dialog = qobject_cast<QDialog *>(m); dialog && dialog->isVisible())
                dialog->reject();
        };
        // Queued before any way is tried, since opening a dialog blocks until a step closes it.
        steps.then(record);

        if (way == u"menu") {
            window->findAction(QStringLiteral("aClientFolder"))->trigger();
        } else if (way == u"dialog" || item) {
            TLib::ShowDialog(screens::ClientFolder, ClientFolderInput{world.folderA});
        } else if (way == u"hosted") {
            // A hosted screen is not modal, so the queued step does not see it; the form is read
            // from the current tab, and only if show reports success.
            if (TLib::show(screens::ClientFolder, ClientFolderInput{world.folderA})) {
                QWidget *hosted = TLib::currentTabForm();
                seen << hosted->objectName();
                if (auto *a = hosted->findChild<QAction *>(QStringLiteral("aDeleteFolder")))
                    deleteSeen = TLib::isActionPermitted(a);
            }
        } else if (way == u"review") {
            TRequestBarresiEditForm editor(RequestBarresiEditInput{1});
            editor.ShowFolderExecute();
        }

        const QString target = item ? QStringLiteral("DeleteFolderForm") : QStringLiteral("ClientFolderForm");
        QCOMPARE(seen.contains(target), opened);
        // Without the window deleteSeen is still false, which says nothing about the item: group 8
        // would fail here although its refusal is right.
        if (seen.contains(QStringLiteral("ClientFolderForm")))
            QCOMPARE(deleteSeen, deleteEnabled);
        // Refused: said in Persian; nothing is said where there was nothing to press (a menu
        // entry or a window item switched off).
        const bool entryOff = way == u"menu" && !window->findAction(QStringLiteral("aClientFolder"))->isEnabled();
        const bool itemOff = item && shown.window && !deleteEnabled;
        // Holds in both directions: a refusal must be said, and an opened screen or a switched-off
        // entry must not bring the message. Group 7 by the window item stays silent, group 12 is
        // told.
        QCOMPARE(m_messages.contains(ScreenGate::MsgRefused), !opened && !entryOff && !itemOff);
    }
};

QTEST_MAIN(TstScreenGate)
#include "tst_screengate.moc"
