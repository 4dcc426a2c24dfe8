// The case-file and beneficiary reports' conditions against a small office: each filter alone,
// the tag and group lists in both switch states, must and must not, properties, counts, dates,
// names with quotes and wildcards, place by the case file's own columns, birthdays across the
// year end and the main-person choice.

#include "CaseFileTestData.h"
#include "RequestTestData.h"
#include "casefiles/data/FolderReportData.h"
#include "casefiles/data/FolderState.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

using Keys = QList<qint64>;
using ListMatch = ReportConditions::ListMatch;
// Lets the filter travel by value through the data table, from addColumn to QFETCH. The
// declaration has to stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(FolderReportFilter)
Q_DECLARE_METATYPE(PersonReportFilter)

namespace {

// Case files (tags; groups; property 1; covered members):
//   1 active, 1402/01/10, "O'Brien", province 1 city 1 area 1, tags 1 2; groups 1; "xaby" "ok"; 3
//   2 inactive, deactivated 1403/03/01, "50% off", country 2 province 2 city 3, tag 1; group 2; "zz"; 1
//   3 deleted 1403/04/01, "a_b", province 2 city 4, tag 2; groups 1 2; -; 2
//   4 active, "axb", no place, no lists; 0
//   5 active, "کاظمی", area 4 of city 3 but its own province 1 city 1; tags 1 2 3; -; 1
qint64 person(db::Database &d, qint64 folder, const char *name, const QString &birth, int deleted = 0,
              int sarparast = 0)
{
    // Returns the new person's key, which office() needs for the main-person link. The name
    // arrives as UTF-8 bytes because the Persian names are plain literals, and the birth date goes
    // in through the extra columns.
    Fixtures::PersonSpec s;
    s.name = QString::fromUtf8(name);
    s.deleted = deleted;
    s.sarparast = sarparast;
    s.extra = {{QStringLiteral("BirthDate"), birth}};
    return Fixtures::addPerson(d, folder, s);
}

// Fills an empty database in dependency order: lists, case files, persons, then the links between
// them. The expected keys of every data row rest on these values, so a change here has to be
// traced through both tables below.
void office(db::Database &d)
{
    seedReferenceLists(d);
    const char *lists[] = {
        "INSERT INTO Tag (TagId, TagName) VALUES (1, 'یتیم'), (2, 'بیمار'), (3, 'مستاجر')",
        "INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (1, 'الف', 0, 1), (2, 'ب', 0, 2)",
        "INSERT INTO Property (PropertyId, PropertyName) VALUES (1, 'کفش'), (2, 'لباس')",
        "INSERT INTO Country (CountryId, Country) VALUES (2, 'افغانستان')",
    };
    execAll(d, lists);
    // Takes extra by value because it is edited before it is handed on. Columns a call leaves out
    // are not set here, so their content is up to the fixture and the schema.
    const auto folder = [&](qint64 id, int active, int hazf, const char *family, QVariantMap extra) {
        Fixtures::Household h;
        h.folderId = id;
        h.active = active;
        extra.insert(QStringLiteral("Hazf"), hazf);
        extra.insert(QStringLiteral("Family"), QString::fromUtf8(family));
        // take() removes the admission date from the extra columns, since the household has a
        // field of its own for it. A missing key gives an empty string and so the default
        // 1403/01/01, which is why "admitted to" 1402/12/29 finds just case file 1.
        h.pazireshDate = extra.take(QStringLiteral("PazireshDate")).toString();
        if (h.pazireshDate.isEmpty())
            h.pazireshDate = QStringLiteral("1403/01/01");
        h.extra = extra;
        Fixtures::addHousehold(d, h);
    };
    folder(1, 1, 0, "O'Brien",
           {{QStringLiteral("PazireshDate"), QStringLiteral("1402/01/10")},
            {QStringLiteral("OstanId"), 1},
            {QStringLiteral("CityId"), 1},
            {QStringLiteral("AreaId"), 1},
            {QStringLiteral("CountryId"), 1}});
    // The one case file with a deactivation date and with country 2; the deactivation range and
    // the country row of the person report depend on that.
    folder(2, 0, 0, "50% off",
           {{QStringLiteral("DeactiveDate"), QStringLiteral("1403/03/01")},
            {QStringLiteral("CountryId"), 2},
            {QStringLiteral("OstanId"), 2},
            {QStringLiteral("CityId"), 3}});
    folder(3, 0, 1, "a_b",
           {{QStringLiteral("HazfDate"), QStringLiteral("1403/04/01")},
            {QStringLiteral("OstanId"), 2},
            {QStringLiteral("CityId"), 4}});
    // The empty case: no members, tags, groups or properties. It has to pass the must-not lists
    // and the count from 0, and its name "axb" would match "a_b" if the underscore acted as a
    // wildcard.
    folder(4, 1, 0, "axb", {});
    // Area 4 lies in city 3 while the case file itself says city 1. A query that took the city
    // from the area would wrongly list 5 under city 3 and lose it under province 1.
    folder(5, 1, 0, "کاظمی",
           {{QStringLiteral("OstanId"), 1}, {QStringLiteral("CityId"), 1}, {QStringLiteral("AreaId"), 4}});
    // The order of these calls fixes the person codes 1 to 8 that personConditions_data() expects,
    // so a new person belongs at the end.
    const qint64 main1 = person(d, 1, "علی", QStringLiteral("1360/12/25"), 0, 1);
    person(d, 1, "زهرا", QStringLiteral("1390/01/05"));
    person(d, 1, "رضا", QStringLiteral("1395/06/15"));
    person(d, 2, "مریم", QStringLiteral("1370/02/01"), 0, 1);
    // Has left the cover, so case file 2 counts one member instead of two, yet the person still
    // appears in the unfiltered person report.
    person(d, 2, "حسن", QStringLiteral("1371/01/01"), 1);
    person(d, 3, "سارا", QStringLiteral("1380/11/30"));
    person(d, 3, "امیر", QStringLiteral("1381/12/29"));
    person(d, 5, "نرگس", QStringLiteral("1365/07/07"));
    // Set afterwards because the case file is inserted before its person has a key. Person 4 is a
    // head too but gets no such link, which keeps the "head" and "main person" rows apart.
    d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = 1"), {main1});
    // Case file 3 holds 'ab' under property 2, so a search for "ab" in property 1 must not find
    // it.
    const char *memberships[] = {
        "INSERT INTO FolderTag (FolderId, TagId) VALUES (1, 1), (1, 2), (2, 1), (3, 2), (5, 1), (5, 2), (5, 3)",
        "INSERT INTO FolderGroup (FolderId, GroupId) VALUES (1, 1), (2, 2), (3, 1), (3, 2)",
        "INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) VALUES (1, 1, 'xaby'), (1, 2, 'ok'), "
        "(2, 1, 'zz'), (3, 2, 'ab')",
    };
    execAll(d, memberships);
}

FolderReportFilter folders(const std::function<void(FolderReportFilter &)> &set)
{
    // Starts from a default filter, so a row states just the conditions it tests and the rest stay
    // off.
    FolderReportFilter f;
    set(f);
    return f;
}

PersonReportFilter persons(const std::function<void(PersonReportFilter &)> &set)
{
    PersonReportFilter f;
    set(f);
    return f;
}

} // namespace

