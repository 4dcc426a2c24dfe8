// The text-message queue: who may request, the waiting row and its branch key, one list queued
// all or none, and the list screens' flow through the composer.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "messaging/MessagingScreens.h"
#include "messaging/sms/SmsListRequest.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/ui/SMSMessageForm.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include "messaging/data/SmsData.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace foundation;

using namespace messaging;

namespace {

const qint64 User = -1; // the test database's first user

// The mobile is a QVariant so that a test can store NULL as well as text: queueAll passes an empty
// QVariant for a case file without a number. The id returned serves as the folder id and, for
// requests about a "Folder", as the object id too.
qint64 folderWithMobile(db::Database &d, const QVariant &mobile)
{
    Fixtures::Household h;
    h.extra = {{QStringLiteral("FolderMobile"), mobile}};
    return Fixtures::addHousehold(d, h);
}

// Adds a line and, unless userId is 0, the row tying that user to it. AllowSend is stored as 0,
// and linesSecurity still expects true for such a line, so the right to request must not come to
// depend on that flag.
void addLine(db::Database &d, qint64 line, int active, qint64 userId)
{
    d.exec(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSActive) VALUES (?, ?)"), {line, active});
    if (userId != 0)
        d.exec(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (?, ?, 0)"), {userId, line});
}

// Counts the rows of all branches, including rows a test has inserted by hand; the tests that use
// it start from an empty queue.
qint64 queuedCount(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend")).toLongLong();
}

// Refuses the insert of a message about object 3, as a failing database would midway.
void refuseObjectThree(db::Database &d)
{
    // SQLite takes the condition and the refusal inside the trigger itself, while PostgreSQL needs
    // a separate function for the trigger to call, so each engine has its own script.
    if (d.engine() == db::Engine::SQLite) {
        d.execScript(QStringLiteral("CREATE TRIGGER SmsRefused BEFORE INSERT ON SMSSend WHEN NEW.ObjectId = 3 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        // RETURN NEW lets the other rows through unchanged; a BEFORE trigger that returned NULL
        // would silently skip the insert, and the later list without object 3 would lose its rows.
        d.execScript(QStringLiteral("CREATE FUNCTION sms_refused() RETURNS trigger AS $$ BEGIN IF NEW.ObjectId = 3 "
                                    "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        d.execScript(QStringLiteral("CREATE TRIGGER SmsRefused BEFORE INSERT ON SMSSend FOR EACH ROW EXECUTE "
                                    "FUNCTION sms_refused()"));
    }
}

} // namespace

// Each test runs once per row of its _data function and opens its own TestDatabase for the engine
// named there. The exact keys (101 first) and row counts rely on that fresh database, so a test
// must not lean on rows another one left.
class TestSmsQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMessagingScreens(); }
    // Qt Test calls this before each data row, so the user is logged in before the test body opens
    // its database. Requests take the requester's name from this session.
    void init() { loginTestUser(User); }
    void cleanup()
    {
        // The hook set in listFlow holds a reference to a local list of that test, so it must be
        // gone before another test can trigger a message. Doing it here covers a failed check as
        // well, since QCOMPARE and QVERIFY leave the test function early but cleanup still runs.
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
    }

    void linesSecurity_data()
    {
        // The engine column is declared first, so each row below must stream the engine name
        // before its other values, in the order the columns were added.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s own active line", qPrintable(e)) << e << 1 << true << true;
            QTest::addRow("%s own inactive line", qPrintable(e)) << e << 0 << true << false;
            QTest::addRow("%s another user's line", qPrintable(e)) << e << 1 << false << false;
        }
    }
    void linesSecurity()
    {
        QFETCH(QString, engine);
        QFETCH(int, active);
        QFETCH(bool, own);
        QFETCH(bool, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // With no line entered the answer must already be false; checked before addLine, this
        // shows that a later true comes from the added line alone.
        QVERIFY(!Tprojehsms::checkLinesSecurity());
        d.exec(QStringLiteral("INSERT INTO Users (UserId, UserName) VALUES (7, 'other')"));
        // With own false the line is active but tied to user 7, so the check has to match on the
        // logged-in user and not just on the existence of an active line.
        addLine(d, 9830001, active, own ? User : 7);
        QCOMPARE(Tprojehsms::checkLinesSecurity(), expected);
    }

    // The waiting row of each object kind, under the branch's keys 101, 201, ... whatever
    // other branches hold.
    void requestRow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void requestRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The number is stored with a space in front: the space is dropped, and the ten digits
        // left get a zero, so " 9121234567" must be queued as "09121234567".
        const qint64 folder = folderWithMobile(d, QStringLiteral(" 9121234567"));
        const qint64 person = Fixtures::addPerson(d, folder);
        // A row of branch 2 with a much greater key. If the next key were taken from the whole
        // table, the first request below would get a key above 99902 instead of 101.
        d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId) VALUES (99902, 2)"));

