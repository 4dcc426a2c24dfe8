/*
 * Runs the case-file data classes against a test database and reads the tables back, mostly with
 * plain SQL, to see what a save, look-up or delete really left behind. Each test takes an engine
 * name from its _data table, opens its own TestDatabase on it, fills that through Fixtures or
 * direct statements, and then calls PersonData, FolderData, FolderEditData, IncomeData,
 * SideRecordData or ListData. Two traces recur in the checks: the SyncState columns and the rows
 * of Log. Setup may leave traces of its own, so several tests first set SyncState to 0 or note the
 * log count, and that has to happen before the call under test.
 */
#include "casefiles/data/FolderData.h"
#include "casefiles/data/FolderEditData.h"
#include "casefiles/data/IncomeData.h"
#include "casefiles/data/PersonData.h"
#include "casefiles/data/SideRecordData.h"
#include "casefiles/ui/InFamilyStateForm.h"
#include "foundation/app/lists/ListData.h"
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

// Reads the first value as an int. A null or non-numeric value becomes 0, so 0 alone does not
// prove that rows were counted.
int count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

// Counts over the whole Log table, not one case file, which is why callers compare with an earlier
// count or pass a specific text. The default pattern matches any Work that is not null.
int logRows(db::Database &d, const QString &like = QStringLiteral("%"))
{
    return count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE ?"), {like});
}

// Leaves the conversion to the caller, so person codes and money sums can go through toLongLong,
// where count would cut them to an int.
QVariant value(db::Database &d, const QString &sql, const QVariantList &binds)
{
    return d.scalar(sql, binds);
}

} // namespace

