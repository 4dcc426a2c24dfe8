/*
 * Checks a case file's groups, tags and properties on a test database opened for each engine. The
 * group tests build parent chains in Groups, change memberships through ClassificationData and
 * compare the FolderGroup rows that result. One rule links them: a case file in a group is also in
 * that group's ancestors, so joining works upwards, leaving works downwards, and moving a group
 * adds its new ancestors. That last step runs through a hook held by GroupData, which outlives a
 * single test and is therefore cleared after each one.
 */
#include "casefiles/data/ClassificationData.h"
#include "foundation/app/lists/GroupData.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Writes the row directly, so a test can choose ids and even build a loop. A parent of 0 puts the
// group at the top.
void addGroup(db::Database &d, qint64 id, qint64 parent, int sort = 1)
{
    // The explicit QString gives the bind list a finished string even where + yields a string
    // builder.
    d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"),
           {id, QString(QStringLiteral("گروه ") + QString::number(id)), parent, sort});
}

// 1 > 2 > 3, and 4 beside 1.
void addTree(db::Database &d)
{
    addGroup(d, 1, 0, 1);
    addGroup(d, 2, 1);
    addGroup(d, 3, 2);
    // SortId 2 places this group after group 1 at the top level.
    addGroup(d, 4, 0, 2);
}

// Sorted by id so that lists can be compared directly. A group joined twice would appear twice and
// fail the comparison.
QList<qint64> members(db::Database &d, qint64 folder)
{
    QList<qint64> out;
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT GroupId FROM FolderGroup WHERE FolderId = ? ORDER BY GroupId"), {folder});
    while (q.next())
        out.append(q.value(0).toLongLong());
    return out;
}

int count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

} // namespace