        // Requestsms returns the key of the new row. "@Name" is not one of the «…» placeholders,
        // so the text must be stored exactly as given.
        QCOMPARE(Tprojehsms::Requestsms(QStringLiteral("سلام @Name"), QStringLiteral("Folder"),
                                        QStringLiteral("Folder"), folder, 0, 0, 0, 0, 0, 0),
                 101);
        // The object is a person while the part stays "Folder". Of the six trailing numbers, the
        // second is read back below as SendYear (1403) and the last as SendMinutes (30).
        QCOMPARE(Tprojehsms::Requestsms(QStringLiteral("x"), QStringLiteral("Folder"), QStringLiteral("Person"), person,
                                        0, 1403, 6, 1, 8, 30),
                 201);
        // The branch filter leaves out the row 99902 inserted above, and ordering by key returns
        // the two requests in the order they were made, 101 and then 201.
        QSqlQuery q = d.exec(QStringLiteral("SELECT BranchId, FolderId, Message, Mobile, State, PartName, ObjectName, "
                                            "ObjectId, SMSLine, RequestSendUser, Send, Date, SendYear, SendMinutes, "
                                            "RefId, AllowSendUser FROM SMSSend WHERE BranchId = 1 ORDER BY SMSId"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toLongLong(), folder);
        QCOMPARE(q.value(2).toString(), QStringLiteral("سلام @Name"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("09121234567"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("بدون وضعیت"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("Folder"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("Folder"));
        QCOMPARE(q.value(7).toLongLong(), folder);
        QCOMPARE(q.value(8).toLongLong(), 0);
        QCOMPARE(q.value(9).toString(), QStringLiteral("آزمون کاربر"));
        QCOMPARE(q.value(10).toInt(), 0);
        // The day is a literal, so the comparison holds only while the test session supplies a
        // fixed current date instead of the machine's clock.
        QCOMPARE(q.value(11).toString(), QStringLiteral("1403/05/10"));
        // These two must be NULL while the message waits. isNull() is used because toInt() or
        // toString() would give the same result for NULL as for a stored 0 or empty text.
        QVERIFY(q.value(14).isNull());
        QVERIFY(q.value(15).isNull());
        QVERIFY(q.next());
        // The request named only the person; the case file, and with it the mobile number, has to
        // be looked up from the person's own row.
        QCOMPARE(q.value(1).toLongLong(), folder);
        QCOMPARE(q.value(6).toString(), QStringLiteral("Person"));
        QCOMPARE(q.value(7).toLongLong(), person);
        QCOMPARE(q.value(12).toInt(), 1403);
        QCOMPARE(q.value(13).toInt(), 30);
    }

    // The case file's mobile as the message's number: ten digits get their leading zero; a number
    // with other characters or another length is no number at all.
    void mobileChecked_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("folderMobile");
        QTest::addColumn<QString>("sentTo"); // empty: refused
        // The bad values each break one rule. "0912-12345" has ten characters and "0912123456x"
        // eleven, so their length alone would pass; "912123456" is only too short; "91212345678"
        // has eleven digits but starts with 9, and no zero may be put in front of it.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s eleven digits", qPrintable(e)) << e << "09121234567"
                                                             << "09121234567";
            QTest::addRow("%s ten digits", qPrintable(e)) << e << "9121234567"
                                                          << "09121234567";
            QTest::addRow("%s ten with a dash", qPrintable(e)) << e << "0912-12345"
                                                               << "";
            QTest::addRow("%s eleven with a letter", qPrintable(e)) << e << "0912123456x"
                                                                    << "";
            QTest::addRow("%s nine digits", qPrintable(e)) << e << "912123456"
                                                           << "";
            QTest::addRow("%s eleven without a leading 0", qPrintable(e)) << e << "91212345678"
                                                                          << "";
        }
    }
    void mobileChecked()
    {
        QFETCH(QString, engine);
        QFETCH(QString, folderMobile);
        QFETCH(QString, sentTo);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = folderWithMobile(d, folderMobile);
        const qint64 id = Tprojehsms::Requestsms(QStringLiteral("متن"), QStringLiteral("Folder"),
                                                 QStringLiteral("Folder"), folder, 0, 0, 0, 0, 0, 0);
        // A refusal is reported as -1, not as an exception. Comparing the two truths checks both
        // directions: a good number must give a key, and a bad one must not.
        QCOMPARE(id == -1, sentTo.isEmpty());
        // After a refusal the table is empty, so the query has no value and reads as empty text,
        // which equals the empty sentTo; otherwise the normalised number is compared.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Mobile FROM SMSSend")).toString(), sentTo);
    }

    // Case files with 11, 9 and no mobile digits: one queued, two failed; a missing object too.
    void queueAll_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void queueAll()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // With the id added in the call, five go in. The eleven-digit and the ten-digit numbers
        // are queued, which makes 2; the nine-digit one, the NULL one and 987654, which has no
        // case file, fail, which makes 3.
        const QList<qint64> ids{folderWithMobile(d, QStringLiteral("09121234567")),
                                folderWithMobile(d, QStringLiteral("912123456")), folderWithMobile(d, QVariant()),
                                folderWithMobile(d, QStringLiteral("9121234567"))};
        SMSMessageResult m;
        m.SMSMessageText = QStringLiteral("متن");
        // Called without the too-long callback. Bad numbers and missing objects are counted as
        // failed and do not stop the rest of the list, unlike a database error, which
        // failureMidway expects to undo all of it.
        const SmsListRequest::Counts c = SmsListRequest::queueAll(m, QStringLiteral("Folder"), QStringLiteral("Folder"),
                                                                  ids + QList<qint64>{987654});
        QCOMPARE(c.queued, 2);
        QCOMPARE(c.failed, 3);
        QCOMPARE(queuedCount(d), 2);
    }

    // One case file's name makes its filled message longer than the queue's 1000 letters: the
    // user is told which and decides; "send the rest" queues the others, "none" nothing. The same
    // on both engines (SQLite would have kept the long one, PostgreSQL refused the whole list).
    void oneMessageTooLong_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("sendRest");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": send the rest"))) << engine << true;
            QTest::newRow(qPrintable(engine + QStringLiteral(": none"))) << engine << false;
        }
    }
    void oneMessageTooLong()
    {
        QFETCH(QString, engine);
        QFETCH(bool, sendRest);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The case file's Name is what the placeholder in the message is filled from, so the
        // length of the name given here decides whether that recipient's message fits.
        const auto household = [&](const QString &name, const QString &mobile) {
            Fixtures::Household h;
            h.extra = {{QStringLiteral("FolderMobile"), mobile}, {QStringLiteral("Name"), name}};
            return Fixtures::addHousehold(d, h);
        };
        const qint64 shortName = household(QStringLiteral("رضا"), QStringLiteral("09121234567"));
        // 8 letters repeated 4 times give a name of 32 letters, against 3 letters for each of the
        // other two.
        const qint64 longName = household(QStringLiteral("محمدحسین").repeated(4), QStringLiteral("09121234568"));
        const qint64 other = household(QStringLiteral("علی"), QStringLiteral("09121234569"));
        SMSMessageResult m;
        // The placeholder has 12 characters, so the unfilled text is 992 long and within the
        // limit. Filled, it becomes 980 + 3 = 983 for the short names and 980 + 32 = 1012 for the
        // long one, so the length must be judged after filling, for each recipient.
        m.SMSMessageText = QStringLiteral("ب").repeated(980) + QStringLiteral("«نام سرپرست»"); // 992 letters
        QList<SmsListRequest::TooLong> told;
        QList<int> fittingTold;
        // The callback receives the messages that are too long and the number that fit; its return
        // value decides whether the fitting ones are queued. It has to be asked before anything is
        // stored, since "none" must leave the table empty.
        const SmsListRequest::Counts c = SmsListRequest::queueAll(
            m, QStringLiteral("Folder"), QStringLiteral("Folder"), {shortName, longName, other},
            [&](const SmsListRequest::TooLong &tooLong, int fitting) {
                told << tooLong;
                fittingTold << fitting;
                return sendRest;
            });
        // The user is asked once for the whole list, and the one entry names the case file and its
        // filled length of 1012.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().size(), 1);
        QCOMPARE(told.first().first().folderId, longName);
        QCOMPARE(told.first().first().length, 980 + 32);
        QCOMPARE(fittingTold, QList<int>{2});
        // The too-long message is counted whichever answer was given; only the queued count
        // follows the answer, 2 or 0.
        QCOMPARE(c.tooLong, 1);
        QCOMPARE(c.queued, sendRest ? 2 : 0);
        QCOMPARE(queuedCount(d), sendRest ? 2 : 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE FolderId = ?"), {longName}).toInt(), 0);
        if (sendRest)
            QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSSend WHERE FolderId = ?"), {shortName}).toString(),
                     QStringLiteral("ب").repeated(980) + QStringLiteral("رضا"));
        // The text shown to the user is built from the list the callback received and the number
        // of others. It must name the case file with its length and end with the question about
        // the 2 remaining recipients.
        const QString text = SmsListRequest::tooLongText(told.first(), 2);
        QVERIFY2(text.contains(QStringLiteral("پرونده ") + QString::number(longName) + QStringLiteral(" : 1012 نویسه")),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("پیامک 2 گیرنده دیگر ارسال شود؟")));
        // one message alone is refused as a whole, not cut or stored longer than its column
        QCOMPARE(Tprojehsms::Requestsms(m.SMSMessageText, QStringLiteral("Folder"), QStringLiteral("Folder"), longName,
                                        0, 0, 0, 0, 0, 0),
                 -1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE FolderId = ?"), {longName}).toInt(), 0);
    }

    // A failure on the third row leaves nothing queued; the same list without it is queued whole.
    void failureMidway_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failureMidway()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QList<qint64> ids;
        // The ids are set by hand to 1 to 4 because the trigger refuses ObjectId 3; ids handed out
        // by the fixture might not include it. The mobiles 09120000001 to 09120000004 are all
        // valid, so the trigger is the only cause of failure.
        for (int i = 1; i <= 4; ++i) {
            Fixtures::Household h;
            h.folderId = i;
            h.extra.insert(QStringLiteral("FolderMobile"), QString(QStringLiteral("0912000000") + QString::number(i)));
            ids << Fixtures::addHousehold(d, h);
        }
        refuseObjectThree(d);
        SMSMessageResult m;
        m.SMSMessageText = QStringLiteral("متن");
        // A database error must reach the caller as an exception and not be turned into a failed
        // count; the rows for objects 1 and 2 then have to be undone with it, hence the 0 below.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 SmsListRequest::queueAll(m, QStringLiteral("Folder"), QStringLiteral("Folder"), ids));
        QCOMPARE(queuedCount(d), 0);
        // The trigger is still in place, so this also shows that the connection is usable after
        // the failure, with no broken transaction left open on it.
        QCOMPARE(SmsListRequest::queueAll(m, QStringLiteral("Folder"), QStringLiteral("Folder"), {1, 2, 4}).queued, 3);
        QCOMPARE(queuedCount(d), 3);
    }

    // The screen's flow: no permitted line warns and queues nothing; with one, the composer's
    // text is queued for every row and the two counts are shown.
    void listFlow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void listFlow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const QList<qint64> ids{folderWithMobile(d, QStringLiteral("09121234567")),
                                folderWithMobile(d, QStringLiteral("912"))};
        QStringList shown;
        // Records each message and answers true. It captures the local list by reference, which
        // cleanup() makes harmless by removing the hook after the test.
        TLib::setMessageHook([&shown](const QString &msg, IMsgType, IMsgButton) {
            shown << msg;
            return true;
        });
        bool asked = false;
        // The ids are passed as a function, so the list is only gathered when needed. The flag
        // shows that the permission check comes first: without a permitted line the function must
        // not be called at all.
        SmsListRequest::request(QStringLiteral("Folder"), QStringLiteral("Folder"), [&] {
            asked = true;
            return ids;
        });
        QCOMPARE(shown, QStringList{SmsListRequest::kNoPermission});
        QVERIFY(!asked);

        addLine(d, 9830001, 1, User);
        // Drops the refusal recorded above, so that the checks below see only what the later
        // requests show.
        shown.clear();
        // "بازگشت" in the composer: nothing.
        uitest::whenModal([](QWidget *w) { w->findChild<QAction *>(QStringLiteral("aReturn"))->trigger(); },
                          uitest::named(QStringLiteral("SMSMessageForm")));
        SmsListRequest::request(QStringLiteral("Folder"), QStringLiteral("Folder"), [&] { return ids; });
        QVERIFY(shown.isEmpty());
        QCOMPARE(queuedCount(d), 0);

        uitest::whenModal(
            [](QWidget *w) {
                // keyClicks turns each letter into a key through Latin-1, so the text typed here
                // must stay Latin; longMessage inserts its Persian text straight into the editor
                // instead.
                auto *form = qobject_cast<TSMSMessageForm *>(w);
                QTest::keyClicks(form->MessageEdit(), QStringLiteral("Hello"));
                form->findChild<QAction *>(QStringLiteral("aAccept"))->trigger();
            },
            uitest::named(QStringLiteral("SMSMessageForm")));
        SmsListRequest::request(QStringLiteral("Folder"), QStringLiteral("Folder"), [&] { return ids; });
        QCOMPARE(queuedCount(d), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSSend")).toString(), QStringLiteral("Hello"));
        // The first message carries both counts, split by a carriage return: 1 waiting for
        // approval, from the eleven-digit number, and 1 with a problem, from "912". Returning from
        // the composer had shown nothing, so both messages belong to this request.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.first(), QStringLiteral("تعداد پیامک های نیازمند تایید : 1") + QChar(13) +
                                    QStringLiteral("تعداد پیامک های دارای اشکال : 1"));
    }

    // The branch's keys: 101 first; after 1201, 1301.
    void keys_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void keys()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = folderWithMobile(d, QStringLiteral("09121234567"));
        // The same request each time, so that only the rows already in the table can change the
        // key returned.
        const auto request = [&] {
            return Tprojehsms::Requestsms(QStringLiteral("x"), QStringLiteral("Folder"), QStringLiteral("Folder"),
                                          folder, 0, 0, 0, 0, 0, 0);
        };
        QCOMPARE(request(), 101);
        // Puts a gap after 101. The next key is the branch's greatest plus 100, so 1201 gives 1301
        // and the free 201 is not used; the step of 100 leaves the last two digits, 01, as they
        // are.
        d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId) VALUES (1201, 1)"));
        QCOMPARE(request(), 1301);
    }

    // A list longer than one stored statement: keys follow the branch's greatest one in list
    // order, and each row carries its own case file and its own filled text.
    void longList_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longList()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Gives the branch a greatest key to continue from, so the list must start at 1301 and not
        // at 101.
        d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId) VALUES (1201, 1)"));
        QList<qint64> ids;
        for (int i = 0; i < 25; ++i) {
            Fixtures::Household h;
            // Each case file gets its own number and name: "0912100" followed by 1000 to 1024
            // makes eleven digits, and the name ends in i. A value bound to the wrong row of a
            // multi-row insert would therefore show up below.
            h.extra = {{QStringLiteral("FolderMobile"), QStringLiteral("0912100%1").arg(1000 + i)},
                       {QStringLiteral("Name"), QStringLiteral("نام%1").arg(i)}};
            ids << Fixtures::addHousehold(d, h);
        }
        SMSMessageResult m;
        m.SMSMessageText = QStringLiteral("«نام سرپرست» گرامی");
        QCOMPARE(SmsListRequest::queueAll(m, QStringLiteral("Folder"), QStringLiteral("Folder"), ids).queued, 25);
        // The condition leaves out the row 1201 inserted by hand, so only the 25 new ones are
        // read.
        QSqlQuery q = d.exec(QStringLiteral("SELECT SMSId, ObjectId, FolderId, Message, Mobile FROM SMSSend WHERE "
                                            "SMSId > 1201 ORDER BY SMSId"));
        for (int i = 0; i < 25; ++i) {
            QVERIFY(q.next());
            // Keys run from 1301 to 1301 + 100 * 24 = 3701 without a gap, and in key order the
            // rows must follow the order of ids.
            QCOMPARE(q.value(0).toLongLong(), 1301 + 100 * i);
            QCOMPARE(q.value(1).toLongLong(), ids.at(i));
            QCOMPARE(q.value(2).toLongLong(), ids.at(i));
            QCOMPARE(q.value(3).toString(), QStringLiteral("نام%1 گرامی").arg(i));
            QCOMPARE(q.value(4).toString(), QStringLiteral("0912100%1").arg(1000 + i));
        }
        // A 26th row would mean that part of the list was stored twice where it is split into
        // statements.
        QVERIFY(!q.next());
    }

    // Two workstations queuing 500 messages each at the same time get 1,000 distinct keys.
    void twoConnections_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void twoConnections()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        const qint64 folder = folderWithMobile(tdb.db(), QStringLiteral("09121234567"));
        // One slot per thread: each worker writes only to its own element, so no lock is needed,
        // and the main thread reads them only after both joins.
        QList<qint64> keys[2];
        QString errors[2];
        const auto work = [&](int n) {
            try {
                // The connection is opened, used and closed inside the worker, because a Qt SQL
                // connection may only be used in the thread that created it.
                std::unique_ptr<db::Database> own = tdb.openAnother();
                // The message is filled in by hand and goes straight to SmsData::queue, without
                // the session, placeholder and number handling of Requestsms, so the test is about
                // how keys are handed out under competing writers.
                SmsData::WaitingMessage m;
                m.folderId = folder;
                m.message = QStringLiteral("متن");
                m.mobile = QStringLiteral("09121234567");
                for (int i = 0; i < 500; ++i)
                    keys[n] << SmsData::queue(*own, m, 1);
                own->close();
            } catch (const std::exception &e) {
                // An exception leaving a thread's function would end the whole program, so its
                // text is kept and checked in the main thread.
                errors[n] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(work, 0);
        std::thread b(work, 1);
        // Both joins must come before the first QVERIFY: a failed check returns from the function,
        // and destroying a thread that is still joinable calls std::terminate.
        a.join();
        b.join();
        QVERIFY2(errors[0].isEmpty(), qPrintable(errors[0]));
        QVERIFY2(errors[1].isEmpty(), qPrintable(errors[1]));
        // A set drops duplicates, so one key given to both workers would leave fewer than 1000
        // entries.
        QSet<qint64> all(keys[0].cbegin(), keys[0].cend());
        all.unite(QSet<qint64>(keys[1].cbegin(), keys[1].cend()));
        QCOMPARE(all.size(), 1000);
        QVERIFY(!all.contains(0));
        QCOMPARE(queuedCount(tdb.db()), 1000);
    }

    // Placeholders filled from the case file, the person or the voucher; what cannot be filled
    // or has no number to go to is not queued.
    void placeholders_data()
    {
        TestDatabase::addEngineColumn();
        // Besides "Folder" and "Person" this column holds the case names "Sly", "Orphan" and
        // "Homeless"; the test body prepares the data for these and then requests with the real
        // object kind.
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("stored"); // empty: not queued
        for (const QString &e : TestDatabase::availableEngines()) {
            // The byte array needs a name of its own: en points into its buffer, which must live
            // until the last addRow of this round.
            const QByteArray name = e.toUtf8();
            const char *en = name.constData();
            QTest::addRow("%s once", en) << e << "Folder"
                                         << "سلام «نام سرپرست»"
                                         << "09121234567"
                                         << "سلام رضا";
            // Both occurrences must be replaced, and the punctuation around them kept.
            QTest::addRow("%s twice", en) << e << "Folder"
                                          << "«نام سرپرست»، «نام سرپرست»!"
                                          << "09121234567"
                                          << "رضا، رضا!";
            // Both kinds of placeholder appear in one text: the first is filled from the person,
            // the second from the family name of the person's case file.
            QTest::addRow("%s person", en) << e << "Person"
                                           << "«نام مددجو» «نام خانوادگی سرپرست»"
                                           << "9121234567"
                                           << "علی کریمی";
            // A placeholder of the person part means nothing for a case file, so it is left in the
            // text as written and the message is still queued, unlike a known placeholder whose
            // query finds no row.
            QTest::addRow("%s other part's placeholder stays", en) << e << "Folder"
                                                                   << "«نام مددجو»"
                                                                   << "09121234567"
                                                                   << "«نام مددجو»";
            // a stored name holding a placeholder's text is put in as it is
            QTest::addRow("%s stored name holding a placeholder", en) << e << "Sly"
                                                                      << "«نام سرپرست» «نام خانوادگی سرپرست»"
                                                                      << "09121234567"
                                                                      << "«نام خانوادگی سرپرست» کریمی";
            QTest::addRow("%s no row", en) << e << "Orphan"
                                           << "«نام سرپرست»"
                                           << "09121234567"
                                           << "";
            QTest::addRow("%s person without case file", en) << e << "Homeless"
                                                             << "x"
                                                             << "09121234567"
                                                             << "";
            QTest::addRow("%s 9 digits", en) << e << "Folder"
                                             << "x"
                                             << "912123456"
                                             << "";
            if (e != u"PostgreSQL") // PostgreSQL keeps 11 characters of FolderMobile
                QTest::addRow("%s 12 digits", en) << e << "Folder"
                                                  << "x"
                                                  << "091212345678"
                                                  << "";
            QTest::addRow("%s 11 without 0", en) << e << "Folder"
                                                 << "x"
                                                 << "91212345678"
                                                 << "";
            QTest::addRow("%s 10 digits", en) << e << "Folder"
                                              << "x"
                                              << "9121234567"
                                              << "x";
        }
    }
    void placeholders()
    {
        QFETCH(QString, engine);
        QFETCH(QString, objectName);
        QFETCH(QString, text);
        QFETCH(QString, mobile);
        QFETCH(QString, stored);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Fixtures::Household h;
        h.extra = {{QStringLiteral("FolderMobile"), mobile},
                   {QStringLiteral("Name"), QStringLiteral("رضا")},
                   {QStringLiteral("Family"), QStringLiteral("کریمی")}};
        const qint64 folder = Fixtures::addHousehold(d, h);
        qint64 object = folder;
        QString kind = objectName;
        if (objectName == u"Person") {
            object = Fixtures::addPerson(d, folder);
        } else if (objectName == u"Homeless") {
            object = Fixtures::addPerson(d, folder);
            // Cuts the person off from the case file, and so from the mobile number stored there;
            // the request must be refused although its text needs no filling.
            d.exec(QStringLiteral("UPDATE Person SET FolderId = NULL WHERE Person_Code = ?"), {object});
            kind = QStringLiteral("Person");
        } else if (objectName == u"Sly") {
            // The head's first name is now itself the text of the family-name placeholder.
            // Replacing one placeholder after another over the whole text would fill it again and
            // give the family name twice; the expected result keeps the stored name as it is.
            d.exec(QStringLiteral("UPDATE Folder SET Name = ? WHERE FolderId = ?"),
                   {QStringLiteral("«نام خانوادگی سرپرست»"), folder});
            kind = QStringLiteral("Folder");
        } else if (objectName == u"Orphan") {
            // A case-file placeholder whose query finds no row.
            d.exec(
                QStringLiteral("UPDATE SMSField SET FieldSql = 'SELECT Name FROM Folder WHERE FolderId = @ + 1000000' "
                               "WHERE SMSFieldId = 2"));
            // In the stored query @ stands for the object's id, so adding 1000000 looks for a case
            // file that does not exist. The request must then be refused, not sent with a blank
            // where the name belongs.
            kind = QStringLiteral("Folder");
        }
        const qint64 id = Tprojehsms::Requestsms(text, QStringLiteral("Folder"), kind, object, 0, 0, 0, 0, 0, 0);
        // As in mobileChecked, a refusal is -1 with no row, and the missing row reads as empty
        // text in the next check.
        QCOMPARE(id == -1, stored.isEmpty());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSSend")).toString(), stored);
    }

    // A message filled from the case file is committed at once and leaves no statement standing on
    // a row: another workstation sees it queued, and this one then sees what that one wrote.
    void placeholdersLeaveNoSnapshot_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void placeholdersLeaveNoSnapshot()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = folderWithMobile(d, QStringLiteral("09121234567"));
        // The text has a placeholder on purpose: filling it runs a SELECT on this connection, the
        // statement that must be finished by the time the request returns.
        QVERIFY(Tprojehsms::Requestsms(QStringLiteral("«نام سرپرست»"), QStringLiteral("Folder"),
                                       QStringLiteral("Folder"), folder, 0, 0, 0, 0, 0, 0) > 0);
        // A second connection sees only committed rows, so a count of 1 proves that the request
        // did not leave its transaction open.
        std::unique_ptr<db::Database> other = tdb.openAnother();
        QCOMPARE(queuedCount(*other), 1);
        other->exec(QStringLiteral("UPDATE Folder SET Name = ? WHERE FolderId = ?"), {QStringLiteral("مریم"), folder});
        // On SQLite a SELECT left standing on a row keeps its read transaction open; depending on
        // the journal mode, it would block the other connection's update or keep showing this one
        // the old name, and the count would be 0.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = ? AND Name = ?"),
                          {folder, QStringLiteral("مریم")})
                     .toInt(),
                 1);
    }

    // A text pasted past the 1000-character column is cut in the composer, so it is queued on
    // PostgreSQL too.
    void longMessage_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longMessage()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = folderWithMobile(d, QStringLiteral("09121234567"));
        // Without a permitted line request() stops at the warning and the composer never opens, as
        // listFlow shows.
        addLine(d, 9830001, 1, User);
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
        TLib::setErrorDisplayHook([](const QString &) {});
        // 5 characters repeated 240 times make 1200, which is 200 more than the column holds.
        const QString text = QStringLiteral("سلام ").repeated(240);
        uitest::whenModal(
            [&text](QWidget *w) {
                auto *form = qobject_cast<TSMSMessageForm *>(w);
                form->MessageEdit()->insertPlainText(text);
                form->findChild<QAction *>(QStringLiteral("aAccept"))->trigger();
            },
            uitest::named(QStringLiteral("SMSMessageForm")));
        SmsListRequest::request(QStringLiteral("Folder"), QStringLiteral("Folder"), [&] { return QList{folder}; });
        QCOMPARE(queuedCount(d), 1);
        // The first 1000 characters are exactly 200 repeats and end in a space, so the comparison
        // also requires that the space at the end is kept.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSSend")).toString(), text.left(1000));
    }

    // A requesting user whose full name outgrows the 100-character column still queues.
    void longUserName_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longUserName()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = folderWithMobile(d, QStringLiteral("09121234567"));
        // 9 characters repeated 11 times give 99, so the first name and the joining space carry
        // the full name past 100; the check on full.size() guards that precondition.
        session().CurrentUserFamily = QStringLiteral("طباطبایی ").repeated(11);
        const QString full = session().CurrentUserFirstName + QLatin1Char(' ') + session().CurrentUserFamily;
        QVERIFY(full.size() > 100);
        QCOMPARE(Tprojehsms::Requestsms(QStringLiteral("x"), QStringLiteral("Folder"), QStringLiteral("Folder"), folder,
                                        0, 0, 0, 0, 0, 0),
                 101);
        // The name is cut at the end to its first 100 characters, and the cut has to be made
        // before the insert, because PostgreSQL refuses an over-long value where SQLite would
        // store it whole.
        QCOMPARE(d.scalar(QStringLiteral("SELECT RequestSendUser FROM SMSSend")).toString(), full.left(100));
    }
};

// The tests open real widgets, so the main function generated here has to create a QApplication.
// The moc file is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestSmsQueue)
#include "tst_smsqueue.moc"
