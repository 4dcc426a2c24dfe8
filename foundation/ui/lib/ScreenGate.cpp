#include "foundation/ui/lib/ScreenGate.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QSqlQuery>

namespace {

QMultiHash<QString, QString> &openers()
{
    static QMultiHash<QString, QString> map;
    return map;
}

std::optional<int> storedValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

// The screen's own row: none (or no Form row) leaves it open.
bool screenRowAllows(db::Database &conn, const QString &formName, const std::optional<qint64> &group)
{
    const QVariant formId =
        conn.scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = ? ORDER BY FormId"), {formName});
    if (!formId.isValid())
        return true;
    if (!group)
        return false;
    return Permissions::screenAllowed(storedValue(conn.scalar(
        QStringLiteral("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = ?"), {formId, *group})));
}

// The main window's entries that open the screen: refused only when every listed one is denied.
// Before anybody has logged in the menu keeps its design state, and so does this rule.
bool menuAllows(db::Database &conn, const QString &formName, qint64 group)
{
    const QList<QString> actions = openers().values(formName);
    if (actions.isEmpty())
        return true;
    bool listed = false;
    for (const QString &name : actions) {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT Action.Action, SecurityAction.Security FROM Action"
                                               " JOIN Form ON Form.FormId = Action.FormId"
                                               " LEFT JOIN SecurityAction ON SecurityAction.ActionId = Action.ActionId"
                                               " AND SecurityAction.GroupUserId = ?"
                                               " WHERE Form.FormName = 'MainForm' AND Action.ActionName = ?"),
                                {group, name});
        while (q.next()) {
            listed = true;
            const std::optional<bool> allowed =
                Permissions::actionAllowed(q.value(0).toInt() == 1, storedValue(q.value(1)), group);
            if (allowed.value_or(true))
                return true;
        }
    }
    return !listed;
}

} // namespace

namespace ScreenGate {

std::optional<qint64> groupNumber(const QString &GroupUserId)
{
    bool ok = false;
    const qint64 g = GroupUserId.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return g;
}

void setMenuOpeners(const QMultiHash<QString, QString> &map)
{
    openers() = map;
}

const QMultiHash<QString, QString> &menuOpeners()
{
    return openers();
}

bool mayOpen(const QString &formName, const QString &GroupUserId)
{
    if (formName.isEmpty())
        return true;
    db::Database &conn = SQLConn();
    const std::optional<qint64> group = groupNumber(GroupUserId);
    return screenRowAllows(conn, formName, group) && (!group || menuAllows(conn, formName, *group));
}

bool admit(const QString &formName)
{
    if (mayOpen(formName, session().CurrentUserGroupId))
        return true;
    TLib::Message(MsgRefused, IMsgType::Warning, IMsgButton::Ok);
    return false;
}

} // namespace ScreenGate
