/*
 * Turns the flat form and action rows of one group into a tree of nodes with a permission mark on
 * each, and flips those permissions. The constructor groups the rows by parent, and fillScreen and
 * fillActions place them recursively below an artificial root, node 0. Nodes refer to each other
 * by index in m_nodes, and a parent always has a lower index than its children. flip writes to the
 * database first, then updates the marks. markClosedScreens reads the finished marks, so it runs
 * after the build and again after each flip.
 */
#include "foundation/app/users/PermissionTree.h"

#include "foundation/app/main/MainMenuTable.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/ScreenGate.h"

namespace foundation {

namespace {

// The marks follow the rule the screens apply (ScreenGate.h), so what the editor shows is what
// the group gets.
std::optional<int> stored(const QHash<qint64, int> &rows, qint64 id)
{
    // A missing row and a stored 0 are kept apart, so the permission rule can treat them
    // differently.
    const auto it = rows.constFind(id);
    return it == rows.constEnd() ? std::nullopt : std::optional<int>(*it);
}

PermissionTree::Mark screenMark(bool securable, std::optional<int> security)
{
    if (!securable)
        return PermissionTree::Mark::PlainScreen;
    return Permissions::screenAllowed(security) ? PermissionTree::Mark::ScreenAllowed
                                                : PermissionTree::Mark::ScreenDenied;
}

PermissionTree::Mark actionMark(bool securable, std::optional<int> security, qint64 group)
{
    const std::optional<bool> allowed = Permissions::actionAllowed(securable, security, group);
    if (!allowed)
        return PermissionTree::Mark::PlainAction;
    return *allowed ? PermissionTree::Mark::ActionAllowed : PermissionTree::Mark::ActionDenied;
}

} // namespace

PermissionTree::PermissionTree(const UsersData::PermissionRows &rows, qint64 groupId) : m_rows(&rows), m_group(groupId)
{
    // The upper bound: one node per row at most, plus the root. For 10 forms and 40 actions that
    // is 51.
    m_nodes.reserve(rows.forms.size() + rows.actions.size() + 1);
    for (int i = 0; i < rows.forms.size(); ++i)
        m_formsByParent[rows.forms[i].ParentId].append(i);
    for (int i = 0; i < rows.actions.size(); ++i) {
        const UsersData::ActionRow &a = rows.actions[i];
        // An action with ParentId 0 hangs directly on its form; otherwise it hangs on another
        // action and its FormId is not used.
        if (a.ParentId == 0)
            m_actionsByForm[a.FormId].append(i);
        else
            m_actionsByParent[a.ParentId].append(i);
    }
    addNode(Kind::Screen, 0, QStringLiteral("فرم ها"), Mark::PlainScreen, -1);
    // The root stands for id 0 and counts as placed, so a row with FormId 0 cannot appear again
    // below it. Forms whose parents do not lead back to 0 get no node.
    m_formsPlaced.insert(0);
    fillScreen(0, 0);
    markClosedScreens();
    // The rows belong to the caller and may be gone after construction, and the look-up tables
    // have no use once the nodes exist.
    m_rows = nullptr;
    m_formsByParent.clear();
    m_actionsByForm.clear();
    m_actionsByParent.clear();
    m_formsPlaced.clear();
}

int PermissionTree::addNode(Kind kind, qint64 id, const QString &caption, Mark mark, int parent)
{
    m_nodes.append(Node{kind, id, caption, mark, parent, {}});
    const int index = int(m_nodes.size()) - 1;
    // The parent is reached by index, since the append above may have moved the nodes in memory.
    if (parent >= 0)
        m_nodes[parent].children.append(index);
    if (kind == Kind::Action)
        m_actionNode.insert(id, index);
    return index;
}

void PermissionTree::fillScreen(int index, qint64 formId)
{
    // Actions go in before the child screens, so a screen's buttons are listed above its
    // sub-screens.
    fillActions(index, m_actionsByForm.value(formId));
    for (int i : m_formsByParent.value(formId)) {
        const UsersData::FormRow &f = m_rows->forms[i];
        if (m_formsPlaced.contains(f.FormId))
            continue;
        // Marked before descending, which ends any loop in the rows. If form 5 is listed under 0
        // and again under its own child 7, the second row is skipped.
        m_formsPlaced.insert(f.FormId);
        const int child = addNode(Kind::Screen, f.FormId, f.caption,
                                  screenMark(f.securable, stored(m_rows->formSecurity, f.FormId)), index);
        m_nodes[child].name = f.FormName;
        fillScreen(child, f.FormId);
    }
}

void PermissionTree::fillActions(int index, const QList<int> &actionRows)
{
    for (int i : actionRows) {
        const UsersData::ActionRow &a = m_rows->actions[i];
        // The same guard for actions; addNode records the id in m_actionNode before the recursion
        // starts.
        if (m_actionNode.contains(a.ActionId))
            continue;
        const int child = addNode(Kind::Action, a.ActionId, a.caption,
                                  actionMark(a.securable, stored(m_rows->actionSecurity, a.ActionId), m_group), index);
        m_nodes[child].name = a.ActionName;
        fillActions(child, m_actionsByParent.value(a.ActionId));
    }
}

int PermissionTree::findNode(Kind kind, qint64 id) const
{
    if (kind == Kind::Action)
        return m_actionNode.value(id, -1);
    // Screens have no index by id, so they are searched one by one; id 0 finds the root.
    for (int i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].kind == Kind::Screen && m_nodes[i].id == id)
            return i;
    return -1;
}