// Qt Test calls each _data slot first and then runs the slot of the same name once per row, so the
// two must agree on column names and types.
class TestFolderReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void folderConditions_data()
    {
        // The engine column comes first because the rows below stream engine, filter and expected
        // keys in that order.
        TestDatabase::addEngineColumn();
        QTest::addColumn<FolderReportFilter>("filter");
        QTest::addColumn<Keys>("expected");
        // Expected keys are compared in sequence, not as a set. "admitted from" is given unpadded
        // on purpose: compared as plain text, "1403/1/1" sorts after "1403/01/01" and would lose 2
        // to 5.
        const QList<std::tuple<const char *, FolderReportFilter, Keys>> rows{
            {"no filter", {}, {1, 2, 3, 4, 5}},
            {"active", folders([](auto &f) { f.state = FolderState::Active; }), {1, 4, 5}},
            {"inactive", folders([](auto &f) { f.state = FolderState::Inactive; }), {2}},
            {"deleted", folders([](auto &f) { f.state = FolderState::Deleted; }), {3}},
            {"admitted from", folders([](auto &f) { f.pazireshFrom = QStringLiteral("1403/1/1"); }), {2, 3, 4, 5}},
            {"admitted to", folders([](auto &f) { f.pazireshTo = QStringLiteral("1402/12/29"); }), {1}},
            {"deactivated",
             folders([](auto &f) {
                 f.deactiveFrom = QStringLiteral("1403/01/01");
                 f.deactiveTo = QStringLiteral("1403/12/29");
             }),
             {2}},
            {"deleted on", folders([](auto &f) { f.hazfFrom = f.hazfTo = QStringLiteral("1403/04/01"); }), {3}},
            {"members from 2", folders([](auto &f) { f.activeFrom = QStringLiteral("2"); }), {1, 3}},
            {"members 0 to 1",
             folders([](auto &f) {
                 // Zero is a real lower bound here, not an unset one: case file 4 has no members
                 // and must be listed. Case file 2 fits because its second person is not counted.
                 f.activeFrom = QStringLiteral("0");
                 f.activeTo = QStringLiteral("1");
             }),
             {2, 4, 5}},
            {"family with quote", folders([](auto &f) { f.family = QStringLiteral("O'B"); }), {1}},
            {"family percent literal", folders([](auto &f) { f.family = QStringLiteral("%"); }), {2}},
            {"family underscore literal", folders([](auto &f) { f.family = QStringLiteral("a_b"); }), {3}},
            {"type", folders([](auto &f) { f.folderTypeId = 2; }), {}},
            {"province own column", folders([](auto &f) { f.provinceId = 1; }), {1, 5}},
            {"city own column", folders([](auto &f) { f.cityId = 3; }), {2}},
            {"area", folders([](auto &f) { f.areaId = 4; }), {5}},
            {"one green tag", folders([](auto &f) { f.tags = {2}; }), {1, 3, 5}},
            {"green tags OR",
             folders([](auto &f) {
                 // Case file 5 carries both tags and must still come out once.
                 f.tags = {1, 3};
             }),
             {1, 2, 5}},
            {"green tags AND",
             folders([](auto &f) {
                 // Case file 5 also has tag 3; further tags do no harm as long as both wanted ones
                 // are there.
                 f.tags = {1, 2};
                 f.tagMatch = ListMatch::All;
             }),
             {1, 5}},
            {"red tags OR",
             folders([](auto &f) {
                 // One listed tag is enough to drop a case file, so 1, 2 and 5 go. Case file 4,
                 // with no tags at all, stays.
                 f.notTags = {1, 3};
             }),
             {3, 4}},
            {"red tags AND",
             folders([](auto &f) {
                 // Drops a case file just when it has both tags. 2 has tag 1 alone and 3 has tag 2
                 // alone, so both stay.
                 f.notTags = {1, 2};
                 f.tagMatch = ListMatch::All;
             }),
             {2, 3, 4}},
            {"green and red tags",
             folders([](auto &f) {
                 // Tag 1 selects 1, 2 and 5, then tag 3 takes 5 away: both lists must hold
                 // together.
                 f.tags = {1};
                 f.notTags = {3};
             }),
             {1, 2}},
            {"green groups OR",
             folders([](auto &f) {
                 f.groups = {1, 2};
             }),
             {1, 2, 3}},
            {"green groups AND",
             folders([](auto &f) {
                 f.groups = {1, 2};
                 f.groupMatch = ListMatch::All;
             }),
             {3}},
            {"red groups OR",
             folders([](auto &f) {
                 f.notGroups = {1, 2};
             }),
             {4, 5}},
            {"red groups AND",
             folders([](auto &f) {
                 // Case file 3 is in both groups and is the one that goes; 1 and 2 are in one
                 // group each.
                 f.notGroups = {1, 2};
                 f.groupMatch = ListMatch::All;
             }),
             {1, 2, 4, 5}},
            {"property contains",
             folders([](auto &f) {
                 f.properties = {{1, QStringLiteral("ab")}};
             }),
             {1}},
            {"two properties",
             folders([](auto &f) {
                 f.properties = {{1, QStringLiteral("a")}, {2, QStringLiteral("k")}};
             }),
             {1}},
            {"two properties, one missing",
             folders([](auto &f) {
                 // "z" fits case file 2 and "a" in property 2 fits case file 3, but no case file
                 // meets both. Joining the conditions with OR would return 2 and 3.
                 f.properties = {{1, QStringLiteral("z")}, {2, QStringLiteral("a")}};
             }),
             {}},
            {"property wildcard literal",
             folders([](auto &f) {
                 // As a wildcard this would match each case file with a value in property 1, that
                 // is 1 and 2.
                 f.properties = {{1, QStringLiteral("%")}};
             }),
             {}},
        };
        // Crosses each filter with each available engine; the engine goes into the row name so
        // that a failure shows where it happened.
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[name, filter, expected] : rows)
                QTest::addRow("%s %s", qPrintable(e), name) << e << filter << expected;
    }
    void folderConditions()
    {
        QFETCH(QString, engine);
        QFETCH(FolderReportFilter, filter);
        QFETCH(Keys, expected);
        // A fresh database per row keeps the keys predictable and the rows independent of each
        // other.
        TestDatabase tdb(engine);
        office(tdb.db());
        QCOMPARE(listKeys(tdb.db(), FolderReportData::folderReport(filter)), expected);
    }

    // The computed columns of one row.
    void folderRow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        office(tdb.db());
        ListQuery q = FolderReportData::folderReport({});
        QSqlQuery r(tdb.db().handle());
        // Wraps the report's SQL as a derived table to read columns by name; the alias x is there
        // because some engines insist on one. Nothing is bound, so this relies on the empty filter
        // leaving no placeholders in the text.
        QVERIFY(r.prepare(QStringLiteral("SELECT ActiveNumberNo, ActiveStr, Sarparast, Province, City, Area, "
                                         "MainPersonBirthDate, HazfStr FROM (") +
                          q.sql + QStringLiteral(") x WHERE FolderId = 1")));
        QVERIFY(r.exec());
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toInt(), 3);
        QCOMPARE(r.value(1).toString(), QStringLiteral("فعال"));
        // Comes from person 1, not from the case file's family name "O'Brien". office() passes the
        // first name alone, so the surname is the fixture's.
        QCOMPARE(r.value(2).toString(), QStringLiteral("علی محمدی"));
        QCOMPARE(r.value(3).toString(), QStringLiteral("تهران"));
        QCOMPARE(r.value(4).toString(), QStringLiteral("تهران"));
        QCOMPARE(r.value(5).toString(), QStringLiteral("منطقه ۱"));
        QCOMPARE(r.value(6).toString(), QStringLiteral("1360/12/25"));
        QCOMPARE(r.value(7).toString(), QStringLiteral("خیر"));
    }

    void personConditions_data()
    {
        // Persons 1 to 3 belong to case file 1, 4 and 5 to 2, 6 and 7 to 3, and 8 to 5; case file
        // 4 adds none. Rows on place, group and tag therefore return whole households.
        TestDatabase::addEngineColumn();
        QTest::addColumn<PersonReportFilter>("filter");
        QTest::addColumn<Keys>("expected");
        // Person codes follow the order of office(): 1..8.
        const QList<std::tuple<const char *, PersonReportFilter, Keys>> rows{
            {"no filter", {}, {1, 2, 3, 4, 5, 6, 7, 8}},
            {"case file deleted", persons([](auto &f) { f.folderState = FolderState::Deleted; }), {6, 7}},
            {"main person yes", persons([](auto &f) { f.mainPerson = 1; }), {1}},
            {"main person no", persons([](auto &f) { f.mainPerson = 0; }), {2, 3, 4, 5, 6, 7, 8}},
            {"head", persons([](auto &f) { f.sarparast = 1; }), {1, 4}},
            {"left the cover", persons([](auto &f) { f.deleted = 1; }), {5}},
            {"born in range",
             persons([](auto &f) {
                 f.birthFrom = QStringLiteral("1370/01/01");
                 f.birthTo = QStringLiteral("1385/01/01");
             }),
             {4, 5, 6, 7}},
            {"birthday",
             persons([](auto &f) {
                 // With the year ignored, 01/01 to 02/10 finds 01/05, 02/01 and 01/01, the last
                 // one showing that the lower bound is included.
                 f.birthFrom = QStringLiteral("1403/01/01");
                 f.birthTo = QStringLiteral("1403/02/10");
                 f.ignoreBirthYear = true;
             }),
             {2, 4, 5}},
            {"birthday across the year end",
             persons([](auto &f) {
                 // Without the year the start 12/20 is later than the end 01/03, so a simple
                 // between would find nobody. The range must wrap: 12/25, 12/29 and 01/01 are in,
                 // while person 2 with 01/05 is out.
                 f.birthFrom = QStringLiteral("1403/12/20");
                 f.birthTo = QStringLiteral("1404/01/03");
                 f.ignoreBirthYear = true;
             }),
             {1, 5, 7}},
            {"name", persons([](auto &f) { f.name = QStringLiteral("زهر"); }), {2}},
            {"country of the case file", persons([](auto &f) { f.countryId = 1; }), {1, 2, 3, 6, 7, 8}},
            {"province own column", persons([](auto &f) { f.provinceId = 2; }), {4, 5, 6, 7}},
            {"group", persons([](auto &f) { f.groupId = 2; }), {4, 5, 6, 7}},
            {"tag", persons([](auto &f) { f.tagId = 3; }), {8}},
        };
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[name, filter, expected] : rows)
                QTest::addRow("%s %s", qPrintable(e), name) << e << filter << expected;
    }
    void personConditions()
    {
        QFETCH(QString, engine);
        QFETCH(PersonReportFilter, filter);
        QFETCH(Keys, expected);
        TestDatabase tdb(engine);
        office(tdb.db());
        // Person keys are compared here, not case-file keys; they match the codes 1 to 8 because
        // office() has just filled a new database.
        QCOMPARE(listKeys(tdb.db(), FolderReportData::personReport(filter)), expected);
    }
};

// Supplies main(). The moc include after it is needed because a class with Q_OBJECT is defined in
// this source file rather than in a header.
QTEST_MAIN(TestFolderReport)
#include "tst_folderreport.moc"
