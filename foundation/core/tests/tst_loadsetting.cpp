/*
 * Runs the settings loader and the start-up step around it against a temporary database, and
 * checks what arrives in the shared organisation() and todayDate() objects. A test builds a
 * TestDatabase, prepares rows through SQL, and then calls the loader, which takes no connection
 * argument, so the database has to exist before the call. The shared objects outlive a single
 * test, so values that matter for a check are planted beforehand. The last test closes the
 * connection to see how the same calls fail.
 */
#include "calendar/core/SolarUtl.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/StartupSteps.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QBuffer>
#include <QTest>

using namespace foundation;
using namespace calendar;

class TestLoadSetting : public QObject
{
    Q_OBJECT
private:
    // Encodes a plain picture in memory. The test recognises it later by its size, because JPEG is
    // lossy and pixels need not come back unchanged.
    static QByteArray jpeg(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        return bytes;
    }

private Q_SLOTS:
    void loadsRowsLogosAndToday_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void loadsRowsLogosAndToday()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const auto set = [&d](const char *name, const QString &value) {
            // An update of a name that has no row changes nothing, so these settings must already
            // be in the seed. A missing one shows up as a failed comparison after the load.
            d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"),
                   {value, QLatin1String(name)});
        };
        set("OrganisationName", QStringLiteral("خیریه نمونه"));
        set("OrganisationShortName", QStringLiteral("nemooneh"));
        set("StatementCompanyName", QStringLiteral("Company"));
        d.exec(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'StatementCompanyText'"));
        d.exec(QStringLiteral("INSERT INTO Setting (SettingName, BINARYVALUE) VALUES ('CompanyLogo', ?)"),
               {jpeg(64, 48)});
        d.exec(QStringLiteral("INSERT INTO Setting (SettingName, BINARYVALUE) VALUES ('SmallLogo', ?)"),
               {QByteArray()});
        // Planted so that the empty text expected below proves the load clears the field, and not
        // just that nobody had filled it.
        organisation().StatementCompanyText = QStringLiteral("stale");

        TLib::LoadSetting();
        const Organisation &o = organisation();
        const TodayDate &t = todayDate();
        QCOMPARE(o.OrganisationName, QStringLiteral("خیریه نمونه"));
        QCOMPARE(o.OrganisationShortName, QStringLiteral("nemooneh"));
        QCOMPARE(o.StatementCompanyName, QStringLiteral("Company"));
        QVERIFY(o.StatementCompanyText.isEmpty()); // absent row: empty
        QCOMPARE(o.CompanyLogoImage.size(), QSize(64, 48));
        QVERIFY(!o.SmallLogoImage.isNull()); // empty blob: the no-image picture
        // Tells the substitute picture apart from the company logo, whose 64 by 48 size would show
        // up here if one image were used for both.
        QVERIFY(o.SmallLogoImage.size() != QSize(64, 48));

        // The parts are cut from fixed positions: a text such as 1403/05/10 gives year 1403 from
        // the first four characters, month 05 from position 5 and day 10 from position 8.
        const QString today = SolarUtl::DateTimeToSolarStr(QDate::currentDate());
        QCOMPARE(t.ShamsiToday, today);
        QCOMPARE(t.ShamsiTodayText, today);
        QCOMPARE(t.ShamsiYear, today.left(4));
        QCOMPARE(t.ShamsiMonth, today.mid(5, 2));
        QCOMPARE(t.ShamsiDay, today.mid(8, 2));
        QCOMPARE(t.ShamsiTodayLong, TLib::DateToStringDate(t.StartServerDateTime));
        // secsTo is signed, so qAbs accepts a start time up to two minutes on either side of the
        // local clock.
        QVERIFY(qAbs(t.StartServerDateTime.secsTo(QDateTime::currentDateTime())) < 120);
    }

    // Start-up step 3 also switches off the case files whose scheduled date has come, before
    // anyone logs in (no audit row then: nobody is logged in).
    void loadStepRunsTheScheduledDeactivation_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void loadStepRunsTheScheduledDeactivation()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // The session is shared as well. A user left logged in would put the log row under another
        // id than the 0 counted at the end.
        session().clearUser();
        // One date lies before today and one after it, both as Gregorian text with slashes. With
        // the same flag on both households, the date alone decides which one is switched off.
        const QString past = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
        const QString future = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy/MM/dd"));
        Fixtures::Household due;
        due.extra = {{QStringLiteral("AutoInactivate"), 1}, {QStringLiteral("AutoInactivateDate"), past}};
        Fixtures::Household later;
        later.extra = {{QStringLiteral("AutoInactivate"), 1}, {QStringLiteral("AutoInactivateDate"), future}};
        const qint64 dueId = Fixtures::addHousehold(tdb.db(), due);
        const qint64 laterId = Fixtures::addHousehold(tdb.db(), later);

        // The step gets no household ids; it has to find the due case file by itself.
        StartupSteps::loadSettingsStep();

        const auto active = [&tdb](qint64 id) {
            return tdb.db().scalar(QStringLiteral("SELECT Active FROM Folder WHERE FolderId = ?"), {id}).toInt();
        };
        QCOMPARE(active(dueId), 0);
        QCOMPARE(active(laterId), 1);
        // Nobody is logged in yet, and the switch is still logged, under user 0.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE UserId = 0")).toInt(), 1);
    }

    void deadDatabaseRaisesAndKeepsTheDates()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // A recognisable date: if the load changed the dates before it failed, the comparison at
        // the end would find another value.
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("x"));
        tdb.db().close();
        bool raised = false;
        try {
            TLib::LoadSetting();
        } catch (const std::exception &) {
            // The failure has to reach the caller as an exception; its exact type does not matter
            // here.
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(todayDate().ShamsiToday, QStringLiteral("1403/05/10"));
        QVERIFY_THROWS_EXCEPTION(std::exception, TLib::GetDBDateTime());
    }
};

QTEST_MAIN(TestLoadSetting)
#include "tst_loadsetting.moc"
