// Screen and action permissions read from the permission tables, on each available engine.

#include "UiTestSupport.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QPushButton>
#include <QTest>

using namespace foundation;

using uitest::DemoScreen;

// Checks how TLib turns rows of the permission tables into an answer for a screen and into the
// enabled state of its actions. Most tests are data-driven: a _data slot pairs its cases with the
// available engines, and the body opens a TestDatabase, fills it and calls the TLib function under
// test. Screens and actions are matched to table rows by object name, so the tests set those names
// before calling in. A message hook installed around each test collects texts in m_messages, which
// lets a test assert that a message came or that none did.
class TstPermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void screenPermission_data();
    void screenPermission();
    void actionPermission_data();
    void actionPermission();
    void secondInstanceRefused();
    void mainMenu_data();
    void mainMenu();
    void mainMenuReportsErrors_data();
    void mainMenuReportsErrors();

private:
    // Texts handed to the message hook since the last init, in order of arrival.
    QStringList m_messages;
};

// QTest calls this before each test function and again for each data row, so the list starts empty
// for every case and one row's message cannot upset the isEmpty check of the next.
void TstPermissions::init()
{
    m_messages.clear();
    TLib::setMessageHook([this](const QString &m, IMsgType, IMsgButton) {
        m_messages << m;
        return false;
    });
}

// Runs after a failed test as well. The hook captures this, so it must be taken off before the
// test object goes away.
void TstPermissions::cleanup()
{
    TLib::setMessageHook({});
}

// Rows of the fixture: group 5 and 6; screens 900 "ListForm" (group 5 denied, group 6 allowed),
// 901 "OpenForm" (rows, no SecurityForm rows), 902 "HalfForm" (Form 0, group 5 denied).
static void addFixture(db::Database &db)
{
    uitest::addGroup(db, 5);
    uitest::addGroup(db, 6);
    uitest::addScreenRows(db, 900, QStringLiteral("ListForm"));
    uitest::setFormSecurity(db, 900, 5, 0);
    uitest::setFormSecurity(db, 900, 6, 1);
    uitest::addScreenRows(db, 901, QStringLiteral("OpenForm"));
    uitest::addScreenRows(db, 902, QStringLiteral("HalfForm"), 0);
    uitest::setFormSecurity(db, 902, 5, 0);
    // Actions of ListForm: group 5 aSave 0, aDelete 1; group 6 no rows. HalfForm: group 5 aSave 0.
    uitest::setActionSecurity(db, 900 * 10 + 1000, 5, 0);
    // Action ids follow from the screen id: aSave is id * 10 + 1000 and aDelete the one after.
    // Screen 900 gives 10000 and 10001, 901 starts at 10010 and 902 at 10020, so the ranges do not
    // meet.
    uitest::setActionSecurity(db, 900 * 10 + 1001, 5, 1);
    uitest::setActionSecurity(db, 902 * 10 + 1000, 5, 0);
    // OpenForm's aSave is not securable: its row plays no part.
    db.exec(QStringLiteral("UPDATE Action SET Action = 0 WHERE ActionId = ?"), {901 * 10 + 1000});
    // This row would close aSave for group 5 if it counted. Without it the OpenForm case could not
    // tell an ignored row from an absent one.
    uitest::setActionSecurity(db, 901 * 10 + 1000, 5, 0);
}

void TstPermissions::screenPermission_data()
{
    // The engine column comes first because each row below streams the engine before its other
    // values.
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("allowed");
    struct Case
    {
        const char *name, *form, *group;
        bool allowed;
    };
    // A missing row leaves a screen open: NoRowsForm passes even with an empty group, and unknown
    // group 77 passes on ListForm. An empty group is refused once the screen has rows. Group 6
    // itself is allowed on ListForm, so "6 OR 1=1" would pass if its leading number were used;
    // false shows that the whole text must be a number.
    const Case cases[] = {
        {"no Form row", "NoRowsForm", "5", true},
        {"no Form row, no group", "NoRowsForm", "", true},
        {"denied", "ListForm", "5", false},
        {"allowed", "ListForm", "6", true},
        {"no SecurityForm row", "OpenForm", "5", true},
        {"no group where rows exist", "OpenForm", "", false},
        {"group text not a number", "ListForm", "6 OR 1=1", false},
        {"Form flag 0 still refused", "HalfForm", "5", false},
        {"unknown group", "ListForm", "77", true},
    };
    for (const QString &engine : TestDatabase::availableEngines()) {
        for (const Case &c : cases) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c.name)))
                << engine << QString::fromLatin1(c.form) << QString::fromLatin1(c.group) << c.allowed;
        }
    }
}

