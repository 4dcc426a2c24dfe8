// Login screen: the check against hashed passwords with bound values, a login that completes
// whole or not at all, the menu permissions at login and logout, and the home page.

#include "foundation/app/tests/ShellFixture.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/app/login/MainMenuForm.h"
#include "foundation/app/shared/Pictures.h"
#include "foundation/app/users/PermissionTree.h"
#include "foundation/core/services/OrderSchedule.h"
#include "testsupport/Fixtures.h"

#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QTest>

using namespace foundation;
using namespace calendar;

// Drives the login screen through an application window and reads the outcome back from the
// session, the hosted form, the menu actions, the captured messages and the database. Each test
// builds its own ShellFixture, puts the rows it needs in place, and then logs in, because the
// login is what reads them: it checks the password, runs the daily work and applies the group's
// permissions. The session and TLib's current form are reached through global calls, so they
// reflect the fixture in use. Tests with an engine column run once per engine; the others use the
// fixture's default.
class TestLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row, so events still queued by the previous test's
    // window are delivered before the next window is built.
    void init() { QCoreApplication::processEvents(); }

    void successHostsHomePage_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void successHostsHomePage()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        // Checked before any use of the database: the macro returns from the test, so an engine
        // that could not be set up fails with its own error text.
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        QCOMPARE(f.hostedName(), QStringLiteral("LoginForm"));
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);

        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QCoreApplication::processEvents();
        const Session &s = session();
        QCOMPARE(s.CurrentUserId, 10);
        QCOMPARE(s.CurrentUserName, QStringLiteral("maryam"));
        QCOMPARE(s.CurrentUserGroupId, QStringLiteral("5"));
        QCOMPARE(s.CurrentUserGroupName, QStringLiteral("گروه 5"));
        // The name is compared to the letter, including the two spaces between its parts, so
        // trimming or joining it differently fails here.
        QCOMPARE(s.CurrentUserDisplayName, QStringLiteral("مریم  احمدی"));
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
        QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("UserLable"))->text(), s.CurrentUserDisplayName);
        QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("RzStatusPane2"))->text(),
                 QStringLiteral("کاربر فعال : ") + s.CurrentUserDisplayName);
        QVERIFY(f.window->findChild<QWidget *>(QStringLiteral("RzGroupBar1"))->isEnabled());
        auto *home = qobject_cast<TMainMenuForm *>(TLib::currentTabForm());
        QVERIFY(home);
        QCOMPARE(home->VerLabel()->text(), QStringLiteral("نسخه 1402"));
    }

    // Each row goes through the same checks: no session, no change of form, the one message. The
    // rows with quotes and comment marks hold text that would alter the statement if it were
    // pasted into the SQL; as bound values they are just a name or password that matches nobody.
    void refusedCredentials_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "maryam"
                                        << "wrong";
        QTest::newRow("wrong user") << "nobody"
                                    << "s3cret";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("quote in name") << "maryam' --"
                                       << "s3cret";
        QTest::newRow("or-true in name") << "' OR '1'='1"
                                         << "x";
        QTest::newRow("or-true in password") << "maryam"
                                             << "' OR '1'='1";
        QTest::newRow("comment in password") << "maryam"
                                             << "x' OR 1=1 --";
        QTest::newRow("stacked statement") << "maryam'; DELETE FROM Users; --"
                                           << "x";
        // A marker, not a password: the hash exists only once the user has been added, so the test
        // swaps in the stored column value then. Typing the hash itself must not pass for the
        // password.
        QTest::newRow("stored hash as password") << "maryam"
                                                 << "<hash>";
    }
    void refusedCredentials()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        if (password == QLatin1String("<hash>"))
            password = f.db().scalar(QStringLiteral("SELECT Password FROM Users WHERE UserId = 10")).toString();
        // Counted from the table instead of assumed to be 1, so users the fixture may bring along
        // do not matter; a stacked DELETE that ran would show as a lower count at the end.
        const int usersBefore = f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt();

        QVERIFY(!f.login(userName, password));
        QCOMPARE(session().CurrentUserId, 0);
        QCOMPARE(f.hostedName(), QStringLiteral("LoginForm"));
        TLoginForm *form = f.loginForm();
        QCOMPARE(form->lblMassage()->text(), TLoginForm::MsgWrong);
        // The typed texts stay for another try.
        QCOMPARE(form->txtUserName()->text(), userName);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), usersBefore);
        QVERIFY(!f.window->findChild<QWidget *>(QStringLiteral("RzGroupBar1"))->isEnabled());
    }

    // A refused second insert must leave nothing behind: the password given with it does not log
    // in, and the first user's still does, with id 20.
    void userNameIsOneLogin()
    {
        ShellFixture f;
        f.addUser(20, QStringLiteral("ali"), QStringLiteral("two"), 5);
        // A second user of the same name is refused by the database itself.
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.addUser(21, QStringLiteral("ali"), QStringLiteral("one"), 6));
        QVERIFY(!f.login(QStringLiteral("ali"), QStringLiteral("one")));
        QVERIFY(f.login(QStringLiteral("ali"), QStringLiteral("two")));
        QCOMPARE(session().CurrentUserId, 20);
    }

    // The user's entry does not depend on the daily run: session, home page and menu permissions
    // are expected in place although the run failed, with one message to tell of it.
    void failedDailyRunStillLetsTheUserIn()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        f.setActionPermission(QStringLiteral("aLogMenu"), 5, 1);
        // The daily run reads the case files; without their table it fails.
        f.db().exec(QStringLiteral("ALTER TABLE Folder RENAME TO FolderAway"));

        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QCOMPARE(session().CurrentUserId, 10);
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
        QVERIFY(f.window->findAction(QStringLiteral("aLogMenu"))->isEnabled());
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.first().startsWith(QStringLiteral("خطا رخ داد :")));

        // Mended, the next login runs it again, without a word.
        f.db().exec(QStringLiteral("ALTER TABLE FolderAway RENAME TO Folder"));
        f.messages.clear();
        f.window->Logout();
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QVERIFY(f.messages.isEmpty());
    }

    // The daily run at login: the deactivation comes first, so a household switched off today is
    // not paid, then the orders due are booked.
    void loginBooksOrdersAfterDeactivation()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        db::Database &d = f.db();
        Fixtures::Household h;
        // The household is to be switched off on 1403/07/15, the day its order is due; the column
        // takes a Gregorian date, hence the conversion, while RunDate is given in the solar
        // calendar.
        h.extra = {
            {QStringLiteral("AutoInactivate"), 1},
            {QStringLiteral("AutoInactivateDate"), SolarUtl::SolarStrToGregorianStr(QStringLiteral("1403/07/15"))}};
        const qint64 off = Fixtures::addFamily(d, 1, h);
        const qint64 on = Fixtures::addFamily(d, 1);
        // Orders belong to a person, not to a folder, so each folder id is turned into its main
        // person before an order is added.
        const QString mainOf = QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?");
        const QVariantMap due{{QStringLiteral("RunDate"), QStringLiteral("1403/07/15")}};
        Fixtures::addOrder(d, d.scalar(mainOf, {off}).toLongLong(), due);
        Fixtures::addOrder(d, d.scalar(mainOf, {on}).toLongLong(), due);

        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Active FROM Folder WHERE FolderId = ?"), {off}).toInt(), 0);
        // Two orders are due and one row is booked. Paying before deactivating would give two
        // rows, and the person check below shows that the one booked belongs to the household left
        // active.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh")).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Person_Code FROM Havaleh")), d.scalar(mainOf, {on}));
        QVERIFY(f.messages.isEmpty());
    }

    // An order run that fails leaves no payment row and no moved order, says so once and lets the
    // user in; the next login runs it again.
    void failedOrderRunWritesNothing()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        db::Database &d = f.db();
        for (int i = 0; i < 3; ++i) {
            const qint64 folder = Fixtures::addFamily(d, 1);
            Fixtures::addOrder(
                d,
                d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong(),
                {{QStringLiteral("RunDate"), QStringLiteral("1403/07/01")}});
        }
        // The trigger counts the rows already there, so the first two inserts pass and the third
        // is refused: two payments are written when the failure comes, and finding none afterwards
        // proves the rollback. RAISE in a trigger is SQLite syntax, so this test cannot run on
        // PostgreSQL as it stands.
        d.exec(QStringLiteral("CREATE TRIGGER HavalehRefuse BEFORE INSERT ON Havaleh WHEN "
                              "(SELECT COUNT(*) FROM Havaleh) = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));

        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QCOMPARE(session().CurrentUserId, 10);
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.first().startsWith(QStringLiteral("خطا رخ داد :")));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh")).toInt(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT SUM(RunNo) FROM Orders")).toInt(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Orders'")).toInt(), 0);

        d.exec(QStringLiteral("DROP TRIGGER HavalehRefuse"));
        f.window->Logout();
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh")).toInt(), 3);
        // The list was not cleared after the first login, so a size still at 1 means the second
        // run had nothing to report.
        QCOMPARE(f.messages.size(), 1);
    }

    // Orders the daily run cannot run (dated outside 1395-1450) book nothing and are named to the
    // user after the login, at every login until mended; the others are booked. Past ten, the
    // rest are counted.
    void skippedOrdersAreShownAtLogin_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("outOfRange");
        // The rows are built by hand because each engine needs two of them: 1 stays below the ten
        // orders that are named, 12 goes past it.
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": one"))) << engine << 1;
            QTest::newRow(qPrintable(engine + QStringLiteral(": twelve"))) << engine << 12;
        }
    }
    void skippedOrdersAreShownAtLogin()
    {
        QFETCH(QString, engine);
        QFETCH(int, outOfRange);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        db::Database &d = f.db();
        const qint64 person =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {Fixtures::addFamily(d, 1)})
                .toLongLong();
        Fixtures::addOrder(d, person, {{QStringLiteral("RunDate"), QStringLiteral("1403/07/01")}});
        QList<qint64> skipped;
        for (int i = 0; i < outOfRange; ++i)
            skipped << Fixtures::addOrder(d, person, {{QStringLiteral("RunDate"), QStringLiteral("1304/01/01")}});

        // Two rounds show that the notice returns at the next login, and that the runnable order
        // is not booked a second time: the payment count is 1 in both.
        for (int login = 0; login < 2; ++login) {
            f.messages.clear();
            QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
            QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
            QCOMPARE(f.messages.size(), 1);
            const QStringList lines = f.messages.first().split(QLatin1Char('\n'));
            QCOMPARE(lines.first(), TLoginForm::MsgSkippedOrders);
            // One heading, up to ten named orders, and a closing line when there are more: 1 order
            // gives 1 + 1 + 0 = 2 lines, 12 orders give 1 + 10 + 1 = 12.
            QCOMPARE(lines.size(), 1 + qMin(outOfRange, 10) + (outOfRange > 10 ? 1 : 0));
            QCOMPARE(lines.at(1), OrderSchedule::notRunnable(skipped.first(), OrderSchedule::ReasonYears));
            if (outOfRange > 10)
                QCOMPARE(lines.last(), QStringLiteral("و 2 دستور دیگر"));
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh")).toInt(), 1);
            f.window->Logout();
        }
    }

    // A main-menu entry denied to the group keeps its screen shut wherever it is opened from; the
    // editor's marks say the same.
    void menuEntryGuardsItsScreen_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void menuEntryGuardsItsScreen()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        // Three cases for group 5: Users has a row that allows it, Setting a row that denies it,
        // and BackUp gets no row, which counts as denied too.
        f.setActionPermission(QStringLiteral("Users"), 5, 1);
        f.setActionPermission(QStringLiteral("Setting"), 5, 0);
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        f.messages.clear();

        QVERIFY(!f.window->findAction(QStringLiteral("Setting"))->isEnabled());
        // The dialog is refused in the call itself, with the same result as a cancelled one;
        // comparing the whole message list next also proves that the user is told once.
        QCOMPARE(TLib::ShowDialog(QStringLiteral("SettingForm")), int(QDialog::Rejected));
        QCOMPARE(f.messages, QStringList{QStringLiteral("دسترسي به اين فرم بسته شده است")});
        QVERIFY(!TLib::show(QStringLiteral("BackUpRestoreForm"))); // no row for its entry: shut
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
        QVERIFY(TLib::show(QStringLiteral("SecurityMenuForm")));
        QCOMPARE(f.hostedName(), QStringLiteral("SecurityMenuForm"));

        const PermissionTree tree(UsersData::permissionRows(5), 5);
        const auto mainAction = [&f](const char *name) {
            return f.db()
                .scalar(QStringLiteral("SELECT ActionId FROM Action WHERE FormId = 1 AND ActionName = ?"),
                        {QLatin1String(name)})
                .toLongLong();
        };
        const auto mark = [&tree](qint64 id) {
            return tree.node(tree.findNode(PermissionTree::Kind::Action, id)).mark;
        };
        QCOMPARE(mark(mainAction("Setting")), PermissionTree::Mark::ActionDenied);
        QCOMPARE(mark(mainAction("BackUp")), PermissionTree::Mark::ActionDenied);
        QCOMPARE(mark(mainAction("Users")), PermissionTree::Mark::ActionAllowed);
    }

    void panelKeepsItsSizeWhenTheMessageChanges()
    {
        ShellFixture f;
        f.window->resize(1200, 800);
        f.window->show();
        // Geometry is settled only once the window is on screen, so the size to compare with is
        // taken after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        auto *panel = f.loginForm()->findChild<QWidget *>(QStringLiteral("LoginPanel"));
        QVERIFY(panel);
        const QRect before = panel->geometry();
        QVERIFY(!f.login(QStringLiteral("nobody"), QStringLiteral("wrong")));
        QCOMPARE(f.loginForm()->findChild<QLabel *>(QStringLiteral("lblMassage"))->text(), TLoginForm::MsgWrong);
        // A changed label text asks for a new layout through a posted event; without this the old
        // geometry would be compared with itself.
        QCoreApplication::processEvents();
        QCOMPARE(panel->geometry(), before);
    }

    void pictureThatIsNoImageShowsPlaceholder()
    {
        ShellFixture f;
        // The last argument is the stored picture; these bytes cannot be decoded as an image, yet
        // the login must go through.
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5, QByteArray("not a jpeg"));
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        auto *image = f.window->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(!image->pixmap().isNull());
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
        // The same silhouette as the logged-out panel, not a picture that reads as broken.
        QCOMPARE(image->pixmap().toImage(), AppPictures::noUser(image->width()).toImage());
    }

    void storedPictureIsShown()
    {
        ShellFixture f;
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // JPEG is lossy, so the colour read back at the end is held to limits, red above 200 and
        // green below 60, and not to an exact value.
        red.save(&buffer, "JPG");
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5, jpeg);
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        const QImage shown = f.window->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().toImage();
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        QVERIFY(centre.red() > 200 && centre.green() < 60);
    }

    void permissionsAtLoginAndLogout_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void permissionsAtLoginAndLogout()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        f.addUser(11, QStringLiteral("reza"), QStringLiteral("pw"), 6);
        f.setActionPermission(QStringLiteral("aLogMenu"), 5, 1);
        f.setActionPermission(QStringLiteral("aChangeLog"), 5, 0);
        // Group 0 stands for nobody logged in; its rows are the ones applied at logout.
        f.setActionPermission(QStringLiteral("aLogMenu"), 0, 1);
        QAction *logMenu = f.window->findAction(QStringLiteral("aLogMenu"));
        QAction *changeLog = f.window->findAction(QStringLiteral("aChangeLog"));
        QAction *about = f.window->findAction(QStringLiteral("AboutSoftware"));
        QAction *folderList = f.window->findAction(QStringLiteral("aFolderList"));
        // As designed before anybody logs in.
        QVERIFY(!logMenu->isEnabled());
        QVERIFY(changeLog->isEnabled());

        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QVERIFY(logMenu->isEnabled());
        QVERIFY(!changeLog->isEnabled());
        QVERIFY(!about->isEnabled()); // listed, no row for the group
        QVERIFY(!folderList->isEnabled());

        f.window->Logout();
        QCoreApplication::processEvents();
        QCOMPARE(session().CurrentUserId, 0);
        QCOMPARE(f.hostedName(), QStringLiteral("LoginForm"));
        QVERIFY(logMenu->isEnabled()); // group 0 allows it
        // Group 0 has no row for this action, so it stays off, although it was on before the first
        // login: a logout applies group 0's rows and does not restore the designed state.
        QVERIFY(!changeLog->isEnabled());
        QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("نامشخص"));
        QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("RzStatusPane2"))->text(),
                 QStringLiteral("كاربری وارد نشده است"));
        QVERIFY(!f.window->findChild<QWidget *>(QStringLiteral("RzToolButton23"))->isEnabled());

        // Another user: the menu follows the new group.
        QVERIFY(f.login(QStringLiteral("reza"), QStringLiteral("pw")));
        // Group 6 has no rows, so the action that group 0 had just enabled goes off again:
        // permissions are replaced at a login, not added up.
        QVERIFY(!logMenu->isEnabled());
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
    }

    void logoutInvalidatesLoginRows()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        // Two valid login rows, of user 10 and of user 11; the logout of user 10 must end the
        // first and leave the other alone.
        f.db().exec(QStringLiteral("INSERT INTO Login (LoginID, UserID, Valid) VALUES (1, 10, 1)"));
        f.db().exec(QStringLiteral("INSERT INTO Login (LoginID, UserID, Valid) VALUES (2, 11, 1)"));
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        f.window->Logout();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Valid FROM Login WHERE LoginID = 1")).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Valid FROM Login WHERE LoginID = 2")).toInt(), 1);
        // The display name stays for the audit rows written after a logout.
        QCOMPARE(session().CurrentUserDisplayName, QStringLiteral("مریم  احمدی"));
    }
};

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
