#include "platform/grid/DBGrid.h"
#include "platform/grid/SqlListModel.h"

#include "TestSqlDb.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

// A large list opened again or read again keeping the place: the count and the kept row's
// place come from the background, the rows around it at once.
class TstLargeList : public QObject
{
    Q_OBJECT
public:
    explicit TstLargeList(bool postgres) : m_postgres(postgres) {}

private:
    bool m_postgres;
    TestSqlDb m_db;
    const QString m_list = QStringLiteral("SELECT Id, Name, Num FROM Item");

    QString conn() const { return m_db.connection(); }

    bool exec(const QString &sql) { return QSqlQuery(QSqlDatabase::database(conn())).exec(sql); }

    // 1000 rows, Id 1..1000; Num (Id * 7 % 1000) takes every value 0..999 once.
    bool fill()
    {
        if (!exec(QStringLiteral("DROP TABLE IF EXISTS Item")) ||
            !exec(QStringLiteral("CREATE TABLE Item (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Num INTEGER)")))
            return false;
        QSqlDatabase db = QSqlDatabase::database(conn());
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Item (Id, Name, Num) VALUES (?, ?, ?)"));
        for (int i = 1; i <= 1000; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("n%1").arg(i));
            q.bindValue(2, i * 7 % 1000);
            if (!q.exec())
                return false;
        }
        return db.commit();
    }

    // A list counted as soon as it is read, in the same order: what the large one must show.
    void sameRows(SqlListModel &model, const QString &sql, const QList<int> &rows)
    {
        SqlListModel counted(conn());
        counted.setPageSize(50);
        QVERIFY(counted.setQuery(sql, {}, QStringLiteral("Id")));
        if (model.sortColumn() >= 0)
            counted.sort(model.sortColumn(), model.sortOrder());
        QCOMPARE(model.rowCount(), counted.rowCount());
        for (const int row : rows)
            if (row >= 0 && row < counted.rowCount())
                QCOMPARE(model.value(row, 0), counted.value(row, 0));
    }

    void prepare(SqlListModel &model)
    {
        model.setPageSize(50);
        model.setBackgroundRows(500);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_db.open(m_postgres), "cannot open the test database"); }
    void cleanupTestCase() { m_db.close(); }
    void init() { QVERIFY(fill()); }

    // A list as long as the threshold is counted in the background from its first query (its
    // count going no further than that tells); a shorter one at once, sums and all. Once known to
    // be large, a query run again goes to the background without that.
    void longListCountsInTheBackground_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::newRow("large") << 1000;
        QTest::newRow("below the threshold") << 1001;
    }

    void longListCountsInTheBackground()
    {
        QFETCH(int, threshold);
        SqlListModel model(conn());
        prepare(model);
        model.setBackgroundRows(threshold);
        model.setSummedFields({QStringLiteral("Num")});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const bool large = threshold <= 1000;
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        QCOMPARE(model.isSearching(), large);
        QCOMPARE(model.statementCount(), 2); // the first page, then the count, whole or cut short
        QCOMPARE(model.rowCount(), large ? 50 : 1000);
        model.waitForSearch();
        QCOMPARE(model.rowCount(), 1000);
        const int num = model.fieldIndex(QStringLiteral("Num"));
        QCOMPARE(model.columnSum(num).toLongLong(), 499500LL);

        QVERIFY(model.setQuery(m_list + QStringLiteral(" WHERE Num >= :n"), {{QStringLiteral(":n"), 100}},
                               QStringLiteral("Id")));
        QCOMPARE(model.isSearching(), large);
        QCOMPARE(model.statementCount(), large ? 1 : 2);
        QCOMPARE(model.rowCount(), large ? 50 : 900);
        model.waitForSearch();
        QCOMPARE(model.rowCount(), 900);
        QCOMPARE(model.value(899, 0).toInt(), 999); // Id 1000 holds Num 0
        const int statements = model.statementCount();
        QCOMPARE(model.columnSum(num).toLongLong(), 494550LL);
        QCOMPARE(model.statementCount(), statements); // the sums came with the count
    }

    // Reloading at a deep row returns before the list is counted, with the kept row current
    // and the footer as it was; the count then moves it to where it now stands.
    // A grid tells of the rows listed when a large list's count arrives after its first rows.
    void gridTellsWhenTheCountArrives()
    {
        SqlListModel model(conn());
        prepare(model);
        model.setBackgroundRows(1000);
        DBGrid grid;
        grid.setModel(&model);
        QSignalSpy told(&grid, &DBGrid::rowCountChanged);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last().at(0).toInt(), 50);
        model.waitForSearch();
        QCOMPARE(told.last().at(0).toInt(), 1000);
    }

    void reloadAtADeepRowKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("rows");     // after the change
        QTest::addColumn<int>("placed");   // the kept row's place after it
        QTest::addColumn<int>("keyAfter"); // the key current then
        QTest::newRow("unchanged") << QString() << 900 << QString() << 1000 << 900 << 901;
        // Num descending: row r holds Num 999 - r; Id 428 holds Num 996 (row 3), Id 143 Num 1 (row 998).
        QTest::newRow("sorted, near the start") << "Num" << 3 << QString() << 1000 << 3 << 428;
        QTest::newRow("rows added ahead")
            << QString() << 900 << "INSERT INTO Item (Id, Name, Num) VALUES (-1, 'a', 5000), (-2, 'b', 5001)" << 1002
            << 902 << 901;
        QTest::newRow("rows taken ahead") << QString() << 900 << "DELETE FROM Item WHERE Id <= 10" << 990 << 890 << 901;
        QTest::newRow("its row gone: the same row")
            << QString() << 900 << "DELETE FROM Item WHERE Id = 901" << 999 << 900 << 902;
        QTest::newRow("list cut above it")
            << QString() << 990 << "DELETE FROM Item WHERE Id > 950" << 950 << 949 << 950;
        QTest::newRow("sorted, its value changed")
            << "Num" << 998 << "UPDATE Item SET Num = 2000 WHERE Id = 143" << 1000 << 0 << 143;
    }

    void reloadAtADeepRowKeepsItsPlace()
    {
        QFETCH(QString, sortField);
        QFETCH(int, row);
        QFETCH(QString, change);
        QFETCH(int, rows);
        QFETCH(int, placed);
        QFETCH(int, keyAfter);
        SqlListModel model(conn());
        prepare(model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id"), sortField, Qt::DescendingOrder));
        model.waitForSearch();
        DBGrid grid;
        grid.setKeyField(QStringLiteral("Id"));
        grid.setModel(&model);
        GridColumn num(QStringLiteral("Num"));
        num.footer = FooterKind::Sum;
        grid.setColumns({{QStringLiteral("Id")}, {QStringLiteral("Name")}, num});
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentRow(row);
        grid.view()->scrollTo(model.index(qMax(0, row - 3), 0), QAbstractItemView::PositionAtTop);
        const GridPosition before = grid.position();
        const QString sum = grid.footerText(2);
        QCOMPARE(sum, QStringLiteral("499500"));
        if (!change.isEmpty())
            QVERIFY(exec(change));

        QSignalSpy moved(&model, &SqlListModel::keptRowFound);
        const int statements = model.statementCount();
        grid.reload();
        QVERIFY(model.isSearching());
        QCOMPARE(grid.currentRow(), row);
        // Rows around it are read through its old sort value: there at once, unless it moved or went.
        const bool kept = keyAfter == before.key.toInt();
        if (kept && !change.startsWith(QLatin1String("UPDATE")))
            QCOMPARE(grid.currentValue(QStringLiteral("Id")), before.key);
        QCOMPARE(grid.position().visibleRow, before.visibleRow);
        QCOMPARE(grid.rowCountText(), QStringLiteral("تعداد : 1000"));
        QCOMPARE(grid.footerText(2), sum);
        // The rows around it by the sort key, and the first rows the model tester reads after the reset.
        QVERIFY(model.statementCount() - statements <= 3);

        QTRY_VERIFY(!model.isSearching());
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(grid.rowCountText(), QStringLiteral("تعداد : %1").arg(rows));
        QCOMPARE(grid.currentRow(), placed);
        QCOMPARE(grid.currentValue(QStringLiteral("Id")).toInt(), keyAfter);
        if (kept)
            QCOMPARE(grid.position().visibleRow, qMin(before.visibleRow, placed));
        QCOMPARE(moved.size(), placed != row && kept ? 1 : 0);
        QSqlQuery total(QSqlDatabase::database(conn()));
        QVERIFY(total.exec(QStringLiteral("SELECT SUM(Num) FROM Item")) && total.next());
        QCOMPARE(grid.footerText(2), total.value(0).toString());
        sameRows(model, m_list, {0, placed - 51, placed - 1, placed, placed + 1, placed + 60, rows - 1});
    }

    // Whatever replaces a reload before its count arrives, the list ends as that asks.
    void cancelledCountLeavesTheListWhole_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("sort") << "sort";
        QTest::newRow("search") << "search";
        QTest::newRow("new query") << "query";
        QTest::newRow("reload again") << "reload";
    }

    void cancelledCountLeavesTheListWhole()
    {
        QFETCH(QString, then);
        SqlListModel model(conn());
        prepare(model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        model.waitForSearch();
        QVERIFY(exec(QStringLiteral("DELETE FROM Item WHERE Id > 700")));
        QVERIFY(model.reloadKeeping(0, 900, 899));
        QVERIFY(model.isSearching());
        QString sql = m_list;
        if (then == QLatin1String("sort"))
            model.sort(model.fieldIndex(QStringLiteral("Num")), Qt::AscendingOrder);
        else if (then == QLatin1String("search"))
            model.setSearch(QStringLiteral("n1"), {model.fieldIndex(QStringLiteral("Name"))});
        else if (then == QLatin1String("query"))
            QVERIFY(model.setQuery(sql = m_list + QStringLiteral(" WHERE Id > 100"), {}, QStringLiteral("Id")));
        else
            model.reload();
        model.waitForSearch();
        QVERIFY(!model.isSearching());
        QVERIFY(!model.lastError().isValid());
        if (then == QLatin1String("search")) {
            // n1, n10..n19, n100..n199: 111 names
            QCOMPARE(model.rowCount(), 111);
            return;
        }
        sameRows(model, sql, {0, 49, 50, 300, model.rowCount() - 1});
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    int status = 0;
    {
        TstLargeList lite(false);
        status |= QTest::qExec(&lite, argc, argv);
    }
    if (TestSqlDb::postgresAvailable()) {
        TstLargeList postgres(true);
        status |= QTest::qExec(&postgres, argc, argv);
    }
    return status;
}

#include "tst_largelist.moc"
