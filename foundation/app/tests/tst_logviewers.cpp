// Audit-log viewers: the live view and its 9-second refresh, the filtered view with bound
// filters on both engines, the index both read a day or month through, the recorded purge, and
// one record's history.

#include "foundation/app/tests/ShellFixture.h"

#include "foundation/app/log/LogForm.h"
#include "foundation/app/log/LogOnlineForm.h"
#include "foundation/app/log/ShowLogDataForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/NulRefusal.h"
#include "testsupport/QueryPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include "platform/grid/SqlListModel.h"

using namespace foundation;

namespace {

// Seeds audit rows with fixed ids and checks that the viewers list the right ones, in the right
// order. addLog writes a row straight into the Log table, a form is built over the fixture's
// database, and ids() reads the LogId column back from the form's model, so one list comparison
// covers both the filter and the sorting. clickTitle sorts the way a user does and needs a shown
// window. Other tests ask the engine for its query plan, or go through a login to try the purge
// permission. The fixture's today is 1403/07/15.
void addLog(db::Database &db, qint64 id, const QString &date, qint64 userId, const QString &work,
            const QString &cmnt = QString(), const QString &time = QStringLiteral("10:00:00"),
            const QString &table = QString(), qint64 key = 0)
{
    // The date is cut by position, so it has to be padded: 1403/07/15 is stored as the texts 1403,
    // 07 and 15, while 1403/7/15 would be cut in the wrong places. TableIdName is left empty along
    // with the table, as in a row that concerns no record.
    db.exec(QStringLiteral("INSERT INTO Log (LogId, Year, Mounth, Day, Time, PCName, UserId, Karbar, Work, Cmnt, "
                           "TableName, TableIdName, TableIdValue) VALUES (?, ?, ?, ?, ?, 'PC1', ?, ?, ?, ?, ?, ?, ?)"),
            {id, date.mid(0, 4), date.mid(5, 2), date.mid(8, 2), time, userId,
             QString(QStringLiteral("کاربر ") + QString::number(userId)), work, cmnt, table,
             table.isEmpty() ? QString() : QStringLiteral("FolderId"), key});
}

// Lists the LogId of each row the model reports, in display order. The column is found by name, so
// the query may change its column order.
QList<qint64> ids(SqlListModel *m)
{
    QList<qint64> out;
    const int key = m->fieldIndex(QStringLiteral("LogId"));
    for (int r = 0; r < m->rowCount(); ++r)
        out.append(m->value(r, key).toLongLong());
    return out;
}

// Clicks a column title as the user would (the grid must be shown).
void clickTitle(DBGrid *grid, const QString &field)
{
    QHeaderView *header = grid->view()->horizontalHeader();
    const int column = grid->columnOf(field);
    // The middle of the title in viewport coordinates, which take horizontal scrolling into
    // account; the check below confirms that the point really lies on the wanted column.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    // A failed comparison returns from this helper alone, so no click is sent to a wrong column,
    // while the calling test runs on to its own checks.
    QCOMPARE(header->logicalIndexAt(at), column);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestLogViewers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void liveViewShowsTodayAndRefreshes()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), 5);
        f.addUser(11, QStringLiteral("reza"), QStringLiteral("pw"), 5);
        addLog(f.db(), 1, QStringLiteral("1403/07/15"), 10, QStringLiteral("ورود"));
        addLog(f.db(), 2, QStringLiteral("1403/07/14"), 10, QStringLiteral("دیروز"));
        addLog(f.db(), 3, QStringLiteral("1403/07/15"), 11, QStringLiteral("ثبت"));

        TLogOnlineForm form;
        QCOMPARE(form.userCombo()->itemText(0), QStringLiteral("همه كاربران"));
        QCOMPARE(form.userCombo()->count(), 1 + f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt());
        // Row 2 is dated the day before and drops out; the other two come newest id first.
        QCOMPARE(ids(form.model()), (QList<qint64>{3, 1}));
        QCOMPARE(form.refreshTimer()->interval(), 9000);
        QVERIFY(form.refreshTimer()->isActive());

        form.userCombo()->setCurrentIndex(form.userCombo()->findData(qint64(10)));
        QCOMPARE(ids(form.model()), (QList<qint64>{1}));

        // A row logged meanwhile appears at the next tick.
        addLog(f.db(), 4, QStringLiteral("1403/07/15"), 10, QStringLiteral("ویرایش"));
        QCOMPARE(ids(form.model()), (QList<qint64>{1}));
        form.refreshTimer()->setInterval(20); // instead of waiting the nine seconds
        // Setting the interval of a running timer restarts it, and QTRY_COMPARE keeps the event
        // loop turning until the tick has been handled. The user picked above still filters the
        // refreshed list.
        QTRY_COMPARE(ids(form.model()), (QList<qint64>{4, 1}));
    }

    void liveViewSortsByTitleAndKeepsOrder()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), 5);
        // The times run 09:00, 11:00, 10:00 for ids 1, 2, 3, so sorting by time and sorting by id
        // cannot give the same list by chance.
        addLog(f.db(), 1, QStringLiteral("1403/07/15"), 10, QStringLiteral("ب"), {}, QStringLiteral("09:00:00"));
        addLog(f.db(), 2, QStringLiteral("1403/07/15"), 10, QStringLiteral("الف"), {}, QStringLiteral("11:00:00"));
        addLog(f.db(), 3, QStringLiteral("1403/07/15"), 10, QStringLiteral("ج"), {}, QStringLiteral("10:00:00"));

        TLogOnlineForm form;
        // A tick in the middle of the test would read the list again and upset the statement
        // counts checked below.
        form.refreshTimer()->stop();
        form.resize(900, 500);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ListGrid *grid = form.Grid();
        QCOMPARE(grid->model()->headerData(grid->columnOf(QStringLiteral("Work")), Qt::Horizontal).toString(),
                 QStringLiteral("عمليات"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(ids(form.model()), (QList<qint64>{3, 2, 1}));
        // The first page in the list's order; it holds the whole list, and so its count.
        QCOMPARE(form.model()->statementCount(), 1);

        // The first click sorts upwards, 09:00, 10:00, 11:00, which is 1, 3, 2; the second click
        // on the same title turns it round.
        clickTitle(grid, QStringLiteral("Time"));
        QCOMPARE(ids(form.model()), (QList<qint64>{1, 3, 2}));
        clickTitle(grid, QStringLiteral("Time"));
        QCOMPARE(ids(form.model()), (QList<qint64>{2, 3, 1}));

        // The refresh and another user's choice keep the picked order; the captions stay.
        addLog(f.db(), 4, QStringLiteral("1403/07/15"), 10, QStringLiteral("د"), {}, QStringLiteral("10:30:00"));
        form.refreshRows();
        // Row 4 at 10:30 takes its place between row 2 at 11:00 and row 3 at 10:00, so the
        // descending order by time survived the reread.
        QCOMPARE(ids(form.model()), (QList<qint64>{2, 4, 3, 1}));
        QCOMPARE(grid->rowCount(), 4);
        form.userCombo()->setCurrentIndex(form.userCombo()->findData(qint64(10)));
        QCOMPARE(form.model()->statementCount(), 1);
        QCOMPARE(ids(form.model()), (QList<qint64>{2, 4, 3, 1}));
        QCOMPARE(grid->model()->headerData(grid->columnOf(QStringLiteral("Work")), Qt::Horizontal).toString(),
                 QStringLiteral("عمليات"));
    }

    void liveViewFollowsReconnect()
    {
        ShellFixture f;
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), 5);
        addLog(f.db(), 1, QStringLiteral("1403/07/15"), 10, QStringLiteral("ورود"));
        TLogOnlineForm form;
        form.refreshTimer()->stop();
        QCOMPARE(ids(form.model()), (QList<qint64>{1}));

        // The exception handler's reconnect opens the connection again under a new name.
        const db::ConnectionParams params = SQLConn().params();
        SQLConn().close();
        SQLConn().open(params);
        addLog(f.db(), 2, QStringLiteral("1403/07/15"), 10, QStringLiteral("ثبت"));
        // The form was opened before the reconnect, so this works only if it takes the connection
        // as it is now and does not keep the old name.
        form.refreshRows();
        QCOMPARE(ids(form.model()), (QList<qint64>{2, 1}));
    }

    void searchSortsByTitleAndCounts_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void searchSortsByTitleAndCounts()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        // Ids, dates and users are set in three different orders: by id 1, 2, 3, by date 2, 1, 3,
        // by user 2, 3, 1. A title that sorted by the wrong column would show.
        addLog(f.db(), 1, QStringLiteral("1403/07/09"), 12, QStringLiteral("ثبت"));
        addLog(f.db(), 2, QStringLiteral("1403/07/01"), 10, QStringLiteral("حذف"));
        addLog(f.db(), 3, QStringLiteral("1403/07/20"), 11, QStringLiteral("ویرایش"));
        addLog(f.db(), 4, QStringLiteral("1403/08/01"), 10, QStringLiteral("ورود"));

        TLogForm form;
        form.resize(1000, 500);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The list index is the month less one, so 6 asks for month 7 and row 4, dated in month 8,
        // stays out.
        form.monthCombo()->setCurrentIndex(6);
        form.aShowExecute();
        ListGrid *grid = form.Grid();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(ids(form.model()), (QList<qint64>{1, 2, 3}));
        clickTitle(grid, QStringLiteral("LogDate"));
        QCOMPARE(ids(form.model()), (QList<qint64>{2, 1, 3}));
        clickTitle(grid, QStringLiteral("UserId"));
        QCOMPARE(ids(form.model()), (QList<qint64>{2, 3, 1}));
        clickTitle(grid, QStringLiteral("UserId"));
        QCOMPARE(ids(form.model()), (QList<qint64>{1, 3, 2}));
        QCOMPARE(grid->sortOrder(), Qt::DescendingOrder);

        // "نمایش" again keeps the picked order; an empty year lists the whole log.
        form.YearEdit()->clear();
        form.aShowExecute();
        QCOMPARE(grid->rowCount(), 4);
        // The users go down 12, 11, 10, 10. Rows 4 and 2 share user 10, and the tie is settled by
        // LogId in the same direction, so 4 comes before 2.
        QCOMPARE(ids(form.model()), (QList<qint64>{1, 3, 4, 2}));
        QCOMPARE(grid->model()->headerData(grid->columnOf(QStringLiteral("LogDate")), Qt::Horizontal).toString(),
                 QStringLiteral("تاريخ"));
    }

    // The live view's page and count, and the search's, walk the day's index instead of reading
    // every row of the log.
    void screensReadThroughTheLogIndexes_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("ordered"); // the index gives the page its order too
        QTest::addColumn<QString>("index");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // Hands back the new row with the engine already filled in, so that the remaining
            // columns can be streamed after it in the order they were added.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name))) << engine;
            };
            row("live page") << "today page" << true << "IX_Log_";
            row("live count") << "today count" << false << "IX_Log_";
            row("live page of a user") << "today user page" << true << "IX_Log_";
            row("search of a day") << "day page" << true << "IX_Log_";
            // The month's page has to name the month index itself; the other rows accept whichever
            // index starts with IX_Log_.
            row("search of a month") << "month page" << true << "IX_Log_Month";
            row("search of a month, counted") << "month count" << false << "IX_Log_";
        }
    }
    void screensReadThroughTheLogIndexes()
    {
        QFETCH(QString, engine);
        QFETCH(QString, statement);
        QFETCH(bool, ordered);
        QFETCH(QString, index);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        // The rows are spread over the twelve months and three users of one year; i = 6, for
        // instance, gives 1403/07/07 and user 10. With a single date an index would have nothing
        // to narrow down.
        for (int i = 1; i <= 60; ++i)
            addLog(f.db(), i,
                   QStringLiteral("1403/%1/%2")
                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                   10 + i % 3, QStringLiteral("ثبت"));
        LogData::Filter day;
        day.year = QStringLiteral("1403");
        day.month = 7;
        day.day = QStringLiteral("3");
        LogData::Filter month = day;
        month.day.clear();
        // The longer prefix is tested first, because "today" also begins the user's rows and would
        // catch them. The last argument is the user, with -1 for everybody.
        const ListQuery q = statement.startsWith(QLatin1String("today user")) ? LogData::Today(1403, 7, 15, 10)
                            : statement.startsWith(QLatin1String("today"))    ? LogData::Today(1403, 7, 15, -1)
                            : statement.startsWith(QLatin1String("day"))      ? LogData::Search(day)
                                                                              : LogData::Search(month);
        // Wraps the viewer's query the two ways a list needs it: counted as a whole, or as a page
        // of at most 100 rows from the highest LogId down.
        const QString sql = statement.endsWith(QLatin1String("count"))
                                ? QStringLiteral("SELECT COUNT(*) FROM (%1) q").arg(q.sql)
                                : QStringLiteral("SELECT * FROM (%1) q ORDER BY q.LogId DESC LIMIT 100").arg(q.sql);
        const QString plan = queryPlan(f.db(), sql, q.params);
        QVERIFY2(plan.contains(index, Qt::CaseInsensitive), qPrintable(plan));
        // Seq Scan is PostgreSQL's term for reading the whole table; SQLite has other wording, for
        // which the index name above is the evidence.
        QVERIFY2(!plan.contains(QLatin1String("Seq Scan")), qPrintable(plan));
        if (ordered) {
            // Each engine reports a separate sort in its own words, TEMP B-TREE on SQLite and Sort
            // on PostgreSQL; neither may appear where the index supplies the order.
            QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
            QVERIFY2(!plan.contains(QLatin1String("Sort")), qPrintable(plan));
        }
    }

    // The live view's page as the screen reads it, sorted by the key going down, walks the day's
    // index backwards: no sort of the day's rows, which on PostgreSQL an order placing empty keys
    // last would need.
    void liveViewPageWalksTheDayIndex_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void liveViewPageWalksTheDayIndex()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        // Odd ids are dated today and even ones the day before, so today has 30 rows and 59 is the
        // highest id among them.
        for (int i = 1; i <= 60; ++i)
            addLog(f.db(), i, i % 2 ? QStringLiteral("1403/07/15") : QStringLiteral("1403/07/14"), 10,
                   QStringLiteral("ثبت"));
        TLogOnlineForm form;
        QCOMPARE(ids(form.model()).first(), qint64(59));
        const QString sql = form.model()->pageStatement();
        QVERIFY2(sql.contains(QLatin1String("DESC")), qPrintable(sql));
        QVariantMap params = LogData::Today(1403, 7, 15, -1).params;
        // The page statement carries two parameters beyond those of the day's query, its limit and
        // its offset; both need a value before the plan can be asked for.
        params.insert(QStringLiteral(":vg_limit"), 200);
        params.insert(QStringLiteral(":vg_offset"), 0);
        const QString plan = queryPlan(f.db(), sql, params);
        QVERIFY2(plan.contains(QLatin1String("IX_Log_"), Qt::CaseInsensitive), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("Sort")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }

    // Each engine, and PostgreSQL once more with standard_conforming_strings off (backslashes in
    // literals are escapes there).
    void searchFilters_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("oldStrings");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("cmnt");
        QTest::addColumn<QList<qint64>>("expected");
        for (const QString &engine : TestDatabase::availableEngines()) {
            for (const bool oldStrings : {false, true}) {
                // The second variant exists on PostgreSQL alone, as the setting does.
                if (oldStrings && engine != QLatin1String("PostgreSQL"))
                    continue;
                const QString variant = engine + (oldStrings ? QStringLiteral(" strings off ") : QStringLiteral(" "));
                // Fills the first two columns; each row below then streams year, month, day, user,
                // operation, comment and the ids expected, where user 0 and empty text mean that
                // the filter is not ticked.
                auto row = [&](const char *name) -> QTestData & {
                    return QTest::newRow(qPrintable(QString(variant + QLatin1String(name)))) << engine << oldStrings;
                };
                row("month mehr matches 07") << "1403" << 7 << "" << qint64(0) << ""
                                             << "" << QList<qint64>{1, 2, 3, 5};
                row("year typed without padding") << "1403" << 8 << "" << qint64(0) << ""
                                                  << "" << QList<qint64>{4};
                row("day") << "1403" << 7 << "3" << qint64(0) << ""
                           << "" << QList<qint64>{2};
                row("user") << "1403" << 7 << "" << qint64(11) << ""
                            << "" << QList<qint64>{3};
                row("operation contains") << "1403" << 7 << "" << qint64(0) << "ثبت"
                                          << "" << QList<qint64>{1, 3};
                row("quote in operation") << "1403" << 7 << "" << qint64(0) << "O'Brien"
                                          << "" << QList<qint64>{5};
                row("percent is literal") << "1403" << 7 << "" << qint64(0) << ""
                                          << "50%" << QList<qint64>{2};
                row("underscore is literal") << "1403" << 7 << "" << qint64(0) << ""
                                             << "a_b" << QList<qint64>{3};
                // Written for C++, these are one backslash and a backslash followed by d; row 6
                // holds both, in the operation and in the comment.
                row("backslash is literal") << "1403" << 9 << "" << qint64(0) << "\\"
                                            << "\\d" << QList<qint64>{6};
                row("escape mark is literal") << "1403" << 9 << "" << qint64(0) << ""
                                              << "a!%" << QList<qint64>{6};
                row("injection finds nothing") << "1403" << 7 << "" << qint64(0) << "' OR '1'='1"
                                               << "" << QList<qint64>{};
                // An empty year lists the whole log, and the other filters, which would match
                // nothing together, are left unused.
                row("empty year ignores the rest") << "" << 7 << "3" << qint64(11) << "zzz"
                                                   << "" << QList<qint64>{1, 2, 3, 4, 5, 6};
            }
        }
    }
    void searchFilters()
    {
        QFETCH(QString, engine);
        QFETCH(bool, oldStrings);
        QFETCH(QString, year);
        QFETCH(int, month);
        QFETCH(QString, day);
        QFETCH(qint64, user);
        QFETCH(QString, work);
        QFETCH(QString, cmnt);
        QFETCH(QList<qint64>, expected);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        if (oldStrings) {
            // A server-side setting of the database, as an old server would have it; new sessions take it.
            f.db().exec(QStringLiteral("ALTER DATABASE ") + f.tdb.params().databaseName +
                        QStringLiteral(" SET standard_conforming_strings = off"));
            // Opened again to get a new session; the one that issued the ALTER keeps its old
            // setting, and the query that follows confirms the change.
            f.db().open(f.tdb.params());
            QCOMPARE(f.db().scalar(QStringLiteral("SHOW standard_conforming_strings")).toString(),
                     QStringLiteral("off"));
        }
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), 5);
        f.addUser(11, QStringLiteral("reza"), QStringLiteral("pw"), 5);
        addLog(f.db(), 1, QStringLiteral("1403/07/01"), 10, QStringLiteral("ثبت پرونده"), QStringLiteral("x"));
        addLog(f.db(), 2, QStringLiteral("1403/07/03"), 10, QStringLiteral("حذف"), QStringLiteral("50% paid"));
        addLog(f.db(), 3, QStringLiteral("1403/07/09"), 11, QStringLiteral("ثبت شخص"), QStringLiteral("a_b"));
        addLog(f.db(), 4, QStringLiteral("1403/08/01"), 10, QStringLiteral("ویرایش"), QStringLiteral("aXb 50 paid"));
        addLog(f.db(), 5, QStringLiteral("1403/07/20"), 10, QStringLiteral("O'Brien"), QStringLiteral("ab"));
        addLog(f.db(), 6, QStringLiteral("1403/09/02"), 10, QStringLiteral("C:\\x"), QStringLiteral("a!% \\d"));

        TLogForm form;
        QCOMPARE(form.YearEdit()->text(), QStringLiteral("1403"));
        QCOMPARE(form.monthCombo()->currentText(), QStringLiteral("فروردين"));
        form.YearEdit()->setText(year);
        form.monthCombo()->setCurrentIndex(month - 1);
        if (!day.isEmpty()) {
            form.dayCheck()->setChecked(true);
            form.dayEdit()->setText(day);
        }
        if (user) {
            // Ticking the box is what fills the user list, so the search for the user's entry has
            // to come after it.
            form.userCheck()->setChecked(true);
            form.userCombo()->setCurrentIndex(form.userCombo()->findData(user));
        }
        if (!work.isEmpty()) {
            form.workCheck()->setChecked(true);
            form.workEdit()->setText(work);
        }
        if (!cmnt.isEmpty()) {
            form.cmntCheck()->setChecked(true);
            form.cmntEdit()->setText(cmnt);
        }
        form.aShowExecute();
        // The order is compared along with the contents: a search without a picked title lists the
        // ids upwards.
        QCOMPARE(ids(form.model()), expected);
        if (!expected.isEmpty() && expected.first() == 1)
            QCOMPARE(form.model()->index(0, 1).data().toString(), QStringLiteral("1403/07/01"));
    }

    // A NUL typed into the comment filter is refused with the program's own text on both engines
    // (PostgreSQL's driver would say "unterminated quoted string").
    void nulInFilterIsRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void nulInFilterIsRefused()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        addLog(f.db(), 1, QStringLiteral("1403/07/01"), 10, QStringLiteral("ثبت پرونده"), QStringLiteral("x"));
        TLogForm form;
        form.monthCombo()->setCurrentIndex(6);
        form.cmntCheck()->setChecked(true);
        form.cmntEdit()->setText(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
        // Caught by hand because the text of the error matters, not just its type; reaching the
        // QFAIL means the search was carried out.
        try {
            form.aShowExecute();
            QFAIL("searched");
        } catch (const db::DbError &e) {
            QCOMPARE(e.text(), db::nulRefusedText());
        }
    }

    // Taking a tick away also discards what was entered, so an unticked filter holds no leftover
    // text or user.
    void clearingFilterEmptiesField()
    {
        ShellFixture f;
        TLogForm form;
        QVERIFY(!form.workEdit()->isEnabled());
        form.workCheck()->setChecked(true);
        QVERIFY(form.workEdit()->isEnabled());
        form.workEdit()->setText(QStringLiteral("abc"));
        form.workCheck()->setChecked(false);
        QVERIFY(form.workEdit()->text().isEmpty());
        form.userCheck()->setChecked(true);
        QVERIFY(form.userCombo()->count() > 0);
        form.userCheck()->setChecked(false);
        QCOMPARE(form.userCombo()->count(), 0);
    }

    void purgeIsRecordedAndGuarded_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void purgeIsRecordedAndGuarded()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        for (int i = 1; i <= 3; ++i)
            addLog(f.db(), i, QStringLiteral("1403/07/15"), 10, QStringLiteral("ثبت"));
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), 5);
        // The test gives neither group a permission row for the purge: group 5 is refused for want
        // of it, and group -1 may purge all the same.
        f.addUser(11, QStringLiteral("admin2"), QStringLiteral("pw"), -1);

        // A group without the permission cannot purge.
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("pw")));
        QVERIFY(TLib::show(QStringLiteral("LogForm")));
        auto *form = qobject_cast<TLogForm *>(TLib::currentTabForm());
        QVERIFY(form);
        QVERIFY(!form->deleteAction()->isEnabled());
        // Called directly, past the disabled action: the method has to refuse on its own, and the
        // count of 3 proves that it did.
        form->aDeleteExecute();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 3);
        f.window->Logout();

        // The first group may; "No" keeps everything.
        QVERIFY(f.login(QStringLiteral("admin2"), QStringLiteral("pw")));
        QVERIFY(TLib::show(QStringLiteral("LogForm")));
        // The form is fetched again, since the one now current was opened after the second login.
        form = qobject_cast<TLogForm *>(TLib::currentTabForm());
        QVERIFY(form->deleteAction()->isEnabled());
        // answerYes is the fixture's reply to the confirmation question, so false stands for
        // pressing No.
        f.answerYes = false;
        form->aDeleteExecute();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 3);
        f.answerYes = true;
        form->aDeleteExecute();
        // After the purge one row is left, the record of the purge itself: it names the number of
        // rows removed, 3, and the user who did it, id 11.
        QSqlQuery q = f.db().exec(QStringLiteral("SELECT Work, Cmnt, UserId, Karbar FROM Log"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), LogData::purgeWork());
        QCOMPARE(q.value(1).toString(), LogData::purgeComment(3));
        QCOMPARE(q.value(2).toLongLong(), 11);
        QCOMPARE(q.value(3).toString(), session().CurrentUserDisplayName);
        QVERIFY(!q.next());
    }

    void recordHistory_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idName");
        QTest::addColumn<QString>("idValue");
        QTest::addColumn<int>("lines");
        QTest::newRow("record") << "Folder"
                                << "FolderId"
                                << "7" << 3;
        QTest::newRow("other record") << "Folder"
                                      << "FolderId"
                                      << "8" << 0;
        QTest::newRow("empty table") << ""
                                     << "FolderId"
                                     << "7" << 0;
        QTest::newRow("empty id") << "Folder"
                                  << "FolderId"
                                  << "" << 0;
        // The value is taken as a number or not at all; the leading 7 does not bring up record 7.
        QTest::newRow("not a number") << "Folder"
                                      << "FolderId"
                                      << "7 OR 1=1" << 0;
    }
    void recordHistory()
    {
        QFETCH(QString, table);
        QFETCH(QString, idName);
        QFETCH(QString, idValue);
        QFETCH(int, lines);
        ShellFixture f;
        // Row 2 is a day later than row 1 but earlier by the clock, 08:00 against 09:00, so
        // sorting by time without the date would put them the wrong way round. Row 4 has the same
        // key 7 in another table and must not show.
        addLog(f.db(), 1, QStringLiteral("1403/07/01"), 10, QStringLiteral("ثبت"), {}, QStringLiteral("09:00:00"),
               QStringLiteral("Folder"), 7);
        addLog(f.db(), 2, QStringLiteral("1403/07/02"), 10, QStringLiteral("ویرایش"), {}, QStringLiteral("08:00:00"),
               QStringLiteral("Folder"), 7);
        addLog(f.db(), 3, QStringLiteral("1403/07/02"), 10, QStringLiteral("چاپ"), {}, QStringLiteral("11:30:00"),
               QStringLiteral("Folder"), 7);
        addLog(f.db(), 4, QStringLiteral("1403/07/02"), 10, QStringLiteral("دیگر"), {}, QStringLiteral("11:30:00"),
               QStringLiteral("Person"), 7);

        TShowLogDataForm form(ShowLogDataInput{table, idName, idValue});
        form.show();
        const QString text = form.textBox()->toPlainText();
        // Splitting an empty text would give one empty line, so it is turned into an empty list to
        // make the count 0.
        const QStringList shown = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), lines);
        if (lines == 3) {
            // Newest first, with operation, user, date, time and computer joined by bars: row 3 at
            // 11:30 heads row 2 at 08:00 of the same day.
            QCOMPARE(shown.at(0), QStringLiteral("چاپ|کاربر 10|1403/07/02|11:30:00|PC1"));
            QVERIFY(shown.at(1).startsWith(QStringLiteral("ویرایش|")));
            QVERIFY(shown.at(2).startsWith(QStringLiteral("ثبت|")));
        }
    }

    // The history opens without a window caption: its title is a line inside, and "بازگشت" or
    // Escape closes it.
    void recordHistoryTitleAndReturn_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("بازگشت") << false;
        QTest::newRow("Escape") << true;
    }
    void recordHistoryTitleAndReturn()
    {
        QFETCH(bool, escape);
        ShellFixture f;
        TShowLogDataForm form(
            ShowLogDataInput{QStringLiteral("Folder"), QStringLiteral("FolderId"), QStringLiteral("7")});
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(uitest::visibleLabelTexts(&form).contains(QStringLiteral("سوابق تغییرات")));
        QPushButton *back = nullptr;
        // The button is looked up by its text among the visible ones; no match leaves null and
        // ends the test at the next check.
        for (QPushButton *b : form.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("بازگشت") && b->isVisible())
                back = b;
        QVERIFY(back);
        if (escape)
            QTest::keyClick(form.textBox(), Qt::Key_Escape);
        else
            back->click();
        QVERIFY(!form.isVisible());
        // Both ways out end in Rejected, so the caller sees no difference between the button and
        // the key.
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestLogViewers)
#include "tst_logviewers.moc"
