// Group permissions of screens and actions. Every value is bound; an empty or non-numeric group
// id means nobody is logged in, which is refused wherever permission rows exist.

#include "foundation/ui/lib/TLibUi.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"

#include <QAction>
#include <QSqlQuery>
#include <QWidget>
#include <optional>

namespace {

std::optional<qint64> groupNumber(const QString &GroupUserId)
{
    bool ok = false;
    const qint64 g = GroupUserId.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return g;
}

QAction *actionNamed(QWidget *form, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    return form->findChild<QAction *>(name);
}

} // namespace

namespace TLib {

bool SecureFormShow(const QWidget *Form, const QString &GroupUserId)
{
    return SecureFormShow(FormRegistry::formNameOf(Form), GroupUserId);
}

bool SecureFormShow(const QString &formName, const QString &GroupUserId)
{
    db::Database &conn = SQLConn();
    const QVariant formId =
        conn.scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = ? ORDER BY FormId"), {formName});
    if (!formId.isValid())
        return true;
    const std::optional<qint64> group = groupNumber(GroupUserId);
    if (!group)
        return false;
    const QVariant security = conn.scalar(
        QStringLiteral("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = ?"), {formId, *group});
    if (!security.isValid())
        return true;
    return security.toInt() == 1;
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
    const std::optional<qint64> group = groupNumber(GroupUserId);
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT Action.ActionName, SecurityAction.Security FROM Action"
                                                " JOIN Form ON Form.FormId = Action.FormId"
                                                " LEFT JOIN SecurityAction ON SecurityAction.ActionId = Action.ActionId"
                                                " AND SecurityAction.GroupUserId = ?"
                                                " WHERE Form.Form = 1 AND Form.FormName = ?"),
                                 {group ? QVariant(*group) : QVariant(QMetaType::fromType<qint64>()), name});
    while (q.next()) {
        QAction *action = actionNamed(Form, q.value(0).toString());
        if (!action)
            continue;
        if (!group)
            setActionPermitted(action, false);
        else if (!q.value(1).isNull())
            setActionPermitted(action, q.value(1).toInt() == 1);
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
        const std::optional<qint64> group = groupNumber(GroupUserId);
        QSqlQuery q = conn.exec(QStringLiteral("SELECT Action.ActionName, SecurityAction.Security FROM Action"
                                               " LEFT JOIN SecurityAction ON SecurityAction.ActionId = Action.ActionId"
                                               " AND SecurityAction.GroupUserId = ?"
                                               " WHERE Action.FormId = ?"),
                                {group ? QVariant(*group) : QVariant(QMetaType::fromType<qint64>()), formId});
        while (q.next()) {
            QAction *action = actionNamed(window, q.value(0).toString());
            if (action)
                action->setEnabled(group && !q.value(1).isNull() && q.value(1).toInt() == 1);
        }
    } catch (const db::DbError &e) {
        Message(e.text(), IMsgType::Error, IMsgButton::Ok);
    } catch (const std::exception &e) {
        Message(QString::fromUtf8(e.what()), IMsgType::Error, IMsgButton::Ok);
    }
}

} // namespace TLib
