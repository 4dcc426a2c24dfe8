/*
 * Tests SqlListModel, alone and under a DBGrid, against a real database: first on SQLite, then on
 * PostgreSQL where a server is available. initTestCase fills Person with five people for letters,
 * empty values and searches, and Big with 1000 regular rows for paging, sorting and counting. Each
 * test makes its own model, and many compare statementCount() or the cached rows with exact
 * numbers, so an additional read of the database counts as a failure even if the rows are right. A
 * test that changes a person restores the old value, because later ones use the same sums.
 */
#include "platform/grid/DBGrid.h"
#include "platform/grid/SqlListModel.h"

#include "GridTestUtil.h"
#include "TestSqlDb.h"
#include "XlsxCells.h"
#include "platform/testing/StatementTrace.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

// One object is one run on one engine. The tables live as long as the object's database, so the
// tests share them, while models and grids are local to each test.
class TstSqlListModel : public QObject
{
    Q_OBJECT
public:
    explicit TstSqlListModel(bool postgres) : m_postgres(postgres) {}

private:
    bool m_postgres;
    TestSqlDb m_db;

    QString conn() const { return m_db.connection(); }
    QSqlQuery query() const { return QSqlQuery(QSqlDatabase::database(m_db.connection())); }

    // Gives the Ids in the order shown, so comparing the result also checks the order. It does not
    // wait for a background search; a caller that starts one has to wait first.
    static QVariantList ids(const SqlListModel &model)
    {
        QVariantList out;
        const int id = model.fieldIndex(QStringLiteral("PersonId"));
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.value(row, id).toLongLong());
        return out;
    }

