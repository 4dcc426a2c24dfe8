// Database-side services: covered persons, automatic deactivation, the daily run, on each engine.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/services/ActivePersons.h"
#include "foundation/core/services/AutoDeactivation.h"
#include "foundation/core/services/DailyRunOrder.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/Session.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QTest>

using namespace foundation;

// 1403/05/10 is 2024/07/31.
static const QString kToday = QStringLiteral("1403/05/10");

// Qt Test calls init() and then the slot once per data row. The slots each open their own
// TestDatabase and expect no rows from another case: failedRunRollsBackWhole() counts whole
// tables. What the cases do share is the session, so a slot that changes it relies on init() to
// set it up again.
class TestServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The fixed day decides which schedules are due, so results do not depend on the real date.
    // Logging in again also undoes unattendedRunIsLogged(), which blanks the session user.
    void init() { loginTestUser(1, kToday); }

    void activePersons_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void activePersons()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        ServiceContext ctx = ServiceContext::current();
        // Three covered persons plus one marked deleted: the expected count stays 3, so a 4 below
        // means the deleted mark was ignored.
        const qint64 f = Fixtures::addFamily(tdb.db(), 3);
        Fixtures::PersonSpec gone;
        gone.deleted = 1;
        Fixtures::addPerson(tdb.db(), f, gone);
        const qint64 empty = Fixtures::addHousehold(tdb.db());
        QCOMPARE(ActivePersons::count(ctx, f), 3);
        QCOMPARE(ActivePersons::count(ctx, empty), 0);
        // No fixture creates this id. An unknown case file must count as 0, just like an existing
        // one without persons, and not raise an error.
        QCOMPARE(ActivePersons::count(ctx, 987654), 0);
        QCOMPARE(GetActivePersonInFolder(ctx, f), 3);
        // refresh() stores the count in the case file's own row. For the unknown id it must change
        // nothing, in particular not insert a Folder row, which the second query below checks.
        ActivePersons::refresh(ctx, f);
        ActivePersons::refresh(ctx, 987654);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT ActiveMemberNum FROM Folder WHERE FolderId = ?"), {f}).toInt(),
                 3);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = 987654")).toInt(), 0);
        // countSql() takes the SQL text that stands for the case file id and returns a query to
        // embed in a larger statement, hence the added parentheses. Passing a placeholder shows
        // that the id can still be bound.
        QCOMPARE(
            tdb.db()
                .scalar(QStringLiteral("SELECT (") + ActivePersons::countSql(QStringLiteral("?")) + QLatin1Char(')'),
                        {f})
                .toInt(),
            3);
    }

    void autoDeactivation_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("hazf");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<int>("expectActive");
        QTest::addColumn<QString>("expectDeactiveDate");
        QTest::addColumn<int>("expectSchedule");
        QTest::addColumn<int>("expectLogs");
        // The cases are repeated per available engine, with the engine in the row name so that a
        // failure tells which one it was.
        for (const QString &e : TestDatabase::availableEngines()) {
            // The scheduled day itself is already due: 2024/07/31 is 1403/05/10, the day set by
            // init().
            QTest::newRow(qPrintable(e + " date today"))
                << e << 1 << 0 << QVariant(QStringLiteral("2024/07/31")) << 0 << QStringLiteral("1403/05/10") << 0 << 1;
            // DeactiveDate takes the scheduled day, not the day of the run: 2024/07/21 gives
            // 1403/04/31 although today is 1403/05/10.
            QTest::newRow(qPrintable(e + " ten days ago"))
                << e << 1 << 0 << QVariant(QStringLiteral("2024/07/21")) << 0 << QStringLiteral("1403/04/31") << 0 << 1;
            QTest::newRow(qPrintable(e + " tomorrow"))
                << e << 1 << 0 << QVariant(QStringLiteral("2024/08/01")) << 1 << QString() << 1 << 0;
            // A schedule without a date never falls due; the flag stays set and nothing is logged.
            QTest::newRow(qPrintable(e + " no date")) << e << 1 << 0 << QVariant() << 1 << QString() << 1 << 0;
            // The date is long past, but a deleted case file is left alone: its schedule flag
            // remains 1 and no DeactiveDate appears.
            QTest::newRow(qPrintable(e + " deleted case file"))
                << e << 0 << 1 << QVariant(QStringLiteral("2024/07/01")) << 0 << QString() << 1 << 0;
            // Here the run only clears the schedule flag. The earlier DeactiveDate stays, no audit
            // row is written, and the case file is not counted in the result of run().
            QTest::newRow(qPrintable(e + " already inactive"))
                << e << 0 << 0 << QVariant(QStringLiteral("2024/07/01")) << 0 << QStringLiteral("1403/01/01") << 0 << 0;
        }
    }
    void autoDeactivation()
    {
        QFETCH(QString, engine);
        QFETCH(int, active);
        QFETCH(int, hazf);
        QFETCH(QVariant, date);
        QFETCH(int, expectActive);
        QFETCH(QString, expectDeactiveDate);
        QFETCH(int, expectSchedule);
        QFETCH(int, expectLogs);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        Fixtures::Household h;
        h.active = active;
        h.extra = {{QStringLiteral("Hazf"), hazf},
                   {QStringLiteral("AutoInactivate"), 1},
                   {QStringLiteral("AutoInactivateDate"), date},
                   {QStringLiteral("DeactiveReasonId"), 2}};
        // Gives the already inactive case file an older date, so that overwriting it with the
        // scheduled day would be noticed.
        if (!active && !hazf)
            h.extra.insert(QStringLiteral("DeactiveDate"), QStringLiteral("1403/01/01"));
        const qint64 f = Fixtures::addHousehold(tdb.db(), h);
        ServiceContext ctx = ServiceContext::current();
        // run() returns how many case files it switched off, so 1 is expected only where an active
        // one ends up inactive.
        QCOMPARE(AutoDeactivation::run(ctx), active && !expectActive ? 1 : 0);
        QSqlQuery q = tdb.db().exec(QStringLiteral("SELECT Active, DeactiveDate, AutoInactivate, DeactiveReasonId, "
                                                   "AutoInactivateDate FROM Folder WHERE FolderId = ?"),
                                    {f});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), expectActive);
        QCOMPARE(q.value(1).toString(), expectDeactiveDate);
        QCOMPARE(q.value(2).toInt(), expectSchedule);
        QCOMPARE(q.value(3).toInt(), 2);                          // reason kept
        QCOMPARE(q.value(4), date.isValid() ? date : q.value(4)); // schedule date kept
        QCOMPARE(
            tdb.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Folder' AND TableIdValue = ?"), {f})
                .toInt(),
            expectLogs);
        // A second run finds nothing.
        QCOMPARE(AutoDeactivation::run(ctx), 0);
    }

    // The run at start-up comes before any login: the case file still gets its audit row (user 0,
    // blank name) and its upload mark.
    void unattendedRunIsLogged_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void unattendedRunIsLogged()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        Fixtures::Household h;
        // SyncState starts at 0 so that the 2 read at the end can only come from the run.
        h.extra = {{QStringLiteral("AutoInactivate"), 1},
                   {QStringLiteral("AutoInactivateDate"), QStringLiteral("2024/07/01")},
                   {QStringLiteral("SyncState"), 0}};
        const qint64 f = Fixtures::addHousehold(tdb.db(), h);
        // Blanked before the context is fetched, so the run cannot pick up user 1 from init().
        session().CurrentUserId = 0;
        session().CurrentUserDisplayName.clear();
        ServiceContext ctx = ServiceContext::current();
        QCOMPARE(AutoDeactivation::run(ctx), 1);
        QSqlQuery q = tdb.db().exec(QStringLiteral("SELECT UserId, Karbar, Work FROM Log WHERE TableIdValue = ?"), {f});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 0);
        QCOMPARE(q.value(1).toString(), QString());
        QCOMPARE(q.value(2).toString(), QStringLiteral("غیرفعال شدن خودکار پرونده"));
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = ?"), {f}).toInt(), 2);
    }

    // The first run clears AutoInactivate but keeps the past date. Setting Active back to 1
    // therefore does not make the case file due again; if the run went by the date alone, it would
    // be switched off anew each day.
    void reactivatedByHandStaysActive()
    {
        TestDatabase tdb;
        Fixtures::Household h;
        h.extra = {{QStringLiteral("AutoInactivate"), 1},
                   {QStringLiteral("AutoInactivateDate"), QStringLiteral("2024/07/01")}};
        const qint64 f = Fixtures::addHousehold(tdb.db(), h);
        ServiceContext ctx = ServiceContext::current();
        QCOMPARE(AutoDeactivation::run(ctx), 1);
        tdb.db().exec(QStringLiteral("UPDATE Folder SET Active = 1 WHERE FolderId = ?"), {f});
        QCOMPARE(DailyRunOrder(ctx).deactivated, 0);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Active FROM Folder WHERE FolderId = ?"), {f}).toInt(), 1);
    }

    // A failure half way leaves nothing written: the first case file is not switched off either.
    void failedRunRollsBackWhole_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedRunRollsBackWhole()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        Fixtures::Household h;
        h.extra = {{QStringLiteral("AutoInactivate"), 1},
                   {QStringLiteral("AutoInactivateDate"), QStringLiteral("2024/07/01")}};
        const qint64 first = Fixtures::addHousehold(tdb.db(), h);
        const qint64 second = Fixtures::addHousehold(tdb.db(), h);
        // The audit row of the second case file cannot be stored.
        if (tdb.db().engine() == db::Engine::SQLite) {
            // SQLite cannot add a CHECK constraint to an existing table, so a trigger refuses the
            // row. RAISE(ABORT) undoes just the failing statement and leaves the transaction open,
            // so undoing the earlier writes is up to run(). The id goes in as text because a
            // trigger body cannot hold bound parameters.
            tdb.db().exec(QStringLiteral("CREATE TRIGGER LogRefuse BEFORE INSERT ON Log WHEN NEW.TableIdValue = %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(second));
        } else {
            tdb.db().exec(
                QStringLiteral("ALTER TABLE Log ADD CONSTRAINT LogRefuse CHECK (TableIdValue <> %1)").arg(second));
        }
        ServiceContext ctx = ServiceContext::current();
        QVERIFY_THROWS_EXCEPTION(db::DbError, AutoDeactivation::run(ctx));
        // The error must not leave a transaction open, or later work on this connection would run
        // inside it.
        QCOMPARE(tdb.db().transactionDepth(), 0);
        // Both case files must still be active and still scheduled, so a later run can pick them
        // up again.
        QCOMPARE(tdb.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE Active = 1 AND AutoInactivate = 1"))
                     .toInt(),
                 2);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 0);
        // The first id is not needed by itself: its state is covered by the count of 2 above.
        Q_UNUSED(first);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
