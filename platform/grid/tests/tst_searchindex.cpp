/*
 * Runs one set of search tests against a real database, first on SQLite and then, where a server
 * is available, on PostgreSQL. initTestCase creates the Person table with seven rows and only then
 * adds the folded columns and the index; the tests read it through models they make themselves.
 * The table is shared, so a test that adds a row, renames something or changes a database setting
 * puts it back before it ends, and later tests count on the seven rows. Expected results name rows
 * by Id, so the people listed in initTestCase are the key to them.
 */
#include "platform/db/TextFold.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/ListFetch.h"
#include "platform/grid/SqlListModel.h"

#include "SlowCancelProxy.h"
#include "TestSqlDb.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Searches through folded twins and their substring index, background searches and their
// cancelling, and finding a row's place through the sort key.
class TstSearchIndex : public QObject
{
    Q_OBJECT
public:
    explicit TstSearchIndex(bool postgres) : m_postgres(postgres) {}

private:
    // Picks the engine for the whole run: it decides how the database is opened, which SQL the
    // twins are made with and which tests are skipped.
    bool m_postgres;
    TestSqlDb m_db;
    // The twins are selected by name along with the columns they belong to, because the models are
    // told of them by field name. That makes eight columns, with Id first; the tests that read
    // column 0 rely on this order.
    const QString m_list = QStringLiteral("SELECT Id, Name, Family, NatCode, Price, NameFold, FamilyFold, NatCodeFold "
                                          "FROM Person");

    QString conn() const { return m_db.connection(); }
    QSqlQuery query() const { return QSqlQuery(QSqlDatabase::database(conn())); }
    db::Engine engine() const { return m_postgres ? db::Engine::PostgreSQL : db::Engine::SQLite; }

    // Without binds the text is run directly, otherwise it is prepared and the values are bound by
    // position. A failure to prepare and a failure to run both come back as false, so callers wrap
    // it in QVERIFY.
    bool exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = query();
        if (binds.isEmpty()) // PostgreSQL prepares no DDL
            return q.exec(sql);
        if (!q.prepare(sql))
            return false;
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        return q.exec();
    }

    // Gives the first column of the first row. A failed statement or an empty result gives an
    // invalid QVariant, which toString() turns into an empty string, so a comparison with real
    // text fails instead of crashing.
    QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = query();
        q.prepare(sql);
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

    // Waits for a background search first, so the rows read are those of the last search and not
    // the ones it is about to replace.
    static QVariantList ids(SqlListModel &model)
    {
        model.waitForSearch();
        QList<qlonglong> out;
        const int id = model.fieldIndex(QStringLiteral("Id"));
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.value(row, id).toLongLong());
        // Sorting by Id makes the result independent of the order the model shows, so expected
        // lists are simply written in ascending order.
        std::sort(out.begin(), out.end());
        QVariantList v;
        for (qlonglong i : out)
            v.append(i);
        return v;
    }

    // Pairs each searched column with its twin and names the index. The tests call it before
    // setQuery and then pass setSearch an empty column list, which leaves the choice of columns to
    // these pairs.
    void declare(SqlListModel &model) const
    {
        model.setSearchColumns({{QStringLiteral("Name"), QStringLiteral("NameFold")},
                                {QStringLiteral("Family"), QStringLiteral("FamilyFold")},
                                {QStringLiteral("NatCode"), QStringLiteral("NatCodeFold")}},
                               db::searchIndexName(QStringLiteral("Person")));
    }