// Qt Test calls each _data slot once to build its table, then runs the slot of the same name once
// per row.
class TestCaseRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Called before every data row, so each row starts with the test user logged in, whatever the
    // row before it did.
    void init() { loginTestUser(); }

    // (head at opening, saved head flag, the edited person is the contact, new person) ->
    // one head at most, the contact columns, the upload states and the audit rows.
    void headAndContact_data()
    {
        // The engine column has to be added first, because the rows below stream the engine ahead
        // of the four flags.
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("headAtOpening");
        QTest::addColumn<bool>("savedHead");
        QTest::addColumn<bool>("isContact");
        QTest::addColumn<bool>("isNew");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Each number from 0 to 15 packs the four flags. For example 5 is binary 0101: a head
            // at opening, who is not the saved person, and an edited contact who is not new.
            // Dropping the contact-and-new pairs leaves 12 rows per engine.
            for (int bits = 0; bits < 16; ++bits) {
                const bool head = bits & 1, saved = bits & 2, contact = bits & 4, isNew = bits & 8;
                if (contact && isNew)
                    continue; // a new person is nobody's contact yet
                // The flags are part of the row name, so a failure shows its combination, such as
                // "head1 saved0 contact1 new0" after the engine.
                QTest::addRow("%s head%d saved%d contact%d new%d", qPrintable(e), head, saved, contact, isNew)
                    << e << head << saved << contact << isNew;
            }
        }
    }
    // Person 501 is the possible old head. The save edits 502, or adds a third person, and the
    // checks follow the head flag, the contact's copied columns, the upload states and the log.
    void headAndContact()
    {
        QFETCH(QString, engine);
        QFETCH(bool, headAtOpening);
        QFETCH(bool, savedHead);
        QFETCH(bool, isContact);
        QFETCH(bool, isNew);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d, {50});
        Fixtures::PersonSpec first;
        first.personCode = 501;
        first.name = QStringLiteral("رضا");
        first.family = QStringLiteral("کریمی");
        first.sarparast = headAtOpening ? 1 : 0;
        Fixtures::addPerson(d, folder, first);
        Fixtures::PersonSpec second;
        second.personCode = 502;
        second.name = QStringLiteral("زهرا");
        Fixtures::addPerson(d, folder, second);
        // Clears the states left by the setup, so a 1 or 2 read later comes from the save.
        d.exec(QStringLiteral("UPDATE Person SET SyncState = 0"));
        // The contact columns get values that belong to neither person, so both a copy and a
        // missing copy show up below.
        d.exec(QStringLiteral("UPDATE Folder SET SyncState = 0, MainPersonId = ?, Name = 'x', Family = 'y', "
                              "FolderMobile = '09100000000'"),
               {isContact ? 502 : 501});
        // Taken after the setup and right before the save, so only the save's own rows enter the
        // difference.
        const int logsBefore = logRows(d);

        PersonSave s;
        s.folderId = folder;
        // A code of -1 asks for a new person; 502 is an existing one.
        s.personCode = isNew ? -1 : 502;
        // Here the head is a person code, with 0 for no head, unlike the bool of the same name in
        // the test.
        s.headAtOpening = headAtOpening ? 501 : 0;
        s.row = {.Deleted = 0,
                 .Sarparast = savedHead ? 1 : 0,
                 .Name = QStringLiteral("مینا"),
                 .Family = QStringLiteral("احمدی"),
                 .Cell = QStringLiteral("09121234567")};
        s.stamp = QStringLiteral("test");
        // For a new person the returned code is the only way to find the row again in the checks
        // below.
        const qint64 code = PersonData::save(d, s);

        const int heads =
            count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = ? AND Sarparast = 1"), {folder});
        // With 501 as head and the flag saved, 501 must lose it, giving 1 and not 2. With 501 as
        // head and the flag not saved, 501 keeps it. Only when neither holds is the count 0.
        QCOMPARE(heads, (savedHead || headAtOpening) ? 1 : 0);
        if (savedHead)
            QCOMPARE(PersonRulesHead(d, folder), code);
        QSqlQuery f = d.exec(
            QStringLiteral("SELECT Name, Family, FolderMobile, SyncState FROM Folder WHERE FolderId = ?"), {folder});
        QVERIFY(f.next());
        // The saved name reaches the case file only through its contact; for anyone else the
        // placeholder stays.
        QCOMPARE(f.value(0).toString(), isContact ? QStringLiteral("مینا") : QStringLiteral("x"));
        QCOMPARE(f.value(2).toString(), isContact ? QStringLiteral("09121234567") : QStringLiteral("09100000000"));
        // The case file is marked changed when its contact columns were rewritten or the head
        // passed from one person to another. Naming a first head is not enough: head0 saved1
        // contact0 expects 0.
        QCOMPARE(f.value(3).toInt(), (isContact || (savedHead && headAtOpening)) ? 2 : 0);
        // An inserted person carries 1 and an edited one 2.
        QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = ?"), {code}).toInt(),
                 isNew ? 1 : 2);
        // 501 stays at 0 even in the rows where the save takes the head flag away from it.
        QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = 501"), {}).toInt(), 0);
        // When a new person is added, 502 is only a bystander and must keep its 0.
        if (!isNew)
            QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = 502"), {}).toInt(), 2);
        else
            QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = 502"), {}).toInt(), 0);
        // One row for every save, one more for a new person and one more for a saved head: a new
        // head expects 3 rows, a plain edit 1.
        const int expectedLogs = 1 + (isNew ? 1 : 0) + (savedHead ? 1 : 0);
        QCOMPARE(logRows(d) - logsBefore, expectedLogs);
        // The head-reset row is expected even when nobody was head before; the pattern then simply
        // leaves out the former head's name.
        if (savedHead)
            QCOMPARE(logRows(d, QStringLiteral("%") + (headAtOpening ? QStringLiteral("رضا کریمی") : QString()) +
                                    QStringLiteral(" ویرایش فیلد سرپرست به خیر%")),
                     1);
    }

    // A failure after the head reset (the person's state names no row) leaves everything.
    void failedSaveChangesNothing_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The save has to clear the old head before it can store the new one, so this shows that the
    // earlier steps are undone along with the failed one.
    void failedSaveChangesNothing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 2, {60});
        const qint64 head = PersonRulesHead(d, folder);
        const qint64 other =
            value(d, QStringLiteral("SELECT MAX(Person_Code) FROM Person WHERE FolderId = ?"), {folder}).toLongLong();
        // If both were the same person, no head would be reset and the test would prove nothing.
        QVERIFY(head != other);
        d.exec(QStringLiteral("UPDATE Folder SET SyncState = 0"));
        const int logsBefore = logRows(d);
        PersonSave s;
        s.folderId = folder;
        s.personCode = other;
        s.headAtOpening = head;
        // No state 999 was added, so the store has to refuse the person row.
        s.row = {.Sarparast = 1, .InFamilyStateId = 999};
        QVERIFY_THROWS_EXCEPTION(db::DbError, PersonData::save(d, s));
        QCOMPARE(PersonRulesHead(d, folder), head);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE Sarparast = 1 AND FolderId = ?"), {folder}),
                 1);
        // Log rows written ahead of the failure must vanish too, hence the same count and not
        // merely a small one.
        QCOMPARE(logRows(d), logsBefore);
        QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = ?"), {folder}).toInt(), 0);
    }

    // The look-ups behind the duplicate warnings of the person editor.
    void duplicates_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Case file 70 holds person 701 and case file 71 holds person 711, so each look-up can be
    // asked from the owner's side and from the other's.
    void duplicates()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 a = Fixtures::addHousehold(d, {70});
        const qint64 b = Fixtures::addHousehold(d, {71});
        Fixtures::PersonSpec p;
        p.personCode = 701;
        p.name = QStringLiteral("حسن");
        p.family = QStringLiteral("رضایی");
        p.extra = {{QStringLiteral("NatCode"), QStringLiteral("0012345679")},
                   {QStringLiteral("Cell"), QStringLiteral("09123334444")}};
        Fixtures::addPerson(d, a, p);
        p.personCode = 711;
        p.name = QStringLiteral("مریم");
        p.family = QStringLiteral("نوری");
        // The spec is reused for the second person, so the whole list is replaced; otherwise both
        // would share a national code and mobile.
        p.extra = {{QStringLiteral("NatCode"), QStringLiteral("0000000000")},
                   {QStringLiteral("Cell"), QStringLiteral("09125556666")}};
        Fixtures::addPerson(d, b, p);
        FolderData data(d);
        // Name: another case file warns, the same case file does not.
        QVERIFY(data.nameElsewhere(QStringLiteral("حسن"), QStringLiteral("رضایی"), b));
        // The last argument is the case file being edited, whose own people are left out of the
        // search.
        QVERIFY(!data.nameElsewhere(QStringLiteral("حسن"), QStringLiteral("رضایی"), a));
        // National code: one's own is no duplicate, another's is, naming its case file.
        QCOMPARE(PersonData::folderOfNationalCode(d, QStringLiteral("0012345679"), 701), 0);
        // With -1, for a person not stored yet, nobody is left out, so the match in case file 70
        // is reported.
        QCOMPARE(PersonData::folderOfNationalCode(d, QStringLiteral("0012345679"), -1), a);
        QCOMPARE(PersonData::folderOfNationalCode(d, QStringLiteral("0012345679"), 711), a);
        // Mobile used only within the case file: no list.
        QVERIFY(!data.mobileElsewhere(QStringLiteral("09125556666"), b));
        // The same number asked from case file 70 is found in 71, so it counts as used elsewhere.
        QVERIFY(data.mobileElsewhere(QStringLiteral("09125556666"), a));
    }

    // Main data: open and save keeps every value and UpdateDate; a contact change logs one row.
    void mainData_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void mainData()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Fixtures::Household h;
        h.folderId = 80;
        // The amount is far above the 32-bit limit of 2147483647, so a narrowing step anywhere on
        // the way would change it.
        h.extra = {{QStringLiteral("UpdateDate"), QStringLiteral("1402/05/06")},
                   {QStringLiteral("HomeTel"), QStringLiteral("02155667788")},
                   {QStringLiteral("RahnAmount"), 150000000000LL}};
        const qint64 folder = Fixtures::addFamily(d, 2, h);
        const QVariantMap before = FolderEditData::load(d, folder);
        QVariantMap values = before;
        values.remove(QStringLiteral("UpdateDate")); // left empty: the stored date stays
        const int logsBefore = logRows(d);
        FolderEditData::save(d, folder, values, QString(), QStringLiteral("FolderEditForm"), QStringLiteral("aSave"));
        QVariantMap after = FolderEditData::load(d, folder);
        // Walks the keys loaded before the save, UpdateDate included, and compares them as text,
        // so a mere change of value type does not fail. The failing key is printed.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()).toString() == it.value().toString(), qPrintable(it.key()));
        QCOMPARE(logRows(d) - logsBefore, 1);
        // The contact was not changed, so the single row counted above must not be a contact row.
        QCOMPARE(logRows(d, QStringLiteral("%ویرایش فیلد رابط پرونده%")), 0);
        QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = ?"), {folder}).toInt(), 2);

        // Each entry pairs a person code with a name. The log check below relies on the first
        // entry being the current contact and the second the new one.
        const auto persons = FolderEditData::contacts(d, folder);
        QCOMPARE(persons.size(), 2);
        values.insert(QStringLiteral("MainPersonId"), persons.at(1).first);
        FolderEditData::save(d, folder, values, persons.at(1).second, QStringLiteral("FolderEditForm"),
                             QStringLiteral("aSave"));
        // The pattern has no closing wildcard: the text must end with the new contact's name and
        // one space.
        QCOMPARE(logRows(d, QStringLiteral("%ویرایش فیلد رابط پرونده از ") + persons.at(0).second +
                                QStringLiteral(" به ") + persons.at(1).second + QStringLiteral(" ")),
                 1);
    }

    // Income: the sum over every row, effective or not; editing keeps the row's flag.
    void income_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void income()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d, {90});
        d.exec(QStringLiteral("INSERT INTO DaramadType (DaramadTypeId, DaramadTypeName) VALUES (1, 'یارانه'), "
                              "(2, 'فاقد درآمد')"));
        d.exec(QStringLiteral("UPDATE Folder SET SyncState = 0"));
        // The leading 0 marks a row not stored yet; save returns the id it was given.
        Income a{0, folder, QStringLiteral("1403"), 1, QStringLiteral("ماهانه"), 4000000000000LL, true};
        const qint64 first = IncomeData::save(d, a);
        // This row is not effective and costs only 1, so leaving it out of the sum would give
        // 4000000000000 instead of 4000000000001.
        Income b{0, folder, QStringLiteral("1402"), 2, QString(), 1, false};
        const qint64 second = IncomeData::save(d, b);
        QCOMPARE(IncomeData::sum(d, folder), 4000000000001LL);
        // The total is also kept on the case file itself and must match the computed sum after
        // each change.
        QCOMPARE(value(d, QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = ?"), {folder}).toLongLong(),
                 4000000000001LL);
        QCOMPARE(value(d, QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = ?"), {folder}).toInt(), 2);
        // Loading the row before editing it brings the stored flag along, so the save below writes
        // false back.
        Income reopened = *IncomeData::load(d, folder, second);
        QCOMPARE(reopened.AsarGozar, false);
        reopened.Price = 5;
        IncomeData::save(d, reopened);
        QCOMPARE(IncomeData::load(d, folder, second)->AsarGozar, false);
        QCOMPARE(IncomeData::load(d, folder, second)->Year, QStringLiteral("1402"));
        IncomeData::remove(d, folder, first);
        // The second row went from 1 to 5 and the first is gone, so the stored total must follow
        // both the edit and the removal.
        QCOMPARE(value(d, QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = ?"), {folder}).toLongLong(),
                 5LL);
        // An unknown id gives an empty result, not an error.
        QVERIFY(!IncomeData::load(d, folder, 999).has_value());
    }

    // Guardian and introducer: one row per case file, logged with the insert then the edit text.
    void sideRecords_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kind");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("guardian %s", qPrintable(e)) << e << int(SideKind::Guardian);
            QTest::addRow("introducer %s", qPrintable(e)) << e << int(SideKind::Introducer);
        }
    }
    // The same steps serve both kinds; table, key column and log texts all come from
    // SideRecordData for the kind in the row.
    void sideRecords()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        const SideKind k = SideKind(kind);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d, {95});
        QVERIFY(SideRecordData::load(d, k, folder).isEmpty());
        QVariantMap v = {{QStringLiteral("Name"), QStringLiteral("احمد")},
                         {QStringLiteral("Family"), QStringLiteral("نیک")}};
        const qint64 key = SideRecordData::save(d, k, folder, v, QStringLiteral("u"), QString(), QString());
        // There is no wildcard here: the whole log text is the insert wording followed by the case
        // file's number, 95.
        QCOMPARE(logRows(d, SideRecordData::insertWork(k) + QStringLiteral("95")), 1);
        v.insert(QStringLiteral("Cell"), QStringLiteral("09121112222"));
        // Getting the same key back shows that the second save changed the existing row.
        QCOMPARE(SideRecordData::save(d, k, folder, v, QStringLiteral("u"), QString(), QString()), key);
        QCOMPARE(logRows(d, SideRecordData::editWork(k) + QStringLiteral("95")), 1);
        QCOMPARE(SideRecordData::load(d, k, folder).value(QStringLiteral("Cell")).toString(),
                 QStringLiteral("09121112222"));
        // A second row for the case file is refused by the store.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("INSERT INTO %1 (%2, FolderId) VALUES (999, ?)")
                                                         .arg(SideRecordData::table(k), SideRecordData::keyColumn(k)),
                                                     {folder}));
    }

    // A state still held by a person is not deleted; a free one is.
    void inFamilyStateInUse_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void inFamilyStateInUse()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO InFamilyState (InFamilyStateId, InFamilyStateName) VALUES (1, 'ساکن'), "
                              "(2, 'مهاجر')"));
        Fixtures::PersonSpec p;
        p.extra = {{QStringLiteral("InFamilyStateId"), 1}};
        Fixtures::addPerson(d, Fixtures::addHousehold(d), p);
        // Written out with try and catch because the kind of the error is checked as well as its
        // type. QFAIL ends the test if the delete goes through.
        try {
            ListData::Delete(d, TInFamilyStateForm::descriptor(), 1);
            QFAIL("deleted a state in use");
        } catch (const db::DbError &e) {
            QCOMPARE(e.kind(), db::ErrorKind::ForeignKeyViolation);
        }
        ListData::Delete(d, TInFamilyStateForm::descriptor(), 2);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM InFamilyState")), 1);
    }

private:
    // Gives the lowest code among the heads. Without a head MIN is null and the result 0, the same
    // value PersonSave uses for no head. Several heads would go unnoticed here, so the tests count
    // them separately.
    static qint64 PersonRulesHead(db::Database &d, qint64 folder)
    {
        return d
            .scalar(QStringLiteral("SELECT MIN(Person_Code) FROM Person WHERE FolderId = ? AND Sarparast = 1"),
                    {folder})
            .toLongLong();
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestCaseRecords)
#include "tst_caserecords.moc"
