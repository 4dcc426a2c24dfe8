/*
 * Tests how case files are stored and searched: the required-field switches, the state filter, the
 * head and contact rules, the duplicate searches and the saving of a new case file with its
 * person. Most tests have a _data() companion that adds rows for each available engine, and each
 * run builds its own TestDatabase. Starting rows come from Fixtures or from household(), and what
 * a save wrote is checked with plain SQL, not through FolderData itself.
 */
#include "casefiles/data/FolderData.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/RequiredSwitches.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// A missing or NULL result would read as 0. The callers pass COUNT queries, which return a row
// even when nothing matches.
int count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

// A new case file of type 1 (the type row is added when missing).
NewCaseFile household(db::Database &d, qint64 folderId)
{
    // A query without rows gives an invalid QVariant. The check lets a test call this twice on one
    // database without inserting type 1 again.
    if (!d.scalar(QStringLiteral("SELECT 1 FROM FolderType WHERE FolderTypeId = 1")).isValid())
        d.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (1, ?)"),
               {QStringLiteral("عادی")});
    // The person map has neither a code nor a FolderId: insertNew() has to supply both, and the
    // tests below check that it does.
    NewCaseFile f;
    f.folder = {{QStringLiteral("FolderId"), folderId},
                {QStringLiteral("Active"), 0},
                {QStringLiteral("Hazf"), 0},
                {QStringLiteral("FolderTypeId"), 1},
                {QStringLiteral("Name"), QStringLiteral("مریم")},
                {QStringLiteral("Family"), QStringLiteral("کریمی")}};
    f.person = {{QStringLiteral("Name"), QStringLiteral("مریم")},
                {QStringLiteral("Family"), QStringLiteral("کریمی")},
                {QStringLiteral("Deleted"), 0},
                {QStringLiteral("Sarparast"), 0}};
    return f;
}

} // namespace