// Asks the same question twice, by form name and by widget, and expects one answer. The widget
// carries the form's name as its object name before the second call.
void TstPermissions::screenPermission()
{
    QFETCH(QString, engine);
    QFETCH(QString, form);
    QFETCH(QString, group);
    QFETCH(bool, allowed);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    addFixture(tdb.db());
    QCOMPARE(TLib::SecureFormShow(form, group), allowed);
    DemoScreen screen(form);
    screen.setObjectName(form);
    QCOMPARE(TLib::SecureFormShow(&screen, group), allowed);
}

// Group 5 on ListForm expects the reverse of the design state for both actions, so a SecureForm
// that did nothing would fail on each. Group "-1" has no rows there and still gets both actions
// enabled, while group 6, also without rows, gets both disabled.
void TstPermissions::actionPermission_data()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("deleteEnabled");
    struct Case
    {
        const char *name, *form, *group;
        bool save, del;
    };
    // Design state: aSave enabled, aDelete disabled.
    const Case cases[] = {
        {"rows set both", "ListForm", "5", false, true},
        {"no row: a securable action is closed", "ListForm", "6", false, false},
        {"not securable keeps design whatever its row", "OpenForm", "5", true, false},
        {"the first group keeps an action without its row", "ListForm", "-1", true, true},
        {"no group disables listed", "ListForm", "", false, false},
        {"Form flag 0 never changed", "HalfForm", "5", true, false},
        {"screen without rows", "NoRowsForm", "5", true, false},
    };
    for (const QString &engine : TestDatabase::availableEngines()) {
        for (const Case &c : cases) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c.name)))
                << engine << QString::fromLatin1(c.form) << QString::fromLatin1(c.group) << c.save << c.del;
        }
    }
}

void TstPermissions::actionPermission()
{
    QFETCH(QString, engine);
    QFETCH(QString, form);
    QFETCH(QString, group);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, deleteEnabled);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    addFixture(tdb.db());
    DemoScreen screen(form);
    screen.setObjectName(form);
    // The button is made before the permissions are applied, so the later checks show that it
    // follows its action. Its tooltip is empty at this point, which ties any later text to
    // SecureForm.
    QPushButton *saveButton = TLib::actionButton(screen.action(QStringLiteral("aSave")), &screen);
    QVERIFY(saveButton->toolTip().isEmpty());
    // True here means the screen was accepted, even when actions on it were closed; false is the
    // answer for a duplicate screen, as secondInstanceRefused shows.
    QVERIFY(TLib::SecureForm(&screen, group));
    QCOMPARE(screen.action(QStringLiteral("aSave"))->isEnabled(), saveEnabled);
    // A button the group may not use says so; one it may use says nothing.
    QCOMPARE(saveButton->isEnabled(), saveEnabled);
    QCOMPARE(saveButton->toolTip().contains(QStringLiteral("برای گروه کاربری شما بسته است")), !saveEnabled);
    QCOMPARE(screen.action(QStringLiteral("aDelete"))->isEnabled(), deleteEnabled);
    QVERIFY(m_messages.isEmpty());
}

