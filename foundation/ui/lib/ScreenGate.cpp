#include "foundation/ui/lib/ScreenGate.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Session.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QSqlQuery>

namespace foundation {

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

// The screen's own row and the main window's entries that open it, read in one statement: rows
// (0, FormId, Security) for the screen's Form rows, then (1, Action, Security) for the entries.
// The screen is open without a Form row; with one, nobody is refused and a group follows its
// SecurityForm row. The entries refuse only when every listed one is denied; before anybody has
// logged in the menu keeps its design state, and so does this rule.
bool allows(db::Database &conn, const QString &formName, const std::optional<qint64> &group)
{
    const QList<QString> actions = group ? openers().values(formName) : QList<QString>();
    const QVariant groupValue = group ? QVariant(*group) : QVariant(QMetaType::fromType<qint64>());
    QString sql = QStringLiteral("SELECT 0, Form.FormId, SecurityForm.Security FROM Form"
                                 " LEFT JOIN SecurityForm ON SecurityForm.FormId = Form.FormId"
                                 " AND SecurityForm.GroupUserId = ?"
                                 " WHERE Form.FormName = ?");
    QVariantList binds{groupValue, formName};
    if (!actions.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < actions.size(); ++i)
            marks << QStringLiteral("?");
        sql += QStringLiteral(" UNION ALL SELECT 1, Action.Action, SecurityAction.Security FROM Action"
                              " JOIN Form ON Form.FormId = Action.FormId"
                              " LEFT JOIN SecurityAction ON SecurityAction.ActionId = Action.ActionId"
                              " AND SecurityAction.GroupUserId = ?"
                              " WHERE Form.FormName = 'MainForm' AND Action.ActionName IN (") +
               marks.join(QLatin1Char(',')) + QLatin1Char(')');
        binds << groupValue;
        for (const QString &name : actions)
            binds << name;
    }
    sql += QStringLiteral(" ORDER BY 1, 2");
    QSqlQuery q = conn.execPrepared(sql, binds); // read to its end here, before the next screen asks
    bool screenSeen = false, screenOpen = true;
    bool listed = false, entryOpen = false;
    while (q.next()) {
        const std::optional<int> security = storedValue(q.value(2));
        if (q.value(0).toInt() == 0) {
            if (screenSeen) // the first Form row of the name counts
                continue;
            screenSeen = true;
            screenOpen = group && Permissions::screenAllowed(security);
        } else {
            listed = true;
            entryOpen =
                entryOpen || Permissions::actionAllowed(q.value(1).toInt() == 1, security, *group).value_or(true);
        }
    }
    return screenOpen && (!listed || entryOpen);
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
    return allows(SQLConn(), formName, groupNumber(GroupUserId));
}

bool admit(const QString &formName)
{
    if (mayOpen(formName, session().CurrentUserGroupId))
        return true;
    TLib::Message(MsgRefused, IMsgType::Warning, IMsgButton::Ok);
    return false;
}

} // namespace ScreenGate

} // namespace foundation
