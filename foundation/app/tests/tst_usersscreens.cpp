// The users screens driven as a user would: the users menu and its log button, the user list,
// the user and group editors, the password dialog and the permission editor by keyboard, and
// what a flip means at the next login.

#include "foundation/app/tests/ShellFixture.h"

#include "foundation/app/login/LoginData.h"
#include "foundation/app/users/GroupUserEditForm.h"
#include "foundation/app/users/GroupUserForm.h"
#include "foundation/app/users/PasswordForm.h"
#include "foundation/app/users/PermissionForm.h"
#include "foundation/app/users/UserEditForm.h"
#include "foundation/app/users/UserForm.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/ErrorLogFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace foundation;

namespace {

// Matches the whole caption and returns the first hit in findChildren order, or null when no
// button carries it. Callers that chain ->click() therefore need the caption to be on the current
// screen, while the menu test checks the pointer first.
QPushButton *button(QWidget *screen, const QString &caption)
{
    for (QPushButton *b : screen->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Where the screen's buttons sit once its layout has settled, in a window of a common screen's size.
QList<QRect> buttonPlaces(QWidget *screen)
{
    // The resize only requests a new layout. Running the event loop lets pending layout events
    // take effect, so the geometry read below is the settled one. Places are listed in
    // findChildren order, which is what lets callers compare a list taken before an action with
    // one taken after it, entry by entry.
    screen->window()->resize(1366, 768);
    QCoreApplication::processEvents();
    QList<QRect> places;
    for (QPushButton *b : screen->findChildren<QPushButton *>())
        places << b->geometry();
    return places;
}

// Looks up by objectName, not by the visible text, so the name passed in must match the one the
// screen gave its action. Null means no such child.
QAction *action(QWidget *screen, const char *name)
{
    return screen->findChild<QAction *>(QString::fromLatin1(name));
}

// Logs the first user (the administrators' group) in and opens the users menu from the main menu.
void openUsersMenu(ShellFixture &f)
{
    // A failing QVERIFY in a helper returns from the helper only. The failure is recorded, but the
    // calling test goes on with its next line.
    QVERIFY(f.login(QStringLiteral("admin"), TestDatabase::firstUserPassword()));
    QAction *users = f.window->findAction(QStringLiteral("Users"));
    QVERIFY(users && users->isEnabled());
    users->trigger();
    QCOMPARE(f.hostedName(), QStringLiteral("SecurityMenuForm"));
}

// MatchRecursive is needed because screens and actions sit below the top level of the permission
// tree, and a plain findItems would look at top-level items alone. With a repeated caption the
// first match wins, and null means none.
QTreeWidgetItem *itemCaptioned(QTreeWidget *tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Thin wrapper for queries with bound values. loggedInUserIsNotDeleted relies on the returned
// QVariant being valid when a row was found.
QVariant stored(db::Database &d, const QString &sql, const QVariantList &binds)
{
    return d.scalar(sql, binds);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data twin runs once per row that
// twin adds. Each test builds its own ShellFixture and reaches the database through it, so a new
// test should create the users and groups it needs itself.
class TestUsersScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row, also after a failed one. The chooser is set on the
    // class, not on one editor, so without this reset the lambda from newUserByKeyboardWithPicture
    // would stay in place for later tests.
    void cleanup() { TUserEditForm::setPictureChooser({}); }

    void usersMenuOpensItsScreensAndReturns()
    {
        ShellFixture f;
        openUsersMenu(f);
        QWidget *menu = TLib::currentTabForm();
        for (const QString &caption : {QStringLiteral("کاربران برنامه"), QStringLiteral("گروههای کاربری"),
                                       QStringLiteral("دسترسی کاربران"), QStringLiteral("عملکرد کاربران")})
            QVERIFY2(button(menu, caption) && button(menu, caption)->isEnabled(), qPrintable(caption));

        // Pairs each menu caption with the name of the screen it must open. The log button is kept
        // out of the table because it is left in another way, as tested after the loop.
        const struct
        {
            QString caption, screen;
        } opens[] = {{QStringLiteral("کاربران برنامه"), QStringLiteral("UserForm")},
                     {QStringLiteral("گروههای کاربری"), QStringLiteral("GroupUserForm")},
                     {QStringLiteral("دسترسی کاربران"), QStringLiteral("PermissionForm")}};
        for (const auto &o : opens) {
            // currentTabForm() is asked again before each click because opening a screen and going
            // back changes the hosted form. The menu pointer taken above is not used past the
            // first check for that reason.
            button(TLib::currentTabForm(), o.caption)->click();
            QCOMPARE(f.hostedName(), o.screen);
            button(TLib::currentTabForm(), QStringLiteral("بازگشت"))->click();
            QCOMPARE(f.hostedName(), QStringLiteral("SecurityMenuForm"));
        }
        button(TLib::currentTabForm(), QStringLiteral("عملکرد کاربران"))->click();
        QCOMPARE(f.hostedName(), QStringLiteral("LogMenuForm"));
        // Leaves the log menu through the main window's action instead of the back button, which
        // shows that the action also works from inside a submenu. The back button then has to lead
        // from the users menu to the main menu.
        f.window->findAction(QStringLiteral("Users"))->trigger();
        button(TLib::currentTabForm(), QStringLiteral("بازگشت"))->click();
        QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
    }

    void logButtonFollowsTheLogPermission_data()
    {
        QTest::addColumn<int>("security");
        QTest::newRow("allowed") << 1;
        QTest::newRow("denied") << 0;
    }
    // Group 5 is given the users menu in both rows, and only the permission for aLogMenu varies.
    // The button must still exist when denied: it is disabled, not removed, otherwise button()
    // would return null here.
    void logButtonFollowsTheLogPermission()
    {
        QFETCH(int, security);
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        // Without this the action would be disabled, and trigger() on a disabled QAction does
        // nothing, so the menu would never open. Both permissions are written before the login, as
        // a login is where they take effect.
        f.setActionPermission(QStringLiteral("Users"), 5, 1);
        f.setActionPermission(QStringLiteral("aLogMenu"), 5, security);
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        f.window->findAction(QStringLiteral("Users"))->trigger();
        QCOMPARE(f.hostedName(), QStringLiteral("SecurityMenuForm"));
        QCOMPARE(button(TLib::currentTabForm(), QStringLiteral("عملکرد کاربران"))->isEnabled(), security == 1);
    }

    void userListFiltersByGroup()
    {
        ShellFixture f;
        // 1 + i % 3 runs through 2, 3, 1, so the thirty passes name only three groups. The NOT
        // EXISTS clause turns the repeats into inserts of no rows instead of duplicate keys.
        for (int i = 1; i <= 30; ++i)
            f.db().exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) SELECT ?, ? WHERE NOT EXISTS "
                                       "(SELECT 1 FROM GroupUser WHERE GroupUserId = ?)"),
                        {1 + i % 3, QStringLiteral("گروه %1").arg(1 + i % 3), 1 + i % 3});
        // The same formula spreads the users evenly. Group 2 gets i = 1, 4, 7 up to 28, which is
        // ten users, and that is the count expected after filtering.
        for (int i = 1; i <= 30; ++i)
            f.db().exec(QStringLiteral("INSERT INTO Users (UserId, UserName, GroupUserId, Name, Family) "
                                       "VALUES (?, ?, ?, 'علی', 'رضایی')"),
                        {i, QStringLiteral("user%1").arg(i), 1 + i % 3});
        openUsersMenu(f);
        button(TLib::currentTabForm(), QStringLiteral("کاربران برنامه"))->click();
        auto *list = qobject_cast<TUserForm *>(TLib::currentTabForm());
        QVERIFY(list);
        QCOMPARE(list->grid()->rowCount(), 30); // the first user's group (-1) is not listed
        QCOMPARE(list->grid()->rowCountText(), QStringLiteral("تعداد کاربران : 30"));
        // The filter is chosen by its text, so the test does not depend on where the group stands
        // in the combo box. The loop below then checks the group of each remaining row, since a
        // right count alone could hide wrong rows.
        list->groupFilter()->setCurrentIndex(list->groupFilter()->findText(QStringLiteral("گروه 2")));
        QCOMPARE(list->grid()->rowCount(), 10);
        for (int r = 0; r < 10; ++r)
            QCOMPARE(list->grid()->value(r, QStringLiteral("GroupUserId")).toInt(), 2);
    }

    // Supplies the engine column that the test fetches, so the same steps run once for each engine
    // row the helper adds.
    void newUserByKeyboardWithPicture_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void newUserByKeyboardWithPicture()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        // The group has to exist before the editor is built, because the editor must come up with
        // group 3 already selected in its combo box.
        f.ensureGroup(3);
        loginTestUser();
        // A first value of 0 opens the editor for a new user and the second preselects the group.
        // editingKeepsThePasswordLeftEmpty passes {7, 0} instead, which loads user 7 along with
        // that user's own group.
        TUserEditForm editor(UserEditInput{0, 3});
        QVERIFY(TLib::SecureForm(&editor, QStringLiteral("-1"))); // as the dialog is opened: all allowed
        editor.show();
        // Focus is checked further down, so the window has to be on screen before keys are sent to
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.cmbGroup()->currentData().toInt(), 3);
        // A picture belongs to a stored user row, so loading one is disabled until the first save.
        // The same action is checked as enabled after it.
        QVERIFY(!action(&editor, "aLoadPic")->isEnabled());

