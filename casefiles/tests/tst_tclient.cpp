/*
 * Checks that TClient fills combo boxes with the right rows in the right order and turns an area
 * into its city and a city into its province. seed() writes a small set of rows with high keys,
 * TClient reads them back, and shown() reduces a filled combo to "key=text" entries that can be
 * compared. The table tests run on every available engine, the last one on the default database.
 * TClient is called through static functions that take no database, so a TestDatabase has to be
 * alive before any of them is used.
 */
#include "CaseFileTestData.h"
#include "casefiles/data/TClient.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QTest>

namespace casefiles {
}
using namespace casefiles;

using List = TClient::List;
// Lets the type travel in a QVariant, which addColumn<List>() and QFETCH rely on. It has to stand
// at global scope, ahead of its first use.
Q_DECLARE_METATYPE(TClient::List)

namespace {

// Rows of the test: keys from 900 up, so seeded rows never mix in.
void seed(db::Database &d)
{
    // Parents come before children: country, province, city, area. Keys and names run in opposite
    // directions, as with 902 'Baker' and 901 'Welder', so sorting by key and sorting by name give
    // different results.
    const char *inserts[] = {
        "INSERT INTO Country (CountryId, Country) VALUES (900, 'Land')",
        "INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (901, 'North', 900)",
        "INSERT INTO City (CityId, City, ProvinceId) VALUES (902, 'Bay', 901), (901, 'Ash', 901)",
        "INSERT INTO Area (AreaId, Area, CityId) VALUES (903, 'Zone C', 901), (901, 'Zone B', 902), (902, 'Zone A', "
        "901)",
        "INSERT INTO Groups (GroupId, GroupName) VALUES (902, 'Orphans'), (901, 'Widows')",
        "INSERT INTO Bank (BankId, Bank) VALUES (902, 'Beta'), (901, 'Zeta')",
        "INSERT INTO Job (JobId, Job) VALUES (902, 'Baker'), (901, 'Welder')",
        "INSERT INTO Kheirieh (KheiriehId, Text) VALUES (901, 'Mercy'), (902, 'Alms')",
        "INSERT INTO FamilyType (FamilyTypeId, FamilyTypeName) VALUES (902, 'Son'), (901, 'Mother')",
    };
    execAll(d, inserts);
}

// Keeps the combo's order and drops entries with keys below 900, so rows that were already in the
// tables do not disturb the comparison. A key that is no number converts to 0 and is dropped as
// well.
QStringList shown(const QComboBox &c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        if (c.itemData(i).toLongLong() >= 900)
            out << c.itemData(i).toString() + QLatin1Char('=') + c.itemText(i);
    return out;
}

} // namespace

class TestClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fillers_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<List>("list");
        QTest::addColumn<QString>("cityId");
        QTest::addColumn<QStringList>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Fills the name and the engine column; each call below streams the other three values
            // in column order.
            auto row = [&e](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", name, qPrintable(e)) << e;
            };
            row("job by name") << List::Job << QString() << QStringList{"902=Baker", "901=Welder"};
            row("family type by key") << List::FamilyType << QString() << QStringList{"901=Mother", "902=Son"};
            row("supporters by name") << List::Kheirieh << QString() << QStringList{"902=Alms", "901=Mercy"};
            // Zeta before Beta shows key order, since by name it would be the other way round.
            row("banks in key order") << List::Bank << QString() << QStringList{"901=Zeta", "902=Beta"};
            // The item text itself carries the key, so it appears twice: once from shown() and
            // once inside the text.
            row("group id:name") << List::Group << QString() << QStringList{"901=901:Widows", "902=902:Orphans"};
            // An empty city means no filter. The areas come by name, giving keys 902, 901, 903.
            row("every area") << List::Area << QString() << QStringList{"902=Zone A", "901=Zone B", "903=Zone C"};
            row("areas of a city") << List::Area << QStringLiteral("901") << QStringList{"902=Zone A", "903=Zone C"};
            // A city that is not a number must give no areas at all, rather than fall back to the
            // full list.
            row("areas of no city") << List::Area << QStringLiteral("9x") << QStringList{};
        }
    }
    void fillers()
    {
        QFETCH(QString, engine);
        QFETCH(List, list);
        QFETCH(QString, cityId);
        QFETCH(QStringList, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        seed(tdb.db());
        QComboBox combo;
        // A chosen entry from before the fill, which must vanish. shown() would hide it because
        // its key is 1, so the count check below is what catches it.
        combo.addItem(QStringLiteral("left over"), 1);
        combo.setCurrentIndex(0);
        // Filled twice: only the second set stays, nothing chosen, no text.
        for (int pass = 0; pass < 2; ++pass)
            TClient::Fill(&combo, TClient::Rows(list, cityId));
        QCOMPARE(shown(combo), expected);
        QCOMPARE(combo.count(), int(TClient::Rows(list, cityId).size()));
        // A QComboBox selects its first item by itself when items are added to an empty one, so
        // having nothing chosen takes a deliberate step in Fill().
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
    }

    // The cityId column serves twice: as the expected city of the area and as the input for the
    // province.
    void conversions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("areaId");
        QTest::addColumn<QString>("cityId");
        QTest::addColumn<QString>("provinceId");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Area 903 lies in city 901, and that city in province 901.
            QTest::addRow("area of a city %s", qPrintable(e)) << e << "903"
                                                              << "901"
                                                              << "901";
            QTest::addRow("missing ids %s", qPrintable(e)) << e << "999"
                                                           << ""
                                                           << "";
            QTest::addRow("empty ids %s", qPrintable(e)) << e << ""
                                                         << ""
                                                         << "";
            // Text that only begins with a number must give an empty result, not be read as 1.
            QTest::addRow("no number %s", qPrintable(e)) << e << "1 OR 1=1"
                                                         << ""
                                                         << "";
        }
    }
    void conversions()
    {
        QFETCH(QString, engine);
        QFETCH(QString, areaId);
        QFETCH(QString, cityId);
        QFETCH(QString, provinceId);
        TestDatabase tdb(engine);
        seed(tdb.db());
        QCOMPARE(TClient::AreaIdToCityId(areaId), cityId);
        QCOMPARE(TClient::CityIdToProvinceId(cityId), provinceId);
    }

    // The named fillers reach the same rows as the table (one per list is enough to see wiring).
    void namedFillers()
    {
        // No engine is named, because only the link from each named filler to its list is tested
        // here.
        TestDatabase tdb;
        seed(tdb.db());
        QComboBox combo;
        TClient::CreateAreaCombo(&combo, QStringLiteral("902"));
        // City 902 holds one area, so a filler that ignored the city would show three.
        QCOMPARE(shown(combo), QStringList{"901=Zone B"});
        TClient::CreateBankCombo(&combo);
        // The same combo is used again, so the area must be gone. The extra parentheses keep the
        // macro from splitting its arguments at the comma inside the braces.
        QCOMPARE(shown(combo), (QStringList{"901=Zeta", "902=Beta"}));
        TClient::CreateFinancialSituationCombo(&combo); // inherited from TPrjLib
        // The bank rows were still in the combo, so a count of 0 shows that filling from an empty
        // list clears it too.
        QCOMPARE(combo.count(), 0);
    }
};

QTEST_MAIN(TestClient)
#include "tst_tclient.moc"
