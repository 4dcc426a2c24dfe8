// Group permissions of screens and actions, by the one rule of ScreenGate.h. Every value is bound;
// an empty or non-numeric group id means nobody is logged in, which is refused wherever
// permission rows exist.

#include "foundation/ui/lib/TLibUi.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/ScreenGate.h"

#include <QAction>
#include <QSqlQuery>
#include <QWidget>
#include <optional>

namespace foundation {

namespace {

QAction *actionNamed(QWidget *form, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    return form->findChild<QAction *>(name);
}

// The one rule (ScreenGate.h) for a row of (ActionName, Security, Action): nullopt leaves the
// action as its screen made it. No group: every securable action is closed.
std::optional<bool> ruleFor(const QSqlQuery &q, const std::optional<qint64> &group)
{
    const bool securable = q.value(2).toInt() == 1;
    if (!group)
        return securable ? std::optional<bool>(false) : std::nullopt;
    const std::optional<int> security = q.value(1).isNull() ? std::nullopt : std::optional<int>(q.value(1).toInt());
    return Permissions::actionAllowed(securable, security, *group);
}

} // namespace

} // namespace foundation

namespace foundation::TLib {

bool SecureFormShow(const QWidget *Form, const QString &GroupUserId)
{
    return SecureFormShow(FormRegistry::formNameOf(Form), GroupUserId);
}

bool SecureFormShow(const QString &formName, const QString &GroupUserId)
{
    return ScreenGate::mayOpen(formName, GroupUserId);
}

bool SecureForm(QWidget *Form, const QString &GroupUserId)
{
    if (!Form)
        return false;
    const QString name = Form->objectName();
    if (name.contains(QLatin1Char('_'))) {
        Message(QStringLiteral("فرم تكراري ايجاد شده است") + QLatin1Char('\n') + name, IMsgType::Warning,
                IMsgButton::Ok);
        return false;
    }
    const std::optional<qint64> group = ScreenGate::groupNumber(GroupUserId);
    QSqlQuery q =
        SQLConn().exec(QStringLiteral("SELECT Action.ActionName, SecurityAction.Security, Action.Action FROM Action"
                                      " JOIN Form ON Form.FormId = Action.FormId"
                                      " LEFT JOIN SecurityAction ON SecurityAction.ActionId = Action.ActionId"
                                      " AND SecurityAction.GroupUserId = ?"
                                      " WHERE Form.Form = 1 AND Form.FormName = ?"),
                       {group ? QVariant(*group) : QVariant(QMetaType::fromType<qint64>()), name});
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (name.isEmpty())
            continue;
        // one row switches every action of that name: a screen may show one command on two tabs
        const std::optional<bool> allowed = ruleFor(q, group);
        for (QAction *action : Form->findChildren<QAction *>(name))
            if (allowed)
                setActionPermitted(action, *allowed);
    }
    return true;
}

void SecureMenu(const QString &GroupUserId, QWidget *window)
{
    if (!window)
        window = mainWindow();
    if (!window)
        return;
    try {
        db::Database &conn = SQLConn();
        const QVariant formId = conn.scalar(
            QStringLiteral("SELECT FormId FROM Form WHERE FormName = ? ORDER BY FormId"), {QStringLiteral("MainForm")});
        if (!formId.isValid())
            return;
        const std::optional<qint64> group = ScreenGate::groupNumber(GroupUserId);
        QSqlQuery q =
            conn.exec(QStringLiteral("SELECT Action.ActionName, SecurityAction.Security, Action.Action FROM Action"
                                     " LEFT JOIN SecurityAction ON SecurityAction.ActionId = Action.ActionId"
                                     " AND SecurityAction.GroupUserId = ?"
                                     " WHERE Action.FormId = ?"),
                      {group ? QVariant(*group) : QVariant(QMetaType::fromType<qint64>()), formId});
        while (q.next()) {
            QAction *action = actionNamed(window, q.value(0).toString());
            if (!action)
                continue;
            if (const std::optional<bool> allowed = ruleFor(q, group))
                action->setEnabled(*allowed);
        }
    } catch (const db::DbError &e) {
        Message(e.text(), IMsgType::Error, IMsgButton::Ok);
    } catch (const std::exception &e) {
        Message(QString::fromUtf8(e.what()), IMsgType::Error, IMsgButton::Ok);
    }
}

} // namespace foundation::TLib
