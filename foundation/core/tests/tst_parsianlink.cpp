/*
 * Tests the link to the outside accounting database: connecting, finding the next free key,
 * listing the yearly databases and building the ODBC text. The test case first switches the link
 * to SQLite and creates database files in a temporary folder, whose path then plays the server
 * name. useSettings writes the shared accountingLink() fields, and the calls under test pick them
 * up the next time they run. Messages meant for the user go through a hook into m_messages, which
 * is emptied, and the link closed, before each test.
 */
#include "foundation/core/prj/ParsianLink.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

// The accounting link against its SQLite stand-in: a folder of yearly databases "db_<year>.db"
// with the outside program's tables.
class TestParsianLink : public QObject
{
    Q_OBJECT
private:
    // A member, so the folder and its database files last as long as the test object and are
    // removed with it.
    QTemporaryDir m_server;
    QStringList m_messages;

    // Creates one database file with the two tables and a row per given number. An empty list
    // leaves tbl_Factor without rows, which is the case where a next key has no maximum to start
    // from.
    void makeYear(const QString &name, const QList<int> &factorNums)
    {
        // A name of its own keeps this connection apart from the default one and from the
        // connection that the link opens.
        const QString conn = QStringLiteral("make_") + name;
        {
            // The inner block ends the life of the database and query objects before
            // removeDatabase runs. Qt warns about a connection still in use if copies are alive at
            // that point.
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            d.setDatabaseName(m_server.filePath(name + QStringLiteral(".db")));
            QVERIFY(d.open());
            QSqlQuery q(d);
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE tbl_Factor (Factor_Num INTEGER, FactorKind INTEGER, GoodsCode INTEGER, Tedad INTEGER)")));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE tbl_Document (Sanad_Num INTEGER, Bed INTEGER, Bes INTEGER)")));
            for (int n : factorNums) {
                q.prepare(QStringLiteral("INSERT INTO tbl_Factor (Factor_Num, FactorKind) VALUES (?, ?)"));
                q.addBindValue(n);
                // Odd numbers become kind 1 and even ones kind 2, so 1, 2, 7 get the kinds 1, 2, 1
                // and the largest number of kind 2 is 2.
                q.addBindValue(n % 2 ? 1 : 2);
                QVERIFY(q.exec());
            }
        }
        QSqlDatabase::removeDatabase(conn);
    }
    // Fills in the settings without connecting. The password is an easily found text, so that a
    // test can search the messages for it.
    void useSettings(const QString &database)
    {
        accountingLink().ParsianInstanceName = m_server.path();
        accountingLink().ParsianUserName = QStringLiteral("acct");
        accountingLink().ParsianPassword = QStringLiteral("hidden-pw");
        accountingLink().ParsianDBName = database;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the first connection, since the tests have no ODBC server to talk to.
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        TPrjLib::setMessageHook([this](const QString &m) { m_messages << m; });
        makeYear(QStringLiteral("db_1402"), {1, 2, 7});
        makeYear(QStringLiteral("db_1403"), {});
        // Does not follow the db_ naming, so the list of years must leave it out.
        makeYear(QStringLiteral("other"), {});
    }
    void init()
    {
        m_messages.clear();
        // Without this, a link opened by the test before could answer in place of one made from
        // the new settings.
        TPrjLib::parsianDisconnect();
    }

    void emptyDatabaseNameOpensNothingSilently()
    {
        // Blanks count as an empty name. That means no link is configured, which is no error for
        // the check, so no message appears. Asking for a key still raises, because a returned
        // number would look like a usable key.
        useSettings(QStringLiteral("  "));
        QVERIFY(!TPrjLib::CheckParsianConn());
        QVERIFY(m_messages.isEmpty());
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), QStringLiteral("tbl_Factor")));
    }

    void newMaxKey_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<qint64>("key");
        // The next key is the largest one plus one: 1, 2, 7 give 8.
        QTest::newRow("rows") << "db_1402"
                              << "tbl_Factor"
                              << "" << QVariantList{} << qint64(8);
        // Rows of kind 2 alone count here, so the answer is 2 + 1 = 3 although 7 exists in the
        // table.
        QTest::newRow("condition") << "db_1402"
                                   << "tbl_Factor"
                                   << "FactorKind = ?" << QVariantList{2} << qint64(3);
        // No row has kind 9. The maximum of nothing has to count as zero, which makes the first
        // key 1.
        QTest::newRow("condition without rows") << "db_1402"
                                                << "tbl_Factor"
                                                << "FactorKind = ?" << QVariantList{9} << qint64(1);
        QTest::newRow("empty table") << "db_1403"
                                     << "tbl_Factor"
                                     << "" << QVariantList{} << qint64(1);
    }
    void newMaxKey()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QString, condition);
        QFETCH(QVariantList, binds);
        QFETCH(qint64, key);
        useSettings(database);
        QCOMPARE(TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), table, condition, binds), key);
        QVERIFY(m_messages.isEmpty());
    }

    void identifiersAreRefused()
    {
        useSettings(QStringLiteral("db_1402"));
        // A table name cannot be bound as a parameter, so it has to be checked before it goes into
        // the SQL text. The exception type is that of a bad argument, not the db::DbError used for
        // connection failures.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), QStringLiteral("tbl_Factor; DROP TABLE x")));
    }

    void changedSettingsReconnect()
    {
        useSettings(QStringLiteral("db_1402"));
        QCOMPARE(TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), QStringLiteral("tbl_Factor")), qint64(8));
        useSettings(QStringLiteral("db_1403"));
        // No disconnect is called in between. An answer of 8 here would mean that the old link to
        // db_1402 was still in use.
        QCOMPARE(TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), QStringLiteral("tbl_Factor")), qint64(1));
        // Emptied settings close the old link instead of going on with it.
        useSettings(QString());
        QVERIFY(!TPrjLib::CheckParsianConn());
        QVERIFY(!TPrjLib::ParsianCon().isOpen());
    }

    void unknownDatabaseShowsTheMessageOnce()
    {
        useSettings(QStringLiteral("db_1399"));
        QVERIFY(!TPrjLib::ParsianConnect());
        // Compared before the next call, so the single message belongs to the one connection
        // attempt above.
        QCOMPARE(m_messages, QStringList{TPrjLib::MsgParsianCannotConnect});
        QVERIFY(!TPrjLib::ParsianCon().isOpen());
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), QStringLiteral("tbl_Factor")));
        // Runs over the messages of both attempts. as_const keeps the loop from detaching the
        // shared list.
        for (const QString &m : std::as_const(m_messages))
            QVERIFY(!m.contains(QStringLiteral("hidden-pw")));
    }

    void databaseComboListsYearsAndLeavesTheLink()
    {
        useSettings(QStringLiteral("db_1402"));
        QVERIFY(TPrjLib::CheckParsianConn());
        QComboBox combo;
        // Disabled first, so that the later check shows that filling the list enables the box.
        combo.setEnabled(false);
        TPrjLib::CreateParsianDatabaseCombo(&combo);
        // Three files lie in the folder, and the two named db_ are listed.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("db_1402"));
        QCOMPARE(combo.itemData(1).toString(), QStringLiteral("db_1403"));
        QVERIFY(combo.isEnabled());
        QVERIFY(TPrjLib::ParsianCon().isOpen());
        // The answer 8 can come from db_1402 alone, so listing the databases has not moved the
        // link to another one.
        QCOMPARE(TPrjLib::ParsianNewMaxKey(QStringLiteral("Factor_Num"), QStringLiteral("tbl_Factor")), qint64(8));
    }

    void databaseComboOnMissingServerRaisesAfterTheMessage()
    {
        useSettings(QStringLiteral("db_1402"));
        // Replaces the folder set just before with a path that was never created, so the listing
        // itself fails. The caller gets both the message and the exception.
        accountingLink().ParsianInstanceName = m_server.filePath(QStringLiteral("nowhere"));
        QComboBox combo;
        QVERIFY_THROWS_EXCEPTION(db::DbError, TPrjLib::CreateParsianDatabaseCombo(&combo));
        QCOMPARE(m_messages, QStringList{TPrjLib::MsgParsianCannotConnect});
    }

    void odbcConnectionText_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        // A lone dot means this computer and is turned into the loopback address.
        QTest::newRow("this computer") << "."
                                       << "pw"
                                       << "DRIVER={FreeTDS};SERVER={127.0.0.1};DATABASE={db_1402};UID={sa2};PWD={pw};"
                                          "TDS_Version=7.4;ClientCharset=UTF-8;";
        QTest::newRow("named instance") << "ACC\\PARSIAN"
                                        << "pw"
                                        << "DRIVER={FreeTDS};SERVER={ACC\\PARSIAN};DATABASE={db_1402};UID={sa2};PWD={"
                                           "pw};TDS_Version=7.4;ClientCharset=UTF-8;";
        // A number after a comma is a port and moves into an attribute of its own. The backslash
        // of a named instance, in the row above, stays part of the server name.
        QTest::newRow("port") << "10.0.0.9,1499"
                              << "pw"
                              << "DRIVER={FreeTDS};SERVER={10.0.0.9};PORT={1499};DATABASE={db_1402};UID={sa2};PWD={pw};"
                                 "TDS_Version=7.4;ClientCharset=UTF-8;";
        // Inside braces a semicolon is plain text, and a closing brace is written twice. The
        // password a;b}c;DATABASE=x therefore becomes {a;b}}c;DATABASE=x}, and its last part stays
        // password instead of naming a second database.
        QTest::newRow("password cannot add attributes")
            << "srv"
            << "a;b}c;DATABASE=x"
            << "DRIVER={FreeTDS};SERVER={srv};DATABASE={db_1402};UID={sa2};PWD={a;b}}c;DATABASE=x};TDS_Version=7.4;"
               "ClientCharset=UTF-8;";
    }
    void odbcConnectionText()
    {
        QFETCH(QString, instance);
        QFETCH(QString, password);
        QFETCH(QString, text);
        // The values go in by position: instance, user, password, database. Building the text
        // opens no connection, so this test needs neither the ODBC driver nor a server.
        ParsianSettings s{instance, QStringLiteral("sa2"), password, QStringLiteral("db_1402")};
        QCOMPARE(ParsianLink::odbcConnectionString(s, s.database), text);
    }
};

QTEST_MAIN(TestParsianLink)
#include "tst_parsianlink.moc"
