// Research visits, counselling sessions and their staff in the database: the report and list
// conditions, the saves (upload mark, year, audit row, failure), the deletes and the staff.

#include "FileStoreFixture.h"
#include "ResearchTestData.h"
#include "casefiles/data/CouncilData.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/data/ResearchData.h"
#include "casefiles/data/StaffData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "testsupport/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// A null value becomes 0 through toInt, so the callers get a plain number to compare.
int rowCount(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

// Rows for each engine: `name` and then the case's own values.
template <typename... T> void rows(const char *name, T... values)
{
    // The engine is streamed first because each _data function using this helper declares that
    // column first. The fold expression then streams the case's values from left to right, so
    // their order and types must match the addColumn calls. With two engines available, one call
    // to rows makes two data rows, each with the engine in front of the case name.
    for (const QString &e : TestDatabase::availableEngines())
        ((QTest::addRow("%s %s", qPrintable(e), name) << e) << ... << values);
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name ending in _data: that one builds the
// table, then the test body runs once per row. init and cleanup run around each of those rows, so
// a test may change the session or set a hook without undoing it itself.
class TestResearchData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Today is fixed at 1403/05/10, which is why a visit without dates is expected to get the year
    // 1403 further down.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
    }
    // The hook in staffDelete writes to a local list of that test, so it must be taken away before
    // a later message could reach it.
    void cleanup() { TLib::setMessageHook({}); }

    // Requests 1-2 of the active case file 10, 3 of the inactive 11, 4 of nobody.
    void requestReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<RequestData::ReportFilter>("filter");
        QTest::addColumn<QList<qint64>>("expected");
        using F = RequestData::ReportFilter;
        // An empty filter sets no condition at all, so request 4, which has no person and so no
        // case file, is listed too.
        rows("nothing", F{}, QList<qint64>{1, 2, 3, 4});
        // Request 2 is the one that tells: with % and _ left as wildcards, a'b%_ would match its
        // "a'bc" (nothing for the %, c for the _). Taken literally, the text is found in requests
        // 1 and 3 alone. The quote must not end the SQL string, and the outer spaces must go, as
        // request 3 has none.
        rows("subject trimmed and literal", F{.subject = QStringLiteral(" a'b%_ ")}, QList<qint64>{1, 3});
        // Request 1 lies on the lower bound, requests 2 and 4 on the upper one, and request 3 of
        // 1402/12/29 falls outside. An exclusive comparison on either side would lose a row here.
        rows("both bounds inclusive", F{.from = QStringLiteral("1402/01/01"), .to = QStringLiteral("1402/06/15")},
             QList<qint64>{1, 2, 4});
        // Request 4 has no case file whose state could match, so asking for a state leaves it out,
        // although the empty filter lists it.
        rows("case-file state drops orphans", F{.folderState = FolderState::Active}, QList<qint64>{1, 2});
        rows("inactive", F{.folderState = FolderState::Inactive}, QList<qint64>{3});
        rows("case-file type", F{.folderType = 1}, QList<qint64>{1, 2, 3});
        // Requests 1 and 2 share type 1, but request 1 has state 0, so both conditions have to
        // hold together to leave 2.
        rows("request type and state", F{.requestType = 1, .state = 2}, QList<qint64>{2});
    }
    void requestReport()
    {
        QFETCH(QString, engine);
        QFETCH(RequestData::ReportFilter, filter);
        QFETCH(QList<qint64>, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // Makes case file 11 the inactive one, so that request 3 falls on the other side of the
        // state filter from requests 1 and 2.
        d.exec(QStringLiteral("UPDATE Folder SET Active = 0 WHERE FolderId = ?"), {w.folderB});
        addRequest(d, 1, w.mainA, QStringLiteral("1402/01/01"), 1, 0, QStringLiteral("x a'b%_ y"));
        addRequest(d, 2, w.childA, QStringLiteral("1402/06/15"), 1, 2, QStringLiteral("a'bc"));
        addRequest(d, 3, w.mainB, QStringLiteral("1402/12/29"), 2, 0, QStringLiteral("a'b%_"));
        // Written directly, without Person_Code, type or state, to get a request that leads to no
        // case file. Its "a'b" is a shorter text than the one searched for and must not be found
        // by it.
        d.exec(QStringLiteral("INSERT INTO Request (Request_Code, RequestDate, Request, Year) VALUES (4, ?, ?, 1402)"),
               {QStringLiteral("1402/06/15"), QStringLiteral("a'b")});
        QCOMPARE(listKeys(d, RequestData::report(filter)), expected);
    }

    // Visits 1-2 of case file 10, 3 of the inactive 11, 4 of nobody.
    void researchReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<ResearchData::ReportFilter>("filter");
        QTest::addColumn<QList<qint64>>("expected");
        using F = ResearchData::ReportFilter;
        rows("nothing", F{}, QList<qint64>{1, 2, 3, 4});
        // Visit 2 was referred on the first day of the range and visit 4 on the last, so both
        // bounds must be inclusive. The visit dates play no part: visit 4 took place on
        // 1402/05/02, after the upper bound, and still counts.
        rows("referral dates", F{.erjaFrom = QStringLiteral("1402/02/01"), .erjaTo = QStringLiteral("1402/05/01")},
             QList<qint64>{2, 4});
        // The same date in both bounds selects a single day, which again needs both comparisons to
        // be inclusive.
        rows("visit dates", F{.researchFrom = QStringLiteral("1402/03/01"), .researchTo = QStringLiteral("1402/03/01")},
             QList<qint64>{2});
        rows("state drops orphans", F{.folderState = FolderState::Active}, QList<qint64>{1, 2});
        // Visit 3 is the one added below with researcher 2; the others take the default of
        // addResearch.
        rows("researcher", F{.scholarId = 2}, QList<qint64>{3});
    }
    void researchReport()
    {
        QFETCH(QString, engine);
        QFETCH(ResearchData::ReportFilter, filter);
        QFETCH(QList<qint64>, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        d.exec(QStringLiteral("UPDATE Folder SET Active = 0 WHERE FolderId = ?"), {w.folderB});
        addResearch(d, 1, w.mainA, QStringLiteral("1402/01/10"), QStringLiteral("1402/01/20"));
        addResearch(d, 2, w.childA, QStringLiteral("1402/02/01"), QStringLiteral("1402/03/01"));
        addResearch(d, 3, w.mainB, QStringLiteral("1402/06/01"), QStringLiteral("1402/06/10"), 2);
        // The null person makes this the visit without a case file, listed by the empty filter and
        // by the dates but not by a state.
        addResearch(d, 4, QVariant(), QStringLiteral("1402/05/01"), QStringLiteral("1402/05/02"));
        QCOMPARE(listKeys(d, ResearchData::report(filter)), expected);
    }

    // The lists apply both dates together, inclusive; sessions the same.
    void listsApplyBothBounds_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void listsApplyBothBounds()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // These visits have no referral date, so the list can pick them by their visit date alone.
        addResearch(d, 1, w.mainA, {}, QStringLiteral("1402/01/10"));
        addResearch(d, 2, w.mainA, {}, QStringLiteral("1402/02/10"));
        addResearch(d, 3, w.mainB, {}, QStringLiteral("1402/03/10"), 2);
        addCouncil(d, 1, w.mainA, QStringLiteral("1402/01/10"));
        addCouncil(d, 2, w.mainA, QStringLiteral("1402/02/10"));
        addCouncil(d, 3, w.mainB, QStringLiteral("1402/03/10"), 2);
        const QString from = QStringLiteral("1402/01/10"), to = QStringLiteral("1402/02/10");
        // The positions are year, staff member, from, to and case file. An empty staff member or
        // date and a case file of 0 set no condition.
        QCOMPARE(listKeys(d, ResearchData::list({1402, {}, from, to, 0})), (QList<qint64>{1, 2}));
        // The upper bound works without a lower one: visit 3 of 1402/03/10 is still left out.
        QCOMPARE(listKeys(d, ResearchData::list({1402, {}, {}, to, 0})), (QList<qint64>{1, 2}));
        QCOMPARE(listKeys(d, ResearchData::list({1402, 2, {}, {}, 0})), QList<qint64>{3});
        QCOMPARE(listKeys(d, ResearchData::list({1402, {}, {}, {}, w.folderA})), (QList<qint64>{1, 2}));
        QCOMPARE(listKeys(d, CouncilData::list({1402, {}, from, to, 0})), (QList<qint64>{1, 2}));
        QCOMPARE(listKeys(d, CouncilData::list({1402, 2, {}, {}, 0})), QList<qint64>{3});
        // A lower bound alone keeps session 2, which lies on it, and the later session 3.
        QCOMPARE(listKeys(d, CouncilData::report({.from = QStringLiteral("1402/02/10")})), (QList<qint64>{2, 3}));
        QCOMPARE(listKeys(d, CouncilData::report({.advisorId = 1})), (QList<qint64>{1, 2}));
        QCOMPARE(listKeys(d, ResearchData::folderResearch(w.folderA, w.mainA)), (QList<qint64>{1, 2}));
        // With no person given, the case file alone selects the session.
        QCOMPARE(listKeys(d, CouncilData::folderCouncils(w.folderB, {})), QList<qint64>{3});
    }

    // A visit's year follows its visit date, else its referral date, else this year; the first
    // save marks it new, later ones changed; a failed save changes nothing.
    void researchSave_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void researchSave()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // A named QObject stands in for the edit form, so the save can be tested without opening a
        // window.
        QObject form;
        form.setObjectName(QStringLiteral("ResearchEditForm"));
        // There is no visit date yet, so the year has to come from the referral date: 1401/12/20
        // gives 1401.
        ResearchData::Research r{.personCode = w.mainA, .scholarId = 1, .erjaDate = QStringLiteral("1401/12/20")};
        QCOMPARE(ResearchData::yearOf(r), 1401);
        const SaveOutcome first =
            ResearchData::save(d, r, QStringLiteral("ثبت تحقیق پرونده 10"), QStringLiteral("10"), &form);
        QVERIFY2(first.ok(), qPrintable(first.errorText));
        // Reads one column of the visit saved first. The column name goes into the SQL text
        // because a name cannot be a bound value; the key is bound. Later saves must update this
        // same row for the checks to see them.
        auto column = [&](const char *c) {
            return d.scalar(QStringLiteral("SELECT %1 FROM Research WHERE ResearchId = ?").arg(QLatin1String(c)),
                            {first.key});
        };
        QCOMPARE(column("SyncState").toInt(), 1);
        QCOMPARE(column("Year").toInt(), 1401);
        // With the key set, the next save changes the stored row instead of adding one, so the
        // mark goes from 1 to 2.
        r.id = first.key;
        // The referral date of 1401 is still there; the year moves to 1402 because the visit date
        // goes first.
        r.researchDate = QStringLiteral("1402/01/05");
        QVERIFY(ResearchData::save(d, r, QStringLiteral("ويرايش تحقیق پرونده 10"), QStringLiteral("10"), &form).ok());
        QCOMPARE(column("SyncState").toInt(), 2);
        QCOMPARE(column("Year").toInt(), 1402);
        // One audit row for the first save and one for the change. The refused save below must
        // leave this count at 2.
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Research'")), 2);
        // Neither dates: this year.
        QCOMPARE(ResearchData::yearOf({}), 1403);

        // A save the database refuses (no such researcher) leaves the row and the log as they were.
        d.exec(QStringLiteral("UPDATE Research SET SyncState = 0 WHERE ResearchId = ?"), {first.key});
        // Answers in place of a message box, so that a failure has no window to wait for.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
        // No researcher has the key 99, so the database refuses the row. The new date would have
        // moved the year to 1404, which is how a half-done save would be noticed.
        r.scholarId = 99;
        r.researchDate = QStringLiteral("1404/01/01");
        QVERIFY(!ResearchData::save(d, r, QStringLiteral("ويرايش"), QStringLiteral("10"), &form).ok());
        QCOMPARE(column("SyncState").toInt(), 0);
        QCOMPARE(column("Year").toInt(), 1402);
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Research'")), 2);
    }

    void councilSave_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void councilSave()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        QObject form;
        CouncilData::Council c{.personCode = w.mainB, .advisorId = 2, .date = QStringLiteral("1401/03/03")};
        const SaveOutcome out =
            CouncilData::save(d, c, QStringLiteral("ثبت مشاوره پرونده 11"), QStringLiteral("11"), &form);
        QVERIFY(out.ok());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Year FROM Council WHERE CouncilId = ?"), {out.key}).toInt(), 1401);
        c.id = out.key;
        // The month and day have no leading zeros here, and the year must still come out as 1402.
        c.date = QStringLiteral("1402/1/9");
        QVERIFY(CouncilData::save(d, c, QStringLiteral("ويرايش"), QStringLiteral("11"), &form).ok());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Year FROM Council WHERE CouncilId = ?"), {out.key}).toInt(), 1402);
        // The row read back also carries values from other tables: the case file comes through the
        // person, and the family name through counsellor 2.
        const QVariantMap row = CouncilData::read(out.key);
        QCOMPARE(row.value(QStringLiteral("FolderId")).toLongLong(), w.folderB);
        QCOMPARE(row.value(QStringLiteral("AdvisorFamily")).toString(), QStringLiteral("کاظمی"));
    }

    // A user with a long name saves visits and sessions on every engine: the stamp fits the
    // 100-character stamp columns, which PostgreSQL holds to.
    void longNameStamps_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longNameStamps()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // The two names are 16 and 37 characters long, and the login, user and computer part
        // checked below takes 41. That makes 94 of the 100, so 6 are left for the rest of the
        // stamp.
        session().CurrentUserFirstName = QStringLiteral("سیده فاطمه سادات");
        session().CurrentUserFamily = QStringLiteral("حسینی طباطبایی اصفهانی نژاد دوست زاده");
        programSettings().ThisComputerName = QStringLiteral("DESKTOP-8F3K2LQ");
        QObject form;
        const SaveOutcome visit = ResearchData::save(d, {.personCode = w.mainA, .scholarId = 1}, QStringLiteral("ثبت"),
                                                     QStringLiteral("10"), &form);
        QVERIFY2(visit.ok(), qPrintable(visit.errorText));
        // Saved without a date: the data layer accepts such a session, while the edit form asks
        // for the date before it saves.
        const SaveOutcome meeting = CouncilData::save(d, {.personCode = w.mainB, .advisorId = 2}, QStringLiteral("ثبت"),
                                                      QStringLiteral("11"), &form);
        QVERIFY2(meeting.ok(), qPrintable(meeting.errorText));
        const QString stamp =
            d.scalar(QStringLiteral("SELECT CreateInfo FROM Council WHERE CouncilId = ?"), {meeting.key}).toString();
        // Finding the middle part whole shows that the stamp was not simply cut in a way that
        // loses the login, the user's key or the computer name.
        QVERIFY2(stamp.size() <= 100 && stamp.contains(QStringLiteral(" | tester | UserId:1 | DESKTOP-8F3K2LQ | ")),
                 qPrintable(stamp));
    }

    // Deletes take the pictures' row, write the audit row and remove the files after the commit.
    void deletes_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void deletes()
    {
        QFETCH(QString, engine);
        FileStoreFixture files;
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // The visit and the session get different keys, 5 and 6, so the file names and audit
        // sentences below cannot be mixed up.
        addResearch(d, 5, w.mainA, QStringLiteral("1402/01/10"), QStringLiteral("1402/01/20"));
        addCouncil(d, 6, w.mainB, QStringLiteral("1402/01/10"));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // The picture belongs to a record by its key: the row goes into the pictures' table under
        // ResearchId 5, and the file is called 5.jpg.
        QVERIFY(TLib::SavePic(picture, QStringLiteral("ResearchPics"), QStringLiteral("Pic2"),
                              QStringLiteral("ResearchId"), 5, false));
        QVERIFY(TLib::SavePic(picture, QStringLiteral("CouncilPics"), QStringLiteral("Pic"),
                              QStringLiteral("CouncilId"), 6, false));
        const QString researchFile = files.stored(QStringLiteral("ResearchPics"), QStringLiteral("Pic2"), "5.jpg");
        const QString councilFile = files.stored(QStringLiteral("CouncilPics"), QStringLiteral("Pic"), "6.jpg");
        // Both files must be seen on disk first; without this, a wrong path would let the checks
        // after the delete pass.
        QVERIFY(QFile::exists(researchFile));
        QVERIFY(QFile::exists(councilFile));

        QObject form;
        form.setObjectName(QStringLiteral("ResearchListForm"));
        QVERIFY(ResearchData::remove(5, &form, QStringLiteral("Delete")).ok());
        QVERIFY(CouncilData::remove(6, &form, QStringLiteral("Delete")).ok());
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM ResearchPics")), 0);
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM CouncilPics")), 0);
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM Research")), 0);
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM Council")), 0);
        QVERIFY(!QFile::exists(researchFile));
        QVERIFY(!QFile::exists(councilFile));
        // The sentence names the visit, its case file and the person. The last two are reached
        // through the visit, so the delete has to know them before the row is gone.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log WHERE TableName = 'Research'")).toString(),
                 QStringLiteral("حذف تحقیق شماره5 از پرونده ش. 10 به نام زهرا کریمی"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log WHERE TableName = 'Council'")).toString(),
                 QStringLiteral("حذف مشاوره شماره6 از پرونده ش. 11 به نام مریم احمدی"));
    }

    // A researcher or counsellor still referred to stays, with nothing written; a free one goes
    // with its audit row.
    void staffDelete_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void staffDelete()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        addResearch(d, 1, w.mainA, {}, QStringLiteral("1402/01/20"), 2);
        // Researcher 2 made the visit and researcher 1 is now its companion, so neither can be
        // deleted. Counsellor 1 stays free, as the session below belongs to counsellor 2.
        d.exec(QStringLiteral("UPDATE Research SET HamrahId = 1 WHERE ResearchId = 1"));
        addCouncil(d, 1, w.mainA, QStringLiteral("1402/01/10"), 2);
        QStringList shown;
        TLib::setMessageHook([&](const QString &m, IMsgType, IMsgButton) {
            shown << m;
            return true;
        });
        QObject form;
        // One remove serves both kinds of staff, and the Kind carries what differs. The loop holds
        // pointers because an initializer list cannot hold references.
        for (const StaffData::Kind *kind : {&StaffData::researchers(), &StaffData::counsellors()}) {
            const SaveOutcome refused = StaffData::remove(d, *kind, 2, &form, QStringLiteral("aDelete"));
            QVERIFY(!refused.ok());
            QVERIFY2(refused.errorText.contains(kind->usedBy), qPrintable(refused.errorText));
        }
        // The companion is a reference too.
        QVERIFY(!StaffData::remove(d, StaffData::researchers(), 1, &form, QStringLiteral("aDelete")).ok());
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM Scholar")), 2);
        // Three refusals have written nothing. The empty log also lets the next check read the
        // audit row of the successful delete without a condition.
        QCOMPARE(rowCount(d, QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
        QVERIFY(StaffData::remove(d, StaffData::counsellors(), 1, &form, QStringLiteral("aDelete")).ok());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log")).toString(), QStringLiteral("حذف مشاور مینا رحیمی"));
        // An explicit key, search and save.
        const SaveOutcome saved =
            StaffData::save(d, StaffData::researchers(), {0, QStringLiteral("نرگس"), QStringLiteral("نوروزی")}, &form);
        QVERIFY(saved.ok());
        QCOMPARE(saved.key, 3);
        // The search text is found in the family names of researcher 1 and of the new researcher
        // 3, and not in that of researcher 2.
        QCOMPARE(listKeys(d, StaffData::list(StaffData::researchers(), QStringLiteral("نور"))), (QList<qint64>{1, 3}));
    }
};

// QTEST_MAIN supplies main, and the .moc file has to be included after it because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestResearchData)
#include "tst_researchdata.moc"
