/*
 * Runs the grid's text sorting against real rows and compares the resulting keys, in row order,
 * with an expected Persian order. The Person table is filled once before the tests and only read
 * afterwards, so they share its rows but build their own models and grids. Most compare with
 * persianOrderKeys(), or its reverse for a descending sort; the digit codes and the in-memory
 * lists work out their expected order from db::compareText. The whole set runs on SQLite, then
 * again on PostgreSQL where one is available.
 */
#include "platform/db/TextOrder.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/grid/SqlListModel.h"
#include "platform/testing/PersianOrderSample.h"
#include "platform/testing/StatementTrace.h"

#include "TestSqlDb.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <algorithm>

// The grid sorts text in Persian order: a title click on a column with an order twin and on one
// without, on the UI thread and in the background, the first page of a list opened sorted, the
// place of a row kept across a reload among rows that tie, the lists held in memory, and codes of
// digits sorted as stored through their plain index.
class TstPersianOrder : public QObject
{
    Q_OBJECT
public:
    explicit TstPersianOrder(bool postgres) : m_postgres(postgres) {}

private:
    // Chooses the engine for the whole run; also read where a check applies to one engine only.
    bool m_postgres;
    TestSqlDb m_db;
    // Family has its order twin; Name, the same texts, has none.
    const QString m_list = QStringLiteral("SELECT Id, Name, Family, FamilyOrder FROM Person");

    QString conn() const { return m_db.connection(); }
    db::Engine engine() const { return m_postgres ? db::Engine::PostgreSQL : db::Engine::SQLite; }

