// Schema and seed on a fresh database, on every available engine.
#include "foundation/core/data/Passwords.h"
#include "platform/db/Migrations.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>

class TestSchema : public QObject
{
    Q_OBJECT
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
        QCOMPARE(applied.last(), db::Migrations::latestVersion(tdb.db().engine()));
        // Opening again finds nothing to do.
        QCOMPARE(db::Migrations::migrate(tdb.db()), 0);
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
        db::Transaction writing(tdb.db());
        tdb.db().exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {1, QStringLiteral("t")});
        QElapsedTimer t;
        t.start();
        const auto other = tdb.openAnother();
        int ran = -1;
        QVERIFY_THROWS_NO_EXCEPTION(ran = db::Migrations::migrate(*other));
        QCOMPARE(ran, 0);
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
        QTemporaryDir dir;
        db::ConnectionParams params;
        if (engine == QLatin1String("PostgreSQL")) {
            params = TestDatabase::postgresServer();
            params.databaseName = QStringLiteral("velnora_migrate_%1").arg(QCoreApplication::applicationPid());
            TestDatabase::dropPostgres(params.databaseName);
            db::Database admin;
            admin.open(TestDatabase::postgresAdmin());
            admin.exec(QStringLiteral("CREATE DATABASE ") + params.databaseName +
                       QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
        } else {
            params.engine = db::Engine::SQLite;
            params.databaseFile = dir.filePath(QStringLiteral("shared.db"));
        }
        std::atomic<int> ran{0};
        std::atomic<int> failures{0};
        QStringList errors;
        QMutex errorsLock;
        const auto workstation = [&] {
            try {
                db::Database d;
                d.open(params);
                ran += db::Migrations::migrate(d);
            } catch (const std::exception &e) {
                ++failures;
                QMutexLocker lock(&errorsLock);
                errors << QString::fromUtf8(e.what());
                if (const auto *de = dynamic_cast<const db::DbError *>(&e))
                    errors << de->statement() << de->nativeCode();
            }
        };
        QThread *a = QThread::create(workstation);
        QThread *b = QThread::create(workstation);
        a->start();
        b->start();
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        delete a;
        delete b;
        QVERIFY2(failures == 0, qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(ran.load(), int(db::Migrations::available(params.engine).size()));
        {
            db::Database d;
            d.open(params);
            QCOMPARE(db::Migrations::applied(d).size(), db::Migrations::available(params.engine).size());
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Country WHERE CountryId = 1")).toInt(), 1);
        }
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(params.databaseName);
    }

    void seedRowsPresent_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<int>("expected");
        const QList<std::tuple<const char *, QString, QVariantList, int>> cases{
            {"deactivation reason 4",
             "SELECT COUNT(*) FROM Types WHERE PartName = ? AND TypeID = ?",
             {QStringLiteral("DeactivateReasonId"), 4},
             1},
            {"request states 0-4",
             "SELECT COUNT(*) FROM Types WHERE PartName = ? AND TypeID BETWEEN 0 AND 4",
             {QStringLiteral("RequestStateId")},
             5},
            {"portrait picture type",
             "SELECT COUNT(*) FROM PicType WHERE PicTypeId = ? AND TableName = ?",
             {8, QStringLiteral("PersonPic")},
             1},
            {"country 1", "SELECT COUNT(*) FROM Country WHERE CountryId = ?", {1}, 1},
            {"service types used as literals",
             "SELECT COUNT(*) FROM KhadamatType WHERE KhadamatTypeId IN (5, 110, 130, 131)",
             {},
             4},
            {"settings form rows",
             "SELECT COUNT(*) FROM Setting WHERE SettingName IN (?, ?, ?)",
             {QStringLiteral("OtherPersonFolderId"), QStringLiteral("F_AddressRequire"),
              QStringLiteral("P_DeathRequire")},
             3},
            {"first group below 1", "SELECT COUNT(*) FROM GroupUser WHERE GroupUserId <= 0", {}, 1},
            {"first user below 1", "SELECT COUNT(*) FROM Users WHERE UserId <= 0 AND GroupUserId <= 0", {}, 1},
            {"main window actions",
             "SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
             "WHERE f.FormName = ? AND a.ActionName IN (?, ?, ?)",
             {QStringLiteral("MainForm"), QStringLiteral("Users"), QStringLiteral("Setting"),
              QStringLiteral("aLogMenu")},
             3},
            {"first group may use users and settings",
             "SELECT COUNT(*) FROM SecurityAction s JOIN Action a ON a.ActionId = s.ActionId "
             "WHERE s.GroupUserId = -1 AND s.Security = 1 AND a.ActionName IN (?, ?)",
             {QStringLiteral("Users"), QStringLiteral("Setting")},
             2},
            {"every Types list",
             "SELECT COUNT(DISTINCT PartName) FROM Types WHERE Visible = 1 AND PartName IN "
             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QStringLiteral("DeleteReasonId"), QStringLiteral("DeactivateReasonId"), QStringLiteral("GenderTypeID"),
              QStringLiteral("MarriedTypeID"), QStringLiteral("SayyedTypeID"), QStringLiteral("RequestStateId"),
              QStringLiteral("OrderTypeID"), QStringLiteral("PaymentTypeID"), QStringLiteral("CreditOrHavaleh"),
              QStringLiteral("HavalehTypeID"), QStringLiteral("NoncashCreditOrDraft"), QStringLiteral("CreditTypeID"),
              QStringLiteral("PaymentPeriodTypeID"), QStringLiteral("DorehTypeID")},
             14},
            {"flag lists hold codes 0 and 1",
             "SELECT COUNT(*) FROM Types WHERE TypeID IN (0, 1) AND PartName IN (?, ?, ?)",
             {QStringLiteral("GenderTypeID"), QStringLiteral("MarriedTypeID"), QStringLiteral("SayyedTypeID")},
             6},
            {"no visible goods remittance kind",
             "SELECT COUNT(*) FROM Types WHERE PartName = ? AND TypeID = 4 AND Visible = 1",
             {QStringLiteral("HavalehTypeID")},
             0},
            {"case-file switches",
             "SELECT COUNT(*) FROM Setting WHERE SUBSTR(SettingName, 1, 2) = 'F_' "
             "AND SettingName LIKE '%Require'",
             {},
             23},
            {"person switches",
             "SELECT COUNT(*) FROM Setting WHERE SUBSTR(SettingName, 1, 2) = 'P_' "
             "AND SettingName LIKE '%Require'",
             {},
             25},
            {"organisation, link and register rows",
             "SELECT COUNT(*) FROM Setting WHERE SettingName IN "
             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QStringLiteral("OrganisationName"), QStringLiteral("OrganisationShortName"),
              QStringLiteral("StatementCompanyName"), QStringLiteral("StatementCompanyText"),
              QStringLiteral("ShowGetBackupDialog"), QStringLiteral("Parsian_InstanceName"),
              QStringLiteral("Parsian_UserName"), QStringLiteral("Parsian_Password"), QStringLiteral("Parsian_DBName"),
              QStringLiteral("Parsian_AnbarActive"), QStringLiteral("KuvUsername"), QStringLiteral("KuvPassword"),
              QStringLiteral("KuvKheiriehId"), QStringLiteral("KuvLastUpdate"), QStringLiteral("OtherPersonFolderId")},
             15},
            {"statement summary service types",
             "SELECT COUNT(*) FROM KhadamatType WHERE KhadamatTypeId IN "
             "(1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1023, 1025, 1033, 2029, 1043) "
             "AND KhadamatGroupID IS NOT NULL",
             {},
             15},
            {"no permission rows for group 0", "SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 0", {}, 0},
            {"forms below 1000", "SELECT COUNT(*) FROM Form WHERE FormId >= 1000", {}, 0},
        };
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[name, sql, binds, expected] : cases)
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QString::fromUtf8(name)))
                    << e << sql << binds << expected;
    }
    void seedRowsPresent()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(int, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        QCOMPARE(tdb.db().scalar(sql, binds).toInt(), expected);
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
        QVERIFY(stored.startsWith(QLatin1String("$argon2")));
        QVERIFY(!stored.contains(TestDatabase::firstUserPassword()));
        QVERIFY(Passwords::VerifyPassword(stored, TestDatabase::firstUserPassword()));
        QVERIFY(!Passwords::VerifyPassword(stored, QStringLiteral("wrong")));
        QVERIFY(!Passwords::VerifyPassword(QStringLiteral("plain text"), QStringLiteral("plain text")));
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
        QSqlQuery q = tdb.db().exec(
            QStringLiteral("SELECT khadamattypeid, TEXT FROM khadamattype WHERE KHADAMATTYPEID = ?"), {110});
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("KhadamatTypeId")).toInt(), 110);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
