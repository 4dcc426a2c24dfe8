/*
 * Keeps a case file's groups, tags and property values. Group work loads the whole Groups table
 * into memory and walks it there: upwards through parentId when a membership is added, downwards
 * through a parent-to-children map when one is removed or the tree is shown. This keeps the rule
 * that a member group's ancestors are members too. Tags and properties are single statements that
 * lean on the tables' unique keys and report through the affected row count.
 */
#include "casefiles/data/ClassificationData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/app/lists/GroupData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace casefiles {

namespace ClassificationData {

namespace {

struct StoredGroup
{
    QString name;
    // 0 marks a top-level group. A NULL ParentId also reads as 0, so both kinds end up at the top.
    qint64 parentId = 0;
};

QHash<qint64, StoredGroup> readGroups(db::Database &database, QHash<qint64, QList<qint64>> *children = nullptr)
{
    QHash<qint64, StoredGroup> groups;
    // The sort order matters to callers: rows are appended to each parent's list as they arrive,
    // so every child list is already in SortId order, with GroupId deciding ties.
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT GroupId, GroupName, ParentId FROM Groups ORDER BY ParentId, SortId, GroupId"));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        groups.insert(id, {q.value(1).toString(), q.value(2).toLongLong()});
        if (children)
            (*children)[q.value(2).toLongLong()].append(id);
    }
    return groups;
}

// The group's ancestors, nearest first. A chain that comes back to a group already seen has
// no top, so it is refused rather than followed for ever.
QList<qint64> ancestors(const QHash<qint64, StoredGroup> &groups, qint64 groupId)
{
    QList<qint64> chain;
    // Starting with the group itself means that a group that is its own parent, or comes back to
    // itself further up, is caught as a loop.
    QSet<qint64> seen{groupId};
    qint64 parent = groups.value(groupId).parentId;
    // The walk ends at the top or at a parent id that has no row. With 7 under 3 and 3 under 1,
    // group 7 gives 3, 1.
    while (parent != 0 && groups.contains(parent)) {
        if (seen.contains(parent))
            throw Refused("the group's parents form a loop");
        seen.insert(parent);
        chain.append(parent);
        parent = groups.value(parent).parentId;
    }
    return chain;
}

void insertMember(db::Database &database, qint64 folderId, qint64 groupId)
{
    // Doing nothing on a conflict lets callers insert ancestors without first checking which of
    // them the case file already has.
    database.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, ?) "
                                 "ON CONFLICT (FolderId, GroupId) DO NOTHING"),
                  {folderId, groupId});
}

} // namespace

QList<GroupNode> groupTree(db::Database &database, qint64 folderId)
{
    QHash<qint64, QList<qint64>> children;
    const QHash<qint64, StoredGroup> groups = readGroups(database, &children);
    QSet<qint64> members;
    QSqlQuery q = database.exec(QStringLiteral("SELECT GroupId FROM FolderGroup WHERE FolderId = ?"), {folderId});
    while (q.next())
        members.insert(q.value(0).toLongLong());

    QList<GroupNode> out;
    QSet<qint64> placed;
    QList<QPair<qint64, int>> stack; // (group, depth), the next one last
    const QList<qint64> top = children.value(0);
    // Siblings are pushed in reverse because the stack is taken from its end. With top groups 1
    // and 2, and 5 and 6 under 1, the stack starts as 2, 1; taking 1 pushes 6 then 5, so the
    // output is 1, 5, 6, 2.
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        stack.append({*it, 0});
    while (!stack.isEmpty()) {
        const auto [id, depth] = stack.takeLast();
        if (placed.contains(id))
            continue;
        placed.insert(id);
        // Each id on the stack came from the same rows that filled `groups`, so the lookup finds
        // an entry.
        const StoredGroup &g = groups[id];
        out.append({id, g.name, g.parentId, depth, members.contains(id)});
        const QList<qint64> kids = children.value(id);
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            stack.append({*it, depth + 1});
    }
    return out;
}

bool toggleGroup(db::Database &database, qint64 folderId, qint64 groupId)
{
    // The membership test and the changes that depend on it share one transaction. An exception
    // before commit() leaves the memberships as they were.
    db::Transaction tx(database);
    QHash<qint64, QList<qint64>> children;
    const QHash<qint64, StoredGroup> groups = readGroups(database, &children);
    const bool member =
        database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM FolderGroup WHERE FolderId = ? AND GroupId = ?"),
                    {folderId, groupId})
            .toInt() > 0;
    if (!member) {
        // The ancestors are worked out before the first insert, so a looping chain throws while
        // nothing has been written yet.
        const QList<qint64> up = ancestors(groups, groupId);
        insertMember(database, folderId, groupId);
        for (qint64 parent : up)
            insertMember(database, folderId, parent);
    } else {
        // Removal goes down and not up: leaving a parent group must also end membership of
        // everything below it, while the ancestors stay members. `seen` makes the walk end even if
        // the children loop, so this branch does not throw Refused.
        QList<qint64> pending{groupId};
        QSet<qint64> seen;
        while (!pending.isEmpty()) {
            const qint64 id = pending.takeLast();
            if (seen.contains(id))
                continue;
            seen.insert(id);
            database.exec(QStringLiteral("DELETE FROM FolderGroup WHERE FolderId = ? AND GroupId = ?"), {folderId, id});
            pending += children.value(id);
        }
    }
    tx.commit();
    // `member` holds the state before the change, so its opposite is the state now.
    return !member;
}

