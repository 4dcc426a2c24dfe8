// A grid's whole list printed: every row shown by the grid, in its order and under its search,
// printed exactly once across the page breaks, read from the database in one pass.

#include "ReportTestKit.h"
#include "platform/grid/SqlListModel.h"
#include "platform/grid/tests/TestSqlDb.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QStandardPaths>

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
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(m_db.open(m_postgres), "cannot open the test database");
        QSqlQuery q(QSqlDatabase::database(m_db.connection()));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Person (PersonId INTEGER PRIMARY KEY, Name VARCHAR(20), "
                                      "Town VARCHAR(20), Note VARCHAR(200))")));
        QVERIFY(QSqlDatabase::database(m_db.connection()).transaction());
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Person (PersonId, Name, Town, Note) VALUES (?, ?, ?, ?)")));
        for (int i = 1; i <= 150; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')));
            q.bindValue(2, i % 3 ? QStringLiteral("شمال") : QStringLiteral("جنوب"));
            // Every seventh row wraps onto more lines, so rows differ in height.
            q.bindValue(3, i % 7 ? QStringLiteral("یادداشت") : QStringLiteral("یادداشت بلند ").repeated(12));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(QSqlDatabase::database(m_db.connection()).commit());
    }

    void cleanupTestCase() { m_db.close(); }

    void everyShownRowOnceInOrder()
    {
        SqlListModel model(m_db.connection());
        model.setPageSize(10);
        QVERIFY(model.setQuery(QStringLiteral("SELECT PersonId, Name, Town, Note FROM Person"), {},
                               QStringLiteral("PersonId")));
        model.sort(model.fieldIndex(QStringLiteral("PersonId")), Qt::DescendingOrder);
        model.setSearch(QStringLiteral("شمال"), {model.fieldIndex(QStringLiteral("Town"))});
        model.waitForSearch();
        QCOMPARE(model.rowCount(), 100);

        rpt::Report report;
        report.setDesign(rpt::makeListDesign(QStringLiteral("ds"),
                                             {{QStringLiteral("Name"), QStringLiteral("نام"), 30, {}},
                                              {QStringLiteral("Note"), QStringLiteral("یادداشت"), 100, {}}},
                                             QStringLiteral("فهرست")));
        report.setDataset(QStringLiteral("ds"), &model);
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
        const QStringList pages = text.split(QLatin1Char('\f'));
        QStringList printed;
        int breaks = 0;
        for (const QString &page : pages) {
            const int before = int(printed.size());
            for (const auto &m : QRegularExpression(QStringLiteral("R\\d{3}")).globalMatch(page))
                printed << m.captured();
            // The row after each page break is the one after the previous page's last row.
            if (before > 0 && printed.size() > before) {
                QCOMPARE(printed.at(before), shown.at(before));
                ++breaks;
            }
        }
        QCOMPARE(printed, shown);
        QCOMPARE(breaks, report.pageCount() - 1);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    testkit::installHooks();
    int status = 0;
    {
        TestListPrint lite(false);
        status |= QTest::qExec(&lite, argc, argv);
    }
    if (TestSqlDb::postgresAvailable()) {
        TestListPrint postgres(true);
        status |= QTest::qExec(&postgres, argc, argv);
    }
    return status;
}

#include "tst_listprint.moc"
