// The case-file window's side lists as data: the texts their queries compute, and each
// deletion with what belongs to its row (pictures, instalments, the audit row), on both engines.
#include "CaseFileTestData.h"
#include "FileStoreFixture.h"
#include "ListRows.h"
#include "casefiles/data/IncomeData.h"
#include "casefiles/data/SideDeleteData.h"
#include "casefiles/data/SideListData.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QFile>
#include <QTest>

namespace casefiles {
}
using namespace casefiles;

using Kind = SideDeleteData::Kind;

namespace {

// Names the form and action a deletion is started from. The checks below do not read it back.
const SideDeleteData::Origin kOrigin{QStringLiteral("ClientFolderForm"), QStringLiteral("aDelete")};

// A stored picture file where the file store keeps table/column/key.
void putFile(FileStoreFixture &fs, const QString &table, const QString &column, qint64 key)
{
    // The file name is the key plus ".jpg", so key 7 gives 7.jpg, matching the '7' that addRow()
    // writes into the picture columns.
    const QString path = fs.stored(table, column, QString::number(key) + QStringLiteral(".jpg"));
    // Creates the table and column folders; opening a file for writing does not create missing
    // directories.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // Inside a helper QVERIFY returns from the helper alone: the test is marked as failed, but its
    // caller carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
}

// Tells deletions() what addRow() created, and so what must be gone after a deletion or still
// there after a refusal.
struct Stored
{
    // The main table and its id column. The picture tables use the same column name to point back
    // at the row, which lets deletions() break that link by s.key.
    QString table, key;
    QStringList tables;                       // of the row and of what belongs to it: row 7 is their only row
    QList<std::pair<QString, QString>> files; // table, column
};

// Row 7 of the kind with its dependants, for the case file and one of its persons.
Stored addRow(db::Database &d, FileStoreFixture &fs, Kind kind, qint64 folder, qint64 person)
{
    Stored s;
    switch (kind) {
    case Kind::Reminder:
    case Kind::Comment: {
        // Both kinds are built alike, so the names follow from the table: Comment gives CommentId
        // and CommentPics.
        const QString table = kind == Kind::Reminder ? QStringLiteral("Reminder") : QStringLiteral("Comment");
        s = {table, table + QStringLiteral("Id"), {}, {{table + QStringLiteral("Pics"), QStringLiteral("Pic")}}};
        // No FolderId is written here; the row belongs to the case file through its person.
        d.exec(QStringLiteral("INSERT INTO %1 (%2, Person_Code, Writer) VALUES (7, ?, ?)").arg(s.table, s.key),
               {person, QStringLiteral("مدیر")});
        d.exec(QStringLiteral("INSERT INTO %1Pics (%2, Pic) VALUES (7, '7')").arg(s.table, s.key));
        s.tables = {s.table, s.table + QStringLiteral("Pics")};
        break;
    }
    // The pictures are columns of the row itself, so there is no second table to empty, but there
    // are two files to remove.
    case Kind::Medical:
        s = {QStringLiteral("MedicineData"),
             QStringLiteral("MedicineDataId"),
             {},
             {{QStringLiteral("MedicineData"), QStringLiteral("Pic1")},
              {QStringLiteral("MedicineData"), QStringLiteral("Pic5")}}};
        d.exec(QStringLiteral("INSERT INTO MedicineData (MedicineDataId, FolderId, Person_Code, Pic1, Pic5) "
                              "VALUES (7, ?, ?, '7', '7')"),
               {folder, person});
        s.tables = {s.table};
        break;
    case Kind::SupporterHelp:
        s = {QStringLiteral("KheiriehHelp"),
             QStringLiteral("KheiriehHelpId"),
             {},
             {{QStringLiteral("KheiriehHelpPics"), QStringLiteral("Pic")}}};
        d.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpPrice) "
                              "VALUES (7, ?, 1, 2500000)"),
               {folder});
        d.exec(QStringLiteral("INSERT INTO KheiriehHelpPics (KheiriehHelpId, Pic) VALUES (7, '7')"));
        s.tables = {s.table, QStringLiteral("KheiriehHelpPics")};
        break;
    // Neither files nor dependent rows, which is why deletions_data() has no refused case for it.
    case Kind::Relative:
        s = {QStringLiteral("PersonFamily"), QStringLiteral("PersonFamilyId"), {}, {}};
        d.exec(QStringLiteral("INSERT INTO PersonFamily (PersonFamilyId, FolderId, Name) VALUES (7, ?, ?)"),
               {folder, QStringLiteral("حسین")});
        s.tables = {s.table};
        break;
    // One picture row carries two columns, so a single dependent row stands for two files.
    case Kind::Statement:
        s = {QStringLiteral("SorateHesab"),
             QStringLiteral("SorateHesabId"),
             {},
             {{QStringLiteral("SorateHesabPic"), QStringLiteral("Pic1")},
              {QStringLiteral("SorateHesabPic"), QStringLiteral("Pic2")}}};
        d.exec(QStringLiteral("INSERT INTO SorateHesab (SorateHesabId, FolderId, Title) VALUES (7, ?, ?)"),
               {folder, QStringLiteral("اجاره")});
        d.exec(QStringLiteral("INSERT INTO SorateHesabPic (SorateHesabId, Pic1, Pic2) VALUES (7, '7', '7')"));
        s.tables = {s.table, QStringLiteral("SorateHesabPic")};
        break;
    // deletions_data() lists the loan but not the income, whose deletion incomeDelete() tests with
    // rows of its own.
    case Kind::Loan:
    case Kind::Income:
        s = {QStringLiteral("Vam"), QStringLiteral("VamId"), {}, {}};
        d.exec(QStringLiteral("INSERT INTO Vam (VamId, FolderId, VamAmount, GhestAmount) VALUES (7, ?, 2000, 1000)"),
               {folder});
        // Both instalments start unpaid, so the loan can be deleted; the refused case later marks
        // GhestId 2 as paid.
        d.exec(QStringLiteral("INSERT INTO Ghest (GhestId, VamId, Amount, Paid) VALUES (1, 7, 1000, 0), "
                              "(2, 7, 1000, 0)"));
        // Ghest is left out because it holds two rows, while the check over this list expects
        // exactly one per table. deletions() counts the instalments separately.
        s.tables = {s.table};
        break;
    }
    for (const auto &[table, column] : s.files)
        putFile(fs, table, column, 7);
    return s;
}

} // namespace