        editor.edtUserId()->setFocus();
        QTest::keyClick(editor.edtUserId(), Qt::Key_Insert);
        QCOMPARE(editor.edtUserId()->text(), QStringLiteral("1")); // only the seeded user -1 exists
        QTest::keyClick(editor.edtUserId(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor.edtName());
        ShellFixture::typeInto(editor.edtName(), QStringLiteral("زهرا"));
        QTest::keyClick(editor.edtName(), Qt::Key_Return);
        ShellFixture::typeInto(editor.edtFamily(), QStringLiteral("کریمی"));
        ShellFixture::typeInto(editor.edtUserName(), QStringLiteral("zahra"));
        ShellFixture::typeInto(editor.edtPassword(), QStringLiteral("pass-1"));
        // Must be set before the key press: the question about the picture is asked, and answered
        // by the fixture, while Ctrl+S is still being handled.
        f.answerYes = true;
        QTest::keyClick(editor.edtPassword(), Qt::Key_S, Qt::ControlModifier);

        QVERIFY(f.messages.contains(QStringLiteral("آیا تصویر را می خواهید وارد کنید؟")));
        QVERIFY(editor.isVisible()); // Yes: the editor stays for the picture
        // The id moves from 0 to the stored one after the save, so the open editor now stands for
        // an existing user, and the picture below is written to that row.
        QCOMPARE(editor.userId(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Name FROM Users WHERE UserId = 1")).toString(),
                 QStringLiteral("زهرا"));
        QVERIFY(LoginData::Check(QStringLiteral("zahra"), QStringLiteral("pass-1")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("face.jpg"));
        QImage face(60, 80, QImage::Format_RGB32);
        face.fill(Qt::darkCyan);
        QVERIFY(face.save(path, "JPEG"));
        // Takes the place of the file dialog, which would wait for a person. The path is captured
        // by value, so the lambda does not refer to this test's local variable.
        TUserEditForm::setPictureChooser([path](QWidget *) { return path; });
        QVERIFY(action(&editor, "aLoadPic")->isEnabled());
        action(&editor, "aLoadPic")->trigger();
        QCOMPARE(editor.status()->text(), QStringLiteral("تصویر ذخيره شد."));
        // A success, told in green.
        QCOMPARE(editor.status()->palette().color(QPalette::WindowText), TLib::clGreen);
        // Decoding the stored bytes as JPEG proves that a readable image arrived in the column,
        // which a check for a non-empty value would not.
        const QByteArray pic = f.db().scalar(QStringLiteral("SELECT Pic FROM Users WHERE UserId = 1")).toByteArray();
        QVERIFY(!QImage::fromData(pic, "JPEG").isNull());
    }

    // An empty message marks the rows refused by a red frame on the field. The two duplicate rows
    // are refused by a message box instead, and the test body branches on this column.
    void editorRefusesBadIdsAndTakenNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("message");
        QTest::newRow("id 0") << "0"
                              << "newname" << QString();
        QTest::newRow("id -5") << "-5"
                               << "newname" << QString();
        QTest::newRow("id taken") << "7"
                                  << "newname" << QStringLiteral("کد کاربری وارد شده تکراری است.");
        QTest::newRow("name taken") << "8"
                                    << "taken" << QStringLiteral("نام کاربری وارد شده تکراری است.");
    }
    void editorRefusesBadIdsAndTakenNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, userName);
        QFETCH(QString, message);
        ShellFixture f;
        // One user serves both duplicate rows: \"id taken\" reuses its number 7 with a free name,
        // and \"name taken\" reuses its name with the free number 8. Each row thus breaks a single
        // rule.
        f.addUser(7, QStringLiteral("taken"), QStringLiteral("x"), 2);
        TUserEditForm editor(UserEditInput{0, 2});
        editor.show();
        editor.edtUserId()->setText(id);
        editor.edtName()->setText(QStringLiteral("زهرا"));
        editor.edtFamily()->setText(QStringLiteral("کریمی"));
        editor.edtUserName()->setText(userName);
        editor.edtPassword()->setText(QStringLiteral("pw"));
        editor.aSaveExecute();
        // The two are the seeded user and the one added above, so a refused save must leave the
        // count where it was.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 2);
        if (message.isEmpty()) {
            QCOMPARE(TLib::frameOf(editor.edtUserId()), TLib::FieldFrame::Red);
            QCOMPARE(editor.status()->text(), QStringLiteral("مواردی که با رنگ قرمز مشخص شده را اصلاح کنید."));
        } else {
            QCOMPARE(f.messages.value(0), message);
        }
        QVERIFY(editor.isVisible());
    }

    // The user cannot be written (its audit row has nowhere to go): the Persian sentence in the box
    // and red on the status line, the database's words in the error log, nothing stored and what
    // was typed kept, the password still masked.
    void userEditorFailedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void userEditorFailedSaveExplains()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        ErrorLogFixture errorLog;
        f.ensureGroup(3);
        loginTestUser(); // the audit row is written for a logged-in user
        TUserEditForm editor(UserEditInput{0, 3});
        editor.show();
        QCOMPARE(editor.edtPassword()->echoMode(), QLineEdit::Password);
        editor.edtUserId()->setText(QStringLiteral("5"));
        ShellFixture::typeInto(editor.edtName(), QStringLiteral("زهرا"));
        ShellFixture::typeInto(editor.edtFamily(), QStringLiteral("کریمی"));
        ShellFixture::typeInto(editor.edtUserName(), QStringLiteral("zahra"));
        ShellFixture::typeInto(editor.edtPassword(), QStringLiteral("pass-1"));
        // Renamed only after the login and the typing, so the save is the first step to meet the
        // missing table. The user row itself could be written; it is the audit row that fails.
        f.db().exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        editor.aSaveExecute();

        const QString sentence = TLib::saveImpossibleText();
        QCOMPARE(f.messages.size(), 1);
        // The box holds the sentence, a blank line and then further detail, so only its start is
        // compared. The status line below carries the sentence alone and is compared whole.
        QVERIFY2(f.messages.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(f.messages.first()));
        QCOMPARE(editor.status()->text(), sentence);
        QVERIFY(editor.isVisible());
        // The id must stay 0, so that the editor still counts the user as new and a second save
        // would insert, not update. The count of 0 below shows that the user row does not survive
        // without its audit row.
        QCOMPARE(editor.userId(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = 5")).toInt(), 0);
        QCOMPARE(editor.edtName()->text(), QStringLiteral("زهرا"));
        QCOMPARE(editor.edtPassword()->text(), QStringLiteral("pass-1"));
        QVERIFY(errorLog.text().contains(QLatin1String("/UserEditForm/")));
    }

    // An empty password field on an existing user means keep the old one. The test changes only
    // the family name and then checks that the old password still logs in, so the save must not
    // overwrite it with an empty one.
    void editingKeepsThePasswordLeftEmpty()
    {
        ShellFixture f;
        f.addUser(7, QStringLiteral("sara"), QStringLiteral("old"), 2);
        TUserEditForm editor(UserEditInput{7, 0});
        QCOMPARE(editor.edtPassword()->text(), QString()); // never loaded
        QCOMPARE(editor.edtUserName()->text(), QStringLiteral("sara"));
        QCOMPARE(editor.cmbGroup()->currentData().toInt(), 2);
        editor.edtFamily()->setText(QStringLiteral("محمدی"));
        editor.aSaveExecute();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QVERIFY(LoginData::Check(QStringLiteral("sara"), QStringLiteral("old")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Family FROM Users WHERE UserId = 7")).toString(),
                 QStringLiteral("محمدی"));
    }

    // Insert proposes 1 as the first free number. The first Ctrl+S is refused for the missing name
    // and leaves the editor open, so the second one, after typing, saves from the same dialog.
    void groupEditor()
    {
        ShellFixture f;
        TGroupUserEditForm editor(GroupUserEditInput{0});
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.edtGroupUserId()->setFocus();
        QTest::keyClick(editor.edtGroupUserId(), Qt::Key_Insert);
        QCOMPARE(editor.edtGroupUserId()->text(), QStringLiteral("1"));
        // An empty name: only the red frame, no message.
        QTest::keyClick(editor.edtGroupUserId(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(TLib::frameOf(editor.edtGroupName()), TLib::FieldFrame::Red);
        QVERIFY(editor.isVisible());
        ShellFixture::typeInto(editor.edtGroupName(), QStringLiteral("مددکاران"));
        QTest::keyClick(editor.edtGroupName(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT GroupName FROM GroupUser WHERE GroupUserId = 1")).toString(),
                 QStringLiteral("مددکاران"));
    }

    void onlyTheUserEditorConvertsTypedLetters()
    {
        ShellFixture f;
        // The setting is shared by the whole program, so the old value is kept and put back before
        // the comparisons. A failing QCOMPARE returns at once, and a restore placed after it would
        // be skipped, leaving the flag on for later tests.
        const bool wasOn = programSettings().KafoYeFlag;
        programSettings().KafoYeFlag = true;
        // Both editors are local objects with the window as parent. They are declared after the
        // fixture and so destroyed before it, which takes them off the parent's child list before
        // the window goes away.
        TUserEditForm user(UserEditInput{0, 0}, f.window.get());
        TGroupUserEditForm group(GroupUserEditInput{0}, f.window.get());
        user.show();
        group.show();
        ShellFixture::typeInto(user.edtName(), QStringLiteral("یک"));
        ShellFixture::typeInto(group.edtGroupName(), QStringLiteral("یک"));
        programSettings().KafoYeFlag = wasOn;
        // Both fields got the same Persian letters. The user editor turns them into the Arabic
        // forms of ye and kaf, while the group editor leaves them as typed, although the flag was
        // on for both.
        QCOMPARE(user.edtName()->text(), QStringLiteral("يك"));
        QCOMPARE(group.edtGroupName()->text(), QStringLiteral("یک"));
    }

    void groupWithUsersIsNotDeleted()
    {
        ShellFixture f;
        f.window->show(); // laid out as the user sees it
        QCoreApplication::processEvents();
        f.addUser(7, QStringLiteral("sara"), QStringLiteral("x"), 2);
        openUsersMenu(f);
        button(TLib::currentTabForm(), QStringLiteral("گروههای کاربری"))->click();
        auto *list = qobject_cast<TGroupUserForm *>(TLib::currentTabForm());
        QVERIFY(list);
        QCOMPARE(list->grid()->rowCount(), 1);
        // Taken before the refusal puts text in the status label, so that the later comparison
        // shows whether the text pushed any button aside.
        const QList<QRect> placed = buttonPlaces(list);
        list->grid()->setCurrentRow(0);
        list->aDeleteExecute();
        QCOMPARE(f.messages.value(0), QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"));
        // The question comes first and the refusal second: users in the group are found only once
        // the deletion has been confirmed. Compare loggedInUserIsNotDeleted, where nothing is
        // asked.
        QCOMPARE(f.messages.size(), 2);
        QVERIFY(f.messages[1].contains(QStringLiteral("کاربرانی در این گروه کاربری تعریف شده اند.")));
        QVERIFY(list->findChild<QLabel *>(QStringLiteral("lblStatus"))->text().contains(QStringLiteral("گروه کاربری")));
        QVERIFY(list->findChild<QLabel *>(QStringLiteral("lblStatus"))->isVisible());
        QCOMPARE(buttonPlaces(list), placed); // no button moves under the mouse while the text shows
        QCOMPARE(list->grid()->rowCount(), 1);
        QVERIFY(UsersData::group(f.db(), 2));
    }

    void loggedInUserIsNotDeleted()
    {
        ShellFixture f;
        // isVisible() is true only when the ancestors are shown too, so the check on the status
        // label below needs the main window on screen.
        f.window->show();
        QCoreApplication::processEvents();
        f.addUser(7, QStringLiteral("sara"), QStringLiteral("x"), 2);
        openUsersMenu(f);
        // Set after openUsersMenu, because that logs in as the first user. The permissions of that
        // login stay in force, which keeps the user list reachable, while the delete check sees
        // user 7 as the current one.
        session().CurrentUserId = 7; // as if sara had logged in
        button(TLib::currentTabForm(), QStringLiteral("کاربران برنامه"))->click();
        auto *list = qobject_cast<TUserForm *>(TLib::currentTabForm());
        QVERIFY(list);
        const QList<QRect> placed = buttonPlaces(list);
        list->grid()->setCurrentRow(0);
        QCOMPARE(list->grid()->currentValue(QStringLiteral("UserId")).toLongLong(), 7);
        list->aDeleteExecute();
        QVERIFY(f.messages.isEmpty()); // refused before asking
        QVERIFY(
            list->findChild<QLabel *>(QStringLiteral("lblStatus"))->text().contains(QStringLiteral("وارد شده اید")));
        QVERIFY(list->findChild<QLabel *>(QStringLiteral("lblStatus"))->isVisible());
        QCOMPARE(buttonPlaces(list), placed);
        QVERIFY(stored(f.db(), QStringLiteral("SELECT 1 FROM Users WHERE UserId = ?"), {7}).isValid());
    }

    // Each refused row breaks one rule. \"trailing blank\" shows that the old password is compared
    // without trimming, and \"empty new\" repeats the empty text so that the mismatch rule cannot
    // be what refuses it.
    void passwordDialog_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong old") << "nope"
                                   << "n1"
                                   << "n1" << QStringLiteral("!!!كلمه عبور وارد شده صحيح نمي باشد");
        QTest::newRow("trailing blank") << "secret "
                                        << "n1"
                                        << "n1" << QStringLiteral("!!!كلمه عبور وارد شده صحيح نمي باشد");
        QTest::newRow("mismatch") << "secret"
                                  << "n1"
                                  << "n2" << QStringLiteral("!!!كلمه عبور جديد با تكرارش مطابقت ندارد");
        QTest::newRow("empty new") << "secret"
                                   << ""
                                   << "" << QStringLiteral("!!!كلمه عبور جديد نمي تواند خالي باشد");
        QTest::newRow("saved") << "secret"
                               << "n1"
                               << "n1" << QStringLiteral("!!!كلمه عبور جديد ذخيره شد");
    }
    void passwordDialog()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeated);
        QFETCH(QString, message);
        ShellFixture f;
        f.addUser(7, QStringLiteral("sara"), QStringLiteral("secret"), 2);
        TPasswordForm form(PasswordInput{7});
        form.show();
        ShellFixture::typeInto(form.edtOldPassword(), oldPassword);
        ShellFixture::typeInto(form.edtNewPassword(), newPassword);
        ShellFixture::typeInto(form.edtRepeatPassword(), repeated);
        button(&form, QStringLiteral("ذخيره"))->click();
        // Compares the whole list, so exactly one message may appear per attempt, the success
        // message included.
        QCOMPARE(f.messages, QStringList{message});
        const bool saved = message == QStringLiteral("!!!كلمه عبور جديد ذخيره شد");
        QCOMPARE(form.isVisible(), !saved);
        // The new password must open the account in the saved row and in no other, the mismatch
        // row included, where n1 was typed once. The cast gives QCOMPARE two operands of the same
        // type.
        QCOMPARE(bool(LoginData::Check(QStringLiteral("sara"), QStringLiteral("n1"))), saved);
    }

    // The new password cannot be written: the Persian sentence in the box, the error log has the
    // database's words, the old password still opens and the dialog keeps what was typed.
    void passwordFailedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void passwordFailedSaveExplains()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        ErrorLogFixture errorLog;
        f.addUser(7, QStringLiteral("sara"), QStringLiteral("secret"), 2);
        loginTestUser(); // the audit row is written for a logged-in user
        TPasswordForm form(PasswordInput{7});
        form.show();
        for (QLineEdit *e : {form.edtOldPassword(), form.edtNewPassword(), form.edtRepeatPassword()})
            QCOMPARE(e->echoMode(), QLineEdit::Password);
        ShellFixture::typeInto(form.edtOldPassword(), QStringLiteral("secret"));
        ShellFixture::typeInto(form.edtNewPassword(), QStringLiteral("n1"));
        ShellFixture::typeInto(form.edtRepeatPassword(), QStringLiteral("n1"));
        // Breaks the audit row alone, after the user exists and the login is done. The checks
        // below then show that the password change is undone with it: the old one still opens and
        // the new one does not.
        f.db().exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        button(&form, QStringLiteral("ذخيره"))->click();

        const QString sentence = TLib::saveImpossibleText();
        QCOMPARE(f.messages.size(), 1);
        QVERIFY2(f.messages.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(f.messages.first()));
        QVERIFY(form.isVisible());
        QVERIFY(LoginData::Check(QStringLiteral("sara"), QStringLiteral("secret")));
        QVERIFY(!LoginData::Check(QStringLiteral("sara"), QStringLiteral("n1")));
        QCOMPARE(form.edtNewPassword()->text(), QStringLiteral("n1"));
        QVERIFY(errorLog.text().contains(QLatin1String("/PasswordForm/")));
    }

    void permissionEditorByKeyboard_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void permissionEditorByKeyboard()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        // Group 0 is there to be left out: three groups are created, and the grid must list only 4
        // and 6.
        f.ensureGroup(0);
        f.ensureGroup(4);
        f.ensureGroup(6);
        openUsersMenu(f);
        button(TLib::currentTabForm(), QStringLiteral("دسترسی کاربران"))->click();
        auto *form = qobject_cast<TPermissionForm *>(TLib::currentTabForm());
        QVERIFY(form);
        // Groups above 0 only, opened on the first listed.
        QCOMPARE(form->groupGrid()->rowCount(), 2);
        QCOMPARE(form->currentGroup(), 4);

        QTreeWidget *tree = form->tree();
        QTreeWidgetItem *userList = itemCaptioned(tree, QStringLiteral("لیست کاربران"));
        QVERIFY(userList);
        tree->setFocus();
        tree->scrollToItem(userList); // opens its branch
        tree->setCurrentItem(userList);
        // A screen with no row for the group counts as allowed, so the first press denies it and
        // stores Security 0.
        QTest::keyClick(tree, Qt::Key_Return);
        const QVariant formId = f.db().scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = 'UserForm'"));
        QCOMPARE(stored(f.db(),
                        QStringLiteral("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = 4"),
                        {formId})
                     .toInt(),
                 0);
        // Each tree item carries the index of its node in the PermissionTree. Finding the node by
        // form id must give the same index, which ties the item on display to the model behind it.
        QCOMPARE(userList->data(0, TPermissionForm::NodeRole).toInt(),
                 form->permissionTree().findNode(PermissionTree::Kind::Screen, formId.toLongLong()));
        QCOMPARE(form->permissionTree().node(userList->data(0, TPermissionForm::NodeRole).toInt()).mark,
                 PermissionTree::Mark::ScreenDenied);
        // The action below: the first press allows it (no row before).
        QTest::keyClick(tree, Qt::Key_Plus);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem()->parent(), userList);
        // Actions start the other way round from screens: no row means denied, so one press allows
        // the action and stores 1.
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(stored(f.db(),
                        QStringLiteral("SELECT Security FROM SecurityAction WHERE ActionId = ? AND GroupUserId = 4"),
                        {tree->currentItem()->data(0, TPermissionForm::IdRole)})
                     .toInt(),
                 1);

        // Another group rebuilds the tree from its own rows.
        form->groupGrid()->setCurrentRow(1);
        QCOMPARE(form->currentGroup(), 6);
        // The caption is looked up again because the tree has been rebuilt and the old userList
        // item must not be used any more. Group 6 has no row of its own, so the denial given to
        // group 4 must not show here.
        QCOMPARE(
            form->permissionTree()
                .node(itemCaptioned(tree, QStringLiteral("لیست کاربران"))->data(0, TPermissionForm::NodeRole).toInt())
                .mark,
            PermissionTree::Mark::ScreenAllowed);

        // Enter on "فرم اصلی" twice (denied, then allowed) opens every action below it for the
        // group: each shows allowed and a tree read afresh shows the same.
        QTreeWidgetItem *mainForm = itemCaptioned(tree, QStringLiteral("فرم اصلی"));
        QVERIFY(mainForm);
        tree->setFocus();
        tree->setCurrentItem(mainForm);
        QTest::keyClick(tree, Qt::Key_Return);
        QTest::keyClick(tree, Qt::Key_Return);
        // A reference to the form's own tree, as changed by the two presses. afresh below is built
        // from the database for the same group, so comparing them shows that what is displayed was
        // also stored.
        const PermissionTree &shown = form->permissionTree();
        const int mainNode = mainForm->data(0, TPermissionForm::NodeRole).toInt();
        QCOMPARE(shown.node(mainNode).mark, PermissionTree::Mark::ScreenAllowed);
        const QList<qint64> below = shown.carryDownActions(mainNode);
        // Guards the loop below, which would pass without checking anything if the list were
        // empty.
        QVERIFY(below.size() > 20);
        const PermissionTree afresh(UsersData::permissionRows(6), 6);
        for (qint64 action : below) {
            const int node = shown.findNode(PermissionTree::Kind::Action, action);
            QVERIFY(shown.node(node).mark != PermissionTree::Mark::ActionDenied);
            QCOMPARE(shown.node(node).mark, afresh.node(afresh.findNode(PermissionTree::Kind::Action, action)).mark);
        }

        // A click on the group already shown reads it again.
        f.db().exec(QStringLiteral("UPDATE SecurityForm SET Security = 0 WHERE FormId = 1 AND GroupUserId = 6"));
        QTableView *groups = form->groupGrid()->view();
        // Row 1 is already the current row, so the click changes no selection and the reload has
        // to come from the click itself. visualRect() gives viewport coordinates, hence the event
        // goes to the viewport and not to the view.
        QTest::mouseClick(
            groups->viewport(), Qt::LeftButton, {},
            groups->visualRect(groups->model()->index(1, form->groupGrid()->columnOf(QStringLiteral("GroupName"))))
                .center());
        QCOMPARE(form->currentGroup(), 6);
        QCOMPARE(form->permissionTree().node(form->permissionTree().findNode(PermissionTree::Kind::Screen, 1)).mark,
                 PermissionTree::Mark::ScreenDenied);
    }

    // A flip that cannot be written: the Persian sentence in the box, the database's words in the
    // error log, nothing stored and the mark as it was.
    void permissionFlipFailureExplains()
    {
        ShellFixture f;
        ErrorLogFixture errorLog;
        f.ensureGroup(4);
        openUsersMenu(f);
        button(TLib::currentTabForm(), QStringLiteral("دسترسی کاربران"))->click();
        auto *form = qobject_cast<TPermissionForm *>(TLib::currentTabForm());
        QVERIFY(form);
        QTreeWidget *tree = form->tree();
        QTreeWidgetItem *userList = itemCaptioned(tree, QStringLiteral("لیست کاربران"));
        QVERIFY(userList);
        // The index stays usable to the end because the group is not changed, so the tree is not
        // rebuilt in between.
        const int node = userList->data(0, TPermissionForm::NodeRole).toInt();
        // Done with the screen already open, so that the flip alone meets the missing table. With
        // no row stored at the start, the mark must return to allowed and the count for group 4
        // must stay 0.
        f.db().exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        tree->setFocus();
        tree->setCurrentItem(userList);
        QTest::keyClick(tree, Qt::Key_Return);

        QCOMPARE(f.messages.size(), 1);
        QVERIFY2(f.messages.first().startsWith(TLib::saveImpossibleText() + QStringLiteral("\n\n")),
                 qPrintable(f.messages.first()));
        QCOMPARE(form->permissionTree().node(node).mark, PermissionTree::Mark::ScreenAllowed);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 4")).toInt(), 0);
        QVERIFY(errorLog.text().contains(QLatin1String("/PermissionForm/")));
    }

    // With no group above 0 there is nobody to flip for, although the tree still lists the
    // screens. Return must then neither ask, warn nor store a row.
    void permissionEditorWithoutGroupsDoesNothing()
    {
        ShellFixture f;
        openUsersMenu(f);
        button(TLib::currentTabForm(), QStringLiteral("دسترسی کاربران"))->click();
        auto *form = qobject_cast<TPermissionForm *>(TLib::currentTabForm());
        QVERIFY(form);
        QCOMPARE(form->groupGrid()->rowCount(), 0);
        QTreeWidgetItem *userList = itemCaptioned(form->tree(), QStringLiteral("لیست کاربران"));
        form->tree()->setCurrentItem(userList);
        QTest::keyClick(form->tree(), Qt::Key_Return);
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId >= 0")).toInt(), 0);
    }

    void flipsReachTheNextLogin_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void flipsReachTheNextLogin()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("s3cret"), 5);
        // The action is looked up within its form, as the name alone need not identify one row.
        const qint64 usersAction =
            f.db()
                .scalar(QStringLiteral("SELECT ActionId FROM Action WHERE ActionName = 'Users' AND FormId = "
                                       "(SELECT FormId FROM Form WHERE FormName = 'MainForm')"))
                .toLongLong();
        // Flips are made directly on the model, without the permission screen. Group 5 starts with
        // no rows of its own, so the action begins denied and the screen allowed, and one flip
        // turns each to its opposite.
        PermissionTree tree(UsersData::permissionRows(5), 5);
        const int usersNode = tree.findNode(PermissionTree::Kind::Action, usersAction);
        QCOMPARE(tree.node(usersNode).mark, PermissionTree::Mark::ActionDenied);
        QVERIFY(tree.flip(usersNode)); // allowed
        const qint64 userForm =
            f.db().scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = 'UserForm'")).toLongLong();
        QVERIFY(tree.flip(tree.findNode(PermissionTree::Kind::Screen, userForm))); // denied

        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QVERIFY(f.window->findAction(QStringLiteral("Users"))->isEnabled());
        QVERIFY(TLib::show(QStringLiteral("SecurityMenuForm")));
        // The menu may be opened but the screen behind it may not. The refusal gives a message and
        // leaves the hosted form as it was.
        QVERIFY(!TLib::show(QStringLiteral("UserForm")));
        QCOMPARE(f.messages.value(0), QStringLiteral("دسترسي به اين فرم بسته شده است"));
        QCOMPARE(f.hostedName(), QStringLiteral("SecurityMenuForm"));

        // Flipped while the user is still logged in. The check comes only after logout and a new
        // login, since that is when the stored permissions are applied to the window's actions.
        QVERIFY(tree.flip(usersNode)); // denied again
        f.window->Logout();
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("s3cret")));
        QVERIFY(!f.window->findAction(QStringLiteral("Users"))->isEnabled());
    }
};

// Supplies main() with a QApplication, which the widgets here need. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestUsersScreens)
#include "tst_usersscreens.moc"
