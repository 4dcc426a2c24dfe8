// The reference lists' data: every list of the editor on each engine, the reason lists, the group
// tree, the service catalogue, and two workstations adding to one list at once.
#include "ListTestSupport.h"
#include "foundation/app/lists/GroupData.h"
#include "foundation/app/lists/KhadamatData.h"
#include "foundation/app/lists/ListData.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibLists.h"
#include "platform/db/Keys.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

using namespace foundation;

namespace {

// Empties the list (its part of Types, its parent chain stays) and returns the parent key new
// rows go under.
QVariant prepareList(const ListDescriptor &d)
{
    db::Database &db = SQLConn();
    // Rows that point at the list are deleted first, since a foreign key would refuse to delete an
    // entry still in use. A service group is held by service types as well, so that branch clears
    // two tables.
    if (d.table == QLatin1String("FolderType"))
        db.exec(QStringLiteral("DELETE FROM FolderTypeKhadamat"));
    if (d.table == QLatin1String("KhadamatGroup")) {
        db.exec(QStringLiteral("DELETE FROM FolderTypeKhadamat"));
        db.exec(QStringLiteral("DELETE FROM KhadamatType"));
    }
    // Lists with a part name share the Types table, so only their own rows may go. The other lists
    // own their table and it is emptied whole. The table name is joined into the SQL because an
    // identifier cannot be a bound value.
    if (!d.partName.isEmpty())
        db.exec(QStringLiteral("DELETE FROM Types WHERE PartName = ?"), {d.partName});
    else
        db.exec(QStringLiteral("DELETE FROM ") + d.table);
    // A flat list has no parent, and the null key returned here is passed on to Insert and Rows as
    // it is.
    if (d.parentColumn.isEmpty())
        return {};
    // Country 1 stays; one province and one city under it.
    if (!db.scalar(QStringLiteral("SELECT COUNT(*) FROM Country WHERE CountryId = 1")).toInt())
        db.exec(QStringLiteral("INSERT INTO Country (CountryId, Country) VALUES (1, 'ایران')"));
    // Parent rows are added only when missing, as an earlier list may have left them. Province is
    // left out when it is the list under test: it was just emptied, and a row with key 7 would
    // make the first new key 8 instead of 1.
    if (d.table != QLatin1String("Province") &&
        !db.scalar(QStringLiteral("SELECT COUNT(*) FROM Province WHERE ProvinceID = 7")).toInt())
        db.exec(QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (7, 'فارس', 1)"));
    if (d.table == QLatin1String("Area") &&
        !db.scalar(QStringLiteral("SELECT COUNT(*) FROM City WHERE CityId = 9")).toInt())
        db.exec(QStringLiteral("INSERT INTO City (CityId, City, ProvinceId) VALUES (9, 'شیراز', 7)"));
    // Each key names the row one level up: a province goes under country 1, a city under province
    // 7, an area under city 9.
    if (d.table == QLatin1String("Province"))
        return 1;
    return d.table == QLatin1String("City") ? 7 : 9;
}

// Reads one cell of the entry with this key. The result is an invalid QVariant when there is no
// such row, and the callers use that to tell whether an entry exists.
QVariant column(const ListDescriptor &d, const QString &name, const QVariant &key)
{
    QString sql = QStringLiteral("SELECT ") + name + QStringLiteral(" FROM ") + d.table + QStringLiteral(" WHERE ") +
                  d.keyColumn + QStringLiteral(" = ?");
    QVariantList binds{key};
    // A TypeID is unique only within its part of Types, so the part name has to join the
    // condition. Its value is appended after the key, in the order of the placeholders.
    if (!d.partName.isEmpty()) {
        sql += QStringLiteral(" AND PartName = ?");
        binds << d.partName;
    }
    return SQLConn().scalar(sql, binds);
}

// Counts log rows whose Work equals the text exactly. A check for zero rows also passes on a
// misspelt text, so the wording in such checks has to follow what the data code writes.
qint64 logRows(const QString &work)
{
    return SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"), {work}).toLongLong();
}

} // namespace

// everyList works on a database kept between its rows and so clears up after itself. The other
// tests each open a TestDatabase of their own and can rely on the keys it starts with.
class TestListData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every data row. everyList ends with the session under the name
    // "editor", and this login puts the default test user back for the next row.
    void init() { loginTestUser(); }

