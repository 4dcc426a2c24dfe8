// The facility reports on both engines: the allocations report's filters (the case-file number
// matched with the case file, allocations without a family name never listed, a person outside
// the case files listed without one), the institutions by group and type, the management
// report's year compared as text and its month required, and each preview printed to PDF.

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/FacilityReportData.h"
#include "money/reports/FacilityReportForms.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/ListRows.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// Keys of the rows that world() inserts, so the tests can name expected rows instead of repeating
// numbers. The first pair comes from the case file and its member; the rest are TakhsisId values,
// named for what sets each allocation apart in the filters.
struct World
{
    qint64 folder = 0, member = 0;
    qint64 inFolder = 0, outside = 0, noFamily = 0, otherSazman = 0;
};

// Two institutions (dentist of group 1, language class of group 2), facilities of 1403/05 and
// 1402/05, and allocations: one to a member of a case file, one to a person outside the case
// files whose code equals that case file's number, one without a family name.
World world(db::Database &d)
{
    World w;
    d.exec(QStringLiteral("INSERT INTO TGroupWork (GroupWorkId, GroupWorkName) VALUES (1, 'درمانی'), (2, 'آموزشی')"));
    // The type ids skip 2 while group 2 exists, so a filter that mixed up group and type would
    // miss: group 2 has an institution, type 2 has none.
    d.exec(QStringLiteral("INSERT INTO TTypeWork (TypeWorkId, TypeWorkName, GroupWorkId) VALUES "
                          "(1, 'دندانپزشکی', 1), (3, 'کلاس زبان', 2)"));
    d.exec(QStringLiteral("INSERT INTO TSazman (SazmanId, Sazman, MasterName, TypeWorkId, Tel1, Mobile) VALUES "
                          "(1, 'درمانگاه امید', 'دکتر رضایی', 1, '021 55 1234', '09120000000'), "
                          "(2, 'آموزشگاه نور', 'خانم احمدی', 3, '021 444', '09130000000')"));
    // Adds one facility and returns its key. The institution must already be in TSazman, because
    // its name is read from there and copied into the facility row. Number and price are the same
    // in each row, so report totals are plain multiples: three rows give a Price sum of 3 x
    // 5,000,000.
    const auto facility = [&](int sazman, int group, int typeWork, int month, const char *date) {
        const QVariant name = d.scalar(QStringLiteral("SELECT Sazman FROM TSazman WHERE SazmanId = ?"), {sazman});
        d.exec(QStringLiteral("INSERT INTO TTashilat (SazmanId, Sazman, GroupWorkId, TypeWorkId, Mounth, Date, Number, "
                              "NumberCounter, Price, PriceCounter, Active) VALUES (?, ?, ?, ?, ?, ?, 10, 8, 5000000, "
                              "4000000, 1)"),
               {sazman, name, group, typeWork, month, QString::fromLatin1(date)});
        // The insert leaves TashilatId to the database, so the key is read back as the highest
        // one; this relies on new keys growing with each insert.
        return d.scalar(QStringLiteral("SELECT MAX(TashilatId) FROM TTashilat")).toLongLong();
    };
    const qint64 dentist = facility(1, 1, 1, 5, "1403/05/01");
    const qint64 school = facility(2, 2, 3, 5, "1403/05/02");
    // Same institution, group, type and month as the first facility, one year earlier. Only a year
    // filter tells them apart, and no allocation refers to it, so the key is dropped.
    facility(1, 1, 1, 5, "1402/05/01");
    w.folder = Fixtures::addFamily(d, 2, {.folderId = 500, .folderTypeId = 2}); // no person has code 500
    w.member =
        d.scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Person WHERE FolderId = ?"), {w.folder}).toLongLong();
    qint64 key = 0;
    // Adds one allocation under a key counted here, so the four calls below yield 1, 2, 3 and 4.
    // That rising order lets the tests list the expected keys in call order. A null code or family
    // name is stored as NULL.
    const auto allocate = [&](qint64 tashilat, const QVariant &code, const QVariant &family, const char *date) {
        d.exec(QStringLiteral("INSERT INTO TTakhsis (TakhsisId, TashilatId, SickCode, SickName, SickFamily, Mounth, "
                              "Date, SumPrice, Takhfif) VALUES (?, ?, ?, 'مریم', ?, 5, ?, 1000000, 250000)"),
               {++key, tashilat, code, family, QString::fromLatin1(date)});
        return key;
    };
    w.inFolder = allocate(dentist, w.member, QStringLiteral("کریمی"), "1403/05/03");
    w.outside = allocate(dentist, w.folder, QStringLiteral("بیرونی"), "1403/05/04"); // code = the case-file number
    // Differs from the first allocation only in its missing family name and its date, so its
    // absence from a list can be put down to the name alone.
    w.noFamily = allocate(dentist, w.member, QVariant(), "1403/05/05");
    w.otherSazman = allocate(school, QVariant(), QStringLiteral("صالحی"), "1403/05/20");
    return w;
}

