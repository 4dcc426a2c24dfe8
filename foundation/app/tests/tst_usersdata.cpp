// Users, groups and passwords on both engines: the list filters, the refused saves, the proposed
// ids, hashed passwords as login reads them, the password change and the group delete.

#include "foundation/app/login/LoginData.h"
#include "foundation/app/users/UsersData.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/Passwords.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/session/Session.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace foundation;

using UsersData::Refusal;

namespace {

// Writes straight to the table, past the checks of saveGroup, so tests can also create ids such as
// 0 and -5. Without a name the group gets one built from its id.
void addGroup(db::Database &d, qint64 id, const QString &name = {})
{
    d.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)"),
           {id, name.isEmpty() ? QStringLiteral("گروه %1").arg(id) : name});
}

// Inserts a user without the checks of saveUser. An empty password is stored as a null string and
// not hashed; any other is stored as a hash, the form the login check reads. The tests add the
// group first, because users refer to it by foreign key.
void addUser(db::Database &d, qint64 id, const QString &userName, qint64 group, const QString &password = {})
{
    d.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) "
                          "VALUES (?, ?, ?, ?, 'نام', 'خانوادگی')"),
           {id, userName, password.isEmpty() ? QString() : Passwords::hashPassword(password), group});
}

// Runs a list query as the program builds it, binding its parameters by name. A failure goes to
// raise() with the SQL text, so a broken statement shows up as itself and not as an empty list.
QSqlQuery run(db::Database &d, const ListQuery &query)
{
    QSqlQuery q(d.handle());
    q.prepare(query.sql);
    for (auto it = query.params.begin(); it != query.params.end(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        d.raise(q.lastError(), query.sql);
    return q;
}

// Sorts the ids so that the comparison does not depend on the order of the list. Duplicates are
// kept, so a query that returned a row twice would fail the test.
QList<qint64> firstColumn(db::Database &d, const ListQuery &query)
{
    QList<qint64> out;
    QSqlQuery q = run(d, query);
    while (q.next())
        out.append(q.value(0).toLongLong());
    std::sort(out.begin(), out.end());
    return out;
}

// The password stays empty here; saveUser below fills it in. Group 1 is the default, so a test
// that stores this user has to add that group.
UsersData::User someUser(qint64 id, const QString &userName, qint64 group = 1)
{
    return {id, QStringLiteral("مریم"), QStringLiteral("احمدی"), group, userName, {}};
}

// The saves as the editors make them, on the test's connection: the refusal, or a failed write
// thrown with its sentence (already in the error log).
void throwFailure(const UsersData::Saved &saved)
{
    // A refusal means that the save was turned down by a rule, and it is returned to the test as a
    // value. The outcome is looked at only when nothing was refused.
    if (saved.refusal == Refusal::None && !saved.outcome.ok())
        throw db::DbError(db::ErrorKind::Other, {}, saved.outcome.errorText);
}

// An originalId of 0 saves a new user; any other value is the id the user is stored under now,
// which may differ from u.UserId when the id is being changed. The user is taken by value, so
// setting the password does not touch the caller's copy.
Refusal saveUser(UsersData::User u, const QString &password, qint64 originalId)
{
    u.Password = password;
    const UsersData::Saved saved = UsersData::saveUser(SQLConn(), u, originalId, nullptr);
    throwFailure(saved);
    return saved.refusal;
}

// Follows the same rule as saveUser: originalId 0 for a new group, otherwise the id it is stored
// under.
Refusal saveGroup(const UsersData::Group &g, qint64 originalId)
{
    const UsersData::Saved saved = UsersData::saveGroup(SQLConn(), g, originalId, nullptr);
    throwFailure(saved);
    return saved.refusal;
}

// The password dialog's check, then its store when the change is allowed.
UsersData::PasswordChange changePassword(qint64 userId, const QString &oldPassword, const QString &newPassword,
                                         const QString &repeated)
{
    // The check gets the passwords as typed and gives its verdict before anything is written.
    const UsersData::PasswordChange change =
        UsersData::checkPasswordChange(SQLConn(), userId, {oldPassword, newPassword, repeated});
    // Any other verdict returns without a write, so the old password stays valid; passwordChange()
    // relies on this.
    if (change == UsersData::PasswordChange::Allowed) {
        const SaveOutcome stored = UsersData::storePassword(SQLConn(), userId, newPassword, nullptr);
        if (!stored.ok())
            throw db::DbError(db::ErrorKind::Other, {}, stored.errorText);
    }
    return change;
}

} // namespace

// Each test creates its own TestDatabase, so rows from one test never reach the next. The
// functions ending in _data supply the rows, among them the engine name, and the test of the same
// name runs once for each row.
class TestUsersData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsShowGroupsAboveZeroOnly_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void listsShowGroupsAboveZeroOnly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Ids on both sides of zero: only 1 and 2 may appear in the lists, while 0 and -5 are
        // hidden together with their users.
        for (qint64 g : {0, 1, 2, -5})
            addGroup(d, g);
        addUser(d, 10, QStringLiteral("zero"), 0);
        addUser(d, 11, QStringLiteral("one"), 1);
        addUser(d, 12, QStringLiteral("two"), 2);
        addUser(d, 13, QStringLiteral("minus"), -5);

        // Filter 0 stands for all visible groups, not for group 0: user 10 belongs to group 0 and
        // is still missing from the result.
        QCOMPARE(firstColumn(d, UsersData::userList(0)), (QList<qint64>{11, 12}));
        // A group id above 0 narrows the list to the users of that group.
        QCOMPARE(firstColumn(d, UsersData::userList(2)), (QList<qint64>{12}));
        QCOMPARE(firstColumn(d, UsersData::groupList()), (QList<qint64>{1, 2}));
        QCOMPARE(firstColumn(d, UsersData::permissionGroups()), (QList<qint64>{1, 2}));
        // The list never carries the password.
        QSqlQuery q = run(d, UsersData::userList(0));
        // indexOf() gives -1 for a column that is not in the result, so a negative index proves
        // its absence.
        QVERIFY(q.record().indexOf(QStringLiteral("Password")) < 0);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        // The refusal travels as an int, so the enum does not have to be known to Qt's type
        // system.
        QTest::addColumn<int>("refusal");
        const struct
        {
            // The test stores user 5 with the name "taken" beforehand. Each refused case breaks
            // one rule only: id 5 comes with a free name, and the name "taken" comes with the free
            // id 6. That way the expected refusal cannot come from another check.
            const char *name;
            qint64 id;
            const char *userName;
            const char *password;
            Refusal refusal;
        } cases[] = {
            {"id taken", 5, "new", "pw", Refusal::IdTaken},     {"name taken", 6, "taken", "pw", Refusal::NameTaken},
            {"id 0", 0, "new", "pw", Refusal::BadId},           {"id -5", -5, "new", "pw", Refusal::BadId},
            {"no password", 6, "new", "", Refusal::NoPassword}, {"stored", 6, "new", "pw", Refusal::None},
        };
        // Pairs every engine with every case; the engine goes into the row name, so a failure
        // shows where it happened.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &c : cases)
                QTest::addRow("%s %s", qPrintable(engine), c.name) << engine << c.id << QString::fromLatin1(c.userName)
                                                                   << QString::fromLatin1(c.password) << int(c.refusal);
    }
    void refusedSaves()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, userId);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(int, refusal);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroup(d, 1);
        addUser(d, 5, QStringLiteral("taken"), 1, QStringLiteral("x"));
        // Counted rather than assumed, because a new test database already holds a seeded user.
        const int before = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt();

        // The last argument 0 makes this the save of a new user, for which an empty password is
        // refused.
        QCOMPARE(int(saveUser(someUser(userId, userName), password, 0)), refusal);
        const int after = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt();
        // A refusal must leave the table as it was; only the accepted case adds exactly one row.
        QCOMPARE(after, before + (refusal == int(Refusal::None) ? 1 : 0));
    }

    void nameTakenByAnotherWorkstationIsRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void nameTakenByAnotherWorkstationIsRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addGroup(tdb.db(), 1);
        // The editor's check passed; meanwhile the name was stored elsewhere.
        QVERIFY(!UsersData::userNameTaken(SQLConn(), QStringLiteral("ali"), 0));
        // Stands in for the other workstation: the name appears after the check above and before
        // the save.
        addUser(tdb.db(), 3, QStringLiteral("ali"), 1, QStringLiteral("x"));
        // The id 4 is free, so only the name can be the cause. The earlier check does not count;
        // the save itself has to notice the name.
        QCOMPARE(saveUser(someUser(4, QStringLiteral("ali")), QStringLiteral("pw"), 0), Refusal::NameTaken);
        // The unique index holds even for a write that skips the check.
        QVERIFY_THROWS_EXCEPTION(db::DbError, addUser(tdb.db(), 9, QStringLiteral("ali"), 1));
    }

    // A user or group deleted at another workstation while its editor is open: the save fails
    // (the editor says why, the error log has it) and neither comes back.
    void savesOfDeletedUserAndGroupAreRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void savesOfDeletedUserAndGroupAreRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        ErrorLogFixture errorLog;
        addGroup(tdb.db(), 1);
        addGroup(tdb.db(), 5);
        addUser(tdb.db(), 3, QStringLiteral("ali"), 1, QStringLiteral("x"));
        // A second connection to the same database, so the deletes reach the saves from outside,
        // as they would from another workstation.
        const std::unique_ptr<db::Database> other = tdb.openAnother();
        other->exec(QStringLiteral("DELETE FROM Users WHERE UserId = 3"));
        other->exec(QStringLiteral("DELETE FROM GroupUser WHERE GroupUserId = 5"));
        // Runs once without a new password and once with one, since both kinds of save have to
        // notice that the row is gone.
        for (const QString &password : {QString(), QStringLiteral("new-pw")}) {
            try {
                // The originalId 3 says that the user exists, so the save must change that row and
                // may not insert a new one.
                saveUser(someUser(3, QStringLiteral("ali")), password, 3);
                // Reached only if nothing was thrown; QFAIL records the failure and leaves the
                // test function.
                QFAIL("the save of a deleted user went through");
            } catch (const db::DbError &e) {
                // The text is compared too, so an unrelated database error does not pass for the
                // expected one.
                QCOMPARE(e.text(), rowGoneText());
            }
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveGroup({5, QStringLiteral("حسابداری"), {}}, 5));
        // Reads the user back to prove that neither save inserted the row again.
        QVERIFY(!UsersData::user(SQLConn(), 3));
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupUser WHERE GroupUserId = 5")).toInt(), 0);
        // A failed save must not leave an audit row that claims a change.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 0);
        // Two user saves and one group save failed, so the sentence is in the error log 2 + 1 = 3
        // times.
        QCOMPARE(errorLog.text().count(rowGoneText()), 3);
    }

    void changingAUserKeepsItsOwnNameAndId_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void changingAUserKeepsItsOwnNameAndId()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addGroup(tdb.db(), 1);
        addUser(tdb.db(), 3, QStringLiteral("ali"), 1, QStringLiteral("x"));
        addUser(tdb.db(), 4, QStringLiteral("reza"), 1, QStringLiteral("x"));
        // The last argument is the id of the user being edited, whose own row is left out of the
        // search. So "ali" is free for user 3, while "reza", held by user 4, is taken.
        QVERIFY(!UsersData::userNameTaken(SQLConn(), QStringLiteral("ali"), 3));
        QVERIFY(UsersData::userNameTaken(SQLConn(), QStringLiteral("reza"), 3));
        QVERIFY(!UsersData::userIdTaken(SQLConn(), 3, 3));
        QVERIFY(UsersData::userIdTaken(SQLConn(), 4, 3));
        // Saving with the same id and name is no conflict, and the empty password is accepted
        // because the user already exists.
        QCOMPARE(saveUser(someUser(3, QStringLiteral("ali")), {}, 3), Refusal::None);
        // Both the new id 4 and the stored id 3 matter here: 4 belongs to another user, so the
        // change is refused.
        QCOMPARE(saveUser(someUser(4, QStringLiteral("ali")), {}, 3), Refusal::IdTaken);
        QCOMPARE(saveUser(someUser(3, QStringLiteral("reza")), {}, 3), Refusal::NameTaken);
        // Changes id and name in one save. The two checks below show that the row moved from 3 to
        // 8 and was not copied.
        QCOMPARE(saveUser(someUser(8, QStringLiteral("ali2")), {}, 3), Refusal::None);
        QCOMPARE(UsersData::user(SQLConn(), 8)->UserName, QStringLiteral("ali2"));
        QVERIFY(!UsersData::user(SQLConn(), 3));
    }

    void proposedIdsStartAtOne_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void proposedIdsStartAtOne()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        // Only the seeded first user and group (-1) exist.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT MAX(UserId) FROM Users")).toLongLong(), -1);
        // The highest id is -1, so adding 1 would propose 0, an id that saves refuse; the proposal
        // therefore starts at 1.
        QCOMPARE(UsersData::proposedUserId(SQLConn()), 1);
        QCOMPARE(UsersData::proposedGroupId(SQLConn()), 1);
        addGroup(tdb.db(), 4);
        addUser(tdb.db(), 7, QStringLiteral("u"), 4);
        // With positive ids present the proposal is the highest plus one: 7 gives 8 for users and
        // 4 gives 5 for groups.
        QCOMPARE(UsersData::proposedUserId(SQLConn()), 8);
        QCOMPARE(UsersData::proposedGroupId(SQLConn()), 5);
    }

    // The tests hash cheaply; a password the program saves carries its own interactive cost.
    void programKeepsItsOwnHashCost()
    {
        TestDatabase tdb;
        addGroup(tdb.db(), 1);
        // Makes sure that the cheap cost is active to begin with; otherwise the switch below would
        // prove nothing.
        QVERIFY(Passwords::hashPassword(QStringLiteral("pw")).contains(QStringLiteral("$m=8,t=1,")));
        // Changes a setting shared by the whole test program, so it is off only for the one save.
        Passwords::useCheapestCostForTests(false);
        const Refusal saved = saveUser(someUser(2, QStringLiteral("sara")), QStringLiteral("pw"), 0);
        // Restored before the result is compared, because a failing QCOMPARE leaves the function
        // at once and the later tests would then hash at full cost.
        Passwords::useCheapestCostForTests(true);
        QCOMPARE(saved, Refusal::None);
        const QString stored =
            tdb.db().scalar(QStringLiteral("SELECT Password FROM Users WHERE UserId = 2")).toString();
        // The stored text carries its own parameters: Argon2id with 65536 KiB (64 MiB) of memory,
        // two passes and one lane. On failure the stored text is printed.
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")), qPrintable(stored));
        // Works although the cheap cost is active again, since the cost is read from the stored
        // hash.
        QVERIFY(Passwords::verifyPassword(stored, QStringLiteral("pw")));
    }

    void passwordIsStoredAsHashAndLoginTakesTheNewOne_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void passwordIsStoredAsHashAndLoginTakesTheNewOne()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroup(d, 1);
        QCOMPARE(saveUser(someUser(2, QStringLiteral("sara")), QStringLiteral("old-pw"), 0), Refusal::None);
        // Kept to compare with the column after the save without a password.
        const QString stored = d.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserId = 2")).toString();
        QVERIFY(stored != QStringLiteral("old-pw"));
        QVERIFY(Passwords::verifyPassword(stored, QStringLiteral("old-pw")));
        // The login gets the plain password and has to match it against the stored hash.
        QVERIFY(LoginData::Check(QStringLiteral("sara"), QStringLiteral("old-pw")));

        // Left empty on an existing user: the stored hash stays.
        QCOMPARE(saveUser(someUser(2, QStringLiteral("sara")), {}, 2), Refusal::None);
        // Compares the stored text itself, so a hash of the empty password or a cleared column
        // would be noticed.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserId = 2")).toString(), stored);

        QCOMPARE(saveUser(someUser(2, QStringLiteral("sara")), QStringLiteral("new-pw"), 2), Refusal::None);
        QVERIFY(LoginData::Check(QStringLiteral("sara"), QStringLiteral("new-pw")));
        // Checking the new password alone is not enough: the old one must stop working as well.
        QVERIFY(!LoginData::Check(QStringLiteral("sara"), QStringLiteral("old-pw")));
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<int>("outcome");
        using C = UsersData::PasswordChange;
        const struct
        {
            // User 2 is stored with the password "secret". "secret " has a trailing blank, which
            // some SQL comparisons ignore, so this case demands an exact match. In "empty new"
            // both entries are empty and therefore equal, so the expected verdict is EmptyNew and
            // not Mismatch.
            const char *name, *oldPw, *newPw, *repeat;
            C outcome;
        } cases[] = {
            {"wrong old", "nope", "n1", "n1", C::WrongOld}, {"trailing blank", "secret ", "n1", "n1", C::WrongOld},
            {"empty old", "", "n1", "n1", C::WrongOld},     {"mismatch", "secret", "n1", "n2", C::Mismatch},
            {"empty new", "secret", "", "", C::EmptyNew},   {"saved", "secret", "n1", "n1", C::Allowed},
        };
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &c : cases)
                QTest::addRow("%s %s", qPrintable(engine), c.name)
                    << engine << QString::fromLatin1(c.oldPw) << QString::fromLatin1(c.newPw)
                    << QString::fromLatin1(c.repeat) << int(c.outcome);
    }
    void passwordChange()
    {
        QFETCH(QString, engine);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeated);
        QFETCH(int, outcome);
        TestDatabase tdb(engine);
        addGroup(tdb.db(), 1);
        addUser(tdb.db(), 2, QStringLiteral("sara"), 1, QStringLiteral("secret"));

        // Runs check and store together, so the logins below see the state that the dialog would
        // leave.
        QCOMPARE(int(changePassword(2, oldPassword, newPassword, repeated)), outcome);
        const bool saved = outcome == int(UsersData::PasswordChange::Allowed);
        // Exactly one of the two passwords may log in: "n1" after an allowed change, "secret"
        // after any other verdict. This also catches a refused change that was written all the
        // same.
        QCOMPARE(bool(LoginData::Check(QStringLiteral("sara"), QStringLiteral("secret"))), !saved);
        QCOMPARE(bool(LoginData::Check(QStringLiteral("sara"), QStringLiteral("n1"))), saved);
    }

    void groupDelete_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void groupDelete()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroup(d, 3);
        addGroup(d, 4);
        // The ids of the form and the action come from the seeded tables, so the permission rows
        // below refer to entries that exist.
        const QVariant formId = d.scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = 'UserForm'"));
        const QVariant actionId = d.scalar(QStringLiteral("SELECT MIN(ActionId) FROM Action"));
        // Both groups get one form and one action permission, with ids 903 and 904, so the two
        // deletes start from the same state and differ only in the member added below.
        for (qint64 g : {3, 4}) {
            d.exec(QStringLiteral("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) "
                                  "VALUES (? , ?, ?, 0)"),
                   {900 + g, formId, g});
            d.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                                  "VALUES (?, ?, ?, 1)"),
                   {900 + g, actionId, g});
        }
        // The only difference between the groups: this user refers to group 4 and so blocks its
        // delete.
        addUser(d, 7, QStringLiteral("member"), 4);

        // Group 3 has no users, so it goes together with its permission rows, which the two counts
        // below confirm.
        UsersData::deleteGroup(3);
        QVERIFY(!UsersData::group(SQLConn(), 3));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 3")).toInt(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 3")).toInt(), 0);

        // A group with users stays whole.
        try {
            UsersData::deleteGroup(4);
            QFAIL("a group with users was deleted");
        } catch (const db::DbError &e) {
            // The kind is checked, so that a failure for some other reason does not count as the
            // expected refusal.
            QCOMPARE(e.kind(), db::ErrorKind::ForeignKeyViolation);
        }
        QVERIFY(UsersData::group(SQLConn(), 4));
        // The permission rows must survive too. A delete that removed them first and then stopped
        // at the group would leave group 4 without its permissions.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 4")).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 4")).toInt(), 1);
    }

    void changesLeaveAuditRows_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void changesLeaveAuditRows()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Logs a user in before the saves, so that the changes below are made within a user's
        // session.
        loginTestUser();
        addGroup(d, 1);
        // The three changes run in a fixed order, new user, new password, delete, and the expected
        // rows follow it. The group above is inserted directly and adds no audit row.
        QCOMPARE(saveUser(someUser(2, QStringLiteral("sara")), QStringLiteral("pw-1"), 0), Refusal::None);
        QCOMPARE(changePassword(2, QStringLiteral("pw-1"), QStringLiteral("pw-2"), QStringLiteral("pw-2")),
                 UsersData::PasswordChange::Allowed);
        UsersData::deleteUser(2);
        // Sorted by LogId so that the rows come back in the order they were written.
        QSqlQuery q = d.exec(QStringLiteral("SELECT Work, Cmnt, TableName, TableIdValue, FormName FROM Log "
                                            "ORDER BY LogId"));
        QStringList rows;
        while (q.next()) {
            // Joins the columns with "|" into one line per audit row. The comment column, index 1,
            // is left out and checked separately.
            rows << QStringList{q.value(0).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString()}
                        .join(QLatin1Char('|'));
            // Both passwords begin with "pw-", so this one search shows that neither of them got
            // into the comment.
            QVERIFY(!q.value(1).toString().contains(QStringLiteral("pw-")));
        }
        // Compares the whole list, so a missing, additional or misplaced audit row fails as well.
        QCOMPARE(rows, (QStringList{QStringLiteral("ثبت کاربر sara|Users|2|UserEditForm"),
                                    QStringLiteral("تغییر کلمه عبور|Users|2|PasswordForm"),
                                    QStringLiteral("حذف کاربر|Users|2|UserForm")}));
        // The session outlives this test's database, so the user is removed for the tests that
        // follow.
        session().clearUser();
    }

    void groupSaves_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void groupSaves()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addGroup(tdb.db(), 2);
        const UsersData::Group g{3, QStringLiteral("مددکاران"), QStringLiteral("پرونده ها")};
        // The name is valid in these refused saves, so only the id can be the cause: 0 and -5 are
        // not allowed, and 2 is already in use.
        QCOMPARE(saveGroup({0, g.GroupName, {}}, 0), Refusal::BadId);
        QCOMPARE(saveGroup({-5, g.GroupName, {}}, 0), Refusal::BadId);
        QCOMPARE(saveGroup({2, g.GroupName, {}}, 0), Refusal::IdTaken);
        QCOMPARE(saveGroup(g, 0), Refusal::None);
        // Reads the group back, so the comment is known to be stored along with the name.
        QCOMPARE(UsersData::group(SQLConn(), 3)->Comment, g.Comment);
        // Here originalId equals the id, so the group's own row does not count as a conflict and
        // only its contents change.
        QCOMPARE(saveGroup({3, QStringLiteral("حسابداری"), {}}, 3), Refusal::None);
        QCOMPARE(UsersData::group(SQLConn(), 3)->GroupName, QStringLiteral("حسابداری"));
        // Tries to renumber group 3 to 2, which belongs to another group; the check covers changed
        // ids as well as new ones.
        QCOMPARE(saveGroup({2, QStringLiteral("x"), {}}, 3), Refusal::IdTaken);
    }
};

// Starts a QCoreApplication without any GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestUsersData)
#include "tst_usersdata.moc"
