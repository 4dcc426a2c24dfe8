// Schema and seed on a fresh database, on every available engine.
#include "foundation/core/data/Passwords.h"
#include "platform/db/Migrations.h"
#include "platform/db/NativeHandle.h"
#include "platform/db/Transaction.h"
#include "testsupport/QueryPlan.h"
#include "testsupport/TestDatabase.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTest>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>

using namespace foundation;

// m_seeded holds one database per engine name for the seed checks, kept open until the test object
// goes. The other tests create databases of their own, so what they write cannot change the counts
// of those checks.
class TestSchema : public QObject
{
    Q_OBJECT
    std::map<QString, std::unique_ptr<TestDatabase>> m_seeded;

private Q_SLOTS:
    void migratesFromEmpty_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void migratesFromEmpty()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const QList<int> applied = db::Migrations::applied(tdb.db());
        QVERIFY(applied.contains(2001));
        // The last applied version has to be the newest one known for this engine, so a run that
        // stopped halfway would fail here.
        QCOMPARE(applied.last(), db::Migrations::latestVersion(tdb.db().engine()));
        // Opening again finds nothing to do.
        QCOMPARE(db::Migrations::migrate(tdb.db()), 0);
        // The table name doubles as the failure message, so a failure says which table is missing.
        for (const char *t : {"Setting",
                              "Log",
                              "Types",
                              "Form",
                              "Action",
                              "SecurityForm",
                              "SecurityAction",
                              "Users",
                              "GroupUser",
                              "Login",
                              "Groups",
                              "Tag",
                              "Property",
                              "KhadamatGroup",
                              "KhadamatType",
                              "FolderType",
                              "FolderTypeKhadamat",
                              "PicType",
                              "Country",
                              "Province",
                              "City",
                              "Area",
                              "Folder",
                              "Person",
                              "Bank",
                              "MilitaryState",
                              "HelpType",
                              "Relation"})
            QVERIFY2(tdb.db().tableExists(QString::fromLatin1(t)), t);
    }

    // A workstation opening an up-to-date database while another one writes neither waits for
    // the writer nor fails: there is nothing to migrate, so it takes no write lock.
    void upToDateDatabaseOpensWhileAnotherWrites()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // Still open when the second connection migrates. The insert below makes it a real writer
        // with an unfinished change.
        db::Transaction writing(tdb.db());
        tdb.db().exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {1, QStringLiteral("t")});
        QElapsedTimer t;
        // Started before the second connection opens, so waiting while opening counts as well as
        // waiting while migrating.
        t.start();
        const auto other = tdb.openAnother();
        // A value that migrate cannot return for an up-to-date database, so the 0 below must come
        // from the call.
        int ran = -1;
        QVERIFY_THROWS_NO_EXCEPTION(ran = db::Migrations::migrate(*other));
        QCOMPARE(ran, 0);
        // Catches a migrate that succeeds in the end but has first waited for the writer.
        QVERIFY(t.elapsed() < 5000);
    }

    // Two workstations open an empty database with the program at the same moment: both succeed
    // and every migration is applied once.
    void twoWorkstationsMigrateAtOnce_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void twoWorkstationsMigrateAtOnce()
    {
        QFETCH(QString, engine);
        // Declared outside the branch, so the SQLite file stays on disk until both threads and the
        // final check are done.
        QTemporaryDir dir;
        db::ConnectionParams params;
        if (engine == QLatin1String("PostgreSQL")) {
            params = TestDatabase::postgresServer();
            // The process id keeps test runs going on at the same time apart. The drop that
            // follows removes a database left over from an earlier process with the same id.
            params.databaseName = QStringLiteral("velnora_migrate_%1").arg(QCoreApplication::applicationPid());
            TestDatabase::dropPostgres(params.databaseName);
            // PostgreSQL creates a database from a connection to another one, hence the separate
            // admin connection.
            db::Database admin;
            admin.open(TestDatabase::postgresAdmin());
            // A database name cannot be bound as a parameter; this one is made of a fixed word and
            // a number. template0 is named because PostgreSQL allows an encoding different from
            // the template's with it.
            admin.exec(QStringLiteral("CREATE DATABASE ") + params.databaseName +
                       QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
        } else {
            params.engine = db::Engine::SQLite;
            params.databaseFile = dir.filePath(QStringLiteral("shared.db"));
        }
        // Both threads add to these counters, so they are atomic. The error list is no atomic type
        // and has a mutex instead.
        std::atomic<int> ran{0};
        std::atomic<int> failures{0};
        QStringList errors;
        QMutex errorsLock;
        // Each thread opens its own connection inside the function, because a Qt SQL connection
        // may be used only in the thread that created it.
        const auto workstation = [&] {
            try {
                db::Database d;
                d.open(params);
                ran += db::Migrations::migrate(d);
            } catch (const std::exception &e) {
                // The exception is caught here because one that left the thread function would end
                // the program. The main thread turns the count into a test failure later.
                ++failures;
                QMutexLocker lock(&errorsLock);
                errors << QString::fromUtf8(e.what());
                // A database error also carries the statement and the native code, which tell a
                // lock conflict from a broken migration.
                if (const auto *de = dynamic_cast<const db::DbError *>(&e))
                    errors << de->statement() << de->nativeCode();
            }
        };
        QThread *a = QThread::create(workstation);
        QThread *b = QThread::create(workstation);
        a->start();
        b->start();
        // Waiting for both threads comes before their results are read. After that nobody else
        // touches the error list, so it is read without the lock.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        delete a;
        delete b;
        QVERIFY2(failures == 0, qPrintable(errors.join(QLatin1Char('\n'))));
        // The sum over both threads counts. With 30 migrations, one thread may run 30 and the
        // other 0, or they may share them; a migration run twice would bring the sum above 30.
        QCOMPARE(ran.load(), int(db::Migrations::available(params.engine).size()));
        {
            // A fresh connection reads what was really stored. The block ends its life before the
            // drop below, since PostgreSQL refuses to drop a database that is in use.
            db::Database d;
            d.open(params);
            QCOMPARE(db::Migrations::applied(d).size(), db::Migrations::available(params.engine).size());
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Country WHERE CountryId = 1")).toInt(), 1);
        }
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(params.databaseName);
    }

    // The seed rows the program relies on, each looked up by its name or key (1 = present);
    // and the rows that must not be there (0).
    void seedRowsPresent_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<int>("expected");
        // One query that yields a number. The default of 1 suits rows that must exist, and the
        // cases for absent rows set 0 themselves.
        struct Case
        {
            QString name;
            QString sql;
            QVariantList binds;
            int expected = 1;
        };
        QList<Case> cases;
        // Adds a case for one entry of a list in Types. Both the list name and the number must
        // match, because several lists share that table.
        const auto type = [&](const QString &list, int id) {
            cases.append({list + QLatin1Char(' ') + QString::number(id),
                          QStringLiteral("SELECT COUNT(*) FROM Types WHERE PartName = ? AND TypeID = ?"),
                          {list, id}});
        };
        type(QStringLiteral("DeactivateReasonId"), 4); // the automatic deactivation's reason
        // The states 0 to 4 give five cases, so a failure names the state that is missing.
        for (int state = 0; state <= 4; ++state)
            type(QStringLiteral("RequestStateId"), state);
        for (const char *list : {"GenderTypeID", "MarriedTypeID", "SayyedTypeID"}) {
            type(QString::fromLatin1(list), 0);
            type(QString::fromLatin1(list), 1);
        }
        // These lists may have several visible rows, so a plain count would not be 1. CASE turns
        // the existence test into 1 or 0, which also gives a number where the engine returns a
        // boolean for EXISTS.
        for (const char *list :
             {"DeleteReasonId", "DeactivateReasonId", "GenderTypeID", "MarriedTypeID", "SayyedTypeID", "RequestStateId",
              "OrderTypeID", "PaymentTypeID", "CreditOrHavaleh", "HavalehTypeID", "NoncashCreditOrDraft",
              "CreditTypeID", "PaymentPeriodTypeID", "DorehTypeID"})
            cases.append(
                {QStringLiteral("list %1 shown").arg(QString::fromLatin1(list)),
                 QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Types WHERE PartName = ? AND Visible = 1) "
                                "THEN 1 ELSE 0 END"),
                 {QString::fromLatin1(list)}});
        // A count of exactly 1 refuses a setting that is stored twice as well as one that is
        // missing.
        for (const char *name :
             {"OrganisationName", "OrganisationShortName", "StatementCompanyName", "StatementCompanyText",
              "ShowGetBackupDialog", "Parsian_InstanceName", "Parsian_UserName", "Parsian_Password", "Parsian_DBName",
              "Parsian_AnbarActive", "KuvUsername", "KuvPassword", "KuvKheiriehId", "KuvLastUpdate",
              "OtherPersonFolderId", "F_AddressRequire", "P_DeathRequire"})
            cases.append({QStringLiteral("Setting ") + QString::fromLatin1(name),
                          QStringLiteral("SELECT COUNT(*) FROM Setting WHERE SettingName = ?"),
                          {QString::fromLatin1(name)}});
        // Service types the code names by number; the statement's summary ones belong to a group.
        for (int id : {5, 110, 130, 131})
            cases.append({QStringLiteral("service type %1").arg(id),
                          QStringLiteral("SELECT COUNT(*) FROM KhadamatType WHERE KhadamatTypeId = ?"),
                          {id}});
        // The extra condition makes a type without a group count as 0, so it fails just as an
        // absent one does.
        for (int id : {1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1023, 1025, 1033, 2029, 1043})
            cases.append({QStringLiteral("summary service type %1").arg(id),
                          QStringLiteral("SELECT COUNT(*) FROM KhadamatType WHERE KhadamatTypeId = ? "
                                         "AND KhadamatGroupID IS NOT NULL"),
                          {id}});
        // The join limits the search to MainForm, so an action of the same name on another form
        // does not count.
        for (const char *action : {"Users", "Setting", "aLogMenu"})
            cases.append({QStringLiteral("MainForm action ") + QString::fromLatin1(action),
                          QStringLiteral("SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                         "WHERE f.FormName = 'MainForm' AND a.ActionName = ?"),
                          {QString::fromLatin1(action)}});
        // A permission row with Security other than 1 does not count. The group key -1 is the one
        // checked for the first group further down.
        for (const char *action : {"Users", "Setting"})
            cases.append(
                {QStringLiteral("first group may use ") + QString::fromLatin1(action),
                 QStringLiteral("SELECT COUNT(*) FROM SecurityAction s JOIN Action a ON a.ActionId = s.ActionId "
                                "WHERE s.GroupUserId = -1 AND s.Security = 1 AND a.ActionName = ?"),
                 {QString::fromLatin1(action)}});
        // The key and the table name must match together, because the picture lists are filtered
        // by TableName.
        cases.append({QStringLiteral("portrait picture type"),
                      QStringLiteral("SELECT COUNT(*) FROM PicType WHERE PicTypeId = 8 AND TableName = 'PersonPic'"),
                      {}});
        cases.append(
            {QStringLiteral("country 1"), QStringLiteral("SELECT COUNT(*) FROM Country WHERE CountryId = 1"), {}});
        cases.append({QStringLiteral("first group"),
                      QStringLiteral("SELECT COUNT(*) FROM GroupUser WHERE GroupUserId = -1"),
                      {}});
        // Checks the user and the membership in one query: a user -1 placed in another group would
        // give 0.
        cases.append({QStringLiteral("first user in the first group"),
                      QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = -1 AND GroupUserId = -1"),
                      {}});
        // Passes both when the row is absent and when it is there but hidden.
        cases.append({QStringLiteral("no visible goods remittance kind"),
                      QStringLiteral("SELECT COUNT(*) FROM Types WHERE PartName = 'HavalehTypeID' AND TypeID = 4 "
                                     "AND Visible = 1"),
                      {},
                      0});
        cases.append({QStringLiteral("no permission rows for group 0"),
                      QStringLiteral("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 0"),
                      {},
                      0});
        // Counts the forms from 1000 upwards and expects none, which is the same as saying that
        // the seeded form keys stay below 1000.
        cases.append({QStringLiteral("forms below 1000"),
                      QStringLiteral("SELECT COUNT(*) FROM Form WHERE FormId >= 1000"),
                      {},
                      0});
        // Repeats the cases for each engine found. The engine at the start of the row name keeps
        // the names unique.
        for (const QString &e : TestDatabase::availableEngines())
            for (const Case &c : cases)
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + c.name)) << e << c.sql << c.binds << c.expected;
    }
    void seedRowsPresent()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(int, expected);
        // The rows are only read: one database per engine serves every case.
        std::unique_ptr<TestDatabase> &tdb = m_seeded[engine];
        // The lookup above puts an empty pointer into the map for a new engine. tdb is a reference
        // to that entry, so the database assigned here is found again by the next case.
        if (!tdb)
            tdb = std::make_unique<TestDatabase>(engine, false);
        QVERIFY2(tdb->isValid(), qPrintable(tdb->error()));
        QCOMPARE(tdb->db().scalar(sql, binds).toInt(), expected);
    }

    void firstUserPasswordIsHashed_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void firstUserPasswordIsHashed()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const QString stored =
            tdb.db()
                .scalar(QStringLiteral("SELECT Password FROM Users WHERE UserName = ?"), {QStringLiteral("admin")})
                .toString();
        // The stored text has to name its hash scheme at the start; the next check makes sure the
        // password does not appear in it.
        QVERIFY(stored.startsWith(QLatin1String("$argon2")));
        QVERIFY(!stored.contains(TestDatabase::firstUserPassword()));
        QVERIFY(Passwords::verifyPassword(stored, TestDatabase::firstUserPassword()));
        QVERIFY(!Passwords::verifyPassword(stored, QStringLiteral("wrong")));
        // A stored text that is no hash must not match, even when it equals the password typed in.
        // Falling back to a plain comparison would accept it.
        QVERIFY(!Passwords::verifyPassword(QStringLiteral("plain text"), QStringLiteral("plain text")));
    }

    void columnNamesCaseInsensitive_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void columnNamesCaseInsensitive()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // The same names are spelled in lower and upper case on purpose. PostgreSQL folds unquoted
        // names to lower case and SQLite ignores case, so neither may depend on how the schema
        // spells them.
        QSqlQuery q = tdb.db().exec(
            QStringLiteral("SELECT khadamattypeid, TEXT FROM khadamattype WHERE KHADAMATTYPEID = ?"), {110});
        QVERIFY(q.next());
        // The result column may be called khadamattypeid, so this lookup by name has to ignore
        // case too. The query must stand on a row first, which next() above does.
        QCOMPARE(q.value(QStringLiteral("KhadamatTypeId")).toInt(), 110);
    }

    // Case files written before the persons they name (a household's rows in one transaction):
    // each person's insert looks for the case files naming it, through an index, so its cost
    // does not grow with the case files already written. SQLite: the work of the insert, counted
    // in virtual-machine steps; PostgreSQL, whose delete of a person looks the same way: the plan.
    void personInsertDoesNotReadEveryCaseFile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void personInsertDoesNotReadEveryCaseFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine, false);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        if (d.engine() == db::Engine::PostgreSQL) {
            // The query stands for the search that a change to a person sets off. Its plan must
            // name the index; the bound 5 is just a sample key.
            const QString plan = queryPlan(d, QStringLiteral("SELECT 1 FROM Folder WHERE MainPersonId = :p"),
                                           {{QStringLiteral(":p"), 5}});
            QVERIFY2(plan.contains(QLatin1String("ix_folder_mainperson")), qPrintable(plan));
            // The rest reads SQLite's own statement counters, which PostgreSQL does not have.
            return;
        }
        // Holds the case files and persons of both measurements and is never committed here. Of
        // the 3010 persons named by case files, two are actually written.
        db::Transaction tx(d);
        const auto stepsOfPersonAfter = [&](qint64 first, int caseFiles) {
            // Case file f names person f, who does not exist yet. The runs use the keys 1 to 10
            // and 100000 to 102999, so they cannot collide.
            for (qint64 f = first; f < first + caseFiles; ++f)
                d.exec(QStringLiteral("INSERT INTO Folder (FolderId, MainPersonId) VALUES (?, ?)"), {f, f});
            // Prepared directly on the Qt handle, because the statement has to stay reachable
            // after it has run. The case files above go through statements of their own and do not
            // add to its counter.
            QSqlQuery q(d.handle());
            q.prepare(QStringLiteral("INSERT INTO Person (Person_Code, FolderId, Name) VALUES (?, ?, 'x')"));
            q.addBindValue(first);
            q.addBindValue(first);
            if (!q.exec())
                return -1;
            // handle() returns a QVariant that contains the sqlite3_stmt pointer, and constData()
            // points at that pointer, hence the single dereference. It is valid as long as q
            // lives.
            auto *statement = *static_cast<sqlite3_stmt *const *>(q.result()->handle().constData());
            // The statement was prepared just now and ran once, so the counter holds the steps of
            // this insert. The last argument 0 leaves the counter as it is.
            return sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 0);
        };
        const int few = stepsOfPersonAfter(1, 10);
        // Runs after the small case in the same transaction, so 3010 case files exist when this
        // person is inserted.
        const int many = stepsOfPersonAfter(100000, 3000);
        // A failed insert gives -1, and a useless zero would make the comparison below
        // meaningless.
        QVERIFY(few > 0);
        // Twice the steps is allowed for small differences. If the first insert took 40 steps,
        // this one must stay below 80, while reading 3010 case files would add steps for each of
        // them.
        QVERIFY2(many < few * 2,
                 qPrintable(QStringLiteral("%1 steps after 10 case files, %2 after 3000").arg(few).arg(many)));
    }
};

// These tests need an event-free core application and no widgets, so they run without a display,
// unlike the ones that fill combo boxes.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