class TstSideListData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }

    // The texts the members' query computes, and the loans' and income's.
    void computedTexts_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void computedTexts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        const qint64 folder = Fixtures::addHousehold(d);
        Fixtures::addPerson(d, folder,
                            {.name = QStringLiteral("فاطمه"),
                             .sarparast = 1,
                             .extra = {{QStringLiteral("Sex"), 0},
                                       {QStringLiteral("Married"), 1},
                                       {QStringLiteral("Sayyed"), 1},
                                       {QStringLiteral("FamilyTypeId"), 1},
                                       {QStringLiteral("GradeId"), 2}}});
        Fixtures::addPerson(d, folder,
                            {.name = QStringLiteral("رضا"),
                             .deleted = 1,
                             .extra = {{QStringLiteral("Sex"), 1}, {QStringLiteral("Married"), 0}}});
        // The checks take the rows by position, so they also rely on the person added first being
        // listed first.
        const QList<QVariantMap> members = listRows(d, SideListData::members(folder));
        QCOMPARE(members.size(), 2);
        QCOMPARE(members[0].value("gender").toString(), QStringLiteral("زن"));
        QCOMPARE(members[0].value("married").toString(), QStringLiteral("متاهل"));
        // Despite its name, the column answers whether the person is still covered: "بلی" for
        // Fatemeh, who was not marked deleted, and "خیر" for Reza, added with deleted = 1.
        QCOMPARE(members[0].value("deletedstr").toString(), QStringLiteral("بلی"));
        // One piece per fact, joined in the order Sayyed, covered, head of the household. The
        // stars and spaces are part of the value and are compared exactly.
        QCOMPARE(members[0].value("expr3").toString(), QStringLiteral("سید * تحت پوشش* سرپرست *"));
        QCOMPARE(members[0].value("familytypename").toString(), QStringLiteral("مادر"));
        QCOMPARE(members[0].value("grade").toString(), QStringLiteral("دیپلم"));
        QCOMPARE(members[1].value("gender").toString(), QStringLiteral("مرد"));
        QCOMPARE(members[1].value("married").toString(), QStringLiteral("مجرد"));
        QCOMPARE(members[1].value("deletedstr").toString(), QStringLiteral("خیر"));
        // Neither of the other two facts applies to this person, so the coverage piece stands
        // alone, with its leading and trailing space.
        QCOMPARE(members[1].value("expr3").toString(), QStringLiteral(" تحت پوشش نیست* "));

        // Only paid instalments count; a loan without any shows nothing.
        d.exec(QStringLiteral("INSERT INTO Vam (VamId, FolderId, VamAmount) VALUES (1, ?, 9000000000), (2, ?, 5)"),
               {folder, folder});
        // Two paid instalments of 3,000,000,000 make 6,000,000,000, and the unpaid third would
        // bring it to 9,000,000,000. Each amount is already beyond a signed 32-bit integer, so the
        // sum has to be 64-bit on both engines.
        d.exec(QStringLiteral("INSERT INTO Ghest (GhestId, VamId, Amount, Paid) VALUES (1, 1, 3000000000, 1), "
                              "(2, 1, 3000000000, 1), (3, 1, 3000000000, 0)"));
        const QList<QVariantMap> loans = listRows(d, SideListData::loans(folder));
        QCOMPARE(loans[0].value("sumpaid").toLongLong(), 6000000000LL);
        // NULL and not 0: a loan without instalments must stay distinguishable from one with a
        // sum.
        QVERIFY(loans[1].value("sumpaid").isNull());

        d.exec(QStringLiteral("INSERT INTO DaramadType (DaramadTypeId, DaramadTypeName) VALUES (1, 'یارانه')"));
        // The second row has no income type. It must still be listed, so the query may not drop
        // rows whose type is missing; otherwise income[1] would not exist.
        d.exec(QStringLiteral("INSERT INTO Daramad (DaramadId, FolderId, DaramadTypeId, Price, AsarGozar) "
                              "VALUES (1, ?, 1, 100, 1), (2, ?, NULL, 50, 0)"),
               {folder, folder});
        const QList<QVariantMap> income = listRows(d, SideListData::income(folder));
        QCOMPARE(income[0].value("asargozarstr").toString(), QStringLiteral("بلی"));
        QCOMPARE(income[0].value("daramadtypename").toString(), QStringLiteral("یارانه"));
        QCOMPARE(income[1].value("asargozarstr").toString(), QStringLiteral("خیر"));
        // Another case file's rows stay out of every list.
        const qint64 other = Fixtures::addFamily(d, 1);
        QVERIFY(listRows(d, SideListData::income(other)).isEmpty());
        QVERIFY(listRows(d, SideListData::loans(other)).isEmpty());
    }

    // kind, the audit text (empty: none), refused: the deletion fails at the database and
    // leaves row, dependants, files and log as they were.
    void deletions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("refused");
        // The audit texts end in 7, the id addRow() gives its row; only the first has a space
        // before it.
        const QList<std::tuple<const char *, Kind, QString>> kinds = {
            {"instruction", Kind::Reminder, QStringLiteral("حذف دستور مدیریت 7")},
            {"comment", Kind::Comment, QStringLiteral("حذف توضیحات پرونده7")},
            {"medical", Kind::Medical, QStringLiteral("حذف اطلاعات پزشکی پرونده7")},
            {"supporter help", Kind::SupporterHelp, {}},
            {"relative", Kind::Relative, {}},
            {"statement", Kind::Statement, {}},
            {"loan with unpaid instalments", Kind::Loan, {}},
        };
        // Seven kinds, each accepted and refused, less the refused relative, make 13 rows per
        // engine.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &[tag, kind, work] : kinds)
                for (bool refused : {false, true}) {
                    if (refused && kind == Kind::Relative)
                        continue; // nothing of its own to refuse it
                    QTest::addRow("%s %s%s", qPrintable(engine), tag, refused ? " refused" : "")
                        << engine << int(kind) << work << refused;
                }
    }
    void deletions()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(QString, work);
        QFETCH(bool, refused);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 2);
        const qint64 person = d.scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Person")).toLongLong();
        const Stored s = addRow(d, fs, Kind(kind), folder, person);
        // The kinds with an audit text fail at their log entry, the supporter help and the
        // statement at their picture table, the loan at its paid instalment. files.first() needs a
        // kind that has files, and those two are the only ones to reach it.
        if (refused) {
            // The log, the pictures' table or a paid instalment stops it.
            if (!work.isEmpty())
                breakColumn(d, QStringLiteral("Log"), QStringLiteral("Work"));
            else if (Kind(kind) == Kind::Loan)
                d.exec(QStringLiteral("UPDATE Ghest SET Paid = 1 WHERE GhestId = 2"));
            else
                breakColumn(d, s.files.first().first, s.key);
        }
        // Taken after the setup and just before the deletion, so log rows written by the fixtures
        // do not count.
        const int logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));

        bool threw = false;
        try {
            SideDeleteData::remove(d, Kind(kind), 7, folder, kOrigin);
        } catch (const SideDeleteData::Refused &e) {
            // Refused carries a text for the user and may only be the paid loan here; the broken
            // columns are expected as DbError. Both count as a refusal, and the comparison after
            // the handlers decides whether one was due.
            threw = true;
            QCOMPARE(e.why(), SideDeleteData::paidLoanText());
        } catch (const db::DbError &) {
            threw = true;
        }
        QCOMPARE(threw, refused);
        // addRow() put one row into each of these tables, so the whole table can be counted: 1
        // after a refusal, 0 after a deletion.
        for (const QString &table : s.tables)
            QVERIFY2(count(d, QStringLiteral("SELECT COUNT(*) FROM ") + table) == (refused ? 1 : 0), qPrintable(table));
        // The instalments go with their loan or stay with it: both of them or none.
        if (Kind(kind) == Kind::Loan)
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Ghest WHERE VamId = 7")), refused ? 2 : 0);
        // The files have to follow the outcome in the database: a deletion that fails must not
        // have removed a picture already.
        for (const auto &[table, column] : s.files)
            QCOMPARE(QFile::exists(fs.stored(table, column, QStringLiteral("7.jpg"))), refused);
        if (refused) {
            // Here a refusal leaves no trace in the log, unlike removeMember(), which records its
            // failure.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
            return;
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs + (work.isEmpty() ? 0 : 1));
        if (!work.isEmpty()) {
            // Newest first, so the first record is the entry this deletion added. Its Cmnt holds
            // the case file number, while the deleted row's id is in Work.
            QSqlQuery q = d.exec(QStringLiteral("SELECT Work, Cmnt FROM Log ORDER BY LogId DESC"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), work);
            QCOMPARE(q.value(1).toString(), QString::number(folder));
        }
    }

    // Succeeded; refused by a row pointing at the person; refused as the case file's main
    // person (its reference is checked at the commit).
    void memberDelete_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("which");
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *which : {"free", "referenced", "main"})
                QTest::addRow("%s %s", qPrintable(engine), which) << engine << which;
    }
    void memberDelete()
    {
        QFETCH(QString, engine);
        QFETCH(QString, which);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        const qint64 folder = Fixtures::addFamily(d, 2);
        const qint64 main =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
        // The highest code in a family of two serves as the person who is not the main one. The
        // "free" and "referenced" rows both delete this person and differ only in the comment
        // added below.
        const qint64 other =
            d.scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Person WHERE FolderId = ?"), {folder}).toLongLong();
        const qint64 person = which == QLatin1String("main") ? main : other;
        if (which == QLatin1String("referenced"))
            d.exec(QStringLiteral("INSERT INTO Comment (CommentId, Person_Code) VALUES (1, ?)"), {person});
        // Case file and person joined by a comma: folder 5 and person 9 would give "5,9".
        const QString cmnt = QString::number(folder) + QLatin1Char(',') + QString::number(person);
        // Read before the deletion, because the expected log text needs the name and the row may
        // be gone afterwards.
        const QString names =
            d.scalar(QStringLiteral("SELECT Name || ' ' || Family FROM Person WHERE Person_Code = ?"), {person})
                .toString();
        // COALESCE turns an empty log into 0, so the later "LogId >" condition then takes every
        // entry.
        const int lastLog = count(d, QStringLiteral("SELECT COALESCE(MAX(LogId), 0) FROM Log"));

        // Stays empty only if nothing is thrown. Both kinds of exception leave their text here, so
        // the text doubles as the sign of failure.
        QString refusal;
        try {
            SideDeleteData::removeMember(d, folder, person, kOrigin);
        } catch (const SideDeleteData::Refused &e) {
            refusal = e.why();
        } catch (const db::DbError &e) {
            refusal = e.text();
        }
        const bool deleted = which == QLatin1String("free");
        QCOMPARE(refusal.isEmpty(), deleted);
        // For the main person the user must get the dedicated text, not the database's own
        // message.
        if (which == QLatin1String("main"))
            QCOMPARE(refusal, SideDeleteData::mainPersonText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE Person_Code = ?"), {person}),
                 deleted ? 0 : 1);
        // Entries in the order they were written, since the checks below tell them apart by
        // position.
        QSqlQuery q =
            d.exec(QStringLiteral("SELECT Work, Cmnt, TableName, TableIdValue FROM Log WHERE LogId > ? ORDER BY LogId"),
                   {lastLog});
        QStringList works;
        while (q.next()) {
            works << q.value(0).toString();
            // The first entry carries the folder and person pair whether the deletion succeeded or
            // failed.
            if (works.size() == 1)
                QCOMPARE(q.value(1).toString(), cmnt);
            // Only a successful deletion writes a second entry, and that one refers to the case
            // file by table name and id.
            if (works.size() == 2) {
                QCOMPARE(q.value(2).toString(), QStringLiteral("Folder"));
                QCOMPARE(q.value(3).toLongLong(), folder);
            }
        }
        // Success leaves two entries, the second with a space after the name. A failure leaves
        // exactly one, which has to outlast the undone deletion and so cannot be rolled back with
        // it.
        if (deleted)
            QCOMPARE(works, (QStringList{QStringLiteral("حذف شخص از پرونده"),
                                         QStringLiteral("حذف مددجو ") + names + QLatin1Char(' ')}));
        else
            QCOMPARE(works, QStringList{QStringLiteral("حذف شخص از پرونده موفق نبود")});
    }

    // Deleting income rows recounts the monthly income; the last one clears it.
    void incomeDelete_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void incomeDelete()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        // save() returns the new row's id and updates the case file's monthly income itself; the
        // test never writes AmountMonth.
        const qint64 first = IncomeData::save(d, {.FolderId = folder, .Year = QStringLiteral("1403"), .Price = 700});
        const qint64 second = IncomeData::save(d, {.FolderId = folder, .Year = QStringLiteral("1403"), .Price = 300});
        // Queries anew on each call and returns the QVariant unconverted, so that the last check
        // can tell NULL from 0.
        auto amount = [&] {
            return d.scalar(QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = ?"), {folder});
        };
        QCOMPARE(amount().toLongLong(), 1000);
        SideDeleteData::remove(d, Kind::Income, first, folder, kOrigin);
        // 1000 less the deleted 700 leaves 300, the amount of the remaining row.
        QCOMPARE(amount().toLongLong(), 300);
        SideDeleteData::remove(d, Kind::Income, second, folder, kOrigin);
        // With no income rows left the column becomes NULL, not 0.
        QVERIFY(amount().isNull());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Daramad")), 0);
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstSideListData)
#include "tst_sidelistdata.moc"