// Qt Test calls a slot's _data() companion first and then repeats the slot for each row it added.
// The slots share no members, so one can be run alone.
class TestCaseFileData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each data row, not just once for each test.
    void init() { loginTestUser(); }

    // The case files' schema steps reach every database made by this program, tests included.
    void schemaSteps_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void schemaSteps()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Exactly five versions are expected in this range, so adding a schema step between 3001
        // and 3009 means raising this number too.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SchemaVersion WHERE Version BETWEEN 3001 AND 3009")), 5);
        // The comment of 5000 characters shows that the column takes long text. A refused insert
        // would throw and fail the test.
        d.exec(QStringLiteral("INSERT INTO Kheirieh (KheiriehId, Text, Tell, Addr, Comment) VALUES (1, ?, ?, ?, ?)"),
               {QStringLiteral("خیریه امام رضا"), QStringLiteral("02133445566"), QStringLiteral("تهران"),
                QString(5000, QLatin1Char('x'))});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kheirieh")), 1);
        // The registration screens have their permission rows.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Form WHERE FormName IN "
                                         "('FolderNewForm', 'SameFolderForm', 'SamePersonForm')")),
                 3);
    }

    void switches_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QVariant>("value"); // invalid: no row
        QTest::addColumn<bool>("required");
        // Only the exact text "1" turns a requirement on. "true" and " 1" with a leading blank
        // leave it off, and so does a missing row, which the invalid QVariant stands for.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("1 %s", qPrintable(e)) << e << QVariant(QStringLiteral("1")) << true;
            QTest::addRow("0 %s", qPrintable(e)) << e << QVariant(QStringLiteral("0")) << false;
            QTest::addRow("true %s", qPrintable(e)) << e << QVariant(QStringLiteral("true")) << false;
            QTest::addRow("blank 1 %s", qPrintable(e)) << e << QVariant(QStringLiteral(" 1")) << false;
            QTest::addRow("missing %s", qPrintable(e)) << e << QVariant() << false;
        }
    }
    void switches()
    {
        QFETCH(QString, engine);
        QFETCH(QVariant, value);
        QFETCH(bool, required);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // A new database may already hold this setting. Without the delete, the missing case could
        // read a stored value and the other cases could end up with two rows.
        tdb.db().exec(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'F_HomeTelRequire'"));
        if (value.isValid())
            tdb.db().exec(QStringLiteral("INSERT INTO Setting (SettingName, SettingValue) VALUES (?, ?)"),
                          {QStringLiteral("F_HomeTelRequire"), value});
        QCOMPARE(RequiredSwitches::read(tdb.db()).on(QStringLiteral("F_HomeTelRequire")), required);
    }

    void noSettingRowsRequireNothing()
    {
        TestDatabase tdb;
        // With the table empty there is nothing to read, and on() must answer false for both names
        // instead of failing.
        tdb.db().exec(QStringLiteral("DELETE FROM Setting"));
        const RequiredSwitches s = RequiredSwitches::read(tdb.db());
        QVERIFY(!s.on(QStringLiteral("P_NameRequire")));
        QVERIFY(!s.on(QStringLiteral("F_ErjaeeRequire")));
    }

    void stateCondition_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void stateCondition()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Fixtures::Household h;
        h.folderId = 11; // active
        Fixtures::addHousehold(d, h);
        h.folderId = 12; // inactive
        h.active = 0;
        Fixtures::addHousehold(d, h);
        h.folderId = 13; // deleted
        // The spec is used again, so case file 13 keeps active = 0 from number 12 and adds Hazf =
        // 1. This shows that a deleted case file is not also listed as inactive.
        h.extra = {{QStringLiteral("Hazf"), 1}};
        Fixtures::addHousehold(d, h);
        // Gives the matching numbers as one text such as 11,12,13, so a single comparison catches
        // both a missing and an extra case file.
        auto ids = [&](int code) {
            QStringList out;
            QSqlQuery q =
                d.exec(QStringLiteral("SELECT f.FolderId FROM Folder f WHERE ") +
                       FolderState::condition(code, QStringLiteral("f")) + QStringLiteral(" ORDER BY f.FolderId"));
            while (q.next())
                out << q.value(0).toString();
            return out.join(QLatin1Char(','));
        };
        QCOMPARE(ids(FolderState::Active), QStringLiteral("11"));
        QCOMPARE(ids(FolderState::Inactive), QStringLiteral("12"));
        QCOMPARE(ids(FolderState::Deleted), QStringLiteral("13"));
        QCOMPARE(ids(FolderState::All), QStringLiteral("11,12,13"));
        // An unknown code must match no case file, not fall back to all of them.
        QCOMPARE(ids(7), QString());
        // The alias becomes part of the SQL text and can't be bound as a value, so anything but a
        // plain name has to throw before a query is built.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FolderState::condition(1, QStringLiteral("f; DROP")));
    }

    void personRules_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void personRules()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 3); // first person head and contact
        const qint64 first = PersonRules::head(d, folder);
        QVERIFY(first > 0);
        // Relies on addFamily() giving its members consecutive codes with the head first, so the
        // next code is the second member.
        const qint64 second = first + 1;
        // A second head: the rule first takes the flag from everyone.
        PersonRules::resetHead(d, folder);
        d.exec(QStringLiteral("UPDATE Person SET Sarparast = 1 WHERE Person_Code = ?"), {second});
        // Without the reset above, the old head would keep the flag and this count would be 2.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = ? AND Sarparast = 1"), {folder}),
                 1);
        QCOMPARE(PersonRules::head(d, folder), second);

        // Only the contact's edit reaches the case file.
        d.exec(QStringLiteral("UPDATE Person SET Name = ?, Cell = ? WHERE Person_Code IN (?, ?)"),
               {QStringLiteral("نرگس"), QStringLiteral("09121234567"), first, second});
        // The contact is the person in MainPersonId, not the head. The second person is now the
        // head but the contact is still the first, so the copy is refused for one and done for the
        // other, although both were edited alike.
        QVERIFY(!PersonRules::copyContact(d, folder, second));
        QVERIFY(PersonRules::copyContact(d, folder, first));
        QSqlQuery q = d.exec(QStringLiteral("SELECT Name, FolderMobile FROM Folder WHERE FolderId = ?"), {folder});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("نرگس"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("09121234567"));

        // A new row is marked with SyncState 1 and a changed one with 2. Each call goes to a
        // different row, so the three checks below can't hide one another.
        PersonRules::markNew(d, first);
        PersonRules::markChanged(d, second);
        PersonRules::markFolderChanged(d, folder);
        QCOMPARE(d.scalar(QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = ?"), {first}).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = ?"), {second}).toInt(), 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = ?"), {folder}).toInt(), 2);
    }

    void lookups_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void lookups()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FolderData data(d);
        Fixtures::Household h;
        h.folderId = 40;
        h.extra = {{QStringLiteral("HomeTel"), QStringLiteral("02155551234")}};
        Fixtures::addHousehold(d, h);
        Fixtures::PersonSpec p;
        // The name holds "_" and the family name holds "%", which are both wildcards in LIKE. The
        // searches below depend on these two characters.
        p.name = QStringLiteral("علی_رضا");
        p.family = QStringLiteral("100% امینی");
        p.extra = {{QStringLiteral("NatCode"), QStringLiteral("1234567891")},
                   {QStringLiteral("Cell"), QStringLiteral("09120000001")}};
        Fixtures::addPerson(d, 40, p);

        // The next number is one above the highest in use, so 40 gives 41.
        QCOMPARE(data.nextFolderId(), qint64(41));
        QVERIFY(data.folderExists(40));
        QVERIFY(!data.folderExists(41));
        QCOMPARE(data.folderOfNationalCode(QStringLiteral("1234567891")), qint64(40));
        // 0 means that no person has this national code.
        QCOMPARE(data.folderOfNationalCode(QStringLiteral("4521879632")), qint64(0));

        // Elsewhere: rows of the typed number are not duplicates of it.
        QVERIFY(data.nameElsewhere(QStringLiteral("علی_رضا"), QStringLiteral("امینی"), 0));
        // Part of a name is enough: "_" is found inside the stored name and "100%" inside the
        // family name. The last argument is the case file to leave out, and 41 leaves the row of
        // 40 in the search.
        QVERIFY(data.nameElsewhere(QStringLiteral("_"), QStringLiteral("100%"), 41));
        // Both names match the stored row, but it belongs to case file 40, which is the one left
        // out.
        QVERIFY(!data.nameElsewhere(QStringLiteral("علی"), QStringLiteral("امینی"), 40));
        // "%" and "_" are letters, not wildcards.
        QVERIFY(!data.nameElsewhere(QStringLiteral("علی"), QStringLiteral("1%0"), 0));
        // The typed name is really part of the stored one, so the family name decides. As a
        // wildcard, "_" would stand for the 1 and "_00" would match "100%".
        QVERIFY(!data.nameElsewhere(QStringLiteral("علی_"), QStringLiteral("_00"), 0));
        // If the quote ended the SQL string, the OR would make the condition true. Handled as a
        // value, the text matches no name.
        QVERIFY(!data.nameElsewhere(QStringLiteral("x' OR '1'='1"), QStringLiteral("امینی"), 0));
        QVERIFY(data.mobileElsewhere(QStringLiteral("09120000001"), 41));
        QVERIFY(!data.mobileElsewhere(QStringLiteral("09120000001"), 40));
        QVERIFY(data.homeTelElsewhere(QStringLiteral("02155551234"), 0));
        QVERIFY(!data.homeTelElsewhere(QStringLiteral("02155551234"), 40));
        // A home number has to match whole: 0215555 is only the beginning of the stored
        // 02155551234 and must not count as a duplicate.
        QVERIFY(!data.homeTelElsewhere(QStringLiteral("0215555"), 0));
    }

    // Names pasted with the Persian letters, stored with the Arabic ones (or the other way),
    // or with and without a zero-width non-joiner, are the same name to every duplicate check.
    void duplicatesFoldLetters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        // Removing this character from a spelling that has it leaves two texts that differ in
        // nothing else and look almost the same in an editor.
        const QString zwnj(QChar(0x200C));
        const struct
        {
            const char *tag;
            QString stored, typed;
            bool found;
        } cases[] = {
            {"yeh typed, Arabic yeh stored", QStringLiteral("كريمي"), QStringLiteral("کریمی"), true},
            {"Arabic yeh typed, yeh stored", QStringLiteral("کریمی"), QStringLiteral("كريمي"), true},
            {"keheh typed, Arabic kaf stored", QStringLiteral("كاظمي"), QStringLiteral("کاظمی"), true},
            {"joiner typed, none stored", QStringLiteral("حسن‌زاده").remove(zwnj),
             QStringLiteral("حسن‌زاده"), true},
            {"none typed, joiner stored", QStringLiteral("حسن‌زاده"), QStringLiteral("حسنزاده"), true},
            {"another name", QStringLiteral("كريمي"), QStringLiteral("کاظمی"), false},
        };
        // Each case runs on each engine. The last case has two different names and fails if the
        // folding, or the search itself, matches too much.
        for (const QString &engine : TestEngines::availableEngines())
            for (const auto &c : cases)
                QTest::addRow("%s %s", qPrintable(engine), c.tag) << engine << c.stored << c.typed << c.found;
    }
    void duplicatesFoldLetters()
    {
        QFETCH(QString, engine);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Fixtures::Household h;
        h.folderId = 60;
        h.extra = {{QStringLiteral("Name"), QStringLiteral("علي")}, {QStringLiteral("Family"), stored}};
        Fixtures::addHousehold(d, h);
        Fixtures::PersonSpec p;
        p.name = QStringLiteral("علي");
        p.family = stored;
        Fixtures::addPerson(d, 60, p);

        // Typed with the Persian yeh while both rows store the Arabic one, so the first name has
        // to be folded in every case, including those about the joiner.
        const QString name = QStringLiteral("علی");
        QCOMPARE(FolderData(d).nameElsewhere(name, typed, 0), found);
        // Both lists must agree with nameElsewhere() above, so that a reported duplicate can also
        // be shown. Note the order: the family name is passed before the name.
        for (const ListQuery &lq : {FolderData::sameFolders(0, typed, name), FolderData::samePersons(0, typed, name)}) {
            QString sql = lq.sql;
            // The values are bound by position below, so this works only while :text stands before
            // :name and each appears once in the SQL.
            sql.replace(QStringLiteral(":text"), QStringLiteral("?"))
                .replace(QStringLiteral(":name"), QStringLiteral("?"));
            // scalar() gives a valid value as soon as there is a row, so validity alone tells
            // whether the list found the duplicate.
            QCOMPARE(d.scalar(sql, {lq.params.value(QStringLiteral(":text")), lq.params.value(QStringLiteral(":name"))})
                         .isValid(),
                     found);
        }
    }

    void sameLists_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void sameLists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        for (qint64 id : {51, 52, 53}) {
            Fixtures::Household h;
            h.folderId = id;
            // 51 and 52 share both names, while 53 shares only the family name. The phone numbers
            // end in the case file's number, so 52 gets 021500052 and 093500052.
            h.extra = {{QStringLiteral("Name"), id == 53 ? QStringLiteral("زهرا") : QStringLiteral("حسن")},
                       {QStringLiteral("Family"), QStringLiteral("رحیمی")},
                       {QStringLiteral("HomeTel"), QStringLiteral("0215000%1").arg(id)},
                       {QStringLiteral("FolderMobile"), QStringLiteral("0935000%1").arg(id)}};
            Fixtures::addHousehold(d, h);
            Fixtures::PersonSpec p;
            p.name = h.extra.value(QStringLiteral("Name")).toString();
            p.family = QStringLiteral("رحیمی");
            p.extra = {{QStringLiteral("Cell"), h.extra.value(QStringLiteral("FolderMobile"))}};
            Fixtures::addPerson(d, id, p);
        }
        // Runs a list's query and joins one column of its rows with commas. The lists are given as
        // SQL with named placeholders, which are turned into positional ones here.
        auto keys = [&](const ListQuery &lq, int column) {
            QString sql = lq.sql;
            QVariantList binds;
            // Named placeholders in their order of appearance.
            for (const QString &name : {QStringLiteral(":text"), QStringLiteral(":name")}) {
                // A query need not use both names, and a value is bound only for a placeholder
                // that is there. A spare one would no longer fit the number of question marks.
                if (sql.contains(name)) {
                    sql.replace(name, QStringLiteral("?"));
                    binds << lq.params.value(name);
                }
            }
            QStringList out;
            // The fixed sort makes the joined text the same on each engine, whatever order the
            // rows are found in.
            QSqlQuery q = d.exec(sql + QStringLiteral(" ORDER BY 1, 2"), binds);
            while (q.next())
                out << q.value(column).toString();
            return out.join(QLatin1Char(','));
        };
        // Parts of both names are enough. 53 has the family name too, but its name does not
        // contain the typed part, so it drops out.
        QCOMPARE(keys(FolderData::sameFolders(0, QStringLiteral("رحیم"), QStringLiteral("حس")), 0),
                 QStringLiteral("51,52"));
        // An empty name does not narrow the list, so the family name alone finds all three.
        QCOMPARE(keys(FolderData::sameFolders(0, QStringLiteral("رحیمی"), QString()), 0), QStringLiteral("51,52,53"));
        // Kind 1 searches the home number and matches inside it: 500052 is the end of 021500052.
        QCOMPARE(keys(FolderData::sameFolders(1, QStringLiteral("500052"), QString()), 0), QStringLiteral("52"));
        QCOMPARE(keys(FolderData::sameFolders(2, QStringLiteral("0935"), QString()), 0), QStringLiteral("51,52,53"));
        // The main text is required: when it is empty, the name alone must not list anything.
        QCOMPARE(keys(FolderData::sameFolders(0, QString(), QStringLiteral("حسن")), 0), QString());
        // An unknown kind gives an empty list, not an error.
        QCOMPARE(keys(FolderData::sameFolders(3, QStringLiteral("رحیمی"), QString()), 0), QString());
        QCOMPARE(keys(FolderData::samePersons(0, QStringLiteral("رحیمی"), QStringLiteral("زهرا")), 0),
                 QStringLiteral("53"));
        // For persons, kind 1 is the mobile number, which sameFolders() has as kind 2. The kinds
        // are therefore not interchangeable between the two lists.
        QCOMPARE(keys(FolderData::samePersons(1, QStringLiteral("09350005"), QString()), 0),
                 QStringLiteral("51,52,53"));
        // Kind 2 does not exist for persons, so even a beginning that all three numbers share
        // finds nothing.
        QCOMPARE(keys(FolderData::samePersons(2, QStringLiteral("0935"), QString()), 0), QString());
    }

    void insertNewStoresBothRows_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void insertNewStoresBothRows()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Fixtures::addFamily(d, 2); // persons exist: the new one continues after them
        const qint64 before = d.scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Person")).toLongLong();
        FolderData data(d);
        const qint64 code = data.insertNew(household(d, 700), QStringLiteral("FolderNewForm"), QStringLiteral("aSave"));
        // The code returned is the new person's, one above the highest code stored before the
        // save.
        QCOMPARE(code, before + 1);
        QSqlQuery q = d.exec(QStringLiteral("SELECT SyncState, MainPersonId, Active FROM Folder WHERE FolderId = 700"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // The case file must point to the person stored with it as its contact, although
        // household() sets no MainPersonId.
        QCOMPARE(q.value(1).toLongLong(), code);
        QCOMPARE(q.value(2).toInt(), 0);
        // On a first save only the case file gets SyncState 1, and the person's stays NULL.
        // household() sets neither, so both results come from the save.
        QVERIFY(d.scalar(QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = ?"), {code}).isNull());
        // The log text is compared as written, with the Arabic yeh in it, so the letters here have
        // to stay in step with the text the save writes.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ? AND TableName = 'Folder'"),
                       {QStringLiteral("ثبت اطلاعات شخصي پرونده 700")}),
                 1);
        // The person's log row is found by its code, which is kept as text in Cmnt.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Cmnt = ? AND TableName = 'Person'"),
                       {QString::number(code)}),
                 1);
    }

    void failedSaveStoresNothing_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The person insert is refused (a reference to no row), after the case file's insert.
            QTest::addRow("person refused %s", qPrintable(e)) << e << "FamilyTypeId" << QVariant(9999);
            QTest::addRow("person in-family state refused %s", qPrintable(e)) << e << "InFamilyStateId" << QVariant(77);
        }
    }
    void failedSaveStoresNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Counted before the save, because the check afterwards is that the number has not
        // changed, not that the log is empty.
        const int logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        NewCaseFile f = household(d, 800);
        // household() leaves this column out, so the added value is the only cause of the refusal,
        // and removing it later is enough to mend the case file.
        f.person.insert(column, value);
        FolderData data(d);
        QVERIFY_THROWS_EXCEPTION(db::DbError, data.insertNew(f, QStringLiteral("FolderNewForm"), QString()));
        // The case file was inserted before the person was refused, so this row is gone only if
        // the save undoes all its steps together. The log rows must go the same way.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = 800")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 800")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
        // Saving again once mended stores the pair.
        f.person.remove(column);
        // This would throw if the failed save had kept number 800 or left the database unable to
        // take a new save.
        data.insertNew(f, QStringLiteral("FolderNewForm"), QString());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 800")), 1);
    }

    void existingNumberIsRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void existingNumberIsRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FolderData data(d);
        data.insertNew(household(d, 900), QStringLiteral("FolderNewForm"), QString());
        // Written out with try and catch because the kind of the error is checked too, not only
        // that one is thrown.
        try {
            data.insertNew(household(d, 900), QStringLiteral("FolderNewForm"), QString());
            QFAIL("a second case file 900 was stored");
        } catch (const db::DbError &e) {
            // The kind tells a number that is already taken from other database errors, and it has
            // to be the same on each engine.
            QCOMPARE(e.kind(), db::ErrorKind::UniqueViolation);
        }
        // Still one person: the refused save must not add a second one to the existing case file.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 900")), 1);
    }

    void longValuesStoredWhole_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longValuesStoredWhole()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The test values have 100 letters, 16 digits and 24 digits. They must come back
        // unchanged, neither cut to the column's length nor refused.
        const QString family = QString(100, QChar(0x0628));
        NewCaseFile f = household(d, 901);
        f.folder.insert(QStringLiteral("Family"), family);
        f.folder.insert(QStringLiteral("BankNumber"), QStringLiteral("1234567890123456"));
        f.folder.insert(QStringLiteral("BankSheba"), QStringLiteral("123456789012345678901234"));
        f.person.insert(QStringLiteral("Family"), family);
        f.person.insert(QStringLiteral("BankNumber"), QStringLiteral("1234567890123456"));
        f.person.insert(QStringLiteral("BankCard"), QStringLiteral("123456789012345678901234"));
        FolderData(d).insertNew(f, QStringLiteral("FolderNewForm"), QString());
        // Joining through MainPersonId reads the person that the save linked to the case file. The
        // family name is read from the case file and the bank values from the person.
        QSqlQuery q = d.exec(QStringLiteral("SELECT f.Family, p.BankNumber, p.BankCard FROM Folder f "
                                            "JOIN Person p ON p.Person_Code = f.MainPersonId WHERE f.FolderId = 901"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), family);
        QCOMPARE(q.value(1).toString(), QStringLiteral("1234567890123456"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("123456789012345678901234"));
    }

    // The lists added for these screens refuse the delete of a row still in use, on both engines
    // with the same kind of error (the "DELETE statement conflicted" message).
    void listRowsInUseAreKept_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void listRowsInUseAreKept()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        d.exec(
            QStringLiteral("INSERT INTO FinancialSituation (FinancialSituationId, FinancialSituation) VALUES (1, ?)"),
            {QStringLiteral("ضعیف")});
        d.exec(QStringLiteral("INSERT INTO InFamilyState (InFamilyStateId, InFamilyStateName) VALUES (1, ?)"),
               {QStringLiteral("ساکن")});
        // The case file and its person each point to one of the rows added above, which is what
        // makes those rows in use.
        Fixtures::Household h;
        h.extra = {{QStringLiteral("FinancialSituationId"), 1}};
        const qint64 folder = Fixtures::addHousehold(d, h);
        Fixtures::PersonSpec p;
        p.extra = {{QStringLiteral("InFamilyStateId"), 1}};
        Fixtures::addPerson(d, folder, p);
        // The reference is broken from both sides: the deletes remove a row still pointed to, and
        // the updates point to an id 5 that does not exist.
        for (const QString &sql :
             {QStringLiteral("DELETE FROM FinancialSituation"), QStringLiteral("DELETE FROM InFamilyState"),
              QStringLiteral("UPDATE Folder SET FinancialSituationId = 5"),
              QStringLiteral("UPDATE Person SET InFamilyStateId = 5")}) {
            try {
                d.exec(sql);
                QFAIL(qPrintable(sql + QStringLiteral(" was not refused")));
            } catch (const db::DbError &e) {
                // Both ways of breaking it must give the same kind, so callers need not tell the
                // engines apart.
                QCOMPARE(e.kind(), db::ErrorKind::ForeignKeyViolation);
            }
        }
        // Once no person points to the row, the same delete goes through. This shows that the
        // reference alone was holding it.
        d.exec(QStringLiteral("UPDATE Person SET InFamilyStateId = NULL"));
        d.exec(QStringLiteral("DELETE FROM InFamilyState"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM InFamilyState")), 0);
    }

    void bulkHouseholds_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void bulkHouseholds()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // This family is there before the bulk rows, which must continue after it. The counts
        // below start at the first bulk number to leave it out.
        Fixtures::addFamily(d, 1);
        const qint64 first = Fixtures::bulkHouseholds(d, 30, 4, 7);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId >= ?"), {first}), 30);
        // 30 households of 4 persons make 120 rows.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId >= ?"), {first}), 120);
        // As many different codes as persons means that no two share one, so the bulk rows cause
        // no false duplicates. The mobile numbers below are held to the same rule.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT NatCode) FROM Person WHERE FolderId >= ?"), {first}),
                 120);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT Cell) FROM Person WHERE FolderId >= ?"), {first}), 120);
        // Every case file's contact is its head, with the head's name and mobile.
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM Folder f JOIN Person p ON p.Person_Code = f.MainPersonId "
                                    "WHERE p.Sarparast = 1 AND p.FolderId = f.FolderId AND p.Name = f.Name "
                                    "AND p.Cell = f.FolderMobile AND f.AreaId IS NOT NULL AND f.HomeTel <> ''")),
            30);
        // Each generated code must also pass the program's own check. The loop would pass without
        // any rows, but the counts above have shown that there are 120.
        QSqlQuery q = d.exec(QStringLiteral("SELECT NatCode FROM Person WHERE FolderId >= ?"), {first});
        while (q.next())
            QVERIFY2(TLib::CheckCodemeli(q.value(0).toString()), qPrintable(q.value(0).toString()));
    }
};

// Starts without a GUI application, so nothing in this test may create a widget. The moc include
// after it is needed because the test class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCaseFileData)
#include "tst_casefiledata.moc"
