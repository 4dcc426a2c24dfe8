/*
 * Reads the group table into a flat list in depth-first order and writes changes back under the
 * rules of the tree. treeOrder fetches the rows and arrange gives them their order and depth;
 * subtree and parentItems then rely on that order, finding descendants by depth alone. The writing
 * functions work in transactions and throw before the commit when a rule is broken. The move hook
 * is shared by the whole process and runs inside Update.
 */
#include "foundation/app/lists/GroupData.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <algorithm>

namespace foundation {

namespace GroupData {

QList<Node> arrange(QList<Node> rows)
{
    QHash<qint64, QList<int>> children;
    // A moved group keeps its SortId, so two siblings can hold the same number; the id then
    // decides and the order stays the same from one read to the next.
    std::stable_sort(rows.begin(), rows.end(), [](const Node &a, const Node &b) {
        return a.sortId != b.sortId ? a.sortId < b.sortId : a.id < b.id;
    });
    // Rows are filed by parent as indexes into the sorted list, so the children of a parent are
    // already in sibling order.
    for (int i = 0; i < rows.size(); ++i)
        children[rows.at(i).parentId].append(i);
    QList<Node> out;
    out.reserve(rows.size());
    // Depth first without recursion; `visited` guards against a cycle stored by older versions.
    QList<bool> visited(rows.size(), false);
    QList<std::pair<int, int>> stack; // (row, depth), pushed in reverse sibling order
    const QList<int> top = children.value(0);
    // The stack gives back the last entry first, hence the reverse order. With A and B at the top
    // and C under A, it holds B, A; taking A pushes C, and the output is A, C, B.
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        stack.append({*it, 0});
    while (!stack.isEmpty()) {
        const auto [row, depth] = stack.takeLast();
        if (visited[row])
            continue;
        visited[row] = true;
        Node n = rows.at(row);
        n.depth = depth;
        out.append(n);
        const QList<int> kids = children.value(n.id);
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            stack.append({*it, depth + 1});
    }
    return out;
}

QList<Node> treeOrder(db::Database &database)
{
    QList<Node> rows;
    QSqlQuery q = database.exec(QStringLiteral("SELECT GroupId, GroupName, ParentId, SortId FROM Groups"));
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toInt(), 0});
    return arrange(std::move(rows));
}

QString itemText(const Node &node)
{
    // Group 12 named X at depth 2 becomes "12: ||X".
    return QString::number(node.id) + QStringLiteral(": ") + QString(node.depth, QLatin1Char('|')) + node.name;
}

// Needs a list in the order arrange gives. For depths 0, 1, 2, 1, 0 and the node at the second
// place, the scan takes the third and stops at the fourth. An id that is not in the list gives an
// empty result.
QList<qint64> subtree(const QList<Node> &tree, qint64 id)
{
    // In tree order a node's descendants follow it until the depth comes back to its own.
    QList<qint64> ids;
    for (int i = 0; i < tree.size(); ++i) {
        if (tree.at(i).id != id)
            continue;
        ids << id;
        for (int j = i + 1; j < tree.size() && tree.at(j).depth > tree.at(i).depth; ++j)
            ids << tree.at(j).id;
        break;
    }
    return ids;
}

QList<LookupItem> pickerItems(const QList<Node> &tree)
{
    QList<LookupItem> items;
    items.reserve(tree.size());
    for (const Node &n : tree)
        items.append({n.id, itemText(n)});
    return items;
}

QList<LookupItem> parentItems(const QList<Node> &tree, qint64 editedId)
{
    QList<LookupItem> items{{qint64(0), QStringLiteral("0: بدون والد")}};
    items.reserve(tree.size() + 1);
    int skipDepth = -1; // while >= 0, inside the edited group's subtree
    for (const Node &n : tree) {
        // With the edited group at depth 1, the following rows of depth 2 and more are dropped;
        // the next row of depth 1 or 0 ends the skipping and is offered again.
        if (skipDepth >= 0 && n.depth > skipDepth)
            continue;
        skipDepth = -1;
        if (editedId != 0 && n.id == editedId) {
            skipDepth = n.depth;
            continue;
        }
        items.append({n.id, itemText(n)});
    }
    return items;
}

bool Load(db::Database &database, qint64 id, Group *group)
{
    QSqlQuery q = database.exec(QStringLiteral("SELECT GroupName, ParentId FROM Groups WHERE GroupId = ?"), {id});
    // Without a row the caller's group is left as it was.
    if (!q.next())
        return false;
    group->name = q.value(0).toString();
    group->parentId = q.value(1).toLongLong();
    return true;
}

namespace {

MoveHook &moveHook()
{
    static MoveHook hook;
    return hook;
}

bool movesUnderItself(db::Database &database, qint64 id, const Group &group)
{
    const qint64 parent = group.parentId.value_or(0);
    // A new group and a move to the top cannot form a cycle, so these two cases are settled
    // without reading the tree.
    return id != 0 && parent != 0 && subtree(treeOrder(database), id).contains(parent);
}

} // namespace

qint64 Insert(db::Database &database, const Group &group)
{
    db::Transaction tx(database);
    const qint64 parent = group.parentId.value_or(0);
    const qint64 id =
        db::insertWithNewKey(database, QStringLiteral("GroupId"), QStringLiteral("Groups"), [&](qint64 key) {
            // Counted inside the insert's transaction: a parent with three sub-groups gives the
            // new one SortId 4.
            const qint64 siblings =
                database.scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE ParentId = ?"), {parent})
                    .toLongLong();
            database.exec(
                QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"),
                {key, group.name, parent, siblings + 1});
        });
    tx.commit();
    return id;
}

void Update(db::Database &database, qint64 id, const Group &group)
{
    db::Transaction tx(database);
    // Checked here although save() has done so already, because Update can be called directly and
    // the tree may have changed in between.
    if (movesUnderItself(database, id, group))
        throw Refused("a group cannot move under itself");
    const qint64 parent = group.parentId.value_or(0);
    // Has to be read before the UPDATE; afterwards old and new parent would be equal and the hook
    // would not run.
    const QVariant oldParent = database.scalar(QStringLiteral("SELECT ParentId FROM Groups WHERE GroupId = ?"), {id});
    updateShownRow(database, QStringLiteral("UPDATE Groups SET GroupName = ?, ParentId = ? WHERE GroupId = ?"),
                   {group.name, parent, id});
    if (moveHook() && oldParent.toLongLong() != parent)
        moveHook()(database, id);
    tx.commit();
}

void setMoveHook(MoveHook hook)
{
    moveHook() = std::move(hook);
}

SaveOutcome save(db::Database &database, qint64 id, const Group &group, const QObject *form)
{
    // Stands outside saveInTransaction so that the caller gets Refused itself and can tell a
    // refused move from a failed save.
    if (movesUnderItself(database, id, group))
        throw Refused("a group cannot move under itself");
    return saveInTransaction(database, form, QString(), [&](db::Database &conn) {
        if (id == 0)
            return Insert(conn, group);
        Update(conn, id, group);
        return id;
    });
}

void Delete(db::Database &database, qint64 id)
{
    db::Transaction tx(database);
    if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE ParentId = ?"), {id}).toLongLong() > 0)
        throw Refused("the group still has sub-groups");
    // No affected row means that the id is no longer stored; the throw skips the commit.
    if (database.exec(QStringLiteral("DELETE FROM Groups WHERE GroupId = ?"), {id}).numRowsAffected() == 0)
        throw ListRowGone("the group was deleted meanwhile");
    tx.commit();
}

} // namespace GroupData

} // namespace foundation
