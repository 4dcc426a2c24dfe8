/*
 * Reads and writes users, groups, passwords and group permissions. Saves check their input first,
 * then run in one transaction that holds the table, looks for a taken id, writes the row and adds
 * its audit row, so either all of it is stored or none. Expected refusals come back as values,
 * database failures as exceptions or in the save outcome. Permission flips work on the stored
 * value, not on what the screen shows, and flipForm hands back the actions it reached so that the
 * tree can follow.
 */
#include "foundation/app/users/UsersData.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/Passwords.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <algorithm>

namespace foundation {

namespace UsersData {

namespace {

// Used by the functions that take no Database. Inside the save callbacks the parameter named conn
// hides this function, so their statements run on the database they are given.
db::Database &conn()
{
    return SQLConn();
}

// Expects a query that returns a single count.
bool taken(db::Database &d, const QString &sql, const QVariantList &binds)
{
    return d.scalar(sql, binds).toLongLong() > 0;
}

// Holds `table` for the rest of the save's transaction: two workstations checking the same id
// one after the other, never at once.
void holdTable(db::Database &d, const QString &table)
{
    db::Transaction hold(d);
    hold.lock(db::tableLockKey(table));
    hold.commit();
}

// Ids of 0 and below are not accepted by the saves, so a proposal of -4 becomes 1 while 8 stays 8.
qint64 atLeastOne(qint64 key)
{
    return std::max<qint64>(key, 1);
}

// The audit row of a change, written in the change's transaction.
void audit(db::Database &d, const QString &work, const QString &cmnt, const QString &table, const QString &idName,
           qint64 id, const QString &form, const QString &action)
{
    LogData::write(d, {.Work = work,
                       .Cmnt = cmnt,
                       .TableName = table,
                       .TableIdName = idName,
                       .TableIdValue = id,
                       .FormName = form,
                       .ActionName = action});
}

// "?, ?, ..." for n values; the count comes from the program, never from input.
QString placeholders(qsizetype n)
{
    QString s;
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

} // namespace

// ---- users ------------------------------------------------------------------------------------

ListQuery userList(qint64 groupId)
{
    // The left join keeps a user whose group row is absent, with an empty group name.
    QString sql = QStringLiteral("SELECT Users.UserId, Users.UserName, Users.GroupUserId, Users.Name, Users.Family, "
                                 "GroupUser.GroupName FROM Users "
                                 "LEFT JOIN GroupUser ON GroupUser.GroupUserId = Users.GroupUserId ");
    if (groupId > 0)
        return {sql + QStringLiteral("WHERE Users.GroupUserId = :GroupUserId"),
                {{QStringLiteral(":GroupUserId"), groupId}},
                QStringLiteral("UserId")};
    // A user without any group is left out too, as NULL > 0 does not hold in SQL.
    return {sql + QStringLiteral("WHERE Users.GroupUserId > 0"), {}, QStringLiteral("UserId")};
}

std::optional<User> user(db::Database &d, qint64 userId)
{
    QSqlQuery q = d.exec(
        QStringLiteral("SELECT UserId, UserName, GroupUserId, Name, Family FROM Users WHERE UserId = ?"), {userId});
    if (!q.next())
        return std::nullopt;
    // The columns are read in the order of User's members, not in that of the SELECT. The last
    // member, the password, is left empty, which saveUser takes as unchanged.
    return User{q.value(0).toLongLong(), q.value(3).toString(), q.value(4).toString(),
                q.value(2).toLongLong(), q.value(1).toString(), {}};
}

// The user's own id counts as free without a query. Pass 0 as ownId for a new user.
bool userIdTaken(db::Database &d, qint64 userId, qint64 ownId)
{
    return userId != ownId && taken(d, QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = ?"), {userId});
}

bool userNameTaken(db::Database &d, const QString &userName, qint64 ownId)
{
    // A new user has no row to leave out, so any row with the name counts.
    if (ownId == 0)
        return taken(d, QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserName = ?"), {userName});
    return taken(d, QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserName = ? AND UserId <> ?"), {userName, ownId});
}

qint64 proposedUserId(db::Database &d)
{
    return atLeastOne(db::maxPlusOne(d, QStringLiteral("UserId"), QStringLiteral("Users")));
}

// Writes a new user when originalId is 0, otherwise the row stored under originalId. The input
// refusals return before any database work; the duplicate checks need the table held and so are
// made inside the transaction.
Saved saveUser(db::Database &d, const User &u, qint64 originalId, const QObject *form)
{
    // A missing id becomes 0 and is refused together with ids below 1.
    const qint64 id = u.UserId.value_or(0);
    if (id < 1)
        return {Refusal::BadId, {}};
    if (u.GroupUserId.value_or(0) < 1)
        return {Refusal::NoGroup, {}};
    // Only a new user must bring a password; for an existing one an empty field means keep the
    // stored one.
    if (originalId == 0 && u.Password.isEmpty())
        return {Refusal::NoPassword, {}};
    // Hashing is slow on purpose: done before the transaction holds the table.
    const QString hash = u.Password.isEmpty() ? QString() : Passwords::hashPassword(u.Password);
    Saved saved;
    saved.outcome = saveInTransaction(d, form, QStringLiteral("کد کاربری "), [&](db::Database &conn) -> qint64 {
        // A typed password with an empty hash must stop here. Further down an empty hash means no
        // new password, so an update would report success and keep the old one.
        if (!u.Password.isEmpty() && hash.isEmpty())
            throw db::DbError(db::ErrorKind::Other, {}, QStringLiteral("password hashing failed"));
        // Taken before the look-ups: an id found free before the hold could be used by another
        // workstation before the write.
        holdTable(conn, QStringLiteral("Users"));
        // User 12 saved again as 12 skips the look-up; changed to 15, or new as 15, it looks for
        // 15. Own id 0 is enough because the unchanged case is already out.
        if ((originalId == 0 || id != originalId) && userIdTaken(conn, id, 0)) {
            saved.refusal = Refusal::IdTaken;
            // Nothing has been written yet. 0 cannot be mistaken for a stored key, since id is at
            // least 1 here, and the reason travels in saved.refusal.
            return 0;
        }
        if (userNameTaken(conn, u.UserName, originalId)) {
            saved.refusal = Refusal::NameTaken;
            return 0;
        }
        if (originalId == 0) {
            conn.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {id, u.UserName, hash, *u.GroupUserId, u.Name, u.Family});
        } else if (hash.isEmpty()) {
            // No password was typed, so the Password column is left out of the statement. The row
            // is found by originalId because UserId itself may be changing.
            updateShownRow(
                conn,
                QStringLiteral("UPDATE Users SET UserId = ?, UserName = ?, GroupUserId = ?, Name = ?, Family = ? "
                               "WHERE UserId = ?"),
                {id, u.UserName, *u.GroupUserId, u.Name, u.Family, originalId});
        } else {
            updateShownRow(
                conn,
                QStringLiteral("UPDATE Users SET UserId = ?, UserName = ?, Password = ?, GroupUserId = ?, Name = ?, "
                               "Family = ? WHERE UserId = ?"),
                {id, u.UserName, hash, *u.GroupUserId, u.Name, u.Family, originalId});
        }
        // Logged under the new id: a user renumbered from 12 to 15 appears as 15.
        audit(conn, (originalId == 0 ? QStringLiteral("ثبت کاربر ") : QStringLiteral("ویرایش کاربر ")) + u.UserName,
              u.Name + QLatin1Char(' ') + u.Family, QStringLiteral("Users"), QStringLiteral("UserId"), id,
              QStringLiteral("UserEditForm"), QStringLiteral("aSave"));
        return id;
    });
    return saved;
}

void deleteUser(qint64 userId)
{
    db::Database &d = conn();
    // The delete and its audit row stand or fall together; an exception from either one skips the
    // commit and reaches the caller.
    db::Transaction tx(d);
    d.exec(QStringLiteral("DELETE FROM Users WHERE UserId = ?"), {userId});
    audit(d, QStringLiteral("حذف کاربر"), QString::number(userId), QStringLiteral("Users"), QStringLiteral("UserId"),
          userId, foundation::screens::User.name(), QStringLiteral("aDelete"));
    tx.commit();
}

// Empty when the user has no picture or does not exist.
QByteArray userPicture(qint64 userId)
{
    return conn().scalar(QStringLiteral("SELECT Pic FROM Users WHERE UserId = ?"), {userId}).toByteArray();
}

// ---- groups -----------------------------------------------------------------------------------

ListQuery groupList()
{
    return {QStringLiteral("SELECT GroupUserId, GroupName, Comment FROM GroupUser WHERE GroupUserId > 0"),
            {},
            QStringLiteral("GroupUserId")};
}

std::optional<Group> group(db::Database &d, qint64 groupId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT GroupUserId, GroupName, Comment FROM GroupUser WHERE GroupUserId = ?"),
                         {groupId});
    if (!q.next())
        return std::nullopt;
    return Group{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

bool groupIdTaken(db::Database &d, qint64 groupId, qint64 ownId)
{
    return groupId != ownId &&
           taken(d, QStringLiteral("SELECT COUNT(*) FROM GroupUser WHERE GroupUserId = ?"), {groupId});
}

qint64 proposedGroupId(db::Database &d)
{
    return atLeastOne(db::maxPlusOne(d, QStringLiteral("GroupUserId"), QStringLiteral("GroupUser")));
}

// Follows saveUser, with originalId above 0 meaning an update and anything else a new group.
Saved saveGroup(db::Database &d, const Group &g, qint64 originalId, const QObject *form)
{
    const qint64 id = g.GroupUserId.value_or(0);
    if (id < 1)
        return {Refusal::BadId, {}};
    Saved saved;
    saved.outcome = saveInTransaction(d, form, QStringLiteral("کد"), [&](db::Database &conn) -> qint64 {
        holdTable(conn, QStringLiteral("GroupUser"));
        // The own id is passed on, so group 4 saved as 4 is accepted without a query, while a
        // change to 7 looks for 7.
        if (groupIdTaken(conn, id, originalId > 0 ? originalId : 0)) {
            saved.refusal = Refusal::IdTaken;
            return 0;
        }
        if (originalId > 0)
            updateShownRow(
                conn,
                QStringLiteral(
                    "UPDATE GroupUser SET GroupUserId = ?, GroupName = ?, Comment = ? WHERE GroupUserId = ?"),
                {id, g.GroupName, g.Comment, originalId});
        else
            conn.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName, Comment) VALUES (?, ?, ?)"),
                      {id, g.GroupName, g.Comment});
        audit(conn, (originalId > 0 ? QStringLiteral("ویرایش گروه کاربری") : QStringLiteral("ثبت گروه کاربری")),
              g.GroupName, QStringLiteral("GroupUser"), QStringLiteral("GroupUserId"), id,
              QStringLiteral("GroupUserEditForm"), QStringLiteral("aSave"));
        return id;
    });
    return saved;
}

void deleteGroup(qint64 groupId)
{
    db::Database &d = conn();
    db::Transaction tx(d);
    // Asked inside the transaction and thrown as a foreign key violation, so callers can treat it
    // like the database's own refusal. Nothing has been deleted at this point.
    if (taken(d, QStringLiteral("SELECT COUNT(*) FROM Users WHERE GroupUserId = ?"), {groupId}))
        throw db::DbError(db::ErrorKind::ForeignKeyViolation, {},
                          QStringLiteral("کاربرانی در این گروه کاربری تعریف شده اند."));
    // The permission rows that refer to the group go before the group itself, an order that
    // foreign keys also accept.
    d.exec(QStringLiteral("DELETE FROM SecurityAction WHERE GroupUserId = ?"), {groupId});
    d.exec(QStringLiteral("DELETE FROM SecurityForm WHERE GroupUserId = ?"), {groupId});
    d.exec(QStringLiteral("DELETE FROM GroupUser WHERE GroupUserId = ?"), {groupId});
    audit(d, QStringLiteral("حذف گروه کاربری"), QString::number(groupId), QStringLiteral("GroupUser"),
          QStringLiteral("GroupUserId"), groupId, foundation::screens::GroupUser.name(), QStringLiteral("aDelete"));
    tx.commit();
}

// ---- password ---------------------------------------------------------------------------------

PasswordChange checkPasswordChange(db::Database &d, qint64 userId, const PasswordEntry &entry)
{
    const QString stored = d.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserId = ?"), {userId}).toString();
    if (!Passwords::verifyPassword(stored, entry.OldPassword))
        return PasswordChange::WrongOld;
    if (entry.NewPassword != entry.RepeatPassword)
        return PasswordChange::Mismatch;
    if (entry.NewPassword.isEmpty())
        return PasswordChange::EmptyNew;
    return PasswordChange::Allowed;
}

// Does not repeat the tests of checkPasswordChange, so call that first. The hash is made before
// the transaction starts, to keep the transaction short.
SaveOutcome storePassword(db::Database &d, qint64 userId, const QString &newPassword, const QObject *form)
{
    const QString hash = Passwords::hashPassword(newPassword);
    return saveInTransaction(d, form, QString(), [&](db::Database &conn) -> qint64 {
        // Stops the update from storing an empty value as the password.
        if (hash.isEmpty())
            throw db::DbError(db::ErrorKind::Other, {}, QStringLiteral("password hashing failed"));
        conn.exec(QStringLiteral("UPDATE Users SET Password = ? WHERE UserId = ?"), {hash, userId});
        audit(conn, QStringLiteral("تغییر کلمه عبور"), {}, QStringLiteral("Users"), QStringLiteral("UserId"), userId,
              foundation::screens::Password.name(), QStringLiteral("aSave"));
        return userId;
    });
}

// ---- permissions ------------------------------------------------------------------------------

PermissionRows permissionRows(qint64 groupId)
{
    db::Database &d = conn();
    PermissionRows rows;
    // Sorted by parent first, so the children of one parent come together in Sort order; equal
    // Sort values fall back to the id.
    QSqlQuery forms = d.exec(QStringLiteral("SELECT FormId, Form, FormCaption, ParentId, FormName FROM Form "
                                            "ORDER BY ParentId, Sort, FormId"));
    while (forms.next())
        rows.forms.append({forms.value(0).toLongLong(), forms.value(1).toInt() == 1, forms.value(2).toString(),
                           forms.value(3).toLongLong(), forms.value(4).toString()});
    QSqlQuery actions = d.exec(QStringLiteral("SELECT ActionId, FormId, Action, ActionCaption, ParentId, ActionName "
                                              "FROM Action ORDER BY ParentId, Sort, ActionId"));
    while (actions.next())
        rows.actions.append({actions.value(0).toLongLong(), actions.value(1).toLongLong(),
                             actions.value(2).toInt() == 1, actions.value(3).toString(), actions.value(4).toLongLong(),
                             actions.value(5).toString()});
    // One query for both tables: the leading 0 marks a screen's row and 1 an action's, because the
    // ids of the two may coincide.
    QSqlQuery security =
        d.exec(QStringLiteral("SELECT 0, FormId, Security FROM SecurityForm WHERE GroupUserId = ? "
                              "UNION ALL "
                              "SELECT 1, ActionId, Security FROM SecurityAction WHERE GroupUserId = ?"),
               {groupId, groupId});
    while (security.next()) {
        // Must be a reference, or the rows would go into a copy that is dropped.
        auto &map = security.value(0).toInt() == 0 ? rows.formSecurity : rows.actionSecurity;
        map.insert(security.value(1).toLongLong(), security.value(2).toInt());
    }
    return rows;
}

ListQuery permissionGroups()
{
    return {QStringLiteral("SELECT GroupUserId, GroupName FROM GroupUser WHERE GroupUserId > 0 ORDER BY GroupUserId"),
            {},
            QStringLiteral("GroupUserId")};
}

// Flips the screen's stored value and gives that same value to the actions in carryDown. They are
// set, not flipped one by one: with the screen going to 0, actions stored as 1 and 0 both end at
// 0.
FormFlip flipForm(qint64 formId, qint64 groupId, const QList<qint64> &carryDown)
{
    db::Database &d = conn();
    db::Transaction tx(d);
    const QVariant stored = d.scalar(
        QStringLiteral("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = ?"), {formId, groupId});
    FormFlip flip;
    // No row: the screen counts as allowed, so the flip denies.
    flip.security = stored.isValid() && stored.toInt() == 0 ? 1 : 0;
    // The same test decides between update and insert, so a screen gets its first row on its first
    // flip, with 0 in it.
    if (stored.isValid()) {
        d.exec(QStringLiteral("UPDATE SecurityForm SET Security = ? WHERE FormId = ? AND GroupUserId = ?"),
               {flip.security, formId, groupId});
    } else {
        db::insertWithNewKey(d, QStringLiteral("SecurityFormId"), QStringLiteral("SecurityForm"), [&](qint64 key) {
            d.exec(QStringLiteral("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) "
                                  "VALUES (?, ?, ?, ?)"),
                   {key, formId, groupId, flip.security});
        });
    }
    // Actions without a row get one too: a new group opened at a parent screen has its actions
    // opened with it, and the tree shows what is stored. A chunk keeps every engine under its
    // limit of bound values.
    constexpr qsizetype chunk = 400;
    // 900 ids are handled as 400, 400 and 100; mid() returns the shorter rest at the end.
    for (qsizetype i = 0; i < carryDown.size(); i += chunk) {
        const QList<qint64> part = carryDown.mid(i, chunk);
        QVariantList ids;
        for (qint64 a : part)
            ids.append(a);
        const QString in = placeholders(part.size());
        d.exec(
            QStringLiteral("UPDATE SecurityAction SET Security = ? WHERE GroupUserId = ? AND ActionId IN (%1)").arg(in),
            QVariantList{flip.security, groupId} + ids);
        // Shared by the test and the insert below, so both see the same actions: those in this
        // part that have Action = 1 and no row for the group. Its bound values are the ids, then
        // the group.
        const QString missing =
            QStringLiteral("FROM Action a WHERE a.Action = 1 AND a.ActionId IN (%1) AND NOT EXISTS "
                           "(SELECT 1 FROM SecurityAction s WHERE s.ActionId = a.ActionId AND s.GroupUserId = ?)")
                .arg(in);
        // Asked first, so that no new key is requested when there is nothing to insert.
        if (d.scalar(QStringLiteral("SELECT 1 ") + missing + QStringLiteral(" LIMIT 1"), ids + QVariantList{groupId})
                .isValid()) {
            db::insertWithNewKey(
                d, QStringLiteral("SecurityActionId"), QStringLiteral("SecurityAction"), [&](qint64 key) {
                    // One statement inserts them all, numbered from the single new key: ROW_NUMBER
                    // starts at 1, so with key 51 three actions get 51, 52 and 53. The bound
                    // values follow the text: key, group and value for the SELECT list, then ids
                    // and group for the shared part.
                    d.exec(
                        QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                                       "SELECT ? + ROW_NUMBER() OVER (ORDER BY a.ActionId) - 1, a.ActionId, ?, ? ") +
                            missing,
                        QVariantList{key, groupId, flip.security} + ids + QVariantList{groupId});
                });
        }
        // Read back rather than copied from carryDown, because an action without a row and with
        // Action other than 1 gets none. Of 5 with a row, 6 without one and 7 without one and not
        // insertable, only 5 and 6 are returned.
        QSqlQuery q = d.exec(
            QStringLiteral("SELECT ActionId FROM SecurityAction WHERE GroupUserId = ? AND ActionId IN (%1)").arg(in),
            QVariantList{groupId} + ids);
        while (q.next())
            flip.changedActions.append(q.value(0).toLongLong());
    }
    audit(d, flip.security ? QStringLiteral("باز کردن دسترسی فرم") : QStringLiteral("بستن دسترسی فرم"),
          QStringLiteral("گروه کاربری ") + QString::number(groupId), QStringLiteral("Form"), QStringLiteral("FormId"),
          formId, foundation::screens::Permission.name(), {});
    tx.commit();
    // Reached only after the commit, so a caller that updates its marks from the result shows what
    // is stored.
    return flip;
}

// Returns the new value. Unlike a screen, an action without a row counts as closed, so its first
// flip stores 1.
int flipAction(qint64 actionId, qint64 groupId)
{
    db::Database &d = conn();
    db::Transaction tx(d);
    const QVariant stored =
        d.scalar(QStringLiteral("SELECT Security FROM SecurityAction WHERE ActionId = ? AND GroupUserId = ?"),
                 {actionId, groupId});
    int security = 1;
    if (stored.isValid()) {
        // A stored 1 becomes 0; any other stored value becomes 1.
        security = stored.toInt() == 1 ? 0 : 1;
        d.exec(QStringLiteral("UPDATE SecurityAction SET Security = ? WHERE ActionId = ? AND GroupUserId = ?"),
               {security, actionId, groupId});
    } else {
        db::insertWithNewKey(d, QStringLiteral("SecurityActionId"), QStringLiteral("SecurityAction"), [&](qint64 key) {
            // The literal 1 matches the initial value of security, which is what gets logged and
            // returned in this branch.
            d.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, "
                                  "GroupUserId, Security) VALUES (?, ?, ?, 1)"),
                   {key, actionId, groupId});
        });
    }
    audit(d, security ? QStringLiteral("باز کردن دسترسی کلید") : QStringLiteral("بستن دسترسی کلید"),
          QStringLiteral("گروه کاربری ") + QString::number(groupId), QStringLiteral("Action"),
          QStringLiteral("ActionId"), actionId, foundation::screens::Permission.name(), {});
    tx.commit();
    return security;
}

} // namespace UsersData

} // namespace foundation