    void everyList_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("formName");
        // The rows are the product of engines and descriptors, so a list added to
        // listDescriptors() is tested on each available engine without a change here.
        for (const QString &engine : TestDatabase::availableEngines()) {
            for (const ListDescriptor &d : listDescriptors())
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + d.formName)) << engine << d.formName;
        }
    }
    void everyList()
    {
        QFETCH(QString, engine);
        QFETCH(QString, formName);
        TestDatabase &tdb = listtest::databaseFor(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const ListDescriptor &d = listDescriptor(formName);
        const QVariant parent = prepareList(d);

        // First key 1, then max+1; a deleted greatest key is taken again.
        QCOMPARE(ListData::Insert(tdb.db(), d, {QStringLiteral("الف"), {}}, parent), 1);
        QCOMPARE(ListData::Insert(tdb.db(), d, {QStringLiteral("ب"), {}}, parent), 2);
        ListData::Delete(tdb.db(), d, 2);
        QCOMPARE(ListData::Insert(tdb.db(), d, {QStringLiteral("پ"), {}}, parent), 2);
        // Two rows are left: key 1 and the key 2 that was deleted and taken again.
        QCOMPARE(ListData::Rows(tdb.db(), d, parent).size(), 2);
        // A child list asked for without a parent returns nothing, not the entries of all parents.
        if (!d.parentColumn.isEmpty()) {
            QCOMPARE(column(d, d.parentColumn, 1).toLongLong(), parent.toLongLong());
            QVERIFY(ListData::Rows(tdb.db(), d, {}).isEmpty());
        }
        // A new entry of Types has to start visible, because hidden ones are not offered in the
        // combo boxes.
        if (!d.partName.isEmpty())
            QCOMPARE(column(d, QStringLiteral("Visible"), 1).toInt(), 1);
        // The insert above passed no check values, so each check column must hold the default
        // named by its descriptor.
        for (const ListCheckColumn &c : d.checkColumns)
            QCOMPARE(column(d, c.column, 1).toInt(), c.newValue);

        // An edit keeps the creation stamp and renews EditInfo.
        const QString createdBy = d.createStamp.isEmpty() ? QString() : column(d, d.createStamp, 1).toString();
        if (!d.createStamp.isEmpty())
            QVERIFY(createdBy.contains(QStringLiteral("tester")));
        // The session becomes a second user named "editor" before the update. The creation stamp
        // read above must still match afterwards, while EditInfo has to show the new name.
        loginTestUser(2, QStringLiteral("1403/06/01"));
        session().CurrentUserName = QStringLiteral("editor");
        ListData::Update(tdb.db(), d, 1, {QStringLiteral("الف ویرایش"), {}});
        QCOMPARE(ListData::Text(tdb.db(), d, 1), QStringLiteral("الف ویرایش"));
        if (!d.createStamp.isEmpty())
            QCOMPARE(column(d, d.createStamp, 1).toString(), createdBy);
        if (d.editStamp)
            QVERIFY(column(d, QStringLiteral("EditInfo"), 1).toString().contains(QStringLiteral("editor")));

        // A protected key is refused and stays.
        for (qint64 key : d.protectedKeys) {
            // Inserts take max+1, so the loop climbs one key at a time until the protected one
            // exists. With keys 1 and 2 present, a protected key 5 takes three inserts. It relies
            // on the keys having no gaps below the maximum.
            while (!column(d, d.keyColumn, key).isValid())
                ListData::Insert(tdb.db(), d, {QStringLiteral("ثابت"), {}}, parent);
            QVERIFY_THROWS_EXCEPTION(ListData::Refused, ListData::Delete(tdb.db(), d, key));
            QVERIFY(column(d, d.keyColumn, key).isValid());
        }

        // A referring row refuses the delete through the database's foreign-key error.
        qint64 folderId = 0;
        // Deleting a protected key gives Refused, not the foreign-key error wanted here, so key 2
        // is used when key 1 is protected.
        const qint64 used = d.protectedKeys.contains(1) ? 2 : 1;
        // A list with its own table gets a throwaway table whose foreign key points at it. An
        // entry of Types is referred to by a real case file instead, through the first column its
        // descriptor names in usedBy.
        if (d.partName.isEmpty()) {
            SQLConn().exec(QStringLiteral("CREATE TABLE TstRef_") + d.table +
                           QStringLiteral(" (RefId INTEGER REFERENCES ") + d.table + QStringLiteral(" (") +
                           d.keyColumn + QStringLiteral("))"));
            SQLConn().exec(QStringLiteral("INSERT INTO TstRef_") + d.table + QStringLiteral(" (RefId) VALUES (?)"),
                           {used});
        } else {
            Fixtures::Household h;
            h.extra.insert(d.usedBy.first().column, used);
            folderId = Fixtures::addHousehold(SQLConn(), h);
        }
        // The exception is caught by hand because its kind matters: another database error must
        // not count as a refusal by the foreign key.
        try {
            ListData::Delete(tdb.db(), d, used);
            QFAIL("a referred entry was deleted");
        } catch (const db::DbError &e) {
            QCOMPARE(e.kind(), db::ErrorKind::ForeignKeyViolation);
        }
        QVERIFY(column(d, d.keyColumn, used).isValid());
        // The referring rows are removed because the database is used again. Left in place, they
        // would block the DELETE in prepareList the next time this table is emptied.
        if (d.partName.isEmpty())
            SQLConn().exec(QStringLiteral("DROP TABLE TstRef_") + d.table);
        else
            SQLConn().exec(QStringLiteral("DELETE FROM Folder WHERE FolderId = ?"), {folderId});
    }

    void reasonLists_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void reasonLists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const ListDescriptor &deleted = listDescriptor(QStringLiteral("HazfReasonForm"));
        const ListDescriptor &deactivated = listDescriptor(QStringLiteral("DeactiveReasonForm"));
        // Each list counts its own TypeID, whatever the other lists hold.
        QCOMPARE(ListData::Insert(tdb.db(), deleted, {QStringLiteral("مهاجرت"), {}}), 4);
        // Keys are the list's own max+1, so the results 4 and 5 mean that the database starts with
        // delete reasons up to 3 and deactivation reasons up to 4.
        QCOMPARE(ListData::Insert(tdb.db(), deactivated, {QStringLiteral("سایر"), {}}), 5);
        // A hidden entry is listed and editable here, and still not offered in the boxes.
        tdb.db().exec(QStringLiteral("UPDATE Types SET Visible = 0 WHERE PartName = 'DeleteReasonId' AND TypeID = 2"));
        bool listed = false;
        // The first value of each row is the entry's key.
        for (const QVariantList &row : ListData::Rows(tdb.db(), deleted))
            listed = listed || row.at(0).toInt() == 2;
        QVERIFY(listed);
        ListData::Update(tdb.db(), deleted, 2, {QStringLiteral("انصراف خانواده"), {}});
        QCOMPARE(ListData::Text(tdb.db(), deleted, 2), QStringLiteral("انصراف خانواده"));
        // The edit changes the text only; a hidden entry must not become visible again by being
        // renamed.
        QCOMPARE(
            tdb.db()
                .scalar(QStringLiteral("SELECT Visible FROM Types WHERE PartName = 'DeleteReasonId' AND TypeID = 2"))
                .toInt(),
            0);
        QComboBox box;
        TLib::CreateTypeList(&box, QStringLiteral("DeleteReasonId"));
        // The box keeps the TypeID as item data, and findData gives -1 when it is absent. Finding
        // key 4, inserted above, shows that the box was really filled and only the hidden entry
        // was left out.
        QCOMPARE(box.findData(2), -1);
        QVERIFY(box.findData(4) >= 0);
        // The same TypeID of the other list is untouched by an edit or delete here.
        QCOMPARE(ListData::Text(tdb.db(), deactivated, 2), QStringLiteral("بهبود وضعیت"));
        ListData::Delete(tdb.db(), deleted, 2);
        QCOMPARE(ListData::Text(tdb.db(), deactivated, 2), QStringLiteral("بهبود وضعیت"));
    }

    void groupTree_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void groupTree()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // Parent 0 stands for a top-level group.
        const qint64 top = GroupData::Insert(tdb.db(), {QStringLiteral("ایتام"), 0});
        const qint64 a = GroupData::Insert(tdb.db(), {QStringLiteral("الف"), top});
        const qint64 b = GroupData::Insert(tdb.db(), {QStringLiteral("ب"), top});
        const qint64 c = GroupData::Insert(tdb.db(), {QStringLiteral("ج"), top});
        const qint64 d = GroupData::Insert(tdb.db(), {QStringLiteral("د'"), top}); // a quote is only a letter
        // SortId counts among the children of one parent: this is the fifth group inserted but the
        // fourth under its parent, so it gets 4.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT SortId FROM Groups WHERE GroupId = ?"), {d}).toInt(), 4);
        const qint64 grand = GroupData::Insert(tdb.db(), {QStringLiteral("نوه"), a});
        const qint64 other = GroupData::Insert(tdb.db(), {QStringLiteral("سالمندان"), 0});

        // The order is depth-first: the grandchild follows its own parent although it was inserted
        // after all of that parent's siblings. parentItems puts one bar before the name for each
        // level below the top and starts with the entry for no parent.
        QList<GroupData::Node> tree = GroupData::treeOrder(tdb.db());
        QStringList texts;
        for (const LookupItem &item : GroupData::parentItems(tree))
            texts << item.text;
        QCOMPARE(texts, (QStringList{QStringLiteral("0: بدون والد"), QStringLiteral("%1: ایتام").arg(top),
                                     QStringLiteral("%1: |الف").arg(a), QStringLiteral("%1: ||نوه").arg(grand),
                                     QStringLiteral("%1: |ب").arg(b), QStringLiteral("%1: |ج").arg(c),
                                     QStringLiteral("%1: |د'").arg(d), QStringLiteral("%1: سالمندان").arg(other)}));
        // The picker has the seven groups alone, without the "no parent" entry that makes
        // parentItems eight long.
        QCOMPARE(GroupData::pickerItems(tree).size(), 7);

        // Editing "الف": neither it nor its grandchild is offered as its parent.
        QList<qint64> offered;
        for (const LookupItem &item : GroupData::parentItems(tree, a))
            offered << item.key.toLongLong();
        QCOMPARE(offered, (QList<qint64>{0, top, b, c, d, other}));
        // Update refuses a cycle by itself, whatever the parent box offered. Here the group would
        // hang under its own grandchild, and in the next call under itself.
        QVERIFY_THROWS_EXCEPTION(GroupData::Refused, GroupData::Update(tdb.db(), a, {QStringLiteral("الف"), grand}));
        QVERIFY_THROWS_EXCEPTION(GroupData::Refused, GroupData::Update(tdb.db(), a, {QStringLiteral("الف"), a}));

        // A move keeps SortId; "بدون والد" makes a top-level group.
        GroupData::Update(tdb.db(), b, {QStringLiteral("ب"), other});
        // The moved group keeps 2 even though it is now the only child of its new parent.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT SortId FROM Groups WHERE GroupId = ?"), {b}).toInt(), 2);
        GroupData::Update(tdb.db(), c, {QStringLiteral("ج"), 0});
        GroupData::Group loaded;
        QVERIFY(GroupData::Load(tdb.db(), c, &loaded));
        // The fallback of -1 keeps a missing parent value apart from a loaded 0, so the check
        // passes only for a real 0.
        QCOMPARE(loaded.parentId.value_or(-1), qint64(0));

        // A group with sub-groups stays; a leaf goes.
        QVERIFY_THROWS_EXCEPTION(GroupData::Refused, GroupData::Delete(tdb.db(), top));
        GroupData::Delete(tdb.db(), grand);
        QVERIFY(!GroupData::Load(tdb.db(), grand, &loaded));
        for (const GroupData::Node &n : GroupData::treeOrder(tdb.db()))
            QVERIFY(n.id != grand);
        // Seven groups less the deleted leaf make six, which also shows that the refused delete of
        // the top group removed nothing.
        QCOMPARE(GroupData::treeOrder(tdb.db()).size(), 6);
    }

    // An entry deleted at another workstation while shown: its edit throws and does not bring it
    // back, nor log an edit.
    void editOfDeletedEntryIsRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void editOfDeletedEntryIsRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const ListDescriptor &groups = listDescriptor(QStringLiteral("KhadamatgroupListForm"));
        const qint64 serviceGroup = ListData::Insert(tdb.db(), groups, {QStringLiteral("خدمات آموزشی"), {}});
        const qint64 serviceType = KhadamatData::insertType(tdb.db(), 2, {QStringLiteral("عینک"), false, true},
                                                            QStringLiteral("KhadamatTypeListForm"));
        const qint64 group = GroupData::Insert(tdb.db(), {QStringLiteral("ایتام"), 0});
        // Each case pairs an entry's table and key column with the edit to try on it. The
        // functions capture the locals by reference, so they may run only within this method.
        const struct
        {
            QString table, key;
            qint64 id;
            std::function<void()> edit;
        } cases[] = {
            {QStringLiteral("KhadamatGroup"), QStringLiteral("KhadamatGroupID"), serviceGroup,
             [&] {
                 ListData::Update(tdb.db(), groups, serviceGroup, {QStringLiteral("آموزش"), {}});
             }},
            {QStringLiteral("KhadamatType"), QStringLiteral("KhadamatTypeId"), serviceType,
             [&] {
                 KhadamatData::updateType(tdb.db(), serviceType, {QStringLiteral("عینک طبی"), true, true},
                                          QStringLiteral("KhadamatTypeListForm"));
             }},
            {QStringLiteral("Groups"), QStringLiteral("GroupId"), group,
             [&] {
                 // This edit passes the same text and parent as before: even an update that
                 // changes nothing has to notice that the row is gone.
                 GroupData::Update(tdb.db(), group, {QStringLiteral("ایتام"), 0});
             }},
        };
        // A second connection to the same database plays the other workstation.
        const std::unique_ptr<db::Database> other = tdb.openAnother();
        for (const auto &c : cases) {
            const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(c.table, c.key);
            // The plain DELETE writes no log row of its own, and the log is counted after it, so
            // any difference later on comes from the edit.
            other->exec(QStringLiteral("DELETE") + where, {c.id});
            const qint64 logs = tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong();
            try {
                c.edit();
                QFAIL(qPrintable(c.table + QStringLiteral(": the edit of a deleted entry went through")));
            } catch (const db::DbError &e) {
                // The text is compared as well, so that some other database error cannot pass for
                // the "row is gone" refusal.
                QCOMPARE(e.text(), rowGoneText());
            }
            QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*)") + where, {c.id}).toInt(), 0);
            QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong(), logs);
        }
    }

    void serviceCatalogue_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void serviceCatalogue()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const QString form = QStringLiteral("KhadamatTypeListForm");
        const qint64 id = KhadamatData::insertType(tdb.db(), 2, {QStringLiteral("عینک"), false, true}, form);
        // The log names a new or edited type by its key.
        QCOMPARE(logRows(QStringLiteral("ثبت بابت ") + QString::number(id)), 1);
        KhadamatData::updateType(tdb.db(), id, {QStringLiteral("عینک طبی"), true, true}, form);
        QCOMPARE(tdb.db()
                     .scalar(QStringLiteral("SELECT Cmnt FROM Log WHERE Work = ?"),
                             {QString(QStringLiteral("ویرایش بابت ") + QString::number(id))})
                     .toString(),
                 QStringLiteral("مقدار قبلی : عینک"));
        QCOMPARE(
            tdb.db().scalar(QStringLiteral("SELECT Cash FROM KhadamatType WHERE KhadamatTypeId = ?"), {id}).toInt(), 1);
        // The row is gone after a delete, so its log entry carries the name instead of the key,
        // and it is the name as last edited.
        KhadamatData::deleteType(tdb.db(), id, form);
        QCOMPARE(logRows(QStringLiteral("حذف بابت عینک طبی")), 1);
        // Types the program books by id stay, and nothing is logged for the refusal.
        for (qint64 fixed : {5, 110, 130, 131, 1001})
            QVERIFY_THROWS_EXCEPTION(ListData::Refused, KhadamatData::deleteType(tdb.db(), fixed, form));
        QCOMPARE(logRows(QStringLiteral("حذف بابت واریز به بانک")), 0);

        // A group still used by its types is not deleted, and its log row goes with the delete.
        const ListDescriptor &groups = listDescriptor(QStringLiteral("KhadamatgroupListForm"));
        // Group 2 received a type at the start and the database refuses to delete it while types
        // refer to it. The error comes from the database, unlike the Refused thrown above for
        // fixed types.
        QVERIFY_THROWS_EXCEPTION(db::DbError, ListData::Delete(tdb.db(), groups, 2));
        QCOMPARE(logRows(QStringLiteral("حذف گروه خدمات") + QStringLiteral("خدمات درمانی")), 0);
        const qint64 g = ListData::Insert(tdb.db(), groups, {QStringLiteral("خدمات آموزشی"), {}});
        QCOMPARE(logRows(QStringLiteral("ثبت گروه خدمات") + QString::number(g)), 1);
        // The second member maps check columns to values. Here it switches Active off in the same
        // update that renames the group, and the log keeps the old name as comment.
        ListData::Update(tdb.db(), groups, g, {QStringLiteral("آموزش"), {{QStringLiteral("Active"), 0}}});
        QCOMPARE(tdb.db()
                     .scalar(QStringLiteral("SELECT Cmnt FROM Log WHERE Work = ?"),
                             {QString(QStringLiteral("ویرایش گروه خدمات") + QString::number(g))})
                     .toString(),
                 QStringLiteral("مقدار قبلی : خدمات آموزشی"));
        QCOMPARE(
            tdb.db().scalar(QStringLiteral("SELECT Active FROM KhadamatGroup WHERE KhadamatGroupID = ?"), {g}).toInt(),
            0);

        // A case-file type's groups: one row however often added; the removal is logged.
        const ListDescriptor &types = listDescriptor(QStringLiteral("FolderTypeListForm"));
        tdb.db().exec(QStringLiteral("DELETE FROM FolderType"));
        const qint64 ft = ListData::Insert(tdb.db(), types, {QStringLiteral("ایتام"), {}});
        // The result tells whether a row was added: true the first time, false when the pair is
        // already there. Removal below follows the same rule, so a second removal returns false.
        QVERIFY(KhadamatData::addFolderTypeGroup(tdb.db(), ft, 1));
        QVERIFY(!KhadamatData::addFolderTypeGroup(tdb.db(), ft, 1));
        QCOMPARE(tdb.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM FolderTypeKhadamat WHERE FolderTypeId = ?"), {ft})
                     .toInt(),
                 1);
        QVERIFY(
            KhadamatData::removeFolderTypeGroup(tdb.db(), ft, 1, QStringLiteral("خدمات عمومی"), QStringLiteral("F")));
        // The Work text joins the group name handed in by the caller and the name of the case-file
        // type without spaces, and Cmnt holds the type's key. The lookup is by exact text, so both
        // names must match.
        QCOMPARE(tdb.db()
                     .scalar(QStringLiteral("SELECT Cmnt FROM Log WHERE Work = ?"),
                             {QStringLiteral("حذف گروه خدمتخدمات عمومی از نوع پروندهایتام")})
                     .toString(),
                 QString::number(ft));
        QVERIFY(
            !KhadamatData::removeFolderTypeGroup(tdb.db(), ft, 1, QStringLiteral("خدمات عمومی"), QStringLiteral("F")));
        // The case-file type list writes no log rows.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'FolderType'")).toInt(), 0);
        // Its key is one byte.
        tdb.db().exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (255, 'آخر')"));
        // With 255 as the greatest key, max+1 is 256, which does not fit in one byte. Any standard
        // exception is accepted, so the test does not fix which layer refuses.
        QVERIFY_THROWS_EXCEPTION(std::exception, ListData::Insert(tdb.db(), types, {QStringLiteral("بیشتر"), {}}));
    }

    void twoWorkstationsAddAtOnce()
    {
        if (!TestDatabase::postgresAvailable())
            QSKIP("needs the PostgreSQL server");
        TestDatabase tdb(QStringLiteral("PostgreSQL"));
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const ListDescriptor &tags = listDescriptor(QStringLiteral("TagListForm"));
        constexpr int kEach = 40;
        QString otherError;
        // The second workstation opens its own connection inside its thread and leaves tdb.db() to
        // the main thread. Both sides add to the same table, here through insertWithNewKey
        // directly and below through ListData::Insert.
        QThread *other = QThread::create([&] {
            try {
                auto conn = tdb.openAnother();
                for (int i = 0; i < kEach; ++i)
                    db::insertWithNewKey(*conn, QStringLiteral("TagId"), QStringLiteral("Tag"), [&](qint64 key) {
                        conn->exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"),
                                   {key, QStringLiteral("دوم")});
                    });
            } catch (const std::exception &e) {
                otherError = QString::fromUtf8(e.what());
            }
        });
        other->start();
        for (int i = 0; i < kEach; ++i)
            ListData::Insert(tdb.db(), tags, {QStringLiteral("اول"), {}});
        // Waits for at most a minute. otherError is read only after the thread has finished, so it
        // needs no lock.
        QVERIFY(other->wait(60000));
        delete other;
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        // Both sides add 40 rows. A count of 80 together with a greatest key of 80 means that the
        // keys run from 1 to 80, with no insert lost and no number skipped.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), 2 * kEach);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT MAX(TagId) FROM Tag")).toInt(), 2 * kEach);
    }

    // The database shared by the everyList rows is released once, after the last test.
    void cleanupTestCase() { listtest::sharedDatabase().reset(); }
};

QTEST_MAIN(TestListData)
#include "tst_listdata.moc"