QString PermissionTree::actionsClosedHint()
{
    return QStringLiteral("این صفحه از منوی اصلی باز می شود اما همه دکمه های آن برای این گروه بسته است؛ با دو بار "
                          "Enter روی خود صفحه (بستن و باز کردن) دکمه های آن هم باز می شوند.");
}

void PermissionTree::markClosedScreens()
{
    // The screens the group reaches: those of the main menu's open entries.
    QSet<QString> reached;
    for (const Node &n : std::as_const(m_nodes)) {
        if (n.kind != Kind::Action || n.mark != Mark::ActionAllowed || n.parent < 0 ||
            m_nodes[n.parent].name != QLatin1String("MainForm"))
            continue;
        // A menu entry without a form name opens no screen and is passed over.
        for (const MainMenuEntry &e : mainMenuEntries())
            if (n.name == QLatin1String(e.actionName) && e.formName && *e.formName)
                reached.insert(QString::fromUtf8(e.formName));
    }
    for (Node &n : m_nodes) {
        // Reset on each run, so a screen whose buttons have been opened loses the flag.
        n.actionsAllClosed = false;
        if (n.kind != Kind::Screen || n.mark == Mark::ScreenDenied || !reached.contains(n.name))
            continue;
        // Just the screen's direct actions count, and plain ones are ignored. Two denied and one
        // plain action set the flag; a screen with nothing but plain actions does not get it.
        bool any = false, open = false;
        for (const int c : std::as_const(n.children)) {
            const Node &child = m_nodes[c];
            if (child.kind != Kind::Action || child.mark == Mark::PlainAction)
                continue;
            any = true;
            open = open || child.mark == Mark::ActionAllowed;
        }
        n.actionsAllClosed = any && !open;
    }
}

bool PermissionTree::isFlippable(Mark mark)
{
    return mark != Mark::PlainScreen && mark != Mark::PlainAction;
}

QList<qint64> PermissionTree::carryDownActions(int index) const
{
    QList<qint64> actions;
    // Collects the lowest actions, including those of sub-screens; an action with children is
    // walked through but not listed. If action 7 has child 8 and stands beside action 9, the
    // result holds 8 and 9.
    QList<int> pending = m_nodes[index].children;
    while (!pending.isEmpty()) {
        const Node &n = m_nodes[pending.takeLast()];
        if (!n.children.isEmpty())
            pending.append(n.children);
        else if (n.kind == Kind::Action)
            actions.append(n.id);
    }
    return actions;
}

bool PermissionTree::flip(int index)
{
    Node &n = m_nodes[index];
    if (!isFlippable(n.mark))
        return false;
    if (n.kind == Kind::Action) {
        // The mark is assigned after flipAction returns, so an exception leaves the old one in
        // place.
        n.mark = actionMark(true, UsersData::flipAction(n.id, m_group), m_group);
        markClosedScreens();
        return true;
    }
    const UsersData::FormFlip done = UsersData::flipForm(n.id, m_group, carryDownActions(index));
    n.mark = screenMark(true, done.security);
    // The changed actions take the screen's new value, while plain ones keep their empty mark.
    for (qint64 a : done.changedActions) {
        Node &child = m_nodes[m_actionNode.value(a)];
        if (child.mark != Mark::PlainAction)
            child.mark = actionMark(true, done.security, m_group);
    }
    markClosedScreens();
    return true;
}

} // namespace foundation
