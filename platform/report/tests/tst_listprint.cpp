// A grid's whole list printed: every row shown by the grid, in its order and under its search,
// printed exactly once across the page breaks, read from the database in one pass.

#include "ReportTestKit.h"
#include "platform/db/TextOrder.h"
#include "platform/grid/SqlListModel.h"
#include "platform/grid/tests/TestSqlDb.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/testing/PersianOrderSample.h"

#include <QApplication>
#include <QBuffer>
#include <QIdentityProxyModel>
#include <QImage>
#include <QStandardPaths>

// Each instance runs the whole suite against one kind of database. initTestCase fills the Person
// and Portrait tables that the tests then only read, while the sorting test makes its own table,
// Named. The PDFs go to a temporary folder that is deleted with the object.
class TestListPrint : public QObject
{
    Q_OBJECT
public:
    explicit TestListPrint(bool postgres) : m_postgres(postgres) {}

private:
    bool m_postgres;
    TestSqlDb m_db;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase keeps the test functions from running at all, which is needed
        // because they read their results back through pdftotext.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(m_db.open(m_postgres), "cannot open the test database");
        QSqlQuery q(QSqlDatabase::database(m_db.connection()));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Person (PersonId INTEGER PRIMARY KEY, Name VARCHAR(20), "
                                      "Town VARCHAR(20), Note VARCHAR(200))")));
        // One transaction spans the inserts into both tables and the creation of Portrait, up to
        // the commit at the end, so the 150 rows are not committed one by one.
        QVERIFY(QSqlDatabase::database(m_db.connection()).transaction());
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Person (PersonId, Name, Town, Note) VALUES (?, ?, ?, ?)")));
        for (int i = 1; i <= 150; ++i) {
            q.bindValue(0, i);
            // Padding to three digits turns 7 into R007, so each name matches the pattern R\d{3}
            // that the tests search for in the printed text.
            q.bindValue(1, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')));
            // Two rows in three get the first town, so a search for it leaves 100 of the 150 rows.
            q.bindValue(2, i % 3 ? QStringLiteral("شمال") : QStringLiteral("جنوب"));
            // Every seventh row wraps onto more lines, so rows differ in height.
            q.bindValue(3, i % 7 ? QStringLiteral("یادداشت") : QStringLiteral("یادداشت بلند ").repeated(12));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Portrait (PortraitId INTEGER PRIMARY KEY, Name VARCHAR(20), Pic ") +
                       m_db.blobType() + QStringLiteral(")")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Portrait (PortraitId, Name, Pic) VALUES (?, ?, ?)")));
        // The invalid colour in the middle marks a row without a picture: P2 is stored with NULL
        // between two rows that have one.
        const QList<QColor> colours{Qt::darkBlue, QColor(), Qt::darkGreen};
        for (int i = 0; i < colours.size(); ++i) {
            QByteArray png;
            if (colours.at(i).isValid()) {
                QImage image(40, 50, QImage::Format_RGB32);
                image.fill(colours.at(i));
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
            }
            q.bindValue(0, i + 1);
            q.bindValue(1, QStringLiteral("P%1").arg(i + 1));
            // The null variant still carries the byte array type, so the driver binds NULL as
            // binary data and not as a value of unknown type.
            q.bindValue(2, png.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(png));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(QSqlDatabase::database(m_db.connection()).commit());
    }

    void cleanupTestCase() { m_db.close(); }

    // Compares what the model shows with what the PDF holds. The model is sorted and searched
    // first, so neither the table's own order nor its full 150 rows would pass.
    void everyShownRowOnceInOrder()
    {
        SqlListModel model(m_db.connection());
        model.setPageSize(10);
        QVERIFY(model.setQuery(QStringLiteral("SELECT PersonId, Name, Town, Note FROM Person"), {},
                               QStringLiteral("PersonId")));
        // Descending order makes the print start at R149, since 150 divides by 3 and is left out
        // by the search, and end at R001.
        model.sort(model.fieldIndex(QStringLiteral("PersonId")), Qt::DescendingOrder);
        model.setSearch(QStringLiteral("شمال"), {model.fieldIndex(QStringLiteral("Town"))});
        // The search has to finish before the count is compared and the print starts; 100 rows at
        // a page size of 10 make ten model pages.
        model.waitForSearch();
        QCOMPARE(model.rowCount(), 100);

        rpt::Report report;
        report.setDesign(rpt::makeListDesign(QStringLiteral("ds"),
                                             {{QStringLiteral("Name"), QStringLiteral("نام"), 30, {}},
                                              {QStringLiteral("Note"), QStringLiteral("یادداشت"), 100, {}}},
                                             QStringLiteral("فهرست")));
        report.setDataset(QStringLiteral("ds"), &model);
        // The counter is cumulative, so it is read just before the export and compared right after
        // it. The loop further down that reads the model's values comes later, so statements it
        // may cause are not counted.
        const int statements = model.statementCount();
        const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
        QVERIFY(report.exportPdf(path));
        QCOMPARE(model.statementCount() - statements, 1); // one forward pass, not page after page
        QVERIFY(report.pageCount() >= 3);
        QCOMPARE(testkit::pdfPages(path), report.pageCount());
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.value(row, model.fieldIndex(QStringLiteral("Name"))).toString();

        const QString text = testkit::pdfText(path);
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page. It holds no names and therefore adds neither rows nor a break.
        const QStringList pages = text.split(QLatin1Char('\f'));
        QStringList printed;
        int breaks = 0;
        for (const QString &page : pages) {
            // The number of names collected so far is also the index in the shown list of the
            // first row this page should print.
            const int before = int(printed.size());
            for (const auto &m : QRegularExpression(QStringLiteral("R\\d{3}")).globalMatch(page))
                printed << m.captured();
            // The row after each page break is the one after the previous page's last row.
            if (before > 0 && printed.size() > before) {
                // A row lost or repeated at a page break is caught here, at the break itself,
                // before the whole lists are compared.
                QCOMPARE(printed.at(before), shown.at(before));
                ++breaks;
            }
        }
        QCOMPARE(printed, shown);
        // The first page has nothing before it and counts no break, so three pages must give two.
        // A page without rows would make the count fall short.
        QCOMPARE(breaks, report.pageCount() - 1);
    }

    // A list sorted by a name prints its rows in Persian alphabetical order.
    void sortedByNameInPersianOrder()
    {
        QSqlDatabase connection = QSqlDatabase::database(m_db.connection());
        // The text order is installed on the connection before the model runs its sorted query
        // there.
        db::installTextOrder(connection);
        QSqlQuery q(connection);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Named (Id INTEGER PRIMARY KEY, Name VARCHAR(20))")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Named (Id, Name) VALUES (?, ?)")));
        for (const PersianOrderRow &r : persianOrderSample()) {
            q.bindValue(0, r.key);
            q.bindValue(1, r.text);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        SqlListModel model(m_db.connection());
        model.setPageSize(10);
        // The tag K plus the key is plain ASCII, so the printed order can be read back without
        // depending on how Persian names are extracted from the PDF.
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, 'K' || CAST(Id AS VARCHAR(10)) AS Tag, Name FROM Named"), {},
                               QStringLiteral("Id")));
        model.sort(model.fieldIndex(QStringLiteral("Name")), Qt::AscendingOrder);
        rpt::Report report;
        report.setDesign(rpt::makeListDesign(
            QStringLiteral("ds"), {{QStringLiteral("Tag"), QStringLiteral("ردیف"), 30, {}}}, QStringLiteral("نامها")));
        report.setDataset(QStringLiteral("ds"), &model);
        const QString path = m_dir.filePath(QStringLiteral("names.pdf"));
        QVERIFY(report.exportPdf(path));
        QList<qlonglong> printed;
        // The captured group leaves out the K, so K12 becomes 12 and can be compared with the
        // sample's keys in their expected order.
        for (const auto &m : QRegularExpression(QStringLiteral("K(\\d+)")).globalMatch(testkit::pdfText(path)))
            printed << m.captured(1).toLongLong();
        QCOMPARE(printed, persianOrderKeys());
    }

    // A large list shows its first rows before its count arrives: printed at once, through a
    // proxy as a card print does, it still prints every row.
    void largeListPrintsEveryRowBeforeItsCount()
    {
        SqlListModel model(m_db.connection());
        // With 150 rows against a limit of 50, the model counts in the background and at first
        // reports fewer rows than there are.
        model.setBackgroundRows(50);
        model.setPageSize(10);
        QVERIFY(model.setQuery(QStringLiteral("SELECT PersonId, Name FROM Person"), {}, QStringLiteral("PersonId")));
        // If the full count were already in, the rest of the test would prove nothing about
        // printing a list that is still growing.
        QVERIFY(model.rowCount() < 150); // still counting
        // The report is given the proxy, so the dataset it receives is not itself a SqlListModel.
        QIdentityProxyModel proxy;
        proxy.setSourceModel(&model);
        rpt::DesignBuilder b;
        b.band(rpt::BandKind::MasterData, 8, QStringLiteral("ds"));
        b.memo(QStringLiteral("Name"), QRectF(0, 0, 40, 8), QStringLiteral("[ds.\"Name\"]"));
        rpt::Report report;
        report.setDesign(b.design());
        report.setDataset(QStringLiteral("ds"), &proxy);
        const QString path = m_dir.filePath(QStringLiteral("large.pdf"));
        QVERIFY(report.exportPdf(path));
        const QString text = testkit::pdfText(path);
        QStringList printed;
        for (const auto &m : QRegularExpression(QStringLiteral("R\\d{3}")).globalMatch(text))
            printed << m.captured();
        // The total shows that the print did not stop at the rows known when it began, and the
        // last name shows that it reached the end in key order.
        QCOMPARE(printed.size(), 150);
        QCOMPARE(printed.last(), QStringLiteral("R150"));
    }

    // Pictures stored in the list are read as their pages print; every row still shows its own.
    void picturesFromTheList()
    {
        SqlListModel model(m_db.connection());
        QVERIFY(model.setQuery(QStringLiteral("SELECT PortraitId, Name, Pic FROM Portrait"), {},
                               QStringLiteral("PortraitId")));
        rpt::DesignBuilder b;
        b.band(rpt::BandKind::MasterData, 30, QStringLiteral("ds"));
        b.memo(QStringLiteral("Name"), QRectF(0, 0, 40, 8), QStringLiteral("[ds.\"Name\"]"));
        // The picture object names its field with the dataset prefix, and each printed row takes
        // the image from its own record.
        b.picture(QStringLiteral("Photo"), QRectF(50, 0, 24, 30)).pictureField = QStringLiteral("ds.\"Pic\"");
        rpt::Report report;
        report.setDesign(b.design());
        report.setDataset(QStringLiteral("ds"), &model);
        const QString path = m_dir.filePath(QStringLiteral("portraits.pdf"));
        QVERIFY(report.exportPdf(path));
        const QString text = testkit::pdfText(path);
        for (const char *name : {"P1", "P2", "P3"})
            QVERIFY2(text.contains(QLatin1String(name)), qPrintable(text));
        // pdfimages lists one line per image with its type between spaces. Two are expected for
        // three rows, because P2 has no picture.
        const QString images = testkit::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        QCOMPARE(images.count(QStringLiteral(" image ")), 2);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    testkit::installHooks();
    // The results are combined with OR, so a failure in either run makes the exit status nonzero
    // even if the other one passes.
    int status = 0;
    {
        // The inner block destroys the first suite, with its database and temporary folder, before
        // the second one is created.
        TestListPrint lite(false);
        status |= QTest::qExec(&lite, argc, argv);
    }
    // Without a reachable PostgreSQL server the first run alone decides the exit status.
    if (TestSqlDb::postgresAvailable()) {
        TestListPrint postgres(true);
        status |= QTest::qExec(&postgres, argc, argv);
    }
    return status;
}

#include "tst_listprint.moc"
