#pragma once
// Helpers of the foundation/ui widget tests: a small screen with actions, permission rows, and
// a way to act on the next modal window (message box, dialog) while it runs its own loop.

#include "platform/db/Database.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace uitest {

// A screen with the actions aSave (enabled) and aDelete (disabled at design).
class DemoScreen : public QWidget
{
public:
    explicit DemoScreen(const QString &title, QWidget *parent = nullptr) : QWidget(parent)
    {
        setWindowTitle(title);
        auto *save = new QAction(QStringLiteral("save"), this);
        save->setObjectName(QStringLiteral("aSave"));
        auto *del = new QAction(QStringLiteral("delete"), this);
        del->setObjectName(QStringLiteral("aDelete"));
        del->setEnabled(false);
    }
    QAction *action(const QString &name) const { return findChild<QAction *>(name); }
};

// The texts of the labels `form` shows: its title line among them.
inline QStringList visibleLabelTexts(const QWidget *form)
{
    QStringList texts;
    for (const QLabel *l : form->findChildren<QLabel *>())
        if (l->isVisible())
            texts << l->text();
    return texts;
}

// Runs `act` on the first modal window accepted by `which` (any when empty) once it is open.
inline void whenModal(std::function<void(QWidget *)> act, std::function<bool(QWidget *)> which = {},
                      int timeoutMs = 5000)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, which, timeoutMs] {
        QWidget *m = QApplication::activeModalWidget();
        if (m && m->isVisible() && (!which || which(m))) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(m);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(10);
}

inline std::function<bool(QWidget *)> named(const QString &objectName)
{
    return [objectName](QWidget *w) { return w->objectName() == objectName; };
}

// A group, a screen row with its two actions, and optional permission rows (-1 = no row).
inline void addGroup(db::Database &db, int groupId)
{
    db.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)"),
            {groupId, QStringLiteral("group %1").arg(groupId)});
}

inline void addScreenRows(db::Database &db, int formId, const QString &formName, int formFlag = 1)
{
    db.exec(QStringLiteral("INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort) "
                           "VALUES (?, ?, ?, ?, 0, 1)"),
            {formId, formFlag, formName, formName});
    db.exec(QStringLiteral("INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort) "
                           "VALUES (?, ?, 'aSave', 'save', 1, 0, 1)"),
            {formId * 10 + 1000, formId});
    db.exec(QStringLiteral("INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort) "
                           "VALUES (?, ?, 'aDelete', 'delete', 1, 0, 2)"),
            {formId * 10 + 1001, formId});
}

inline void setFormSecurity(db::Database &db, int formId, int groupId, int security)
{
    const QVariant next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(SecurityFormId), 0) + 1 FROM SecurityForm"));
    db.exec(
        QStringLiteral("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES (?, ?, ?, ?)"),
        {next, formId, groupId, security});
}

inline void setActionSecurity(db::Database &db, int actionId, int groupId, int security)
{
    const QVariant next =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction"));
    db.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                           "VALUES (?, ?, ?, ?)"),
            {next, actionId, groupId, security});
}

} // namespace uitest