// Runs a list query and returns one column as sorted numbers, so comparisons do not depend on the
// query's own row order. The field name is lower-cased because the row maps are read by lower-case
// names.
QList<qint64> keys(db::Database &d, const ListQuery &q, const char *field)
{
    QList<qint64> out;
    for (const QVariantMap &row : listRows(d, q))
        out << row.value(QString::fromLatin1(field).toLower()).toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}

// Exports the report and returns the text read back from the PDF. A failed export returns its
// error as the text, so the caller's containsText check fails and prints the reason. Each call
// writes the same out.pdf in dir.
QString pdfText(rpt::Report &report, const QString &dir)
{
    const QString pdf = dir + QStringLiteral("/out.pdf");
    if (!report.exportPdf(pdf))
        return QStringLiteral("export failed: ") + report.errorString();
    return testkit::pdfText(pdf);
}

} // namespace

class TestFacilityReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    // Runs before each engine row of each test, so every run gets a new program folder. The log-in
    // date matters to screens(): the management form is expected to start at year 1403 and month
    // 5.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        m_dir = std::make_unique<QTemporaryDir>();
        programSettings().ProgramFolder = m_dir->path();
        // Messages are collected in m_messages and answered with true, which lets screens()
        // compare their text.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        // The hook captures this, so it is taken out before the list it writes to is emptied and
        // before the test object can go away.
        TLib::setMessageHook({});
        m_messages.clear();
        m_dir.reset();
    }

    void allocations_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void allocations()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        using FacilityReportData::allocations;
        // Without a family name an allocation is never listed.
        QCOMPARE(keys(d, allocations({}), "TakhsisId"), (QList<qint64>{w.inFolder, w.outside, w.otherSazman}));
        // The case-file number finds the case file's own allocations, not a person whose code it is.
        AllocationReportFilter f;
        // The outside allocation carries this same number as its SickCode, so a filter matching on
        // the person's code would wrongly return that one as well.
        f.folderId = w.folder;
        QCOMPARE(keys(d, allocations(f), "TakhsisId"), QList<qint64>{w.inFolder});
        f = {};
        // Both ends of the range are inclusive: the two expected rows are dated exactly 05/04 and
        // 05/20. The one of 05/03 falls before it, and the one of 05/05 lies inside but has no
        // family name.
        f.from = QStringLiteral("1403/05/04");
        f.to = QStringLiteral("1403/05/20");
        QCOMPARE(keys(d, allocations(f), "TakhsisId"), (QList<qint64>{w.outside, w.otherSazman}));
        f = {};
        f.sazmanId = 2;
        QCOMPARE(keys(d, allocations(f), "TakhsisId"), QList<qint64>{w.otherSazman});
        f = {};
        f.groupWorkId = 1;
        f.typeWorkId = 1;
        QCOMPARE(keys(d, allocations(f), "TakhsisId"), (QList<qint64>{w.inFolder, w.outside}));
        f = {};
        // Only an allocation tied to a case file has a folder type, so the outside person and the
        // one without a code drop out.
        f.folderTypeId = 2;
        QCOMPARE(keys(d, allocations(f), "TakhsisId"), QList<qint64>{w.inFolder});
        // A person outside the case files: no case-file number or type.
        for (const QVariantMap &row : listRows(d, allocations({})))
            if (row.value("takhsisid").toLongLong() == w.outside)
                QVERIFY(row.value("folderid").isNull());
    }

    void institutionsAndManagement_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void institutionsAndManagement()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        QCOMPARE(keys(d, FacilityReportData::institutions({}), "SazmanId"), (QList<qint64>{1, 2}));
        // The filter's first member is the group and the second the type; an empty member does not
        // restrict the list.
        QCOMPARE(keys(d, FacilityReportData::institutions({2, {}}), "SazmanId"), QList<qint64>{2});
        QCOMPARE(keys(d, FacilityReportData::institutions({{}, 1}), "SazmanId"), QList<qint64>{1});

        ManagementReportFilter m;
        m.month = QStringLiteral("5");
        QCOMPARE(listRows(d, FacilityReportData::management(m)).size(), 3); // every year
        m.year = QStringLiteral("1403");                                    // compared as text
        // Sorted by institution so that rows[0] is surely the clinic, whose phone number was
        // stored with blanks as 021 55 1234.
        const QList<QVariantMap> rows = listRows(d, FacilityReportData::management(m), QStringLiteral("SazmanId"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("expr2").toString(), QStringLiteral("021551234")); // blanks removed
        QCOMPARE(rows[0].value("mobile").toString(), QStringLiteral("09120000000"));
        m.sazmanId = 2;
        QCOMPARE(listRows(d, FacilityReportData::management(m)).size(), 1);
        m = {};
        m.month = QStringLiteral("6");
        QVERIFY(listRows(d, FacilityReportData::management(m)).isEmpty());
    }

    void screens_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void screens()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);

        TTashilatReportForm allocations;
        QCOMPARE(allocations.grid()->rowCount(), 0);   // empty before the first filter
        QCOMPARE(allocations.typeCombo()->count(), 0); // until a group is chosen
        // Choosing the group fills the type list with that group's types; group 1 has just one.
        allocations.groupCombo()->setCurrentIndex(allocations.groupCombo()->findData(1));
        QCOMPARE(allocations.typeCombo()->count(), 1);
        allocations.folderEdit->setText(QString::number(w.folder));
        allocations.runFilter();
        QCOMPARE(allocations.grid()->rowCount(), 1);
        QCOMPARE(allocations.grid()->value(0, QStringLiteral("TakhsisId")).toLongLong(), w.inFolder);
        allocations.titleEdit()->setText(QStringLiteral("تسهیلات مرداد"));
        auto report = allocations.preview();
        // Stops here on a null report, since it is dereferenced below.
        QVERIFY(report);
        // The program folder was new and empty in init(), so the report file must have been put
        // there since.
        QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/Files/Reports/Tashilat/TashilatReport.fr3")));
        const QString text = pdfText(*report, m_dir->path());
        // The Takhfif of the single filtered allocation, 250000, printed with digit grouping.
        QVERIFY2(testkit::containsText(text, QStringLiteral("250,000")), qPrintable(text));
        QVERIFY2(testkit::containsText(text, QStringLiteral("کریمی")), qPrintable(text));

        TSazmanReportForm institutions;
        QCOMPARE(institutions.grid()->rowCount(), 2); // every institution at once
        institutions.groupCombo()->setCurrentIndex(institutions.groupCombo()->findData(2));
        institutions.runFilter();
        QCOMPARE(institutions.grid()->rowCount(), 1);
        QVERIFY(institutions.preview());
        QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/Files/Reports/Tashilat/organizationReport.fr3")));

        TTashilatManagementReportForm management;
        QCOMPARE(management.grid()->rowCount(), 3); // every facility row before the first filter
        QCOMPARE(management.yearEdit->text(), QStringLiteral("1403"));
        QCOMPARE(management.yearEdit->minimum(), 1370);
        QCOMPARE(management.yearEdit->maximum(), 1470);
        QCOMPARE(management.monthCombo->currentData().toString(), QStringLiteral("5"));
        management.runFilter();
        QCOMPARE(management.grid()->rowCount(), 2);
        // An empty year means no year condition, so the 1402 facility joins the two of 1403.
        management.yearEdit->clear();
        management.runFilter();
        QCOMPARE(management.grid()->rowCount(), 3);
        // Index -1 leaves no month chosen. The filter must then refuse with a message and keep the
        // three rows already in the grid, which the report below still prints.
        management.monthCombo->setCurrentIndex(-1);
        management.runFilter();
        // Compares the whole list, so any message raised earlier in this test would fail it too.
        QCOMPARE(m_messages, QStringList{QStringLiteral("ماه مشخص نشده است.")});
        QCOMPARE(management.grid()->rowCount(), 3); // nothing loaded
        auto managementReport = management.preview();
        QVERIFY(managementReport);
        const QString managementText = pdfText(*managementReport, m_dir->path());
        // Three rows at 5,000,000 each; with the year filter still on it would be 10,000,000.
        QVERIFY2(testkit::containsText(managementText, QStringLiteral("15,000,000")),
                 qPrintable(managementText)); // sum of Price
    }

private:
    // Replaced in init() and released in cleanup(), which deletes the folder with its report files
    // and PDF.
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_messages;
};

// Supplies main() and runs the slots above; the moc output is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestFacilityReports)
#include "tst_facilityreports.moc"