private Q_SLOTS:
    // The order matters: table, rows, then twins. Adding the twins last makes their statements
    // fill rows that already exist, which twinsAreFilledForRowsAlreadyThere checks.
    void initTestCase()
    {
        QVERIFY2(m_db.open(m_postgres), "cannot open the test database");
        QVERIFY(exec(QStringLiteral("CREATE TABLE Person (Id BIGINT NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                                    "Family VARCHAR(100), NatCode VARCHAR(10), Price INTEGER)")));
        // Filled before the twins exist, as a database made by an older program is.
        const QList<QVariantList> people = {
            {1, QStringLiteral("علي"), QStringLiteral("كريمي"), QStringLiteral("۱۲۳۴۵۶۷۸۹۰"), 10},
            {2, QStringLiteral("مریم"), QStringLiteral("احمدی"), QStringLiteral("١٢٣٤٥"), 20},
            {3, QStringLiteral("رضا"), QStringLiteral("کاظمی"), QStringLiteral("1234500000"), 30},
            {4, QStringLiteral("سارا"), QStringLiteral("100% درست"), QVariant(), QVariant()},
            {5, QStringLiteral("بهرام"), QStringLiteral("a_b's \"q\" \\x"), QStringLiteral("0012"), 50},
            {6, QStringLiteral("Ali"), QStringLiteral("KARIMI!"), QVariant(), 60},
            {7, QStringLiteral("ي"), QStringLiteral("رضایی"), QStringLiteral("99"), 70},
        };
        for (const QVariantList &p : people) {
            QVariantList binds = p;
            // A missing value is an invalid QVariant, which carries no type to bind. It becomes a
            // null of string type, as for the NatCode and Price of Id 4 and the NatCode of Id 6.
            for (QVariant &b : binds)
                if (!b.isValid())
                    b = QVariant(QMetaType::fromType<QString>());
            // No column list is given, so the five values must stand in the order of the CREATE
            // TABLE above.
            QVERIFY(exec(QStringLiteral("INSERT INTO Person VALUES (?, ?, ?, ?, ?)"), binds));
        }
        // The statements are run one at a time and in the order given; a failing one is printed,
        // which shows how far the setup came.
        for (const QString &sql :
             db::searchTwinStatements(engine(), QStringLiteral("Person"), QStringLiteral("Id"),
                                      {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("NatCode")}))
            QVERIFY2(exec(sql), qPrintable(sql));
    }

    void cleanupTestCase() { m_db.close(); }

    // Covers each kind of folding once: Arabic yeh and kaf become the Persian letters (Id 1),
    // Arabic-Indic digits become Latin ones (Id 2) and capitals become small (Id 6). An empty
    // value stays null and does not turn into an empty string (Id 4).
    void twinsAreFilledForRowsAlreadyThere()
    {
        QCOMPARE(scalar(QStringLiteral("SELECT NameFold FROM Person WHERE Id = 1")).toString(), QStringLiteral("علی"));
        QCOMPARE(scalar(QStringLiteral("SELECT FamilyFold FROM Person WHERE Id = 1")).toString(),
                 QStringLiteral("کریمی"));
        QCOMPARE(scalar(QStringLiteral("SELECT NatCodeFold FROM Person WHERE Id = 2")).toString(),
                 QStringLiteral("12345"));
        QCOMPARE(scalar(QStringLiteral("SELECT FamilyFold FROM Person WHERE Id = 6")).toString(),
                 QStringLiteral("karimi!"));
        QVERIFY(scalar(QStringLiteral("SELECT NatCodeFold FROM Person WHERE Id = 4")).isNull());
    }

    void search_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("keheh and Persian yeh") << QStringLiteral("کریمی") << QVariantList{1};
        QTest::newRow("Arabic kaf and yeh") << QStringLiteral("كريمي") << QVariantList{1};
        // Folded, the codes of Ids 1, 2 and 3 are 1234567890, 12345 and 1234500000, so the term is
        // found in all three, whatever digits the row or the user wrote.
        QTest::newRow("Latin digits") << QStringLiteral("12345") << QVariantList{1, 2, 3};
        QTest::newRow("Persian digits") << QStringLiteral("۱۲۳۴۵") << QVariantList{1, 2, 3};
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٠٠١٢") << QVariantList{5};
        // Id 3 holds the term as its whole name, Id 7 as the beginning of its family name: a match
        // may lie in any searched column and need not fill it.
        QTest::newRow("three letters") << QStringLiteral("رضا") << QVariantList{3, 7};
        QTest::newRow("two letters") << QStringLiteral("مر") << QVariantList{2};
        // Typed as Arabic yeh and folded to the Persian one, which occurs in the names or families
        // of Ids 1, 2, 3 and 7. Ids 4, 5 and 6 have none.
        QTest::newRow("one letter yeh") << QStringLiteral("ي") << QVariantList{1, 2, 3, 7};
        QTest::newRow("Latin in another case") << QStringLiteral("karimi") << QVariantList{6};
        // Only Id 4 holds a zero followed by a percent sign. Taken as a wildcard, the term would
        // also list Ids 1, 3 and 5, whose codes contain a zero.
        QTest::newRow("percent is literal") << QStringLiteral("0%") << QVariantList{4};
        QTest::newRow("underscore is literal") << QStringLiteral("a_b") << QVariantList{5};
        // As a wildcard a lone underscore would match any text of one letter or more, and so list
        // every person.
        QTest::newRow("underscore alone") << QStringLiteral("_") << QVariantList{5};
        QTest::newRow("escape character is literal") << QStringLiteral("i!") << QVariantList{6};
        QTest::newRow("quote") << QStringLiteral("'s \"q\"") << QVariantList{5};
        QTest::newRow("backslash") << QStringLiteral("\\x") << QVariantList{5};
        // No row contains this letter, so the right answer is an empty list without an error.
        QTest::newRow("nothing") << QStringLiteral("ژژژ") << QVariantList{};
    }

    // Runs the same term through two models and holds both to the same Ids, so a difference
    // between the stored folding and the folding done while searching shows up as a failure of one
    // half.
    void search()
    {
        QFETCH(QString, term);
        QFETCH(QVariantList, expected);
        // Through the twins (and the index for long terms), and folding on every row as lists
        // without twins do: the same rows.
        SqlListModel twins(conn());
        declare(twins);
        QVERIFY(twins.setQuery(m_list, {}, QStringLiteral("Id")));
        // The tester listens to the model's signals during the search and fails the test if rows
        // change without being announced properly.
        QAbstractItemModelTester tester(&twins, QAbstractItemModelTester::FailureReportingMode::QtTest);
        twins.setSearch(term, {});
        QVERIFY2(!twins.lastError().isValid(), qPrintable(twins.lastError().text()));
        QCOMPARE(ids(twins), expected);

        SqlListModel scan(conn());
        QVERIFY(scan.setQuery(m_list, {}, QStringLiteral("Id")));
        // Field positions come from the query, so they can be looked up only after setQuery has
        // succeeded.
        scan.setSearch(term, {scan.fieldIndex(QStringLiteral("Name")), scan.fieldIndex(QStringLiteral("Family")),
                              scan.fieldIndex(QStringLiteral("NatCode"))});
        QVERIFY2(!scan.lastError().isValid(), qPrintable(scan.lastError().text()));
        QCOMPARE(ids(scan), expected);
    }

    // Writes the row with ordinary INSERT, UPDATE and DELETE statements that never mention the
    // twins, and checks after each that the twin and the search results have followed.
    void twinsFollowPlainSql()
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO Person (Id, Name, Family) VALUES (100, 'يوسف', 'ملكي')")));
        QCOMPARE(scalar(QStringLiteral("SELECT FamilyFold FROM Person WHERE Id = 100")).toString(),
                 QStringLiteral("ملکی"));
        SqlListModel model(conn());
        declare(model);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        model.setSearch(QStringLiteral("ملکی"), {});
        QCOMPARE(ids(model), QVariantList{100});

        QVERIFY(exec(QStringLiteral("UPDATE Person SET Family = 'نيكنام' WHERE Id = 100")));
        QCOMPARE(scalar(QStringLiteral("SELECT FamilyFold FROM Person WHERE Id = 100")).toString(),
                 QStringLiteral("نیکنام"));
        // The search for the old family name is still set, so reading again must now find nothing;
        // the new name then finds the row.
        model.reload();
        QCOMPARE(ids(model), QVariantList{});
        model.setSearch(QStringLiteral("نیکنام"), {});
        QCOMPARE(ids(model), QVariantList{100});

        // A twin takes no value but its own.
        exec(QStringLiteral("UPDATE Person SET FamilyFold = 'x' WHERE Id = 100"));
        // Whether the UPDATE above was refused or merely had no effect is left open, which is why
        // its result is not checked. What counts is that the stored twin still matches the family.
        QCOMPARE(scalar(QStringLiteral("SELECT FamilyFold FROM Person WHERE Id = 100")).toString(),
                 QStringLiteral("نیکنام"));

        // Removes the extra row again, since other tests expect seven people.
        QVERIFY(exec(QStringLiteral("DELETE FROM Person WHERE Id = 100")));
        model.reload();
        QCOMPARE(ids(model), QVariantList{});
        // On SQLite the index is a full-text table. This special insert stores nothing; it makes
        // the table check itself and fails if the writes above left the index inconsistent.
        if (!m_postgres)
            QVERIFY(exec(QStringLiteral("INSERT INTO PersonSearch (PersonSearch) VALUES ('integrity-check')")));
    }

    // With standard_conforming_strings off, PostgreSQL reads a backslash in an ordinary string
    // literal as an escape. A search pattern written with such literals could then fail or change
    // its meaning.
    void likeEscapeNeedsNoServerSetting()
    {
        if (!m_postgres)
            QSKIP("a PostgreSQL string setting");
        const QString name = scalar(QStringLiteral("SELECT current_database()")).toString();
        QVERIFY(
            exec(QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" SET standard_conforming_strings = off")));
        // A setting made with ALTER DATABASE reaches new sessions only, so the search has to run
        // on a second connection opened after it.
        const QString other = conn() + QStringLiteral("_nonstandard");
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(conn(), other);
            QVERIFY(db.open());
            QCOMPARE(QSqlQuery(QStringLiteral("SHOW standard_conforming_strings"), db).next(), true);
            SqlListModel model(other);
            declare(model);
            QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
            // Each term fits exactly one person: Id 4 for the percent sign, Id 5 for the
            // underscore, the backslash and the quote, and Id 1 for the Persian name.
            for (const QString &term : {QStringLiteral("0%"), QStringLiteral("a_b"), QStringLiteral("\\x"),
                                        QStringLiteral("'s"), QStringLiteral("کریمی")}) {
                model.setSearch(term, {});
                QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
                QCOMPARE(model.rowCount(), 1);
            }
        }
        // The block above has ended, so the model and the QSqlDatabase handle are gone; Qt warns
        // when a connection is removed while something still uses it.
        QSqlDatabase::removeDatabase(other);
        QVERIFY(exec(QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" RESET standard_conforming_strings")));
    }

    // Makes the database refuse a search and checks that the rows of the last good one stay, while
    // the grid keeps the typed text and says that something went wrong. After the names are
    // restored, the next search works and clears the message.
    void refusedSearchKeepsTheList()
    {
        DBGrid grid;
        SqlListModel model(conn());
        declare(model);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        grid.setModel(&model);
        grid.setSearchPanelVisible(true);
        grid.setSearchText(QStringLiteral("رضا"));
        QCOMPARE(grid.rowCount(), 2);
        const int columns = model.columnCount();
        // The index goes away under the list: the database refuses the next search.
        if (m_postgres)
            QVERIFY(exec(QStringLiteral("ALTER TABLE Person RENAME COLUMN NameFold TO NameFolded")));
        else
            QVERIFY(exec(QStringLiteral("ALTER TABLE PersonSearch RENAME TO PersonSearchGone")));
        // A term this long goes through the index on SQLite, and through the twins on PostgreSQL,
        // so on both engines it meets the name that was just changed.
        grid.setSearchText(QStringLiteral("کریمی"));
        QVERIFY(model.lastError().isValid());
        QCOMPARE(model.columnCount(), columns);
        QCOMPARE(grid.rowCount(), 2);
        // Still Ids 3 and 7 from the earlier search, although the search box already shows the new
        // term.
        QCOMPARE(ids(model), (QVariantList{3, 7}));
        QVERIFY(!grid.searchStateText().isEmpty());
        QCOMPARE(grid.searchText(), QStringLiteral("کریمی"));
        if (m_postgres)
            QVERIFY(exec(QStringLiteral("ALTER TABLE Person RENAME COLUMN NameFolded TO NameFold")));
        else
            QVERIFY(exec(QStringLiteral("ALTER TABLE PersonSearchGone RENAME TO PersonSearch")));
        grid.setSearchText(QStringLiteral("کاظمی"));
        QCOMPARE(ids(model), QVariantList{3});
        QVERIFY(grid.searchStateText().isEmpty());
    }

    void overlongTermIsRefused_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the grid's 500 letters") << kGridSearchMaxLength << false;
        QTest::newRow("501 letters") << kGridSearchMaxLength + 1 << true;
        QTest::newRow("30000 letters") << 30000 << true;
    }
    // The model refuses a longer term as the grid's search bar does (tst_dbgrid): never cut, the
    // rows and the search it had stay, and the refusal is its last error.
    void overlongTermIsRefused()
    {
        QFETCH(int, length);
        QFETCH(bool, refused);
        SqlListModel model(conn());
        declare(model);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        model.setSearch(QStringLiteral("کریمی"), {});
        QCOMPARE(ids(model), QVariantList{1});
        // past 500 letters: cut, it would be "کریمی" alone and list a row that does not hold it
        const QString longTerm = QStringLiteral("کریمی") + QString(length - 6, QLatin1Char(' ')) + QStringLiteral("x");
        // The term has exactly the length asked for: 5 letters, length - 6 blanks and 1 letter.
        // For 501 that is 5 + 495 + 1, with the only letter that tells it apart at the very end.
        model.setSearch(longTerm, {});
        if (!refused) {
            QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
            QVERIFY(model.searchText() != QStringLiteral("کریمی"));
            return;
        }
        QCOMPARE(model.lastError().text(), gridSearchTooLongText());
        QCOMPARE(model.searchText(), QStringLiteral("کریمی"));
        QCOMPARE(ids(model), QVariantList{1});
        QCOMPARE(model.columnCount(), 8);
    }

    // Checks that of several background jobs only the last one shapes the list, both for a search
    // replaced by a search and for a sort replaced by a new query.
    void backgroundSearchReplacedByTheNext()
    {
        SqlListModel model(conn());
        declare(model);
        // Set before the query, this limit of 0 sends even a list of seven rows to the background.
        model.setBackgroundRows(0);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy searching(&model, &SqlListModel::searchingChanged);
        model.setSearch(QStringLiteral("مر"), {});
        model.setSearch(QStringLiteral("کریمی"), {});
        QCOMPARE(model.searchText(), QStringLiteral("کریمی"));
        QCOMPARE(ids(model), QVariantList{1});
        QVERIFY(!model.isSearching());
        // The signal may arrive a little later, hence the retry. If the state was announced at
        // all, the last announcement must be that the search is over.
        QTRY_VERIFY(searching.isEmpty() || !searching.last().first().toBool());
        // A sort in the background, then a new query while it may still run.
        model.sort(model.fieldIndex(QStringLiteral("Family")), Qt::DescendingOrder);
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        // Leaves time for a late result of the sort to arrive. If it were still applied, the list
        // would be sorted by Family instead of having no sort column.
        QTest::qWait(50);
        QCOMPARE(model.sortColumn(), -1);
        QCOMPARE(model.rowCount(), 7);
    }

    // Starting a second fetch must stop the first in the database itself, not just ignore its
    // answer, or the second would wait behind it on the way to its result.
    void runningQueryIsInterrupted()
    {
        // A statement that would run for many seconds, cancelled as the user types again.
        const QString slow = m_postgres
                                 ? QStringLiteral("SELECT pg_sleep(30)")
                                 : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                                  "WHERE n < 2000000000) SELECT COUNT(*) FROM c");
        BackgroundFetcher fetcher(conn());
        bool slowDone = false;
        ListFetch first;
        first.pageSql = slow;
        fetcher.start(first, [&](ListFetch &) { slowDone = true; });
        // Gives the slow statement time to be really running, so that the test covers interrupting
        // it and not dropping it before its start.
        QTest::qWait(300);
        QElapsedTimer t;
        t.start();
        ListFetch second;
        second.pageSql = QStringLiteral("SELECT 42");
        // Starts at 0, and value(0) on missing rows also gives 0, so 42 can come only from the
        // second statement's own result.
        int answer = 0;
        fetcher.start(second, [&](ListFetch &f) { answer = f.rows.value(0).value(0).toInt(); });
        QVERIFY(fetcher.wait(10000));
        QCOMPARE(answer, 42);
        QVERIFY2(t.elapsed() < 5000, "the slow statement was not interrupted");
        // The callback of a replaced fetch must not run at all, not even to report that it was
        // cancelled.
        QVERIFY(!slowDone);
    }

    void cancelLeavesTheCallerFree()
    {
        if (!m_postgres)
            QSKIP("SQLite stops a statement at once, in the caller's thread");
        // The server takes a second to receive each cancel; a search typed over a running one
        // must not keep the window waiting that long.
        SlowCancelProxy proxy(QSqlDatabase::database(conn()).port(), 1000);
        QVERIFY(proxy.port() > 0);
        const QString name = QStringLiteral("grid_test_slow_cancel");
        {
            // The handle lives only in this block; the opened connection stays registered under
            // its name, which is how the fetcher below is given it.
            QSqlDatabase via = QSqlDatabase::cloneDatabase(conn(), name);
            via.setPort(proxy.port());
            QVERIFY(via.open());
        }
        {
            BackgroundFetcher fetcher(name);
            bool slowDone = false;
            ListFetch slow;
            slow.pageSql = QStringLiteral("SELECT pg_sleep(30)");
            fetcher.start(slow, [&](ListFetch &) { slowDone = true; });
            QTest::qWait(300);
            QElapsedTimer t;
            t.start();
            // Typed on: each search replaces the one before, which has not started yet.
            int replacedDone = 0;
            for (int key = 0; key < 3; ++key)
                fetcher.start(slow, [&](ListFetch &) { ++replacedDone; });
            ListFetch last;
            last.pageSql = QStringLiteral("SELECT 42");
            int answer = 0;
            fetcher.start(last, [&](ListFetch &f) { answer = f.rows.value(0).value(0).toInt(); });
            // The limit lies well under the proxy's delay of 1000 ms, so even one cancel waited
            // for in start() would break it.
            QVERIFY2(t.elapsed() < 500, "the caller waited for the cancel to reach the server");
            QVERIFY(fetcher.wait(10000));
            QCOMPARE(answer, 42);
            QVERIFY(!slowDone);
            QCOMPARE(replacedDone, 0);
            QCOMPARE(proxy.cancelsSeen(), 1); // only the statement running was stopped
        }
        // Passing false keeps Qt from opening the connection again just to close it. The fetcher
        // is already gone here, as its block has ended.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    void placeFoundThroughTheSortKey_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("descending");
        QTest::newRow("no order") << QString() << false;
        // NatCode is empty for Ids 4 and 6 and Price for Id 4, so the place of a row must also be
        // found where the sort key is null.
        QTest::newRow("text ascending") << QStringLiteral("NatCode") << false;
        QTest::newRow("text descending") << QStringLiteral("NatCode") << true;
        QTest::newRow("number with empties ascending") << QStringLiteral("Price") << false;
        QTest::newRow("number with empties descending") << QStringLiteral("Price") << true;
    }

    // Reads the whole list once to learn the true order, then asks for the place of every Id and
    // expects its position in that order.
    void placeFoundThroughTheSortKey()
    {
        QFETCH(QString, field);
        QFETCH(bool, descending);
        SqlListModel model(conn());
        model.setPageSize(2); // most rows are not in memory
        QVERIFY(model.setQuery(m_list, {}, QStringLiteral("Id")));
        if (!field.isEmpty())
            model.sort(model.fieldIndex(field), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QList<QVariant> order;
        model.visitRows([&](int, const QVariantList &values) {
            order.append(values.at(0));
            return true;
        });
        QCOMPARE(order.size(), model.rowCount());
        for (int row = 0; row < order.size(); ++row) {
            for (const int near : {-1, int(order.size()) - 1}) {
                // A new model for each question holds no more than its first pages of two rows. An
                // answer from rows left in memory by the question before is thus ruled out.
                SqlListModel fresh(conn());
                fresh.setPageSize(2);
                QVERIFY(fresh.setQuery(m_list, {}, QStringLiteral("Id")));
                if (!field.isEmpty())
                    fresh.sort(fresh.fieldIndex(field), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
                // The place must come out the same whether near is -1 or the last row.
                QCOMPARE(fresh.rowOfValue(0, order.at(row), near), row);
            }
        }
        // Pages past the middle are read from the end: the same rows in the same places.
        for (int row = int(order.size()) - 1; row >= 0; --row)
            QCOMPARE(model.value(row, 0), order.at(row));
    }
};

// The grid is a widget, so a QApplication is needed. The results of both runs are combined with a
// bitwise or, so a failure on either engine gives a non-zero exit status.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    int status = 0;
    {
        TstSearchIndex lite(false);
        status |= QTest::qExec(&lite, argc, argv);
    }
    if (TestSqlDb::postgresAvailable()) {
        TstSearchIndex postgres(true);
        status |= QTest::qExec(&postgres, argc, argv);
    }
    return status;
}

#include "tst_searchindex.moc"