class TestClassification : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }
    // Runs after every data row, failed ones included, so a hook installed by one test cannot act
    // in the next.
    void cleanup() { GroupData::setMoveHook({}); }

    // A member's ancestors join once; removing the top takes its whole subtree.
    void toggleKeepsAncestors_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // toggleGroup returns true when the case file joined the group and false when it left.
    void toggleKeepsAncestors()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addTree(d);
        const qint64 folder = Fixtures::addHousehold(d);
        // Joining 2 brings in its parent 1 as well.
        QVERIFY(ClassificationData::toggleGroup(d, folder, 2));
        // 1 and 2 are members already, so only 3 may be added.
        QVERIFY(ClassificationData::toggleGroup(d, folder, 3));
        QCOMPARE(members(d, folder), (QList<qint64>{1, 2, 3}));
        QVERIFY(!ClassificationData::toggleGroup(d, folder, 1));
        QVERIFY(members(d, folder).isEmpty());
        // Removing a middle group keeps its ancestors.
        ClassificationData::toggleGroup(d, folder, 3);
        // The case file is in 1, 2 and 3 again at this point. Leaving 2 takes 3 below it along and
        // keeps 1 above it.
        QVERIFY(!ClassificationData::toggleGroup(d, folder, 2));
        QCOMPARE(members(d, folder), (QList<qint64>{1}));
    }

    // A ParentId chain that loops is refused without a hang and without rows.
    void loopRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void loopRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroup(d, 1, 0);
        // 5, 6 and 7 name each other as parents in a ring, so a climb from 5 never meets the 0
        // that ends a chain. Group 1 stands apart as an ordinary top group.
        addGroup(d, 5, 6);
        addGroup(d, 6, 7);
        addGroup(d, 7, 5);
        const qint64 folder = Fixtures::addHousehold(d);
        QVERIFY_THROWS_EXCEPTION(ClassificationData::Refused, ClassificationData::toggleGroup(d, folder, 5));
        // Nothing may remain from the part of the chain climbed before the refusal.
        QVERIFY(members(d, folder).isEmpty());
        // The looping groups are unreachable from the top and so never shown.
        const auto tree = ClassificationData::groupTree(d, folder);
        QCOMPARE(tree.size(), 1);
        QCOMPARE(tree.first().id, 1);
    }

    // The tree comes depth first, siblings by SortId, with the memberships marked; a case file
    // without members shows its groups too.
    void treeOrderAndMarks_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void treeOrderAndMarks()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addTree(d);
        addGroup(d, 8, 1, 0); // before 2 among 1's children
        const qint64 folder = Fixtures::addHousehold(d);
        ClassificationData::toggleGroup(d, folder, 2);
        const auto tree = ClassificationData::groupTree(d, folder);
        QList<qint64> ids;
        QList<int> depths;
        QList<bool> marks;
        for (const auto &n : tree) {
            ids << n.id;
            depths << n.depth;
            marks << n.member;
        }
        // Group 8 has SortId 0 and comes before 2. The child 3 follows its parent 2 before the
        // walk returns to the top level for 4.
        QCOMPARE(ids, (QList<qint64>{1, 8, 2, 3, 4}));
        QCOMPARE(depths, (QList<int>{0, 1, 1, 2, 0}));
        // Joining 2 marks 2 and its ancestor 1; the child 3 below it stays unmarked.
        QCOMPARE(marks, (QList<bool>{true, false, true, false, false}));
    }

    // Adding and removing a tag both report whether anything changed, so a repeat gives false and
    // not an error.
    void tagTwiceOneRow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void tagTwiceOneRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (3, 'یتیم')"));
        const qint64 folder = Fixtures::addHousehold(d);
        QVERIFY(ClassificationData::addTag(d, folder, 3));
        QVERIFY(!ClassificationData::addTag(d, folder, 3));
        const auto list = ClassificationData::tags(d, folder);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().tagName, QStringLiteral("یتیم"));
        // A tag in use is not deleted.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("DELETE FROM Tag WHERE TagId = 3")));
        // Comes after the refused delete, which needs the tag to be still in use.
        QVERIFY(ClassificationData::removeTag(d, folder, 3));
        QVERIFY(!ClassificationData::removeTag(d, folder, 3));
    }

    // A value with a quote is stored as typed; a second save replaces it; a delete needs the
    // exact value.
    void propertyUpsert_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void propertyUpsert()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (2, 'شغل')"));
        const qint64 folder = Fixtures::addHousehold(d);
        const QString sql = QStringLiteral("SELECT PropertyValue FROM FolderProperty WHERE FolderId = ?");
        // A single quote ends a text literal in SQL, so this value survives only if it is bound or
        // escaped.
        ClassificationData::saveProperty(d, folder, 2, QStringLiteral("a'b"));
        QCOMPARE(d.scalar(sql, {folder}).toString(), QStringLiteral("a'b"));
        ClassificationData::saveProperty(d, folder, 2, QStringLiteral("کارگر"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderProperty WHERE FolderId = ?"), {folder}), 1);
        QCOMPARE(d.scalar(sql, {folder}).toString(), QStringLiteral("کارگر"));
        // The stored value has been replaced by now, so the old one matches nothing and the row
        // must stay for the next delete.
        QVERIFY(!ClassificationData::deleteProperty(d, folder, 2, QStringLiteral("a'b")));
        QVERIFY(ClassificationData::deleteProperty(d, folder, 2, QStringLiteral("کارگر")));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderProperty")), 0);
    }

    // Moving a group under another parent gives its case files the new ancestors in the
    // group editor's transaction; a group in use is not deleted.
    void movedGroupGainsAncestors_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void movedGroupGainsAncestors()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addTree(d);
        // Makes a second chain, 4 above 9, as the new place for group 2.
        addGroup(d, 9, 4);
        const qint64 folder = Fixtures::addHousehold(d);
        const qint64 other = Fixtures::addHousehold(d);
        ClassificationData::toggleGroup(d, folder, 2);
        ClassificationData::toggleGroup(d, other, 4);
        // Has to be in place before the update, as the memberships are extended from within it.
        ClassificationData::installGroupMoveHook();
        // The values are the name and the new parent, so 2 moves from under 1 to under 9.
        GroupData::Update(d, 2, {QStringLiteral("گروه 2"), 9});
        // 9 and 4 are gained as new ancestors. 1 stays although it is no longer above 2: a move
        // adds memberships and takes none away.
        QCOMPARE(members(d, folder), (QList<qint64>{1, 2, 4, 9}));
        // This case file is in 4 but not in the moved group, so it gains nothing.
        QCOMPARE(members(d, other), (QList<qint64>{4}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("DELETE FROM Groups WHERE GroupId = 2")));
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestClassification)
#include "tst_classification.moc"