QList<qint64> ancestorsOf(db::Database &database, qint64 groupId)
{
    return ancestors(readGroups(database), groupId);
}

QList<qint64> subtreeOf(db::Database &database, qint64 groupId)
{
    QHash<qint64, QList<qint64>> children;
    readGroups(database, &children);
    // The result starts with the group itself, but the rest is not in display order, because the
    // last child is taken first: with 5 and 6 under 1, the list is 1, 6, 5.
    QList<qint64> out;
    QList<qint64> pending{groupId};
    QSet<qint64> seen;
    while (!pending.isEmpty()) {
        const qint64 id = pending.takeLast();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        out.append(id);
        pending += children.value(id);
    }
    return out;
}

void addAncestorsOfMovedGroup(db::Database &database, qint64 groupId)
{
    // The parents are read from the database, so the group's new ParentId must already be stored,
    // on this same connection, when this runs.
    const QList<qint64> up = ancestors(readGroups(database), groupId);
    for (qint64 parent : up) {
        // One statement per ancestor covers all holders of the group at once. If case files 10 and
        // 11 hold the group and its new parent is 3, rows (10, 3) and (11, 3) are added unless
        // present. Memberships of the former ancestors are left in place.
        database.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) "
                                     "SELECT FolderId, ? FROM FolderGroup WHERE GroupId = ? "
                                     "ON CONFLICT (FolderId, GroupId) DO NOTHING"),
                      {parent, groupId});
    }
}

void installGroupMoveHook()
{
    GroupData::setMoveHook(&addAncestorsOfMovedGroup);
}

QList<FolderTag> tags(db::Database &database, qint64 folderId)
{
    QList<FolderTag> out;
    // The LEFT JOIN keeps a tag whose Tag row is gone; it is listed with an empty name and can
    // still be removed by its id.
    QSqlQuery q = database.exec(QStringLiteral("SELECT ft.TagId, t.TagName FROM FolderTag ft "
                                               "LEFT JOIN Tag t ON t.TagId = ft.TagId WHERE ft.FolderId = ? "
                                               "ORDER BY ft.TagId"),
                                {folderId});
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

bool addTag(db::Database &database, qint64 folderId, qint64 tagId)
{
    // A skipped conflict affects no rows, so the count tells a newly attached tag from one already
    // there.
    return database
               .exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, ?) "
                                    "ON CONFLICT (FolderId, TagId) DO NOTHING"),
                     {folderId, tagId})
               .numRowsAffected() > 0;
}

bool removeTag(db::Database &database, qint64 folderId, qint64 tagId)
{
    return database.exec(QStringLiteral("DELETE FROM FolderTag WHERE FolderId = ? AND TagId = ?"), {folderId, tagId})
               .numRowsAffected() > 0;
}

QList<FolderProperty> properties(db::Database &database, qint64 folderId)
{
    QList<FolderProperty> out;
    QSqlQuery q =
        database.exec(QStringLiteral("SELECT fp.PropertyId, p.PropertyName, fp.PropertyValue "
                                     "FROM FolderProperty fp LEFT JOIN Property p ON p.PropertyId = "
                                     "fp.PropertyId WHERE fp.FolderId = ? ORDER BY p.PropertyName COLLATE persian"),
                      {folderId});
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

void saveProperty(db::Database &database, qint64 folderId, qint64 propertyId, const QString &value)
{
    // The value is cut to its first 250 characters before it is stored, so what properties()
    // returns later can be shorter than what was passed in.
    database.exec(QStringLiteral("INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) VALUES (?, ?, ?) "
                                 "ON CONFLICT (FolderId, PropertyId) DO UPDATE SET PropertyValue = "
                                 "excluded.PropertyValue"),
                  {folderId, propertyId, value.left(250)});
}

bool deleteProperty(db::Database &database, qint64 folderId, qint64 propertyId, const QString &value)
{
    // Comparing the value protects a change made elsewhere since the list was read: if the row now
    // holds another text, nothing is deleted and the result is false. Pass the value as
    // properties() returned it, since an uncut text longer than 250 characters would not match.
    return database
               .exec(QStringLiteral("DELETE FROM FolderProperty WHERE FolderId = ? AND PropertyId = ? AND "
                                    "PropertyValue = ?"),
                     {folderId, propertyId, value})
               .numRowsAffected() > 0;
}

} // namespace ClassificationData

} // namespace casefiles