    // Statements without binds skip prepare, so a question mark or colon in their text is not
    // taken for a placeholder. On failure the comma expression logs the error with the statement
    // and yields false, which lets callers wrap the call in QVERIFY.
    bool exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(QSqlDatabase::database(conn()));
        if (binds.isEmpty())
            return q.exec(sql) || (qWarning() << q.lastError().text() << sql, false);
        q.prepare(sql);
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        return q.exec() || (qWarning() << q.lastError().text() << sql, false);
    }

    // The key is read from column 0, so a list passed here must select Id first. rowCount() is
    // asked again on each pass, which follows a count that changes while rows are being read.
    static QList<qlonglong> ids(const QAbstractItemModel &model)
    {
        QList<qlonglong> out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, 0).data().toLongLong();
        return out;
    }

    // Reversing the whole list also turns tied rows round, so a descending SQL sort is expected to
    // run down by key within equal texts.
    static QList<qlonglong> reversed(QList<qlonglong> keys)
    {
        std::reverse(keys.begin(), keys.end());
        return keys;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(m_postgres), "cannot open the test database");
        db::installTextOrder(QSqlDatabase::database(conn()));
        QVERIFY(exec(QStringLiteral("CREATE TABLE Person (Id BIGINT NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                                    "Family VARCHAR(50))")));
        const QList<PersianOrderRow> rows = persianOrderSample();
        for (int i = 0; i < rows.size(); ++i) {
            if (i == rows.size() / 2) // the rest written after the twins, the first half before
                for (const QString &sql : db::textOrderStatements(engine()) +
                                              db::orderTwinStatements(engine(), QStringLiteral("Person"),
                                                                      QStringLiteral("Id"), {QStringLiteral("Family")}))
                    QVERIFY(exec(sql));
            // The insert never names FamilyOrder, so the twin statements have to fill it both for
            // rows already stored and for rows that come later.
            QVERIFY(exec(QStringLiteral("INSERT INTO Person (Id, Name, Family) VALUES (?, ?, ?)"),
                         {rows.at(i).key, rows.at(i).text, rows.at(i).text}));
        }
    }
    void cleanupTestCase() { m_db.close(); }

    // Codes of digits are stored in Latin digits (the editors keep digits so), where the order as
    // stored is the Persian order: a column marked so sorts as it is, its plain index serving the
    // first page.
    void digitCodesSortThroughTheirIndex()
    {
        QVERIFY(exec(QStringLiteral("CREATE TABLE Coded (Id BIGINT NOT NULL PRIMARY KEY, Code VARCHAR(12))")));
        // With Id as the second part, rows sharing a code are already in key order inside the
        // index, and walking it backwards gives the descending list without a separate sort.
        QVERIFY(exec(QStringLiteral("CREATE INDEX IX_Coded_Code ON Coded (Code, Id)")));
        const QVariantList codes = {QStringLiteral("0912345678"), QStringLiteral("021"), QVariant(),
                                    QStringLiteral("0210"),       QStringLiteral("1"),   QStringLiteral("10"),
                                    QStringLiteral("2"),          QString(""),           QStringLiteral("021"),
                                    QStringLiteral("0098912"),    QStringLiteral("9"),   QStringLiteral("123-45")};
        QList<std::pair<QVariant, qlonglong>> rows;
        for (int i = 0; i < codes.size(); ++i) {
            QVERIFY(exec(QStringLiteral("INSERT INTO Coded (Id, Code) VALUES (?, ?)"), {i + 1, codes.at(i)}));
            rows.append({codes.at(i), i + 1});
        }
        // Nulls come first and equal codes fall back to the key, so no two rows compare equal and
        // std::sort, which is not stable, can give only one result. Code 021 is held by Ids 2 and
        // 9: 2 comes before 9, and both before 0210, which is Id 4.
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            if (a.first.isNull() != b.first.isNull())
                return a.first.isNull();
            const int c = db::compareText(a.first.toString(), b.first.toString());
            return c != 0 ? c < 0 : a.second < b.second;
        });
        QList<qlonglong> persian;
        for (const auto &r : std::as_const(rows))
            persian << r.second;

        SqlListModel model(conn());
        // Twelve rows at five a page take three pages, so the trace below can catch the reads of
        // later pages as well as the first.
        model.setPageSize(5);
        DBGrid grid;
        grid.setKeyField(QStringLiteral("Id"));
        grid.setModel(&model);
        grid.setColumns(plainOrdered({{QStringLiteral("Id")}, {QStringLiteral("Code")}}, {QStringLiteral("code")}));
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Code FROM Coded"), {}, QStringLiteral("Id")));
        const QStringList statements = tracedStatements(QSqlDatabase::database(conn()), [&] {
            grid.sortByColumn(1);
            QCOMPARE(ids(model), persian);
            grid.sortByColumn(1);
            QCOMPARE(ids(model), reversed(persian));
        });
        for (const QString &sql : std::as_const(statements)) {
            // Only ordered reads matter here, and a statement that is already an EXPLAIN cannot be
            // explained again.
            if (!sql.contains(QLatin1String("ORDER BY")) || sql.contains(QLatin1String("EXPLAIN")))
                continue;
            QVERIFY2(!sql.contains(QLatin1String("COLLATE")), qPrintable(sql));
            QSqlQuery plan(QSqlDatabase::database(conn()));
            QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            // Column 3 of SQLite's query plan is the step's description. It mentions a TEMP B-TREE
            // when rows are sorted after being read instead of coming in order from an index.
            QVERIFY2(!steps.join(QLatin1Char(' ')).contains(QLatin1String("TEMP B-TREE")), qPrintable(steps.join('|')));
        }
        // Without this, an empty trace on SQLite would pass the loop above with nothing checked.
        // On PostgreSQL an empty trace is accepted.
        QVERIFY(m_postgres || !statements.isEmpty());
    }

    void titleClickSorts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("background");
        for (const bool background : {false, true}) {
            const char *where = background ? " in the background" : "";
            QTest::newRow(qPrintable(QStringLiteral("with its twin%1").arg(QLatin1String(where))))
                << QStringLiteral("Family") << background;
            QTest::newRow(qPrintable(QStringLiteral("without a twin%1").arg(QLatin1String(where))))
                << QStringLiteral("Name") << background;
        }
    }
    void titleClickSorts()
    {
        QFETCH(QString, field);
        QFETCH(bool, background);
        SqlListModel model(conn());
        model.setPageSize(7); // most rows are read page by page
        // A threshold of one row makes even this small sample count as a large list, so its count
        // arrives later. That is why waitForSearch() comes before every reading of the keys.
        if (background)
            model.setBackgroundRows(1);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        DBGrid grid;
        grid.setKeyField(QStringLiteral("Id"));
        grid.setModel(&model);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        model.waitForSearch();
        grid.setColumns({{QStringLiteral("Id")}, {QStringLiteral("Name")}, {QStringLiteral("Family")}});
        // The model's field index serves as the grid's column number because the columns above are
        // set in the order of the SELECT: Id 0, Name 1, Family 2.
        const int column = model.fieldIndex(field);
        grid.sortByColumn(column);
        model.waitForSearch();
        QCOMPARE(ids(model), persianOrderKeys());
        // A second click on the same title turns the order to descending.
        grid.sortByColumn(column);
        model.waitForSearch();
        QCOMPARE(ids(model), reversed(persianOrderKeys()));
        // Each row's place, found through the order from either end.
        const QList<qlonglong> order = ids(model);
        for (int row = 0; row < order.size(); ++row) {
            // A new model holds few rows, so beyond the first pages a place has to be found
            // through the sort and not among rows already read. Odd rows pass the last index as
            // the third argument, even rows pass -1, and both must give the same place.
            SqlListModel fresh(conn());
            fresh.setPageSize(3);
            QVERIFY(fresh.setQuery(m_list, {}, QStringLiteral("Id")));
            fresh.sort(fresh.fieldIndex(field), Qt::DescendingOrder);
            QCOMPARE(fresh.rowOfValue(0, order.at(row), row % 2 ? int(order.size()) - 1 : -1), row);
        }
    }

    // A list opened sorted reads its first page in the order, whether the model knows the
    // column from an earlier query or not.
    void openedSorted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("with its twin") << QStringLiteral("Family");
        QTest::newRow("without a twin") << QStringLiteral("Name");
    }
    void openedSorted()
    {
        QFETCH(QString, field);
        SqlListModel model(conn());
        model.setPageSize(100);
        // The first pass names the sort field before the model has seen any columns, the second
        // when it knows them from the first.
        for (int again = 0; again < 2; ++again) {
            QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id"), field));
            // The field was given by name; the model must report it as a column number too.
            QCOMPARE(model.sortColumn(), model.fieldIndex(field));
            QCOMPARE(ids(model), persianOrderKeys());
        }
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id"), field, Qt::DescendingOrder));
        QCOMPARE(ids(model), reversed(persianOrderKeys()));
    }

    // Rows that differ only by ي and ی tie; a reload keeps the row where it stood among them.
    void reloadKeepsThePlaceAmongTies_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Persian yeh") << 15;
        QTest::newRow("Arabic yeh") << 24;
        QTest::newRow("tatweel") << 35;
        QTest::newRow("Arabic yeh, last") << 32;
    }
    void reloadKeepsThePlaceAmongTies()
    {
        QFETCH(int, key);
        SqlListModel model(conn());
        model.setPageSize(4);
        model.setBackgroundRows(1);
        DBGrid grid;
        grid.setKeyField(QStringLiteral("Id"));
        grid.setModel(&model);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id"), QStringLiteral("Family")));
        model.waitForSearch();
        grid.setColumns({{QStringLiteral("Id")}, {QStringLiteral("Family")}});
        // The key must be in the sample, as indexOf gives -1 for one that is not.
        const int row = int(persianOrderKeys().indexOf(key));
        grid.setCurrentRow(row);
        QCOMPARE(grid.currentValue(QStringLiteral("Id")).toInt(), key);
        // Set up after the row is chosen and before the reload, so it hears only what the reload
        // causes.
        QSignalSpy moved(&model, &SqlListModel::keptRowFound);
        grid.reload();
        // These two checks run before control returns to the event loop, so they cover what the
        // user sees while the count is still under way; the same place is checked again once it
        // ends.
        QCOMPARE(grid.currentRow(), row);
        QCOMPARE(grid.currentValue(QStringLiteral("Id")).toInt(), key); // read around it through its twin
        QTRY_VERIFY(!model.isSearching());
        QCOMPARE(grid.currentRow(), row);
        // The signal tells of a kept row that moved. Counting only smaller texts would place the
        // row at the start of its tie, so no signal shows that the key takes part in the
        // comparison.
        QCOMPARE(moved.size(), 0);
        QCOMPARE(ids(model), persianOrderKeys());
    }

    // A list held in memory sorts through the grid's own proxy in the same order, a text held by
    // many rows as well as one held once.
    void inMemory_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("each text once") << 1;
        QTest::newRow("each text three times") << 3;
    }
    void inMemory()
    {
        if (m_postgres)
            QSKIP("the rows in memory are the same on both engines");
        QFETCH(int, copies);
        QStringList copied;
        // Copies differ by hundreds in their key: 15 becomes 15, 115 and 215. Sorting the whole
        // union by Id then loads copies of one text far apart, so the sort has to bring them
        // together.
        for (int c = 0; c < copies; ++c)
            copied << QStringLiteral("SELECT Id + %1 AS Id, Name FROM Person").arg(c * 100);
        MemoryTableModel memory;
        QVERIFY(memory.loadQuery(conn(), copied.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Id")));
        // Rows whose texts tie keep the order they came in: by key.
        QList<QList<qlonglong>> ties;
        QVariant last;
        for (const PersianOrderRow &r : persianOrderSample()) {
            // The sample is walked in its sorted order, and a new group starts where the text
            // changes. Nulls are told apart first because toString() would make a null look like
            // an empty text. The isEmpty() test opens the first group even when the first text is
            // null, as last starts out null too.
            if (ties.isEmpty() || r.text.isNull() != last.isNull() ||
                (!r.text.isNull() && db::compareText(r.text.toString(), last.toString()) != 0))
                ties.append(QList<qlonglong>());
            ties.last() << r.key;
            last = r.text;
        }
        QList<qlonglong> ascending, descending;
        for (QList<qlonglong> tie : std::as_const(ties)) {
            // Kept apart because tie grows inside the loop. With three copies, keys 3 and 8 become
            // 3, 8, 103, 108, 203, 208, the order in which they were loaded.
            const QList<qlonglong> once = tie;
            for (int c = 1; c < copies; ++c)
                for (qlonglong key : once)
                    tie << key + c * 100;
            ascending << tie;
            // Whole groups go in front while the keys inside each still run upwards: the in-memory
            // sort is stable in both directions, unlike the SQL lists, where reversed() turns the
            // ties as well.
            descending = tie + descending;
        }
        DBGrid grid;
        grid.setModel(&memory);
        grid.setColumns({{QStringLiteral("Id")}, {QStringLiteral("Name")}});
        grid.sortByColumn(1);
        // Read through the view's model, since the proxy there does the sorting and the rows in
        // memory stay as loaded.
        QCOMPARE(ids(*grid.view()->model()), ascending);
        grid.sortByColumn(1);
        QCOMPARE(ids(*grid.view()->model()), descending);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    // Results are combined with OR, so a failure on either engine leaves the exit status non-zero.
    int status = 0;
    {
        TstPersianOrder lite(false);
        status |= QTest::qExec(&lite, argc, argv);
    }
    if (TestSqlDb::postgresAvailable()) {
        TstPersianOrder postgres(true);
        status |= QTest::qExec(&postgres, argc, argv);
    }
    return status;
}

#include "tst_persianorder.moc"
