#pragma once
// The case-file group tree: read once and laid out in memory, written in one transaction each.
// A group never moves under itself or its descendants, and a group with sub-groups is not
// deleted, so every stored group stays reachable from the top.

#include "foundation/app/lists/ListRefused.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace db {
class Database;
}

namespace foundation {

namespace GroupData {

struct Node
{
    qint64 id = 0;
    QString name;
    qint64 parentId = 0;
    int sortId = 0;
    int depth = 0; // 0 for top-level groups
};

// Refused by the tree's rules (a cycle, sub-groups left behind).
using Refused = ListRefused;

// Every group reachable from the top, depth first, siblings by SortId (one query).
QList<Node> treeOrder(db::Database &database);
// Lays stored rows out as TreeOrder does (rows whose parent is missing are left out).
QList<Node> arrange(QList<Node> rows);

// The combo text of a node: id, ": ", one "|" per level below the top, the name.
QString itemText(const Node &node);
// The parent combo: "0: بدون والد" (key 0), then every group in tree order except `editedId`
// and its descendants (pass 0 for a new group).
QList<LookupItem> parentItems(const QList<Node> &tree, qint64 editedId = 0);
// The group picker: every group in tree order, without the root item.
QList<LookupItem> pickerItems(const QList<Node> &tree);
// `id` and all its descendants.
QList<qint64> subtree(const QList<Node> &tree, qint64 id);

struct Group
{
    QString name;
    std::optional<qint64> parentId = 0; // 0: at the top; none: not chosen yet
};
// The stored name and parent; false when there is no such group.
bool Load(db::Database &database, qint64 id, Group *group);
// A new group, last among its siblings; returns its id.
qint64 Insert(db::Database &database, const Group &group);
// Renames and moves a group; its SortId stays. Throws Refused for a move into its own subtree,
// and the row-gone error for a group deleted meanwhile; neither writes anything.
void Update(db::Database &database, qint64 id, const Group &group);
// The editor's save on `database`: a new group when `id` is 0, else a change of `id`; the stored
// id comes back. Throws Refused, before writing, for a move into its own subtree; any other
// failure writes nothing and is in the error log under `form`.
SaveOutcome save(db::Database &database, qint64 id, const Group &group, const QObject *form);
// Throws Refused while the group has sub-groups, ListRowGone when it was deleted meanwhile.
void Delete(db::Database &database, qint64 id);

// Run by Update, in its transaction, after a group moved to another parent: the case files
// (a later library) that hold the group take its new ancestors. None by default.
using MoveHook = std::function<void(db::Database &database, qint64 groupId)>;
void setMoveHook(MoveHook hook);

} // namespace GroupData

} // namespace foundation
