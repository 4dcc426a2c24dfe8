// Main window: the menu table, entries disabled until their screen is registered, hosting and
// "بازگشت", the close question and the close-time backup, and the exception handler's single
// guarded reconnect after the connection went away.

#include "foundation/app/tests/ShellFixture.h"

#include "foundation/app/main/CloseBackup.h"
#include "foundation/app/main/ConnectionGuard.h"
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/app/main/MenuPresets.h"
#include "foundation/app/main/VelnoraApplication.h"
#include "foundation/app/shared/SamanehForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenId.h"
#include "foundation/ui/lib/TLibFiles.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace foundation;

using WindowAction = std::function<void(TMainForm *)>;

namespace {
// A stand-in for a library's screen that a menu entry opens with a contributed input.
struct ShopGroupsInput
{
    // Zero means no preset arrived; presetReachesDialog contributes 3, so the value it reads back
    // can only have come through the preset.
    qint64 shop = 0;
};
// The id carries the input type along with the screen name, so the factory and the preset in
// presetReachesDialog both work with ShopGroupsInput.
constexpr ScreenId<ShopGroupsInput> kShopGroups{"ShopKalaGroupForm"};
} // namespace
// Lets QTest::addColumn and QFETCH carry a std::function in a data table. The macro has to stand
// at global scope, hence its place after the namespace.
Q_DECLARE_METATYPE(WindowAction)

class TestMainForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also when a QVERIFY has
    // returned early from the test.
    void cleanup()
    {
        // The lost-connection handler settles through the event loop: finish that here, so an
        // outage reported in one test is not taken for the same outage in the next.
        QCoreApplication::processEvents();
        // The pause is shared by the whole process. Tests shorten it to 0 or 50 ms, and setting it
        // here restores it even if such a test stopped halfway.
        ConnectionGuard::setPauseMs(1500);
    }

    // Checks that the table and the built menu agree: an entry's actionName finds the action, and
    // its caption is the action's text.
    void menuHoldsEveryEntry()
    {
        ShellFixture f;
        const auto entries = mainMenuEntries();
        // The count is fixed on purpose: adding or removing a menu entry means changing this
        // number too.
        QCOMPARE(int(entries.size()), 122);
        for (const MainMenuEntry &e : entries) {
            QAction *a = f.window->findAction(QString::fromUtf8(e.actionName));
            QVERIFY2(a, e.actionName);
            QCOMPARE(a->text(), QString::fromUtf8(e.caption));
        }
        QVERIFY(f.window->findAction(QStringLiteral("aLogMenu")));
        // The top-level titles are read from the menu bar in display order, so the first and last
        // checks also pin where those menus stand.
        QStringList tops;
        for (QAction *a : f.window->menuBar()->actions())
            tops << a->text();
        QCOMPARE(tops.first(), QStringLiteral("پروندهها"));
        QCOMPARE(tops.last(), QStringLiteral("راهنما"));
        QCOMPARE(tops.size(), 16);
    }

    // An entry needs two things to be enabled: permission for the user's group and a registered
    // screen. The user here is allowed everything, so a disabled entry can only be lacking its
    // screen.
    void unregisteredScreensStayDisabled()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), -1); // the first group: everything allowed
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("pw")));
        QVERIFY(f.window->findAction(QStringLiteral("aLogMenu"))->isEnabled());
        QVERIFY(f.window->findAction(QStringLiteral("aChangeLog"))->isEnabled());
        QVERIFY(f.window->findAction(QStringLiteral("aRemote"))->isEnabled());
        QVERIFY(!f.window->findAction(QStringLiteral("aFolderList"))->isEnabled());

        // A later subsystem registers its screen: the entry opens at the next permission pass.
        FormRegistry::add(QStringLiteral("FolderListForm"), [](QWidget *parent) {
            auto *w = new QWidget(parent);
            w->setWindowTitle(QStringLiteral("list"));
            return w;
        });
        // Registering a screen does not touch actions that already exist. The pass made at login
        // is over, so it is repeated for the user's group to enable the entry.
        f.window->applyMenuPermissions(session().CurrentUserGroupId);
        QAction *folderList = f.window->findAction(QStringLiteral("aFolderList"));
        QVERIFY(folderList->isEnabled());
        folderList->trigger();
        // Hosting may finish through the event loop, so pending events are run before asking which
        // form is hosted.
        QCoreApplication::processEvents();
        QCOMPARE(f.hostedName(), QStringLiteral("FolderListForm"));
        // The registry outlives the fixture. Left in place, this screen would make the entry count
        // as registered in later tests.
        FormRegistry::remove(QStringLiteral("FolderListForm"));
    }

    // Walks two levels down, from the main menu to the log menu to the online log, and back up.
    // Each aReturn goes back one level, not straight to the main menu.
    void hostingAndReturn()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), -1);
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("pw")));
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));

        f.window->findAction(QStringLiteral("aLogMenu"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.hostedName(), QStringLiteral("LogMenuForm"));
        // Tab 0 is the hosting tab, and its title follows the form it hosts.
        QCOMPARE(f.window->MainControl()->tabText(0), QStringLiteral("عملکرد کاربران"));

        // The current form is looked up anew before each step, because every navigation puts a
        // different form in the tab and an older pointer would be out of date.
        TLib::currentTabForm()->findChild<QAction *>(QStringLiteral("aLogOnline"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.hostedName(), QStringLiteral("LogOnlineForm"));
        TLib::currentTabForm()->findChild<QAction *>(QStringLiteral("aReturn"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.hostedName(), QStringLiteral("LogMenuForm"));
        TLib::currentTabForm()->findChild<QAction *>(QStringLiteral("aReturn"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
    }

    // Follows a contributed input from MenuPresets through openEntry to the screen's factory,
    // which records what it was given.
    void presetReachesDialog()
    {
        ShellFixture f;
        qint64 seen = 0;
        FormRegistry::add(kShopGroups, [&seen](const ShopGroupsInput &in, QWidget *parent) -> QWidget * {
            seen = in.shop;
            auto *d = new QDialog(parent);
            // Queued before the dialog is returned, so if the caller runs it modally the dialog
            // rejects itself as soon as its event loop starts and the test does not hang.
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        MenuPresets::add("aJahiziehKalaGroup", kShopGroups, ShopGroupsInput{3});
        // Opens the entry directly instead of triggering its action. Nobody has logged in here,
        // and triggering a disabled QAction does nothing.
        for (const MainMenuEntry &e : mainMenuEntries())
            if (QByteArray(e.actionName) == "aJahiziehKalaGroup")
                f.window->openEntry(e);
        QCOMPARE(seen, 3);
        // Both registrations are global, and the factory holds a reference to the local variable
        // seen, so they have to go before this function returns.
        MenuPresets::remove("aJahiziehKalaGroup");
        FormRegistry::remove(kShopGroups);
    }

    void browserTabSpeaksPersian()
    {
        ShellFixture f;
        QTabWidget *tabs = f.window->MainControl();
        QCOMPARE(tabs->tabText(1), QStringLiteral("مرورگر"));
        // The buttons are searched for inside the page of tab 1, so tool buttons elsewhere in the
        // window do not count towards the five.
        const QList<QToolButton *> buttons = tabs->widget(1)->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 5);
        // A single Latin letter in a caption is enough to fail. Empty captions are tested
        // separately, because an empty text would pass this pattern unnoticed.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (QToolButton *b : buttons)
            QVERIFY2(!b->text().isEmpty() && !b->text().contains(latin), qPrintable(b->objectName()));
    }

    void contributedPresetMustNameTheEntrysScreen()
    {
        // An entry's preset is checked against the menu table when a library contributes it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 MenuPresets::addOpener("aClientFolder", QStringLiteral("FolderListForm"), {}));
        // An action name that the menu table does not hold is refused as well, so a misspelt entry
        // fails when it is contributed rather than when a user clicks it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, MenuPresets::addOpener("aNoSuchEntry", QString(), {}));
        // A refused preset must leave nothing behind: after the exception above, the entry still
        // has no preset.
        for (const MainMenuEntry &e : mainMenuEntries())
            if (QByteArray(e.actionName) == "aClientFolder")
                QVERIFY(!MenuPresets::find(e));
    }

    // Each row holds a way to open an address, the address expected, and whether the browser
    // starts. The first four fail and must say so; the last one starts and must stay silent.
    void browserFailureShowsTheAddress_data()
    {
        QTest::addColumn<WindowAction>("act");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("browserStarts");
        // Builds a row's action from a menu action name. The captured pointer stays valid after
        // this function returns because the names passed in are string literals.
        const auto menu = [](const char *action) {
            return WindowAction([action](TMainForm *w) { w->findAction(QLatin1String(action))->trigger(); });
        };
        const WindowAction browserTab = [](TMainForm *w) {
            w->findChild<QLineEdit *>(QStringLiteral("AddressEdit"))
                ->setText(QStringLiteral("https://example.org/help"));
            w->findChild<QToolButton *>(QStringLiteral("goButton"))->click();
        };
        // Ignores the main window: the button belongs to a form of its own, which lives just for
        // this click.
        const WindowAction smsPortal = [](TMainForm *) {
            TSamanehForm form;
            form.findChild<QPushButton *>(QStringLiteral("ZarvenkButton"))->click();
        };
        QTest::newRow("customer portal") << menu("aMySite") << TMainForm::customerPortal() << false;
        QTest::newRow("web site") << menu("WebSite") << TMainForm::WebSite() << false;
        // Qt Test stores a plain char literal streamed into a row as a QString, so it fits the
        // address column.
        QTest::newRow("browser tab") << browserTab << "https://example.org/help" << false;
        QTest::newRow("SMS portal") << smsPortal << TSamanehForm::zarvenkPortal().toString() << false;
        QTest::newRow("a browser starts: nothing to say") << menu("WebSite") << TMainForm::WebSite() << true;
    }
    void browserFailureShowsTheAddress()
    {
        QFETCH(WindowAction, act);
        QFETCH(QString, address);
        QFETCH(bool, browserStarts);
        ShellFixture f;
        QStringList asked;
        // Replaces the real browser start. It records the address and, in the failing rows, calls
        // the failure callback at once, so any message is already there when act returns.
        TLib::setWebOpener([&](const QUrl &url, std::function<void(const QString &)> failed) {
            asked << url.toString();
            if (!browserStarts)
                failed(QStringLiteral("no browser"));
        });
        act(f.window.get());
        // The opener refers to local variables, so it is taken out right after use, before a
        // failing check below can leave the function.
        TLib::setWebOpener({});
        // One request is expected, not several. The expected address goes through fromUserInput,
        // so a constant written without a scheme, which that function completes, can still compare
        // equal.
        QCOMPARE(asked, QStringList{QUrl::fromUserInput(address).toString()});
        if (browserStarts) {
            QVERIFY(f.messages.isEmpty());
            return;
        }
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.first().startsWith(TLib::MsgNoBrowser));
        // Besides the general text, the message must contain the address, so that the user can
        // open it by hand.
        QVERIFY(f.messages.first().contains(address));
    }

    void reconnectSaysSoForAMoment()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), -1);
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("pw")));
        // Without a pause the click below returns quickly. The usual 1500 ms is put back right
        // after it.
        ConnectionGuard::setPauseMs(0);
        auto *label = f.window->findChild<QLabel *>(QStringLiteral("ReconnectLabel"));
        QVERIFY(label && label->isHidden());
        f.window->findChild<QToolButton *>(QStringLiteral("RzToolButton1"))->click();
        ConnectionGuard::setPauseMs(1500);
        QVERIFY(SQLConn().isOpen());
        // A successful reconnect is reported by the label alone, not by a message box.
        QVERIFY(f.messages.isEmpty());
        // isHidden tells whether the label itself was hidden. isVisible would also depend on its
        // parent window being shown.
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), TMainForm::MsgReconnected);
        // The label must go away by itself. The macro keeps the event loop running, so the label's
        // timer can fire, and gives up after 4 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(label->isHidden(), 4000);
    }

    void remoteSupportMissingSaysSo()
    {
        ShellFixture f;
        QTemporaryDir folder;
        // The temporary folder is empty, so the support program cannot be found in it.
        programSettings().ProgramFolder = folder.path();
        f.window->aRemoteExecute();
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.first().contains(QStringLiteral("AnyDesk")));
        // The settings are shared by the process, and the folder is deleted when this test ends,
        // so the path is cleared.
        programSettings().ProgramFolder.clear();
    }

    // Of these values just "1" suppresses the question. An empty setting stands for a missing row,
    // which counts as asking.
    void closeQuestionFollowsSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("asks");
        QTest::newRow("1: never ask") << "1" << false;
        QTest::newRow("0: ask") << "0" << true;
        QTest::newRow("no row: ask") << "" << true;
    }
    void closeQuestionFollowsSetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, asks);
        ShellFixture f;
        if (setting.isEmpty())
            f.db().exec(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'ShowGetBackupDialog'"));
        else
            f.db().exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'ShowGetBackupDialog'"),
                        {setting});
        bool asked = false;
        // Queued before the close event because the question box runs its own event loop inside
        // sendEvent. The timer fires in there and presses Cancel; otherwise the test would hang on
        // the box.
        QTimer::singleShot(0, [&asked] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = true;
                box->button(QMessageBox::Cancel)->click();
            }
        });
        // The event is built here and sent by hand so that its accepted flag can be read
        // afterwards. It starts out accepted, so cancelling has to make the window ignore it.
        QCloseEvent close;
        QApplication::sendEvent(f.window.get(), &close);
        QCOMPARE(asked, asks);
        QCOMPARE(close.isAccepted(), !asks); // Cancel keeps the window open
    }

    void closeTimeBackupWritesArchive()
    {
        ShellFixture f;
        QVERIFY(CloseBackup::available());
        // The slash cannot stand in a file name: "mehr/ab" must appear as "mehr_ab" in the
        // archive's name below.
        organisation().OrganisationShortName = QStringLiteral("mehr/ab");
        QTemporaryDir folder;
        // The BackUp folder does not exist yet inside the new temporary folder, so the run has to
        // create it.
        const CloseBackup::Result r = CloseBackup::Run(QDir(folder.path()).filePath(QStringLiteral("BackUp")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(QFileInfo(r.archive).fileName(), QStringLiteral("DatabaseBackup_mehr_ab_Velnora_1403_07_15.zip"));
        QVERIFY(QFileInfo(r.archive).size() > 0);
        // The work folder is gone, only the archive stays.
        QCOMPARE(QDir(QFileInfo(r.archive).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
    }

    // A database that is damaged on disk must not end up in an archive. The run reports the file
    // and the damage instead.
    void backupOfDamagedDatabaseRefused()
    {
        ShellFixture f;
        const QString path = f.tdb.params().databaseFile;
        const int pageSize = f.db().scalar(QStringLiteral("PRAGMA page_size")).toInt();
        // SQLite records the page where a table's b-tree starts. Overwriting the first byte of
        // that page damages the Log table while the file header stays intact.
        const int root = f.db().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Log'")).toInt();
        {
            // A b-tree page type that does not exist, written behind the program's back.
            QFile file(path);
            // ReadWrite keeps the existing content, while WriteOnly alone would truncate the
            // database. The block around the file closes it, and so flushes the byte, before the
            // backup runs.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // SQLite counts pages from 1: with 4096-byte pages, root page 5 begins at byte 4 *
            // 4096 = 16384.
            QVERIFY(file.seek(qint64(root - 1) * pageSize));
            file.write("\x07", 1);
        }
        QTemporaryDir folder;
        const CloseBackup::Result r = CloseBackup::Run(QDir(folder.path()).filePath(QStringLiteral("BackUp")));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QDir::toNativeSeparators(path)) && r.error.contains(QStringLiteral("آسیب")),
                 qPrintable(r.error));
        QVERIFY(r.archive.isEmpty());
    }

    // With no open connection there is nothing to back up, so the window closes without a
    // question.
    void backupNotOfferedWithoutConnection()
    {
        ShellFixture f;
        f.db().close();
        QVERIFY(!CloseBackup::available());
        QCloseEvent close;
        QApplication::sendEvent(f.window.get(), &close);
        QVERIFY(close.isAccepted());
    }

    void handlerReconnectsOnceAfterLostConnection()
    {
        ShellFixture f;
        ConnectionGuard::setPauseMs(50);
        // Both counters run on for the whole process, so the test compares differences instead of
        // absolute values.
        const int shownBefore = VelnoraApplication::shownErrorCount();
        const int attemptsBefore = ConnectionGuard::attemptCount();
        // The server went away: the connection is closed under the program.
        f.db().close();
        // A screen's timer runs a statement: it throws inside event delivery.
        QTimer::singleShot(0, [] { SQLConn().exec(QStringLiteral("SELECT COUNT(*) FROM Users")); });
        // Waiting here runs the event loop, which fires the timer. Its exception reaches the
        // application's handler instead of ending the test.
        QTRY_COMPARE(VelnoraApplication::shownErrorCount(), shownBefore + 1);
        QCOMPARE(ConnectionGuard::attemptCount(), attemptsBefore + 1);
        QVERIFY(f.db().isOpen());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt() >= 0, true);
        // The query above ran on the restored connection and must not have added another error.
        QCOMPARE(VelnoraApplication::shownErrorCount(), shownBefore + 1);
        QVERIFY(f.messages.last().startsWith(QStringLiteral("خطا رخ داد :")));
    }

    void handlerWithoutServerShowsOneMessage()
    {
        ShellFixture f;
        ConnectionGuard::setPauseMs(50);
        // A copy of the working settings is made unusable for either kind of engine: a file in a
        // folder that does not exist, and a port without a server.
        db::ConnectionParams gone = f.db().params();
        gone.databaseFile = QStringLiteral("/nonexistent-folder/missing.db");
        gone.host = QStringLiteral("127.0.0.1");
        gone.port = 1; // nothing listens there
        f.db().close();
        f.db().open(f.db().params()); // keep a valid handle
        // Reopening with settings that cannot work: the one attempt fails and one box says so.
        f.db().close();
        // This failure is expected and swallowed. It leaves the connection closed before the
        // handler is called.
        try {
            f.db().open(gone);
        } catch (const std::exception &) {
        }
        const int shownBefore = VelnoraApplication::shownErrorCount();
        const int messagesBefore = f.messages.size();
        // The handler is called directly, without the event loop, so the counts can be checked on
        // the next lines. 08006 is the standard SQLSTATE for a connection failure.
        VelnoraApplication::handleException(
            db::DbError(db::ErrorKind::Other, QStringLiteral("08006"), QStringLiteral("server closed the connection")));
        QCOMPARE(VelnoraApplication::shownErrorCount(), shownBefore + 1);
        // The lost connection and the failed attempt to restore it share one box; the user must
        // not get two.
        QCOMPARE(f.messages.size(), messagesBefore + 1);
        // The guard has to be released after a failed attempt too, or it would still count as busy
        // when the next outage comes.
        QVERIFY(!ConnectionGuard::isReconnecting());
    }

    void otherErrorsAreOnlyShown()
    {
        ShellFixture f;
        const int before = f.messages.size();
        VelnoraApplication::handleException(std::runtime_error("boom"));
        QCOMPARE(f.messages.size(), before + 1);
        // The whole text is compared: the fixed prefix, directly followed by the exception's own
        // message.
        QCOMPARE(f.messages.last(), QStringLiteral("خطا رخ داد :boom"));
        QVERIFY(f.db().isOpen());
    }
};

// Written out instead of using QTEST_MAIN because the tests need VelnoraApplication, whose handler
// catches exceptions thrown during event delivery. It must exist before any widget is made.
int main(int argc, char **argv)
{
    VelnoraApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TestMainForm test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainform.moc"