// Three screens alive together ask for the same name and get ListForm, ListForm_1 and ListForm_2.
// SecureForm accepts the first and refuses the suffixed one.
void TstPermissions::secondInstanceRefused()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    addFixture(tdb.db());
    DemoScreen first(QStringLiteral("a"));
    FormRegistry::nameScreen(&first, QStringLiteral("ListForm"));
    DemoScreen second(QStringLiteral("b"));
    FormRegistry::nameScreen(&second, QStringLiteral("ListForm"));
    DemoScreen third(QStringLiteral("c"));
    FormRegistry::nameScreen(&third, QStringLiteral("ListForm"));
    QCOMPARE(first.objectName(), QStringLiteral("ListForm"));
    QCOMPARE(second.objectName(), QStringLiteral("ListForm_1"));
    QCOMPARE(third.objectName(), QStringLiteral("ListForm_2"));
    // Group 5 has aSave closed on ListForm, so if the rows were applied to the second screen too,
    // its aSave would end up disabled.
    QVERIFY(TLib::SecureForm(&first, QStringLiteral("5")));
    QVERIFY(!TLib::SecureForm(&second, QStringLiteral("5")));
    // Comparing with a one-element list also proves that accepting the first screen raised no
    // message.
    QCOMPARE(m_messages, QStringList{QStringLiteral("فرم تكراري ايجاد شده است") + QLatin1Char('\n') +
                                     QStringLiteral("ListForm_1")});
    // A refused second instance has its actions left alone.
    QVERIFY(second.action(QStringLiteral("aSave"))->isEnabled());
}

// Only group 5 separates the two expectations: its single row allows aFolderList, while Users and
// Setting have no row for it and stay closed.
void TstPermissions::mainMenu_data()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("listedEnabled");
    QTest::addColumn<bool>("foldersEnabled");
    for (const QString &engine : TestDatabase::availableEngines()) {
        QTest::newRow(qPrintable(engine + QStringLiteral(": first group"))) << engine << "-1" << true << true;
        QTest::newRow(qPrintable(engine + QStringLiteral(": logout"))) << engine << "0" << false << false;
        QTest::newRow(qPrintable(engine + QStringLiteral(": no group"))) << engine << "" << false << false;
        QTest::newRow(qPrintable(engine + QStringLiteral(": one row allowed"))) << engine << "5" << false << true;
    }
}

void TstPermissions::mainMenu()
{
    QFETCH(QString, engine);
    QFETCH(QString, group);
    QFETCH(bool, listedEnabled);
    QFETCH(bool, foldersEnabled);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    uitest::addGroup(tdb.db(), 5);
    const QVariant folderList =
        tdb.db().scalar(QStringLiteral("SELECT ActionId FROM Action WHERE ActionName = ? AND FormId = 1"),
                        {QStringLiteral("aFolderList")});
    // An invalid QVariant converts to 0, so without this check a missing action would lead to a
    // permission row for action 0.
    QVERIFY(folderList.isValid());
    uitest::setActionSecurity(tdb.db(), folderList.toInt(), 5, 1);

    QWidget main;
    auto makeAction = [&main](const char *name, bool enabled) {
        auto *a = new QAction(QString::fromLatin1(name), &main);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        return a;
    };
    // Each listed action starts in the opposite of its expected state, so SecureMenu has to change
    // it for the test to pass.
    QAction *users = makeAction("Users", !listedEnabled);
    QAction *setting = makeAction("Setting", !listedEnabled);
    QAction *folders = makeAction("aFolderList", !foldersEnabled);
    // Starts enabled and must stay so even for group "0", where the listed actions are all closed:
    // an action unknown to the table is left alone.
    QAction *unlisted = makeAction("aNotInTable", true);
    TLib::SecureMenu(group, &main);
    QCOMPARE(users->isEnabled(), listedEnabled);
    QCOMPARE(setting->isEnabled(), listedEnabled);
    QCOMPARE(folders->isEnabled(), foldersEnabled);
    QVERIFY(unlisted->isEnabled());
    QVERIFY(m_messages.isEmpty());
}

void TstPermissions::mainMenuReportsErrors_data()
{
    TestDatabase::addEngineColumn();
    TestDatabase::addEngineRows();
}

void TstPermissions::mainMenuReportsErrors()
{
    QFETCH(QString, engine);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    // With the table renamed the permissions cannot be read. Even the first group, which mainMenu
    // shows with everything enabled, then gets one message, and the menu action keeps its state.
    tdb.db().exec(QStringLiteral("ALTER TABLE SecurityAction RENAME TO SecurityActionGone"));
    QWidget main;
    auto *users = new QAction(&main);
    users->setObjectName(QStringLiteral("Users"));
    TLib::SecureMenu(QStringLiteral("-1"), &main);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(users->isEnabled());
}

QTEST_MAIN(TstPermissions)
#include "tst_permissions.moc"
