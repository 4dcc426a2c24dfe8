#pragma once
// The classification of one case file: its groups (a member group's ancestors are members
// too), its tags and its property values. Each change is one transaction; tags and properties
// are written on their unique keys, so two workstations never store a second row. Database
// errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {
class Database;
}

namespace casefiles {

namespace ClassificationData {

// A group tree whose ParentId chain loops: the change is refused and nothing is written.
class Refused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct GroupNode
{
    qint64 id = 0;
    QString name;
    qint64 parentId = 0;
    int depth = 0;       // 0 for top-level groups
    bool member = false; // the case file belongs to the group
};

// Every group reachable from the top, depth first, siblings by SortId, with the case file's
// memberships: two queries at any size. A group met twice (a looping chain) is shown once.
QList<GroupNode> groupTree(db::Database &database, qint64 folderId);

// Makes the group a member with all its ancestors (each once), or, when it is a member,
// removes it with all its descendants. Returns true when the group is a member afterwards.
// Throws Refused when the group's ancestors loop.
bool toggleGroup(db::Database &database, qint64 folderId, qint64 groupId);

// The group's ancestors, nearest first; throws Refused when they loop.
QList<qint64> ancestorsOf(db::Database &database, qint64 groupId);
// The group and every group below it, each once.
QList<qint64> subtreeOf(db::Database &database, qint64 groupId);

// After a group moved under another parent: every case file holding the group gains the new
// ancestors, in the caller's transaction. Throws Refused when the ancestors loop.
void addAncestorsOfMovedGroup(db::Database &database, qint64 groupId);
// Lets the group editor call the above when it moves a group.
void installGroupMoveHook();

struct FolderTag
{
    qint64 tagId = 0;
    QString tagName;
};
QList<FolderTag> tags(db::Database &database, qint64 folderId);
// Attaches the tag unless the case file has it; true when a row was added.
bool addTag(db::Database &database, qint64 folderId, qint64 tagId);
// True when a row was removed.
bool removeTag(db::Database &database, qint64 folderId, qint64 tagId);

struct FolderProperty
{
    qint64 propertyId = 0;
    QString propertyName;
    QString propertyValue;
};
// The case file's property values by property name.
QList<FolderProperty> properties(db::Database &database, qint64 folderId);
// Stores the value as the case file's only row for the property (inserted or replaced).
void saveProperty(db::Database &database, qint64 folderId, qint64 propertyId, const QString &value);
// Deletes the row only while it still holds `value`; true when a row was removed.
bool deleteProperty(db::Database &database, qint64 folderId, qint64 propertyId, const QString &value);

} // namespace ClassificationData

} // namespace casefiles
