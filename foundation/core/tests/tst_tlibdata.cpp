// TLib data helpers on the program's connection, on each engine.
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "platform/db/Database.h"
#include "testsupport/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

// Most tests here run once per available engine and build their own TestDatabase, so rows written
// by one do not count in another. The TLib calls take no connection argument, which is why the
// database object comes first in each body and is checked with isValid() before anything else. The
// error recorder tests capture its two outputs, the message box through a display hook and
// "Error.log" through a temporary folder.
class TestTLibData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Several tests rely on the defaults this login sets: user id 1, computer TESTPC and the date
    // 1403/05/10. Tests that change the session start from them again.
    void init() { loginTestUser(); }
    // A failed compare leaves the test early: the global hooks are reset here, not in its body.
    void cleanup()
    {
        TLib::setErrorDisplayHook({});
        TLib::setErrorLogFolder({});
    }

    void newMaxKey_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void newMaxKey()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // An empty table gives 1, so keys start at 1 and not at 0.
        QCOMPARE(TLib::NewMaxKey(QStringLiteral("TagId"), QStringLiteral("Tag")), 1);
        TLib::ExecSql(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {5, QStringLiteral("x")});
        // The highest key plus one: 5 gives 6. The gap from 1 to 4 is not filled.
        QCOMPARE(TLib::NewMaxKey(QStringLiteral("TagId"), QStringLiteral("Tag")), 6);
        // With a condition, only matching rows count. No tag is named "y", so the result is 1
        // although key 5 exists.
        QCOMPARE(TLib::NewMaxKey(QStringLiteral("TagId"), QStringLiteral("Tag"), QStringLiteral("TagName = ?"),
                                 {QStringLiteral("y")}),
                 1);
        // The callback receives the new key and does the insert itself; the same key is then
        // returned. It is 6 again because the earlier NewMaxKey calls only computed a key and
        // reserved nothing.
        const qint64 key = TLib::saveWithNewKey(QStringLiteral("TagId"), QStringLiteral("Tag"), [](qint64 k) {
            TLib::ExecSql(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {k, QStringLiteral("z")});
        });
        QCOMPARE(key, 6);
    }

    void checkExistValueBindsText_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void checkExistValueBindsText()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // The quote would end a literal if the text were spliced into the SQL. Bound as a
        // parameter, it is stored and compared as one plain value.
        const QString tricky = QStringLiteral("O'Brien') OR (1=1");
        QVERIFY(!TLib::CheckExistValue(QStringLiteral("TagName"), QStringLiteral("Tag"), tricky));
        TLib::ExecSql(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (1, ?)"), {tricky});
        QVERIFY(TLib::CheckExistValue(QStringLiteral("TagName"), QStringLiteral("Tag"), tricky));
        QVERIFY(TLib::CheckExistValue(QStringLiteral("TagId"), QStringLiteral("Tag"), 1));
        // A column name cannot be bound as a parameter, so it goes into the statement as text. A
        // name holding anything like a bracket or a space is therefore refused with an exception.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TLib::CheckExistValue(QStringLiteral("TagId) OR (1"), QStringLiteral("Tag"), 1));
    }

    void deleteRecord_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<QVariant>("value2");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("left");
        for (const QString &e : TestDatabase::availableEngines()) {
            // No second column and no second value: only FormId counts, so all three rows go and 0
            // are left.
            QTest::newRow(qPrintable(e + " first condition")) << e << QString() << QVariant() << false << 0;
            // Only one of the three rows has Sort 1, so 2 are left.
            QTest::newRow(qPrintable(e + " both conditions"))
                << e << QStringLiteral("Sort") << QVariant(1) << false << 2;
            // Half a second condition is an error and not a missing one. If it were silently
            // dropped, the delete would widen to every action of the form; instead all 3 rows
            // stay.
            QTest::newRow(qPrintable(e + " column without value"))
                << e << QStringLiteral("Sort") << QVariant() << true << 3;
            QTest::newRow(qPrintable(e + " value without column")) << e << QString() << QVariant(1) << true << 3;
        }
    }
    void deleteRecord()
    {
        QFETCH(QString, engine);
        QFETCH(QString, field2);
        QFETCH(QVariant, value2);
        QFETCH(bool, refused);
        QFETCH(int, left);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TLib::ExecSql(
            QStringLiteral("INSERT INTO Form (FormId, Form, FormName, ParentId, Sort) VALUES (500, 1, 'X', 0, 1)"));
        // Gives actions 901, 902 and 903 with Sort 1, 2 and 2, the numbers behind the expected
        // counts.
        for (int i = 1; i <= 3; ++i)
            TLib::ExecSql(QStringLiteral("INSERT INTO Action (ActionId, FormId, ActionName, ParentId, Sort) "
                                         "VALUES (?, 500, 'a', 0, ?)"),
                          {900 + i, i == 1 ? 1 : 2});
        // Wrapped in a lambda so that the accepted and the refused rows run exactly the same call.
        auto run = [&] { TLib::DeleteRecord(QStringLiteral("Action"), QStringLiteral("FormId"), 500, field2, value2); };
        if (refused)
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, run());
        else
            run();
        // Counted after a refusal too, which shows that the exception came before any row was
        // deleted.
        QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT COUNT(*) FROM Action WHERE FormId = ?"), {500});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), left);
    }

    void setLog_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void setLog()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // Carries single quotes, so the log text must be bound and come back unchanged.
        const QString quoteWork = QStringLiteral("حذف 'پرونده'");
        // The record id 5000000000 is larger than a 32-bit integer can hold (4294967295 at most),
        // so both the parameter and the column must be 64 bits wide.
        TLib::SetLog(quoteWork, QStringLiteral("c"), QStringLiteral("Folder"), QStringLiteral("FolderId"), 5000000000LL,
                     QStringLiteral("ClientFolderForm"), QStringLiteral("aDelete"));
        // The short form leaves out table, id, form and action; a log row is still written.
        TLib::SetLog(QStringLiteral("w2"), QStringLiteral("c2"));
        QSqlQuery q =
            TLib::RunQuery(QStringLiteral("SELECT LogId, Year, Mounth, Day, PCName, UserId, Karbar, FormName, "
                                          "ActionName, TableName, TableIdName, TableIdValue, Work, Cmnt "
                                          "FROM Log ORDER BY LogId"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 1);
        // The date is stored in three separate text columns cut from 1403/05/10. Month and day
        // keep their leading zero: "05", not "5".
        QCOMPARE(q.value(1).toString(), QStringLiteral("1403"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("05"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("10"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("TESTPC"));
        QCOMPARE(q.value(5).toLongLong(), 1);
        // The user is logged twice, as an id and as the display name held at that moment.
        QCOMPARE(q.value(6).toString(), session().CurrentUserDisplayName);
        QCOMPARE(q.value(7).toString(), QStringLiteral("ClientFolderForm"));
        QCOMPARE(q.value(11).toLongLong(), 5000000000LL);
        QCOMPARE(q.value(12).toString(), quoteWork);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 2);
        QCOMPARE(q.value(12).toString(), QStringLiteral("w2"));

        // Nobody logged in (after a logout the display name stays): nothing is written.
        session().clearUser();
        TLib::SetLog(QStringLiteral("w3"), QString());
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 2);
        // Logs in again so that the next call has a user and lacks only the display name. That
        // alone also stops the entry, and the count stays at 2.
        loginTestUser();
        session().CurrentUserDisplayName.clear();
        TLib::SetLog(QStringLiteral("w4"), QString());
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 2);
    }

    void userInfo()
    {
        // The id and date differ from the defaults of init(), so the stamp must read them from the
        // current session.
        loginTestUser(7, QStringLiteral("1403/01/02"));
        const QStringList parts = TLib::UserInfo().split(QStringLiteral(" | "));
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts[0], QStringLiteral("آزمون کاربر"));
        QCOMPARE(parts[1], QStringLiteral("tester"));
        QCOMPARE(parts[2], QStringLiteral("UserId:7"));
        QCOMPARE(parts[3], QStringLiteral("TESTPC"));
        QCOMPARE(parts[4], QStringLiteral("1403/01/02"));
        // Only the form of the time is checked, because the clock moves on between the call and
        // the comparison.
        QVERIFY(QTime::fromString(parts[5], QStringLiteral("hh:mm:ss")).isValid());
    }

    // A stamp never outgrows the narrowest stamp column (100): a long full name gives way, the
    // user name, id, computer, date and time stay whole.
    void userInfoLongName()
    {
        loginTestUser(7, QStringLiteral("1403/01/02"));
        // The name in the stamp is built from these two fields, so the test changes them and
        // leaves the display name alone.
        session().CurrentUserFirstName = QStringLiteral("سیده فاطمه سادات");
        session().CurrentUserFamily = QStringLiteral("حسینی طباطبایی اصفهانی نژاد دوست زاده");
        programSettings().ThisComputerName = QStringLiteral("DESKTOP-8F3K2LQ");
        const QString stamp = TLib::UserInfo();
        // The fixed parts take 6 + 8 + 15 + 10 + 8 = 47 characters and the five separators 15,
        // together 62. That leaves 38 of the 54 characters of the full name.
        QCOMPARE(stamp.size(), 100);
        const QStringList parts = stamp.split(QStringLiteral(" | "));
        QCOMPARE(parts.size(), 6);
        // The name is cut at its end, so what is left must be a prefix of the full one.
        QVERIFY(QStringLiteral("سیده فاطمه سادات حسینی طباطبایی اصفهانی نژاد دوست زاده").startsWith(parts[0]));
        QCOMPARE(parts.mid(1, 4), QStringList({QStringLiteral("tester"), QStringLiteral("UserId:7"),
                                               QStringLiteral("DESKTOP-8F3K2LQ"), QStringLiteral("1403/01/02")}));
        QVERIFY(QTime::fromString(parts[5], QStringLiteral("hh:mm:ss")).isValid());
    }

    void errorRecorderTexts_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Country 1 is already in the test database, so this insert breaks the primary key.
            // The caller's text names the field in the message.
            QTest::newRow(qPrintable(e + " duplicate"))
                << e << QStringLiteral("INSERT INTO Country (CountryId, Country) VALUES (1, 'x')")
                << QStringLiteral("کد کشور") << QStringLiteral("کد کشور وارد شده تکراری است.");
            // Without a caller's text the sentence is kept as it is, with its leading space.
            QTest::newRow(qPrintable(e + " duplicate, empty primary text"))
                << e << QStringLiteral("INSERT INTO Country (CountryId, Country) VALUES (1, 'x')") << QString()
                << QStringLiteral(" وارد شده تکراری است.");
            QTest::newRow(qPrintable(e + " delete conflict"))
                << e << QStringLiteral("DELETE FROM Country WHERE CountryId = 1") << QStringLiteral("استان ها")
                << QStringLiteral("جهت حذف ابتدا باید استان ها را حذف کنید.");
            // Country 99 does not exist. This breaks the same foreign key as the delete case but
            // from the other side, so it needs a different explanation, and the caller's text is
            // not used in it.
            QTest::newRow(qPrintable(e + " save naming a deleted row"))
                << e << QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (2, 'q', 99)")
                << QStringLiteral("استان ها")
                << QStringLiteral("ردیفی که این اطلاعات به آن اشاره دارد در این میان حذف شده است؛ ذخیره نشد.");
            // An error that is neither a duplicate nor a reference conflict gets a general text;
            // the "x" does not appear in it.
            QTest::newRow(qPrintable(e + " other database error"))
                << e << QStringLiteral("SELECT * FROM NoSuchTable") << QStringLiteral("x")
                << QStringLiteral("ذخیره اطلاعات امکان پذیر نیست.");
        }
    }
    void errorRecorderTexts()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QString, primary);
        QFETCH(QString, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // A province keeps country 1 referenced for the delete case.
        TLib::ExecSql(QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (1, 'p', 1)"));
        QTemporaryDir dir;
        TLib::setErrorLogFolder(dir.path());
        QStringList shown;
        TLib::setErrorDisplayHook([&](const QString &t) { shown << t; });
        QObject form;
        // The recorder writes the object name of the form into the log line, where it is looked
        // for below.
        form.setObjectName(QStringLiteral("CountryForm"));
        QString databaseText;
        try {
            TLib::ExecSql(sql);
            QFAIL("statement should fail");
        } catch (const db::DbError &e) {
            // Copied out because the exception ends with the handler, while the box is checked
            // after it.
            databaseText = e.text();
            // The return value is the explanation alone; the box gets more than that.
            QCOMPARE(TLib::ErrorRecorder(e, &form, primary), expected);
        }
        // The box leads with the explanation; the database's own words only follow it.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(expected), qPrintable(shown.first()));
        QVERIFY(!databaseText.isEmpty());
        // The comparison covers two failures at once: indexOf gives -1 when the database text is
        // missing, and a small position when it does not come after the explanation.
        QVERIFY2(shown.first().indexOf(databaseText) > int(expected.size()), qPrintable(shown.first()));
        QFile log(dir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll());
        // A log line opens with the error class, then holds the message and the form name between
        // slashes, and ends with the program's date.
        QVERIFY(line.startsWith(QLatin1String("EDatabaseError---")));
        QVERIFY(line.contains(QLatin1String("/CountryForm/")));
        QVERIFY(line.trimmed().endsWith(QLatin1String("1403/05/10")));
    }

    void errorRecorderOtherErrorsAndUnwritableLog()
    {
        QStringList shown;
        TLib::setErrorDisplayHook([&](const QString &t) { shown << t; });
        // The log file cannot be opened here. The explanation must still be returned and shown,
        // since logging is only a side effect.
        TLib::setErrorLogFolder(QStringLiteral("/nonexistent/folder/for/sure"));
        const std::runtime_error plain("boom");
        QCOMPARE(TLib::ErrorRecorder(plain, nullptr, QStringLiteral("x")),
                 QStringLiteral("امكان ذخيره درست اطلاعات وجود ندارد."));
        // With a caller's text given, the box holds the general explanation, an empty line and
        // then the error's own words.
        QCOMPARE(shown.last(), QStringLiteral("امكان ذخيره درست اطلاعات وجود ندارد.\n\nboom"));
        TLib::ErrorRecorder(plain); // must not raise although the log cannot be written
        // Called with the error alone, the recorder shows a short prefix and the error text on one
        // line.
        QCOMPARE(shown.last(), QStringLiteral("خطا رخ داد :boom"));
    }

    void errorRecorderShortFormLine()
    {
        QTemporaryDir dir;
        TLib::setErrorLogFolder(dir.path());
        // A hook that does nothing swallows the message. An empty function would instead remove
        // the hook, as cleanup() does.
        TLib::setErrorDisplayHook([](const QString &) {});
        TLib::ErrorRecorder(std::runtime_error("boom"));
        QFile log(dir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll()).trimmed();
        // No form was passed, so nothing stands between the two slashes.
        QVERIFY2(line.contains(QLatin1String("---boom//")), qPrintable(line));
        QVERIFY(line.endsWith(QLatin1String("1403/05/10")));
    }

    // A failure whose words run over several lines, as PostgreSQL's do with their CONTEXT, is one
    // line of the log, its words kept; the box keeps the lines.
    void errorRecorderMultilineText()
    {
        QTemporaryDir dir;
        TLib::setErrorLogFolder(dir.path());
        QStringList shown;
        TLib::setErrorDisplayHook([&](const QString &t) { shown << t; });
        // Holds both kinds of line break, "\n" and "\r\n"; each must become a single space in the
        // log. The double spaces after the colons are part of the words and stay.
        const std::runtime_error e("ERROR:  refused\nCONTEXT:  PL/pgSQL function refused() line 1\r\n(P0001)");
        // Both forms of the call are used, because each builds its message differently and both
        // must write one line.
        TLib::ErrorRecorder(e, nullptr, QStringLiteral("x"));
        TLib::ErrorRecorder(e);
        TLib::setErrorDisplayHook({});
        TLib::setErrorLogFolder({});
        QFile log(dir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The line break at the end of the file would give an empty last part, which is skipped.
        // Two calls must leave exactly two lines.
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        for (const QString &line : lines) {
            QVERIFY2(line.contains(QLatin1String("refused CONTEXT:  PL/pgSQL function refused() line 1 (P0001)")),
                     qPrintable(line));
            // Splitting at "\n" would leave a stray carriage return inside a line unnoticed, so it
            // is checked separately.
            QVERIFY(!line.contains(QLatin1Char('\r')));
        }
        QVERIFY(shown.first().contains(QLatin1String("refused\nCONTEXT")));
    }

    // An error text that carries a stored password (a driver quoting its connection, say) is
    // masked before it reaches "Error.log" or the screen.
    void passwordsNeverReachTheLogOrAMessage()
    {
        QTemporaryDir dir;
        TLib::setErrorLogFolder(dir.path());
        QStringList shown;
        TLib::setErrorDisplayHook([&](const QString &t) { shown << t; });
        // The two passwords live in different objects, the program settings and the accounting
        // link. The mask must look in both, and it works from the values stored when the error is
        // recorded.
        programSettings().IniDBPassword = QStringLiteral("Db-Pa55word");
        accountingLink().ParsianPassword = QStringLiteral("Acc-Pa55word");
        const std::runtime_error e("login with Db-Pa55word failed; link Acc-Pa55word refused");
        TLib::ErrorRecorder(e);
        TLib::ErrorRecorder(e, nullptr, QStringLiteral("x"));
        // Both objects are global, so the passwords are cleared for the tests that follow, but
        // only after the last recorded error, which still needs them for masking.
        programSettings().IniDBPassword.clear();
        accountingLink().ParsianPassword.clear();
        TLib::setErrorDisplayHook({});
        TLib::setErrorLogFolder({});
        QFile log(dir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log and the boxes are joined so that one search covers both outputs.
        const QString written = QString::fromUtf8(log.readAll()) + shown.join(QLatin1Char('\n'));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(!written.contains(QStringLiteral("Pa55word")), qPrintable(written));
        // Two calls, each writing one log line and one box, give 4 masked copies. The count also
        // shows that the rest of the sentence survives.
        QCOMPARE(written.count(QStringLiteral("login with **** failed; link **** refused")), 4);
    }
};

QTEST_MAIN(TestTLibData)
#include "tst_tlibdata.moc"
