// Schema and seed on a fresh database, on every available engine.
#include "foundation/core/data/Passwords.h"
#include "platform/db/Migrations.h"
#include "testsupport/TestDatabase.h"

#include <QtTest>

class TestSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void migratesFromEmpty_data() { TestDatabase::addEngineColumn(); TestDatabase::addEngineRows(); }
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
        for (const char *t : {"Setting", "Log", "Types", "Form", "Action", "SecurityForm", "SecurityAction", "Users",
                              "GroupUser", "Login", "Groups", "Tag", "Property", "KhadamatGroup", "KhadamatType",
                              "FolderType", "FolderTypeKhadamat", "PicType", "Country", "Province", "City", "Area",
                              "Folder", "Person", "Bank", "MilitaryState", "HelpType", "Relation"})
            QVERIFY2(tdb.db().tableExists(QString::fromLatin1(t)), t);
    }

    void seedRowsPresent_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<int>("expected");
        const QList<std::tuple<const char *, QString, QVariantList, int>> cases{
            {"deactivation reason 4", "SELECT COUNT(*) FROM Types WHERE PartName = ? AND TypeID = ?",
             {QStringLiteral("DeactivateReasonId"), 4}, 1},
            {"request states 0-4", "SELECT COUNT(*) FROM Types WHERE PartName = ? AND TypeID BETWEEN 0 AND 4",
             {QStringLiteral("RequestStateId")}, 5},
            {"portrait picture type", "SELECT COUNT(*) FROM PicType WHERE PicTypeId = ? AND TableName = ?",
             {8, QStringLiteral("PersonPic")}, 1},
            {"country 1", "SELECT COUNT(*) FROM Country WHERE CountryId = ?", {1}, 1},
            {"service types used as literals",
             "SELECT COUNT(*) FROM KhadamatType WHERE KhadamatTypeId IN (5, 110, 130, 131)", {}, 4},
            {"settings form rows", "SELECT COUNT(*) FROM Setting WHERE SettingName IN (?, ?, ?)",
             {QStringLiteral("OtherPersonFolderId"), QStringLiteral("F_AddressRequire"),
              QStringLiteral("P_DeathRequire")},
             3},
            {"first group below 1", "SELECT COUNT(*) FROM GroupUser WHERE GroupUserId <= 0", {}, 1},
            {"first user below 1", "SELECT COUNT(*) FROM Users WHERE UserId <= 0 AND GroupUserId <= 0", {}, 1},
            {"main window actions", "SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                    "WHERE f.FormName = ? AND a.ActionName IN (?, ?, ?)",
             {QStringLiteral("MainForm"), QStringLiteral("Users"), QStringLiteral("Setting"),
              QStringLiteral("aLogMenu")},
             3},
            {"first group may use users and settings",
             "SELECT COUNT(*) FROM SecurityAction s JOIN Action a ON a.ActionId = s.ActionId "
             "WHERE s.GroupUserId = -1 AND s.Security = 1 AND a.ActionName IN (?, ?)",
             {QStringLiteral("Users"), QStringLiteral("Setting")},
             2},
            {"no permission rows for group 0", "SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 0", {}, 0},
            {"forms below 1000", "SELECT COUNT(*) FROM Form WHERE FormId >= 1000", {}, 0},
        };
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[name, sql, binds, expected] : cases)
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QString::fromUtf8(name))) << e << sql << binds
                                                                                            << expected;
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

    void firstUserPasswordIsHashed_data() { TestDatabase::addEngineColumn(); TestDatabase::addEngineRows(); }
    void firstUserPasswordIsHashed()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const QString stored = tdb.db().scalar(QStringLiteral("SELECT Password FROM Users WHERE UserName = ?"),
                                               {QStringLiteral("admin")})
                                   .toString();
        QVERIFY(stored.startsWith(QLatin1String("$argon2")));
        QVERIFY(!stored.contains(TestDatabase::firstUserPassword()));
        QVERIFY(Passwords::VerifyPassword(stored, TestDatabase::firstUserPassword()));
        QVERIFY(!Passwords::VerifyPassword(stored, QStringLiteral("wrong")));
        QVERIFY(!Passwords::VerifyPassword(QStringLiteral("plain text"), QStringLiteral("plain text")));
    }

    void columnNamesCaseInsensitive_data() { TestDatabase::addEngineColumn(); TestDatabase::addEngineRows(); }
    void columnNamesCaseInsensitive()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        QSqlQuery q = tdb.db().exec(QStringLiteral("SELECT khadamattypeid, TEXT FROM khadamattype WHERE KHADAMATTYPEID = ?"),
                                    {110});
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("KhadamatTypeId")).toInt(), 110);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
