/*
 * Tests the lookup lists, the combo boxes filled from them and the queries about a family, with a
 * temporary database for each test run. The list tests first create the tables that are missing,
 * then insert rows with known keys, and then compare the result in order, written as key:text. The
 * functions under test take no connection, so the TestDatabase has to be open before they are
 * called. Where the order of a list matters, rows are inserted in another order than the one
 * expected.
 */
#include "foundation/core/prj/TPrjLib.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QTest>

using namespace foundation;

using Lookup = TPrjLib::Lookup;
// Lets the enum travel through the QVariant-based columns of a data table, which addColumn and
// QFETCH need. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TPrjLib::Lookup)

namespace {

// The lists of later subsystems that the foundation schema does not hold yet.
void ensureListTables(db::Database &d)
{
    // An entry is the table name, a blank and the column list, so the same text serves for the
    // existence check and for CREATE TABLE.
    const char *tables[] = {
        "Hamy (HamyId INTEGER NOT NULL PRIMARY KEY, HamyName VARCHAR(50), HamyFamily VARCHAR(50))",
        "JahiziehState (JahiziehStateId INTEGER NOT NULL PRIMARY KEY, JahiziehStateName VARCHAR(50))",
        "JahiziehSarparastState (JahiziehSarparastStateId INTEGER NOT NULL PRIMARY KEY, JahiziehSarparastStateName "
        "VARCHAR(50))",
        "JahiziehKheirieh (JahiziehKheiriehId INTEGER NOT NULL PRIMARY KEY, JahiziehKheiriehName VARCHAR(50))",
        "FinancialSituation (FinancialSituationId INTEGER NOT NULL PRIMARY KEY, FinancialSituation VARCHAR(50))",
    };
    for (const char *t : tables) {
        const QString def = QString::fromLatin1(t);
        // The part before the first blank is the name: "Hamy (HamyId ..." gives Hamy. A table that
        // exists already is left as it is.
        if (!d.tableExists(def.section(QLatin1Char(' '), 0, 0)))
            d.exec(QStringLiteral("CREATE TABLE ") + def);
    }
}

// Rows of the test: keys from 900 up, so seeded rows never mix in.
void seedLists(db::Database &d)
{
    // Higher keys often come first here, so a list that merely returned the insertion order would
    // fail. Countries go in before their provinces, and provinces before their cities, so that a
    // row never refers to one not yet written.
    const char *inserts[] = {
        "INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (202, 'Orphan'), (201, 'Widow')",
        "INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (902, 'Sara', 'Karimi'), (901, 'Reza', NULL)",
        "INSERT INTO JahiziehState (JahiziehStateId, JahiziehStateName) VALUES (901, 'New'), (904, 'Completed')",
        "INSERT INTO JahiziehSarparastState (JahiziehSarparastStateId, JahiziehSarparastStateName) VALUES (901, "
        "'Alive')",
        "INSERT INTO JahiziehKheirieh (JahiziehKheiriehId, JahiziehKheiriehName) VALUES (901, 'Fund')",
        "INSERT INTO HomeState (HomeStateId, HomeState) VALUES (902, 'Rented'), (901, 'Owned')",
        "INSERT INTO KhadamatGroup (KhadamatGroupID, KhadamatGroup, Active) VALUES (903, 'Zinc', 1), (901, 'Clothes', "
        "1), (902, 'Food', 0)",
        "INSERT INTO FinancialSituation (FinancialSituationId, FinancialSituation) VALUES (901, 'Poor'), (902, "
        "'Needy')",
        "INSERT INTO Country (CountryId, Country) VALUES (902, 'Iraq'), (901, 'Afghanistan')",
        "INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (903, 'Tehran', 901), (901, 'Fars', 901), (902, "
        "'Basra', 902)",
        "INSERT INTO City (CityId, City, ProvinceId) VALUES (903, 'Shiraz', 901), (901, 'Abadeh', 901), (902, 'Rey', "
        "903)",
        "INSERT INTO PicType (PicTypeId, PicType, TableName) VALUES (902, 'Deed', 'FolderTest'), (901, 'Lease', "
        "'FolderTest'), (903, 'Card', 'PersonTest')",
    };
    for (const char *sql : inserts)
        d.exec(QString::fromLatin1(sql));
}

// Drops rows whose key is below minKey and keeps the order of the rest. With minKey 900, a seeded
// key 8 disappears and key 902 becomes "902:Sara Karimi".
QStringList keysAndTexts(const QList<LookupItem> &rows, qint64 minKey)
{
    QStringList out;
    for (const LookupItem &r : rows)
        if (r.key.toLongLong() >= minKey)
            out << r.key.toString() + QLatin1Char(':') + r.text;
    return out;
}

} // namespace

class TestPrjLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lists_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Lookup>("lookup");
        QTest::addColumn<QVariant>("arg");
        QTest::addColumn<QStringList>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Starts a row whose first column, the engine, is filled already; the caller adds
            // lookup, argument and expected list in column order. The engine in the row name keeps
            // the names distinct when several engines are present.
            auto row = [&e](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name))) << e;
            };
            row("folder types") << Lookup::FolderType << QVariant() << QStringList{"201:Widow", "202:Orphan"};
            // A NULL family must not turn the whole joined text into NULL. The name stays,
            // followed by the separating blank.
            row("supporters, missing family")
                << Lookup::Hamy << QVariant() << QStringList{"901:Reza ", "902:Sara Karimi"};
            row("dowry states") << Lookup::JahiziehState << QVariant() << QStringList{"901:New", "904:Completed"};
            row("head states") << Lookup::JahiziehSarparastState << QVariant() << QStringList{"901:Alive"};
            row("dowry funds") << Lookup::JahiziehKheirieh << QVariant() << QStringList{"901:Fund"};
            row("home states") << Lookup::HomeState << QVariant() << QStringList{"901:Owned", "902:Rented"};
            // Food has Active 0 and is left out. Zinc was inserted before Clothes, so the order
            // shown comes from the query.
            row("active service groups by name")
                << Lookup::KhadamatGroup << QVariant() << QStringList{"901:Clothes", "903:Zinc"};
            // Needy comes first although its key 902 is the higher one, which shows sorting by
            // text and not by key.
            row("financial situations by name")
                << Lookup::FinancialSituation << QVariant() << QStringList{"902:Needy", "901:Poor"};
            row("countries by name") << Lookup::Country << QVariant() << QStringList{"901:Afghanistan", "902:Iraq"};
            // Basra belongs to country 902 and is filtered out.
            row("provinces of a country")
                << Lookup::Province << QVariant(QStringLiteral("901")) << QStringList{"901:Fars", "903:Tehran"};
            // An empty text means no filter. The keys come as 902, 901, 903, the order of the
            // names.
            row("provinces, empty id lists all")
                << Lookup::Province << QVariant(QString()) << QStringList{"902:Basra", "901:Fars", "903:Tehran"};
            // Text that is no number must match nothing. An empty list tells that apart from both
            // an error and the unfiltered list.
            row("provinces, id text that is no number")
                << Lookup::Province << QVariant(QStringLiteral("1 OR 1=1")) << QStringList{};
            row("cities of a province") << Lookup::City << QVariant(QStringLiteral("901"))
                                        << QStringList{"901:Abadeh", "903:Shiraz"};
            row("cities, empty id lists all")
                << Lookup::City << QVariant(QString()) << QStringList{"901:Abadeh", "902:Rey", "903:Shiraz"};
            // Sorted by key, unlike the lists by name: Deed would otherwise stand before Lease.
            row("picture types of a table")
                << Lookup::PicType << QVariant(QStringLiteral("FolderTest")) << QStringList{"901:Lease", "902:Deed"};
            // The quote has to remain part of the value compared with TableName. If it ended the
            // SQL string, the condition would be true for all rows.
            row("picture types, quote in the name")
                << Lookup::PicType << QVariant(QStringLiteral("x' OR '1'='1")) << QStringList{};
        }
    }
    void lists()
    {
        QFETCH(QString, engine);
        QFETCH(Lookup, lookup);
        QFETCH(QVariant, arg);
        QFETCH(QStringList, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        ensureListTables(tdb.db());
        seedLists(tdb.db());
        // The folder types of the test have the keys 201 and 202, so a limit of 900 would drop
        // them too.
        const qint64 minKey = lookup == Lookup::FolderType ? 201 : 900;
        QCOMPARE(keysAndTexts(TPrjLib::Rows(lookup, arg), minKey), expected);
    }

    void seededPictureTypes()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const QList<LookupItem> rows = TPrjLib::Rows(Lookup::PicType, QStringLiteral("PersonPic"));
        QVERIFY(!rows.isEmpty());
        bool portrait = false;
        // Stays true once key 8 has been seen, wherever it stands in the list.
        for (const LookupItem &r : rows)
            portrait = portrait || r.key.toInt() == 8;
        QVERIFY(portrait);
    }

    void comboKeepsKeyInItemData()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        ensureListTables(tdb.db());
        seedLists(tdb.db());
        QComboBox combo;
        // An old entry that the fill has to remove; the count of 2 below would be 3 if it stayed.
        combo.addItem(QStringLiteral("stale"), 1);
        TPrjLib::CreateCityCombo(&combo, QStringLiteral("901"));
        QCOMPARE(combo.count(), 2);
        // Qt selects the first item added to an empty combo box by itself, so the fill has to
        // clear the selection afterwards.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.itemText(1), QStringLiteral("Shiraz"));
        QCOMPARE(combo.itemData(1).toLongLong(), 903);
        TPrjLib::CreateProvinceCombo(&combo, QString());
        // The unfiltered list also holds the seeded provinces, so the test looks for one known key
        // instead of counting.
        QVERIFY(combo.findData(902) >= 0);

        // An editable combo loses the text typed into it as well.
        QComboBox editable;
        editable.setEditable(true);
        editable.addItem(QStringLiteral("stale"), 1);
        editable.setEditText(QStringLiteral("typed"));
        TPrjLib::CreateCityCombo(&editable, QStringLiteral("901"));
        QCOMPARE(editable.count(), 2);
        QCOMPARE(editable.currentIndex(), -1);
        QCOMPARE(editable.currentText(), QString());
    }

    void folderMembers_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderMembers()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        const qint64 zahra =
            Fixtures::addPerson(d, folder, {0, QStringLiteral("Zahra"), QStringLiteral("Ahmadi"), 0, 1, {}});
        const qint64 ali =
            Fixtures::addPerson(d, folder, {0, QStringLiteral("Ali"), QStringLiteral("Ahmadi"), 0, 0, {}});
        // The 1 in the fourth place sets this person apart from the other two, and the combo
        // leaves him out.
        const qint64 gone =
            Fixtures::addPerson(d, folder, {0, QStringLiteral("Bahram"), QStringLiteral("Ahmadi"), 1, 0, {}});
        const qint64 other = Fixtures::addHousehold(d);
        Fixtures::addPerson(d, other, {0, QStringLiteral("Omid"), QStringLiteral("Nouri"), 0, 0, {}});

        QComboBox combo;
        // No main person: nothing selected.
        TPrjLib::CreateFolderActiveMemembersCombo(&combo, folder);
        // Of the three persons of this folder two are listed, and Omid, from the other household,
        // is not among them. Ali stands first although Zahra was added before him.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("Ali Ahmadi"));
        QCOMPARE(combo.itemData(1).toLongLong(), zahra);
        QCOMPARE(combo.currentIndex(), -1);

        d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {zahra, folder});
        TPrjLib::CreateFolderActiveMemembersCombo(&combo, folder);
        QCOMPARE(combo.currentData().toLongLong(), zahra);

        // A main person no longer covered is not listed, so nothing is selected.
        d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {gone, folder});
        TPrjLib::CreateFolderActiveMemembersCombo(&combo, folder);
        // Zahra was selected by the fill before, so -1 also shows that a refill drops the earlier
        // selection.
        QCOMPARE(combo.currentIndex(), -1);

        // The folder still names Bahram as main person here, yet Zahra is returned, so the head of
        // the family is not taken from MainPersonId.
        QCOMPARE(TPrjLib::FindFamilySarparast(folder), zahra);
        d.exec(QStringLiteral("UPDATE Person SET Sarparast = 1 WHERE Person_Code = ?"), {ali});
        // With two persons marked as head, the smaller code wins. qMin spares the test an
        // assumption about how the codes are handed out.
        QCOMPARE(TPrjLib::FindFamilySarparast(folder), qMin(zahra, ali));
        QCOMPARE(TPrjLib::FindFamilySarparast(other), qint64(0));

        QCOMPARE(TPrjLib::PersonIdToFolderId(ali), folder);
        // Zero stands for not found, here as for a family without a head.
        QCOMPARE(TPrjLib::PersonIdToFolderId(987654321), qint64(0));
    }

    void databaseErrorReachesCaller()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // With the table gone the query must raise. An empty list would look like a table without
        // picture types.
        tdb.db().exec(QStringLiteral("DROP TABLE PicType"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, TPrjLib::Rows(Lookup::PicType, QStringLiteral("FolderPic")));
    }
};

QTEST_MAIN(TestPrjLib)
#include "tst_prjlib.moc"