private Q_SLOTS:
    // Creates and fills both tables. Pic is never given a value; it is there only to offer a
    // column of the engine's binary type.
    void initTestCase()
    {
        QVERIFY2(m_db.open(m_postgres), "cannot open the test database");
        QSqlQuery q = query();
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Person (PersonId INTEGER PRIMARY KEY, Name VARCHAR(50), "
                                      "Family VARCHAR(50), Price INTEGER, Pic ") +
                       m_db.blobType() + QStringLiteral(")")));
        // Names keep Arabic and Persian letter forms apart on purpose.
        const QList<QVariantList> people = {
            {1, QStringLiteral("علي"), QStringLiteral("كريمي"), 1200},
            {2, QStringLiteral("مریم"), QStringLiteral("احمدی"), 500},
            {3, QStringLiteral("رضا"), QStringLiteral("کاظمی"), 3000000},
            {4, QStringLiteral("سارا"), QStringLiteral("100% درست"), 45},
            {5, QStringLiteral("بهرام"), QStringLiteral("نوری"), QVariant()},
        };
        // All the inserts share one transaction, since committing a thousand rows one by one would
        // be slow.
        QVERIFY(QSqlDatabase::database(conn()).transaction());
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Person (PersonId, Name, Family, Price) VALUES (?, ?, ?, ?)")));
        for (const QVariantList &p : people) {
            // The empty price of Id 5 is an invalid QVariant and is bound as a null of integer
            // type, so that the database receives a typed null.
            for (int i = 0; i < p.size(); ++i)
                q.bindValue(i, p.at(i).isValid() ? p.at(i) : QVariant(QMetaType::fromType<int>()));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Big (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Num INTEGER)")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Big (Id, Name, Num) VALUES (?, ?, ?)")));
        for (int i = 1; i <= 1000; ++i) {
            q.bindValue(0, i);
            // Padding with zeros to four digits, n0001 to n1000, makes the order of the names as
            // text the same as the order of the numbers.
            q.bindValue(1, QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')));
            // 7 and 1000 have no common factor, so Num takes every value from 0 to 999 exactly
            // once, in an order different from Id. Id 1 gets 7, Id 143 gets 1001 % 1000 = 1 and Id
            // 1000 gets 0. Many expected numbers below follow from this.
            q.bindValue(2, (i * 7) % 1000);
            QVERIFY(q.exec());
        }
        QVERIFY(QSqlDatabase::database(conn()).commit());
    }

    void cleanupTestCase() { m_db.close(); }

    void fetchesOnlyWhatIsShown()
    {
        SqlListModel model(conn());
        model.setPageSize(50);
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Name, Num FROM Big"), {}, QStringLiteral("Id")));
        QCOMPARE(model.rowCount(), 1000);
        // The full row count is known although only one page of 50 rows has been read.
        QCOMPARE(model.cachedRowCount(), 50);
        QCOMPARE(model.statementCount(), 2); // first page, then the count

        DBGrid grid;
        grid.setModel(&model);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Showing the grid must not read more: the visible rows fit into the first page.
        QCOMPARE(model.cachedRowCount(), 50);

        // Reading the last row brings in the page that holds it and not the ones between: 50 + 50
        // = 100 rows in memory. Scrolling to the bottom then finds its rows there already.
        QCOMPARE(model.value(999, 0).toInt(), 1000);
        QCOMPARE(model.cachedRowCount(), 100);
        grid.view()->scrollToBottom();
        QCOMPARE(model.cachedRowCount(), 100);

        // Another order reads one page again; the count stays.
        const int before = model.statementCount();
        model.sort(2, Qt::DescendingOrder);
        QCOMPARE(model.statementCount(), before + 1);
        QCOMPARE(model.rowCount(), 1000);
    }

    // Pages of a query with an order of its own still follow one order.
    void pagesFollowTheKeyFromTheFirst()
    {
        // The query asks for descending Num, which would put Id 857 (Num 999) first. The model
        // pages by the key instead, so row 0 holds Id 1 and each row holds its own number plus
        // one.
        SqlListModel model(conn());
        model.setPageSize(200);
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Num FROM Big ORDER BY Num DESC"), {}, QStringLiteral("Id")));
        QCOMPARE(model.rowCount(), 1000);
        // Rows 199 and 200 lie on either side of a page border, where a change of order between
        // two pages would show as a repeated or skipped row.
        for (const int row : {0, 199, 200, 500, 999})
            QCOMPARE(model.value(row, 0).toInt(), row + 1);
    }

    // The statements column holds the number expected once the model knows its columns; the
    // additional read on PostgreSQL is added in the test itself.
    void firstPageInTheOrderAsked_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("statements");
        QTest::addColumn<QVariantList>("firstIds");
        QTest::addColumn<int>("sortColumn");
        // Five rows: the first page is the whole list and gives its count.
        const QString sql = QStringLiteral("SELECT Id, Name, Num FROM Big WHERE Id <= 5");
        // Ids 1 to 5 have Num 7, 14, 21, 28 and 35, so descending by number gives 5, 4, 3, 2, 1,
        // and descending by name gives the same.
        QTest::newRow("number descending")
            << sql << "Num" << int(Qt::DescendingOrder) << 1 << QVariantList{5, 4, 3, 2, 1} << 2;
        QTest::newRow("name in other letter case")
            << sql << "nAME" << int(Qt::DescendingOrder) << 1 << QVariantList{5, 4, 3, 2, 1} << 1;
        QTest::newRow("key order") << sql << QString() << int(Qt::AscendingOrder) << 1 << QVariantList{1, 2, 3, 4, 5}
                                   << -1;
        // A name the query lacks: read plain, then in key order.
        QTest::newRow("missing field") << sql << "Nothing" << int(Qt::DescendingOrder) << 3
                                       << QVariantList{1, 2, 3, 4, 5} << -1;
        // The column is known only by its alias, and the alias contains a space, so the model has
        // to quote it correctly both as the key and as the sort field.
        QTest::newRow("column renamed") << QStringLiteral("SELECT Id AS \"Key No\", Num FROM Big WHERE Id <= 5")
                                        << "Key No" << int(Qt::DescendingOrder) << 1 << QVariantList{5, 4, 3, 2, 1}
                                        << 0;
    }

    // Passes the wanted order along with the query and counts the reads, to show that the list is
    // not first read in one order and then again in another.
    void firstPageInTheOrderAsked()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sortField);
        QFETCH(int, order);
        QFETCH(int, statements);
        QFETCH(QVariantList, firstIds);
        QFETCH(int, sortColumn);
        SqlListModel model(conn());
        const QString key = sql.contains(QStringLiteral("Key No")) ? QStringLiteral("Key No") : QStringLiteral("Id");
        // The sort field goes in with the query, so that the first page can already arrive in that
        // order; calling sort() afterwards would cost another read.
        QVERIFY(model.setQuery(sql, {}, key, sortField, Qt::SortOrder(order)));
        // PostgreSQL's Persian collation suits text only: a text column a new list has not seen yet
        // is read plain first, then again in Persian order.
        const bool text = sortField.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
        QCOMPARE(model.statementCount(), statements + (m_postgres && text ? 1 : 0));
        // The list knows its columns now: the same query reads once.
        QVERIFY(model.setQuery(sql, {}, key, sortField, Qt::SortOrder(order)));
        // The number is the same as for a single read, which shows that statementCount() starts
        // again with each setQuery instead of adding up.
        QCOMPARE(model.statementCount(), statements);
        // Read in key order between, it still knows how the columns order.
        QVERIFY(model.setQuery(sql, {}, key));
        QCOMPARE(model.sortColumn(), -1);
        QVERIFY(model.setQuery(sql, {}, key, sortField, Qt::SortOrder(order)));
        QCOMPARE(model.statementCount(), statements);
        QCOMPARE(model.rowCount(), firstIds.size());
        QVariantList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.value(row, 0).toInt();
        QCOMPARE(shown, firstIds);
        QCOMPARE(model.sortColumn(), sortColumn);
        // A list without a sort column reports ascending order, whatever was asked for.
        QCOMPARE(model.sortOrder(), sortColumn < 0 ? Qt::AscendingOrder : Qt::SortOrder(order));
        // Holds for the missing field too: falling back to the key order must not leave an error
        // behind.
        QVERIFY(!model.lastError().isValid());
    }

    void boundParameters()
    {
        SqlListModel model(conn());
        // The text ends in a blank and a semicolon, which the model must cope with when it adds
        // its own clauses. The parameter is named with its colon here; other tests give the name
        // without it.
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Big WHERE Num < :Limit ;"),
                               {{QStringLiteral(":Limit"), 70}}, QStringLiteral("Id")));
        // Num takes the values 0 to 69 once each, which makes 70 rows.
        QCOMPARE(model.rowCount(), 70);
    }

    // The first and last values are known from how Big is filled: Num runs from 0 to 999 and the
    // names from n0001 to n1000.
    void sorting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("last");
        QTest::newRow("number ascending") << "Num" << int(Qt::AscendingOrder) << QVariant(0) << QVariant(999);
        QTest::newRow("number descending") << "Num" << int(Qt::DescendingOrder) << QVariant(999) << QVariant(0);
        QTest::newRow("text ascending") << "Name" << int(Qt::AscendingOrder) << QVariant("n0001") << QVariant("n1000");
        QTest::newRow("text descending") << "Name" << int(Qt::DescendingOrder) << QVariant("n1000")
                                         << QVariant("n0001");
    }

    void sorting()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(QVariant, first);
        QFETCH(QVariant, last);
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Name, Num FROM Big"), {}, QStringLiteral("Id")));
        const int column = model.fieldIndex(field);
        model.sort(column, Qt::SortOrder(order));
        // Compared as text, because the integer type a driver returns need not be the int written
        // in the table of expected values.
        QCOMPARE(model.value(0, column).toString(), first.toString());
        QCOMPARE(model.value(999, column).toString(), last.toString());
        // Looks at 27 neighbouring pairs spread over the list, at rows 1, 38, 75 and so on to 963.
        // This catches a break in the order that the two ends would not reveal, without comparing
        // every row.
        for (int row = 1; row < 1000; row += 37) {
            const QVariant a = model.value(row - 1, column);
            const QVariant b = model.value(row, column);
            QVERIFY(order == Qt::AscendingOrder ? QVariant::compare(a, b) <= 0 : QVariant::compare(a, b) >= 0);
        }
    }

    // The expected Ids stand in key order, since ids() does not sort them and the lists are read
    // by PersonId.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("empty shows all") << QString() << QVariantList{1, 2, 3, 4, 5};
        QTest::newRow("Persian yeh finds Arabic yeh") << QStringLiteral("علی") << QVariantList{1};
        QTest::newRow("Arabic yeh typed") << QStringLiteral("علي") << QVariantList{1};
        QTest::newRow("keheh finds Arabic kaf") << QStringLiteral("کریمی") << QVariantList{1};
        QTest::newRow("Arabic kaf finds keheh") << QStringLiteral("كاظمي") << QVariantList{3};
        // Price is a number column, yet it is searched as text: the Persian digits are folded to
        // 1200, the price of Id 1.
        QTest::newRow("Persian digits in a number") << QStringLiteral("۱۲۰۰") << QVariantList{1};
        // Only the family of Id 4 contains a percent sign; as a wildcard it would list all five
        // people.
        QTest::newRow("percent is literal") << QStringLiteral("%") << QVariantList{4};
        QTest::newRow("underscore is literal") << QStringLiteral("_") << QVariantList{};
        QTest::newRow("quote is data") << QStringLiteral("'; DROP TABLE Person; --") << QVariantList{};
    }

    // Searches Name, Family and Price by folding them in the query, as this model has no folded
    // columns declared.
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, expected);
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSearch(text, {model.fieldIndex(QStringLiteral("Name")), model.fieldIndex(QStringLiteral("Family")),
                               model.fieldIndex(QStringLiteral("Price"))});
        QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
        QCOMPARE(ids(model), expected);
        // Shows that the table survived the term with the DROP TABLE in it, so the text reached
        // the database as a value and not as SQL.
        QVERIFY(query().exec(QStringLiteral("SELECT COUNT(*) FROM Person")));
    }

    void sumFollowsTheFilter()
    {
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        const int price = model.fieldIndex(QStringLiteral("Price"));
        // 1200 + 500 + 3000000 + 45 = 3001745. The empty price of Id 5 is left out and does not
        // make the sum null.
        QCOMPARE(model.columnSum(price).toLongLong(), 3001745LL);
        model.setSearch(QStringLiteral("ی"),
                        {model.fieldIndex(QStringLiteral("Name")), model.fieldIndex(QStringLiteral("Family"))});
        // Every name or family but that of Id 4 contains a yeh, in either form. The sum therefore
        // drops by that row's 45, to 3001700.
        QCOMPARE(ids(model), (QVariantList{1, 2, 3, 5}));
        QCOMPARE(model.columnSum(price).toLongLong(), 3001700LL);
    }

    // Footer sums come in the count's statement, also when a search runs in the background; a
    // first page that holds the whole list gives the count and the sums without a statement.
    void sumsComeWithTheCount_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("statementsAtFirst");
        QTest::newRow("on the UI thread") << false << 50 << 1;
        QTest::newRow("in the background") << true << 50 << 1;
        // With pages of 3 the first one cannot hold all five people, so a second statement is
        // needed, which brings the count and the sum together.
        QTest::newRow("a full first page, counted") << false << 3 << 2;
    }

    // Takes the statement count before and after reading the sums, once for the plain list and
    // once for a search, to show that a footer costs no read of its own.
    void sumsComeWithTheCount()
    {
        QFETCH(bool, background);
        QFETCH(int, pageSize);
        QFETCH(int, statementsAtFirst);
        SqlListModel model(conn());
        model.setPageSize(pageSize);
        if (background)
            model.setBackgroundRows(0);
        DBGrid grid;
        grid.setModel(&model);
        GridColumn price(QStringLiteral("Price"), QStringLiteral("مبلغ"));
        price.footer = FooterKind::Sum;
        // The footer columns are set before the query runs, so the model can already know which
        // sums to ask for when it counts.
        grid.setColumns({{QStringLiteral("Name")}, {QStringLiteral("Family")}, price});
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        const int column = model.fieldIndex(QStringLiteral("Price"));
        QCOMPARE(model.statementCount(), statementsAtFirst);
        QCOMPARE(model.columnSum(column).toLongLong(), 3001745LL);
        QCOMPARE(grid.footerText(column), QStringLiteral("3001745"));
        QCOMPARE(model.statementCount(), statementsAtFirst);

        // The grid searches the columns it shows. A yeh cannot occur in a price, so the rows found
        // depend on Name and Family alone.
        grid.setSearchText(QStringLiteral("ی"));
        // In the background case the old rows and sums stand until the search is done, so nothing
        // may be compared earlier.
        QTRY_VERIFY(!model.isSearching());
        QCOMPARE(ids(model), (QVariantList{1, 2, 3, 5}));
        const int statements = model.statementCount();
        QCOMPARE(grid.footerText(column), QStringLiteral("3001700"));
        QCOMPARE(model.columnSum(column).toLongLong(), 3001700LL);
        QCOMPARE(model.statementCount(), statements);
    }

    // A list that counts after its first rows shows the same rows, in the same order, and the
    // whole count when it arrives; a short first page is the whole list and needs no count.
    void countFollowsTheFirstRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("sortWhileCounting");
        // Num runs from 0 to 999 without gaps, so leaving out the values below 100 leaves 900
        // rows.
        QTest::newRow("long list") << QStringLiteral("SELECT Id, Name, Num FROM Big WHERE Num >= 100") << 900 << false;
        QTest::newRow("sorted while counting") << QStringLiteral("SELECT Id, Name, Num FROM Big") << 1000 << true;
        QTest::newRow("first page only") << QStringLiteral("SELECT Id, Name, Num FROM Big WHERE Id <= 30") << 30
                                         << false;
    }

    // Two models run the same query. The first one counts at once and serves as the measure for
    // the second, which shows its first page before it knows how many rows there are.
    void countFollowsTheFirstRows()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(bool, sortWhileCounting);
        SqlListModel counted(conn());
        counted.setPageSize(50);
        QVERIFY(counted.setQuery(sql, {}, QStringLiteral("Id"), QStringLiteral("Num"), Qt::DescendingOrder));
        SqlListModel model(conn());
        model.setPageSize(50);
        // Has to be set before the query, as it decides whether setQuery waits for the count.
        model.setCountAfterRows(true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy searching(&model, &SqlListModel::searchingChanged);
        QVERIFY(model.setQuery(sql, {}, QStringLiteral("Id"), QStringLiteral("Num"), Qt::DescendingOrder));
        const bool long_ = rows > 50;
        // The model reports itself as searching exactly when a count is outstanding, that is when
        // the list is longer than one page of 50.
        QCOMPARE(model.isSearching(), long_);
        QCOMPARE(model.rowCount(), qMin(rows, 50));
        QCOMPARE(model.statementCount(), 1); // the first page; the count, if any, follows
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.value(row, 0), counted.value(row, 0));
        // A sort during the count changes the rows under it. Both models are sorted alike, so they
        // must still agree once the count is in.
        if (sortWhileCounting) {
            model.sort(0, Qt::AscendingOrder);
            counted.sort(0, Qt::AscendingOrder);
        }
        QTRY_VERIFY(!model.isSearching());
        QCOMPARE(model.rowCount(), rows);
        // One change to searching and one back, even when a sort comes between; a list that fits
        // its first page never announces anything.
        QCOMPARE(searching.size(), long_ ? 2 : 0);
        // Rows 49 and 50 are the two sides of the first page border. In the list of 30 rows they
        // lie past the end, where both models need only give the same answer.
        for (const int row : {0, 49, 50, rows / 2, rows - 1})
            QCOMPARE(model.value(row, 0), counted.value(row, 0));
    }

    // A list opened at its end shows its last rows at once, in the list's order, and once counted
    // they stand at its end (the rows before them read as they are shown), with the sums of the
    // whole list; the last row stays the current one. A short last page is the whole list.
    void openAtEnd_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("sortWhileCounting");
        const QString all = QStringLiteral("SELECT Id, Name, Num FROM Big");
        QTest::newRow("whole pages") << all << 1000 << 50 << false;
        // 900 rows do not divide by 70. The last 70 start at row 830, inside the page that runs
        // from 770 to 839, so the rows first shown do not line up with the pages read later.
        QTest::newRow("last page part of one")
            << QStringLiteral("SELECT Id, Name, Num FROM Big WHERE Num >= 100") << 900 << 70 << false;
        QTest::newRow("sorted while counting") << all << 1000 << 50 << true;
        QTest::newRow("last page only") << QStringLiteral("SELECT Id, Name, Num FROM Big WHERE Id <= 30") << 30 << 50
                                        << false;
    }

    // Compares a list opened at its end with one read in the ordinary way, before the count
    // arrives and after it, and watches the grid's current row through the change.
    void openAtEnd()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(int, pageSize);
        QFETCH(bool, sortWhileCounting);
        SqlListModel whole(conn());
        QVERIFY(whole.setQuery(sql, {}, QStringLiteral("Id"), QStringLiteral("Num"), Qt::DescendingOrder));
        whole.waitForSearch();
        QCOMPARE(whole.rowCount(), rows);
        SqlListModel model(conn());
        model.setPageSize(pageSize);
        // Set before the query, like the page size, because both decide what the first statement
        // reads.
        model.setOpenAtEnd(true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        DBGrid grid;
        grid.setModel(&model);
        GridColumn num(QStringLiteral("Num"));
        num.footer = FooterKind::Sum;
        grid.setColumns({{QStringLiteral("Id")}, {QStringLiteral("Name")}, num});
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(model.setQuery(sql, {}, QStringLiteral("Id"), QStringLiteral("Num"), Qt::DescendingOrder));
        const bool long_ = rows > pageSize;
        QCOMPARE(model.isSearching(), long_);
        const int shown = qMin(rows, pageSize);
        QCOMPARE(model.rowCount(), shown);
        QCOMPARE(model.statementCount(), 1); // the last page; the count follows
        // The rows shown are the tail of the whole list: with 1000 rows and pages of 50, row 0
        // here must equal row 950 there, and row 49 must equal row 999.
        for (int row = 0; row < shown; ++row)
            QCOMPARE(model.value(row, 0), whole.value(rows - shown + row, 0));
        // Chosen while the list is still short, so it is row 49 now and has to become row 999 when
        // the rows before it are added.
        grid.setCurrentRow(shown - 1);
        if (sortWhileCounting) {
            model.sort(0, Qt::AscendingOrder);
            whole.sort(0, Qt::AscendingOrder);
        }
        QTRY_VERIFY(!model.isSearching());
        QCOMPARE(model.rowCount(), rows);
        // Besides both ends and the middle, this checks the two page borders: after the first page
        // and before the last one, where rows read later meet those shown from the start. Negative
        // rows, as for 30 rows with pages of 50, only have to give the same answer in both models.
        for (const int row : {0, pageSize - 1, pageSize, rows / 2, rows - pageSize - 1, rows - pageSize, rows - 1})
            QCOMPARE(model.value(row, 0), whole.value(row, 0));
        const int column = model.fieldIndex(QStringLiteral("Num"));
        // The sum covers all the rows, though only the last page had been read when the list
        // appeared.
        QCOMPARE(model.columnSum(column).toLongLong(), whole.columnSum(column).toLongLong());
        QCOMPARE(grid.footerText(column), formatGridValue(whole.columnSum(column), {}));
        // A new sort moves the rows, so the current row is checked only when the order stayed the
        // same.
        if (!sortWhileCounting) {
            // The row chosen is still the last, and still in sight.
            QCOMPARE(grid.currentRow(), rows - 1);
            // visualRect gives the cell in the viewport's coordinates; if it meets the viewport's
            // own rectangle, some part of the row can be seen.
            const QRect current = grid.view()->visualRect(grid.view()->currentIndex());
            QVERIFY(grid.view()->viewport()->rect().intersects(current));
        }
    }

    // The grid says it is counting while it counts, and says nothing once the count is in, each
    // time (the sign keeps its text while hidden).
    void gridShowsWhileCounting()
    {
        SqlListModel model(conn());
        model.setPageSize(50);
        model.setCountAfterRows(true);
        DBGrid grid;
        grid.setSearchPanelVisible(true);
        grid.setModel(&model);
        QVERIFY(grid.searchStateText().isEmpty());
        // The second round starts from a message that has already been shown and hidden once,
        // which is when a text left over from the first would come back.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Name, Num FROM Big"), {}, QStringLiteral("Id")));
            QCOMPARE(grid.searchStateText(), QStringLiteral("در حال جستجو ..."));
            QTRY_VERIFY(!model.isSearching());
            QVERIFY(grid.searchStateText().isEmpty());
            QCOMPARE(grid.rowCountText(), QStringLiteral("تعداد : 1000"));
        }
    }

    // A list showing its first rows, still counting them, or scrolled down leaves no statement
    // open on its connection: a plain read there sees what another connection committed meanwhile.
    void listHoldsNoSnapshot_data()
    {
        QTest::addColumn<bool>("countLater");
        QTest::addColumn<int>("row"); // the row shown
        QTest::newRow("first page") << false << 0;
        QTest::newRow("counting in the background") << true << 0;
        QTest::newRow("scrolled past the middle") << false << 700;
    }

    void listHoldsNoSnapshot()
    {
        QFETCH(bool, countLater);
        QFETCH(int, row);
        // As the program's database runs: readers and a writer at once, each reader on its snapshot.
        if (!m_postgres)
            QVERIFY(query().exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(query().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Mark (Id INTEGER PRIMARY KEY)")));
        const QString otherName = conn() + QStringLiteral("_other");
        // Guards run in reverse order of declaration: the connection is closed, then the handle is
        // destroyed, then the name is removed. The removal is declared before the handle for this
        // reason, and all of it also happens when a check fails and returns early.
        const auto dropOther = qScopeGuard([&] { QSqlDatabase::removeDatabase(otherName); });
        QSqlDatabase other = QSqlDatabase::cloneDatabase(conn(), otherName);
        const auto closeOther = qScopeGuard([&] { other.close(); });
        QVERIFY(other.open());
        SqlListModel model(conn());
        model.setPageSize(50);
        model.setCountAfterRows(countLater);
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Name, Num FROM Big"), {}, QStringLiteral("Id")));
        QCOMPARE(model.isSearching(), countLater);
        // Reading the value is what brings the model to the wanted row: for row 700 it must fetch
        // a page outside the first 50 rows.
        QCOMPARE(model.value(row, 0).toInt(), row + 1);
        // Uses a new query each time, which is gone when the lambda returns, so the reading done
        // here holds no statement open either. A failure gives -1, which no real count can be.
        const auto marks = [this] {
            QSqlQuery q = query();
            return q.exec(QStringLiteral("SELECT COUNT(*) FROM Mark")) && q.next() ? q.value(0).toInt() : -1;
        };
        // The Mark table stays between the data rows of this test, so the next Id is worked out
        // from the number already there and cannot collide.
        const int before = marks();
        QSqlQuery write(other);
        QVERIFY(write.prepare(QStringLiteral("INSERT INTO Mark (Id) VALUES (?)")));
        write.bindValue(0, before + 1);
        QVERIFY2(write.exec(), qPrintable(write.lastError().text()));
        write.finish();
        // A plain read on the model's own connection, while the model is still alive. If the list
        // held a snapshot from before the insert, this would still be the old number.
        QCOMPARE(marks(), before + 1);
        QTRY_VERIFY(!model.isSearching());
        QCOMPARE(model.rowCount(), 1000);
    }

    void rowOfValue()
    {
        SqlListModel model(conn());
        // With pages of 20, row 998 is far from anything read so far, so its place has to come
        // from the database.
        model.setPageSize(20);
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Name, Num FROM Big"), {}, QStringLiteral("Id")));
        model.sort(model.fieldIndex(QStringLiteral("Num")), Qt::DescendingOrder);
        // Num = 999 - row when sorted descending; Id 143 has Num 1.
        QCOMPARE(model.rowOfValue(0, 143), 998);
        // A value that no row has gives -1 and no nearest match.
        QCOMPARE(model.rowOfValue(0, 5000), -1);
        QCOMPARE(model.value(998, 0).toInt(), 143);
        QCOMPARE(model.rowOfValue(0, 143), 998); // now from the page in memory
    }

    // Rows come in the sorted order, not in that of the key, and the visit stops after the
    // callback returns false.
    void visitRowsInShownOrder()
    {
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT Id, Num FROM Big"), {}, QStringLiteral("Id")));
        model.sort(1, Qt::AscendingOrder);
        QVariantList seen;
        model.visitRows([&](int row, const QVariantList &values) {
            seen.append(values.at(1).toInt());
            return row < 2;
        });
        // The callback records a value before it decides, so row 2, for which it returns false, is
        // still in the list.
        QCOMPARE(seen, (QVariantList{0, 1, 2}));
        QVariantList picked;
        model.visitRows(
            [&](int row, const QVariantList &values) {
                picked.append(values.value(1).toInt());
                picked.append(values.value(0).isNull());
                return row < 1;
            },
            {1});
        // Only column 1 was asked for. The values keep their positions and the column left out is
        // null, so a callback can go on using the model's column numbers.
        QCOMPARE(picked, (QVariantList{0, true, 1, true}));
    }

    // After a refused query the model must be empty in both directions, with its signals in order,
    // and still be usable: the next query fills it as usual.
    void failingQueryLeavesAnEmptyList()
    {
        SqlListModel model(conn());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!model.setQuery(QStringLiteral("SELECT * FROM NoSuchTable")));
        QVERIFY(model.lastError().isValid());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person")));
        QCOMPARE(model.rowCount(), 5);
    }

    // Checks the rule in the model first and then in the grid, where a click on the title must
    // give a warning and leave the order alone.
    void binaryColumnCannotBeSorted()
    {
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        const int pic = model.fieldIndex(QStringLiteral("Pic"));
        QVERIFY(!model.canSortColumn(pic));
        QVERIFY(model.canSortColumn(model.fieldIndex(QStringLiteral("Name"))));

        DBGrid grid;
        grid.setModel(&model);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QStringList warnings;
        // Collects the warnings in a list instead of showing them, so the test does not stop at a
        // message that waits for the user.
        DBGrid::setWarningHandler([&](QWidget *, const QString &text) { warnings.append(text); });
        gridtest::clickTitle(grid, pic);
        // Taken back before the checks: a failing one returns at once, and the handler would be
        // left with a reference to a list that no longer exists.
        DBGrid::setWarningHandler({});
        QCOMPARE(warnings, QStringList{DBGrid::unsortableText()});
        QCOMPARE(grid.sortColumn(), -1);
    }

    // Walks one grid through sorting, searching, reloading and exporting, and checks at each step
    // that the chosen columns, their order and the footer are still right.
    void gridKeepsColumnsThroughSortAndSearch()
    {
        SqlListModel model(conn());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        DBGrid grid;
        grid.setModel(&model);
        // The key lets the grid find the current person again after a reload, when the row number
        // may have changed.
        grid.setKeyField(QStringLiteral("PersonId"));
        GridColumn price{QStringLiteral("Price"), QStringLiteral("مبلغ")};
        price.format = QStringLiteral("#,##0");
        price.footer = FooterKind::Sum;
        grid.setColumns({{QStringLiteral("Family"), QStringLiteral("نام خانوادگی")}, price});
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int priceColumn = grid.columnOf(QStringLiteral("Price"));
        QCOMPARE(grid.visibleColumns(), (QList<int>{grid.columnOf(QStringLiteral("Family")), priceColumn}));

        // The first click on a title sorts ascending and the second turns the order round.
        gridtest::clickTitle(grid, priceColumn);
        gridtest::clickTitle(grid, priceColumn);
        QCOMPARE(grid.sortOrder(), Qt::DescendingOrder);
        grid.setSearchText(QStringLiteral("ی"));
        QCOMPARE(grid.visibleColumns(), (QList<int>{grid.columnOf(QStringLiteral("Family")), priceColumn}));
        QCOMPARE(grid.view()->horizontalHeader()->sortIndicatorSection(), priceColumn);
        // The sum of the four people found, written with the column's own format.
        QCOMPARE(grid.footerText(priceColumn), QStringLiteral("3,001,700"));
        QCOMPARE(grid.rowCountText(), QStringLiteral("تعداد : 4"));

        // Reading the list again keeps the same person current.
        grid.setCurrentRow(1);
        // Sorted by descending price, row 1 is Id 1 with 1200, after Id 3 with 3000000. Lowering
        // that price to 10 moves Id 1 to row 0, so keeping the row number alone would select
        // another person.
        const QVariant kept = grid.currentValue(QStringLiteral("PersonId"));
        QVERIFY(query().exec(QStringLiteral("UPDATE Person SET Price = 10 WHERE PersonId = 3")));
        grid.reload();
        QCOMPARE(grid.currentValue(QStringLiteral("PersonId")), kept);
        // 1200 + 500 + 10 = 1710; the price of Id 5 is empty.
        QCOMPARE(grid.footerText(priceColumn), QStringLiteral("1,710"));
        // Restores the price for the tests that follow; the reload further down brings it back
        // into this list before the export.
        QVERIFY(query().exec(QStringLiteral("UPDATE Person SET Price = 3000000 WHERE PersonId = 3")));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("list.xlsx"));
        QString error;
        grid.reload();
        QVERIFY2(grid.exportToXlsx(file, &error), qPrintable(error));
        const QHash<QString, QString> cells = xlsxtest::cells(file);
        // Row 1 of the sheet holds the captions, rows 2 to 5 the four people found in the order
        // shown, and row 6 the footer. Column C must stay empty, as only the two visible columns
        // are exported.
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("نام خانوادگی"));
        QCOMPARE(cells.value(QStringLiteral("B1")), QStringLiteral("مبلغ"));
        QCOMPARE(cells.value(QStringLiteral("A2")), QStringLiteral("کاظمی"));
        // The price is stored as the bare number, without the separators that the grid shows.
        QCOMPARE(cells.value(QStringLiteral("B2")), QStringLiteral("3000000"));
        QCOMPARE(cells.value(QStringLiteral("B6")), QStringLiteral("3001700"));
        QVERIFY(!cells.contains(QStringLiteral("C1")));
    }

    // Tells a new query from a reload: both keep the captions set by the grid, but a new query
    // given without a sort field drops the user's order, while a reload keeps it.
    void newQueryKeepsCaptionsAndShowsItsOwnOrder()
    {
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        DBGrid grid;
        grid.setModel(&model);
        grid.setColumns({{QStringLiteral("Family"), QStringLiteral("نام خانوادگی")}});
        const int family = grid.columnOf(QStringLiteral("Family"));
        grid.sort(family, Qt::DescendingOrder);
        QCOMPARE(grid.view()->horizontalHeader()->sortIndicatorSection(), family);

        // The same columns read again: captions stay, and the unsorted rows show no indicator.
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person WHERE Price > :p"), {{QStringLiteral("p"), 0}},
                               QStringLiteral("PersonId")));
        QCOMPARE(model.headerData(family, Qt::Horizontal).toString(), QStringLiteral("نام خانوادگی"));
        QCOMPARE(grid.sortColumn(), -1);
        QVERIFY(!grid.view()->horizontalHeader()->isSortIndicatorShown());

        // A reload of the same query keeps the user's order.
        grid.sort(family, Qt::AscendingOrder);
        grid.reload();
        QCOMPARE(grid.sortColumn(), family);
        QCOMPARE(grid.sortOrder(), Qt::AscendingOrder);
    }

    // Case-file numbers and kinds are declared BIGINT and SMALLINT, which Qt reads from SQLite as
    // text: they are still sorted as numbers, by their index, not in Persian order over every row.
    void numbersDeclaredWideSortAlongTheirIndex_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QVariantList>("ids");
        // ties on the number are broken by the key in the same direction; empty values count smallest
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << QVariantList{3, 2, 1, 5, 4};
        QTest::newRow("descending") << int(Qt::DescendingOrder) << QVariantList{4, 5, 1, 2, 3};
    }

    void numbersDeclaredWideSortAlongTheirIndex()
    {
        QFETCH(int, order);
        QFETCH(QVariantList, ids);
        QSqlQuery q = query();
        // The test runs once for each data row and the table stays, so it is created only when
        // this probe fails. The condition is never true, so no rows are read.
        if (!q.exec(QStringLiteral("SELECT 1 FROM Gift WHERE 1 = 0"))) {
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE Gift (GiftId INTEGER PRIMARY KEY, FolderId BIGINT, "
                                          "Kind SMALLINT, Note VARCHAR(20))")));
            // The index holds the number and then the key, the same two fields the list is ordered
            // by, so the database can follow it without sorting.
            QVERIFY(q.exec(QStringLiteral("CREATE INDEX IX_Gift_Folder ON Gift (FolderId, GiftId)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Gift (GiftId, FolderId, Kind, Note) VALUES "
                                          "(1, 30, 2, 'ب'), (2, -5, 1, 'آ'), (3, NULL, 3, 'پ'), "
                                          "(4, 1000000000000, 1, 'ت'), (5, 30, 2, 'ا')")));
        }
        SqlListModel model(conn());
        const QString sql = QStringLiteral("SELECT GiftId, FolderId, Kind, Note FROM Gift");
        // Records the SQL that is run while the query is set, because the rows alone would not
        // show how the database was asked to order them.
        const QStringList statements = tracedStatements(QSqlDatabase::database(conn()), [&] {
            QVERIFY(
                model.setQuery(sql, {}, QStringLiteral("GiftId"), QStringLiteral("FolderId"), Qt::SortOrder(order)));
        });
        QCOMPARE(model.statementCount(), 1);
        QVariantList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.value(row, 0).toInt();
        QCOMPARE(shown, ids);
        QCOMPARE(model.sortColumn(), 1);
        // A collation on the number column would mean it was taken for text, and an order under
        // another collation could not follow the index.
        for (const QString &s : statements)
            QVERIFY2(!s.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive), qPrintable(s));
        // sorted again by the user, and by a small number; text still in Persian order
        model.sort(2, Qt::AscendingOrder);
        // The smallest Kind is 1, which Ids 2 and 4 share, so only the value is checked and not
        // which of them comes first.
        QCOMPARE(model.value(0, 2).toInt(), 1);
        const QStringList byNote =
            tracedStatements(QSqlDatabase::database(conn()), [&] { model.sort(3, Qt::AscendingOrder); });
        QCOMPARE(model.value(0, 3).toString(), QStringLiteral("آ"));
        QCOMPARE(model.value(1, 3).toString(), QStringLiteral("ا"));
        // The two letters checked above stand in the same order by their character codes, so on
        // SQLite the recorded SQL has to show as well that the Persian collation was used.
        if (!m_postgres)
            QVERIFY(byNote.join(QLatin1Char(' ')).contains(QLatin1String("COLLATE persian")));
    }

    // A list run anew with its own columns (as a screen re-runs its list for another case file) is
    // laid out once, by its reset: the shown columns, their order and a width the user set stay.
    void newQueryWithTheSameColumnsIsLaidOutOnce()
    {
        // The query and the columns are set once in advance. The spies come later, so they count
        // only what the second query and the second call of setColumns cause.
        SqlListModel model(conn());
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person"), {}, QStringLiteral("PersonId")));
        DBGrid grid;
        grid.setModel(&model);
        const QList<GridColumn> columns = {{QStringLiteral("Price"), QStringLiteral("مبلغ"), 90},
                                           {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 120}};
        grid.setColumns(columns);
        const QList<int> shown = grid.visibleColumns();
        QCOMPARE(shown, (QList<int>{grid.columnOf(QStringLiteral("Price")), grid.columnOf(QStringLiteral("Family"))}));
        QHeaderView *header = grid.view()->horizontalHeader();
        // A width different from the 120 in the column list shows later whether the layout was
        // applied again.
        header->resizeSection(shown.at(1), 200); // the user widens a column
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy counted(&grid, &DBGrid::rowCountChanged);
        QVERIFY(model.setQuery(QStringLiteral("SELECT * FROM Person WHERE Price > :p"), {{QStringLiteral("p"), 0}},
                               QStringLiteral("PersonId")));
        grid.setColumns(columns);
        // The grid reports its row count once for the new query; setting equal columns afterwards
        // must not bring a second report.
        QCOMPARE(counted.size(), 1);
        QCOMPARE(grid.visibleColumns(), shown);
        // The user's width is still there although setColumns was given 120 again, because the
        // list of columns had not changed.
        QCOMPARE(header->sectionSize(shown.at(1)), 200);
        QCOMPARE(model.headerData(shown.at(0), Qt::Horizontal).toString(), QStringLiteral("مبلغ"));
        QCOMPARE(headers.size(), 2); // each caption once

        // Other columns are laid out again.
        grid.setColumns({{QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 120}});
        QCOMPARE(grid.visibleColumns(), QList<int>{grid.columnOf(QStringLiteral("Family"))});
        QCOMPARE(header->sectionSize(grid.columnOf(QStringLiteral("Family"))), 120);
    }
};

// Each run has a block of its own, so the SQLite object is destroyed before the PostgreSQL one is
// made. The exit status is non-zero if either run had a failure; without a server the second run
// is simply left out.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    int status = 0;
    {
        TstSqlListModel lite(false);
        status |= QTest::qExec(&lite, argc, argv);
    }
    if (TestSqlDb::postgresAvailable()) {
        TstSqlListModel postgres(true);
        status |= QTest::qExec(&postgres, argc, argv);
    }
    return status;
}

#include "tst_sqllistmodel.moc"
