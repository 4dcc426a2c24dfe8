#pragma once
// Shared by this folder's tests: a fresh database, the foundation's screens registered, a main
// window, and the message box answered by a hook that records what was asked.

#include "foundation/app/login/LoginForm.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <memory>

using namespace foundation;

struct ShellFixture
{
    explicit ShellFixture(const QString &engine = QStringLiteral("SQLite")) : tdb(engine)
    {
        session().clearUser();
        session().CurrentUserDisplayName.clear();
        todayDate().setToday(QStringLiteral("1403/07/15"), QStringLiteral("دوشنبه 15 مهر 1403"));
        programSettings().ThisComputerName = QStringLiteral("TESTPC");
        programSettings().BackupOnClose = true;
        registerFoundationScreens();
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            messages.append(msg);
            return answerYes;
        });
        window = std::make_unique<TMainForm>();
        window->FormShow();
    }
    ~ShellFixture()
    {
        window.reset();
        TLib::setMessageHook({});
        TLib::setMainWindow(nullptr);
        session().clearUser();
    }

    db::Database &db() { return tdb.db(); }

    void ensureGroup(int groupId)
    {
        if (!db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupUser WHERE GroupUserId = ?"), {groupId}).toInt())
            db().exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)"),
                      {groupId, QString(QStringLiteral("گروه ") + QString::number(groupId))});
    }

    // A group and a user whose password is stored as a hash.
    void addUser(int userId, const QString &userName, const QString &password, int groupId,
                 const QByteArray &pic = QByteArray())
    {
        ensureGroup(groupId);
        db().exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family, Pic) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {userId, userName, TestDatabase::passwordHash(password), groupId, QStringLiteral("مریم"),
                   QStringLiteral("احمدی"), pic.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(pic)});
    }

    // Allows (1) or denies (0) a main-window action for a group.
    void setActionPermission(const QString &actionName, int groupId, int security)
    {
        ensureGroup(groupId);
        const QVariant actionId =
            db().scalar(QStringLiteral("SELECT ActionId FROM Action WHERE ActionName = ? AND FormId = "
                                       "(SELECT FormId FROM Form WHERE FormName = 'MainForm')"),
                        {actionName});
        db().exec(QStringLiteral("DELETE FROM SecurityAction WHERE ActionId = ? AND GroupUserId = ?"),
                  {actionId, groupId});
        db().exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                                 "SELECT COALESCE(MAX(SecurityActionId), 0) + 1, ?, ?, ? FROM SecurityAction"),
                  {actionId, groupId, security});
    }

    TLoginForm *loginForm() const { return qobject_cast<TLoginForm *>(TLib::currentTabForm()); }

    // Types the credentials into the hosted login screen, pressing Enter after each as a user
    // does (the name's Enter moves on, the password's logs in). True when someone is logged in.
    bool login(const QString &userName, const QString &password)
    {
        TLoginForm *form = loginForm();
        if (!form)
            return false;
        typeInto(form->txtUserName(), userName);
        QTest::keyClick(form->txtUserName(), Qt::Key_Return);
        typeInto(form->txtPassWord(), password);
        QTest::keyClick(form->txtPassWord(), Qt::Key_Return);
        return session().CurrentUserId != 0;
    }

    // Replaces the field's text key by key (QTest::keyClicks takes Latin-1 only).
    static void typeInto(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QString hostedName() const
    {
        QWidget *w = TLib::currentTabForm();
        return w ? w->objectName() : QString();
    }

    TestDatabase tdb;
    std::unique_ptr<TMainForm> window;
    QStringList messages;
    bool answerYes = true;
};
