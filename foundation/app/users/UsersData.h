#pragma once
// Every statement of the users screens: users, user groups, password changes and the group
// permissions of screens and actions. Values are bound; database failures throw db::DbError.
// Users and groups with an id of 0 or below are never listed or written here: 0 stands for
// "nobody logged in" and the negative ids are the built-in rows made outside these screens.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace foundation {

namespace UsersData {

// A user as its editor shows it: the key and the group none when empty; the password as typed
// (never read back: empty when read, and an empty one keeps the stored hash).
struct User
{
    std::optional<qint64> UserId;
    QString Name;
    QString Family;
    std::optional<qint64> GroupUserId;
    QString UserName;
    QString Password;
};

struct Group
{
    std::optional<qint64> GroupUserId;
    QString GroupName;
    QString Comment;
};

// Why a save stored nothing (None: stored).
enum class Refusal { None, BadId, IdTaken, NameTaken, NoPassword, NoGroup };

// What a save of a user or group came to: refused before anything was written (an id or name
// taken meanwhile), else the outcome of the write (its failure already in the error log).
struct Saved
{
    Refusal refusal = Refusal::None;
    SaveOutcome outcome;
    bool stored() const { return refusal == Refusal::None && outcome.ok(); }
};

// ---- users ------------------------------------------------------------------------------------

// The user list: UserId, UserName, GroupUserId, Name, Family, GroupName; users of groups above 0,
// or of `groupId` when it is above 0. Never the password.
ListQuery userList(qint64 groupId);

std::optional<User> user(db::Database &d, qint64 userId); // without the password
// Whether another user than `ownId` (0 for a new user) has the id / the name.
bool userIdTaken(db::Database &d, qint64 userId, qint64 ownId);
bool userNameTaken(db::Database &d, const QString &userName, qint64 ownId);
// The greatest user id plus one, at least 1.
qint64 proposedUserId(db::Database &d);

// Stores a new user (originalId 0) or changes user originalId (also its id), with its audit row,
// in one transaction; `form` names the screen in the audit and error logs. The password is
// stored as a salted slow hash; empty keeps the stored one of an existing user and is refused
// for a new one. The id and the name are checked again inside the transaction.
Saved saveUser(db::Database &d, const User &u, qint64 originalId, const QObject *form);
void deleteUser(qint64 userId);
QByteArray userPicture(qint64 userId);

// ---- groups -----------------------------------------------------------------------------------

// The group list: GroupUserId, GroupName, Comment of the groups above 0.
ListQuery groupList();
std::optional<Group> group(db::Database &d, qint64 groupId);
bool groupIdTaken(db::Database &d, qint64 groupId, qint64 ownId);
qint64 proposedGroupId(db::Database &d);
// A new group (originalId 0) or a change of group originalId (also its id), as saveUser.
Saved saveGroup(db::Database &d, const Group &g, qint64 originalId, const QObject *form);
// Deletes the group with its permission rows in one transaction. While users belong to it nothing
// is deleted and a reference conflict (db::ErrorKind::ForeignKeyViolation) is thrown.
void deleteGroup(qint64 groupId);

// ---- the logged-in user's password ------------------------------------------------------------

// The password dialog's record: the three fields as typed.
struct PasswordEntry
{
    QString OldPassword;
    QString NewPassword;
    QString RepeatPassword;
};

enum class PasswordChange { Allowed, WrongOld, Mismatch, EmptyNew };
// Whether the change may be made: the old password verified exactly against the stored hash, the
// new one equal to its repetition and not empty, in that order.
PasswordChange checkPasswordChange(db::Database &d, qint64 userId, const PasswordEntry &entry);
// Stores the new password as a salted slow hash, with its audit row, in one transaction.
SaveOutcome storePassword(db::Database &d, qint64 userId, const QString &newPassword, const QObject *form);

// ---- permissions ------------------------------------------------------------------------------

struct FormRow
{
    qint64 FormId = 0;
    bool securable = false; // Form = 1
    QString caption;
    qint64 ParentId = 0;
    QString FormName = {};
};

struct ActionRow
{
    qint64 ActionId = 0;
    qint64 FormId = 0;
    bool securable = false; // Action = 1
    QString caption;
    qint64 ParentId = 0;
    QString ActionName = {};
};

// Every screen and action in their Sort order, and one group's stored permissions (id ->
// Security), read in three queries.
struct PermissionRows
{
    QList<FormRow> forms;
    QList<ActionRow> actions;
    QHash<qint64, int> formSecurity;
    QHash<qint64, int> actionSecurity;
};
PermissionRows permissionRows(qint64 groupId);

// The groups the permission editor lists: GroupUserId, GroupName of the groups above 0, by id.
ListQuery permissionGroups();

struct FormFlip
{
    int security = 0;             // what is stored for the screen now
    QList<qint64> changedActions; // the carried-down securable actions (all now stored as `security`)
};
// Flips the screen's permission (no row counts as allowed) and carries the new value to the
// listed securable actions, giving a row to those without one, all in one transaction.
FormFlip flipForm(qint64 formId, qint64 groupId, const QList<qint64> &carryDown);
// Flips the action's permission (no row counts as denied, so the first flip allows); returns
// what is stored now.
int flipAction(qint64 actionId, qint64 groupId);

} // namespace UsersData

} // namespace foundation
