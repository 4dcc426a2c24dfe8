// Text-message figures: 50,000 messages with two placeholders queued in one transaction against
// the same reads and inserts run bare; 2,000 single sends against a fake provider on loopback
// against the same 2,000 requests made bare; one group send of 5,000 messages. SQLite, and
// PostgreSQL when VELNORA_TEST_PG names a server.
//
//   build/bench/velnora_messaging_bench_sms [messages] [sends] [group]

#include "SmsBench.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/sms/SmsListRequest.h"
#include "messaging/sms/SmsProviderClient.h"
#include "messaging/sms/Tprojehsms.h"
#include "platform/db/Transaction.h"
#include "platform/net/JsonWriter.h"
#include "platform/net/RestClient.h"
#include "platform/testing/FakeHttpServer.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

using namespace messaging;
using smsbench::print;

namespace {

// The bare request below carries this number as text, +9830001234, and the SMSLine and SMSSecurity
// rows are stored under it, so a change here has to be made in that body too.
const qint64 Line = 30001234;
// Holds the two placeholders that bareQueue replaces by hand; a placeholder altered here must be
// altered there too, or the bare run would store the text unfilled.
const QString Text = QStringLiteral("«نام سرپرست» «نام خانوادگی سرپرست» گرامی، کمک ماهانه شما واریز شد.");

// Adds the case files in one transaction and returns their ids in order. Each gets a mobile number
// of its own: i = 0 gives 09121000000 and i = 999 gives 09121000999.
QList<qint64> households(db::Database &d, int count)
{
    QList<qint64> out;
    db::Transaction tx(d);
    for (int i = 0; i < count; ++i) {
        Fixtures::Household h;
        h.extra = {{QStringLiteral("FolderMobile"), QStringLiteral("0912%1").arg(1000000 + i)},
                   {QStringLiteral("Name"), QStringLiteral("رضا")},
                   {QStringLiteral("Family"), QStringLiteral("کریمی")}};
        out << Fixtures::addHousehold(d, h);
    }
    tx.commit();
    return out;
}

// The reads and the insert of one queued message, as plain statements.
double bareQueue(db::Database &d, const QList<qint64> &ids)
{
    QElapsedTimer t;
    t.start();
    db::Transaction tx(d);
    qint64 key = 0;
    for (const qint64 id : ids) {
        // Selects the id it was given, since this read is part of the work being timed. The reads
        // that follow also stay one statement per value rather than a single select of the row.
        const qint64 folder =
            d.scalar(QStringLiteral("SELECT FolderId FROM Folder WHERE FolderId = ?"), {id}).toLongLong();
        const QString mobile =
            d.scalar(QStringLiteral("SELECT FolderMobile FROM Folder WHERE FolderId = ?"), {folder}).toString();
        QString text = Text;
        text.replace(QStringLiteral("«نام سرپرست»"),
                     d.scalar(QStringLiteral("SELECT Name FROM Folder WHERE FolderId = ?"), {folder}).toString());
        text.replace(QStringLiteral("«نام خانوادگی سرپرست»"),
                     d.scalar(QStringLiteral("SELECT Family FROM Folder WHERE FolderId = ?"), {folder}).toString());
        // The last two digits of a key are the branch, 9, and the rest counts up. With no row the
        // maximum reads as 0 and the first key is 109; then 109 / 100 + 1 = 2 gives 209. Each MAX
        // sees the rows inserted earlier in this same transaction.
        key = (d.scalar(QStringLiteral("SELECT MAX(SMSId) FROM SMSSend WHERE BranchId = 9")).toLongLong() / 100 + 1) *
                  100 +
              9;
        d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId, FolderId, Message, Mobile, State, Send) "
                              "VALUES (?, 9, ?, ?, ?, 'x', 0)"),
               {key, folder, text, mobile});
    }
    // The commit falls inside the measured time, so writing the batch to disk counts.
    tx.commit();
    return double(t.elapsed());
}

// The steps feed one another: the queue run leaves the waiting rows, the single sends take them
// from the front, and the group send takes the ones after those.
void runEngine(const QString &engine, int messages, int sends, int group)
{
    TestDatabase tdb(engine);
    if (!tdb.isValid()) {
        print(engine + QStringLiteral(": no database (") + tdb.error() + QLatin1Char(')'));
        return;
    }
    db::Database &d = tdb.db();
    loginTestUser(-1);
    const QList<qint64> folders = households(d, 1000);
    QList<qint64> ids;
    // Goes round the 1,000 case files as often as needed: message 1000 belongs to the first one
    // again, and 50,000 messages make 50 for each.
    for (int i = 0; i < messages; ++i)
        ids << folders.at(i % folders.size());

    const double bare = bareQueue(d, ids);
    // Clears the bare run's rows, so the queue run starts from an empty table too and the sends
    // below find its messages alone.
    d.exec(QStringLiteral("DELETE FROM SMSSend"));
    SMSMessageResult m;
    m.SMSMessageText = Text;
    QElapsedTimer t;
    t.start();
    const SmsListRequest::Counts c =
        SmsListRequest::queueAll(m, QStringLiteral("Folder"), QStringLiteral("Folder"), ids);
    const double queued = double(t.elapsed());
    // Elapsed times are whole milliseconds and may be 0 on a tiny run; the divisor is held at 1 or
    // more for that.
    print(QStringLiteral("%1: queue %2 messages with two placeholders in one transaction: %3 ms (bare %4 ms, "
                         "%5x; goal < 5000 ms and 2x)")
              .arg(engine)
              .arg(c.queued)
              .arg(queued, 0, 'f', 0)
              .arg(bare, 0, 'f', 0)
              .arg(queued / std::max(1.0, bare), 0, 'f', 2));

    FakeHttpServer server;
    // A single send is answered with the result 7001, a group send with an empty list. The last
    // count relies on the difference: it takes rows marked sent that have no RefId.
    server.answer("/class/sms/restful/sendSms_OneToMany.php", FakeAnswer::json(R"({"errCode":"0","result":["7001"]})"));
    server.answer("/class/sms/restful/sendSms_ManyToMany_v2.php", FakeAnswer::json(R"({"errCode":"0","result":"[]"})"));
    // A reference to settings that outlive this function, which is why they are put back at its
    // end.
    SmsEndpoints &e = smsEndpoints();
    e.fromSettings = false;
    e.melliUrl = server.baseUrl().toString();
    d.exec(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSUser, SMSPass, SMSDargah, SMSActive, gsm, SMSSamanehId) "
                          "VALUES (?, 'acct', 'bench-pass', '1000', 1, 0, 'SMSMelli')"),
           {Line});
    // Grants sending on the line to user -1, the one logged in above.
    d.exec(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (-1, ?, 1)"), {Line});

    // Bare: the same request (headers, account, body), posted and read.
    RestClient client;
    RestRequest r;
    r.url = server.url(QStringLiteral("/class/sms/restful/sendSms_OneToMany.php"));
    r.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                 {"Accept-Charset", "UTF-8, *;q=0.8"},
                 {"Accept-Encoding", "identity"}};
    r.basicAlways = true;
    r.timeoutMs = e.timeoutMs;
    r.maxAnswerBytes = e.maxAnswerBytes;
    // Built once, outside the timing, so the bare figure holds no JSON work. It goes to the first
    // household's number, with the placeholders left in the text.
    const QByteArray body = JsonWriter()
                                .add(QStringLiteral("uname"), QStringLiteral("acct"))
                                .add(QStringLiteral("pass"), QStringLiteral("bench-pass"))
                                .add(QStringLiteral("from"), QStringLiteral("+9830001234"))
                                .add(QStringLiteral("to"), QStringList{QStringLiteral("+989121000000")})
                                .add(QStringLiteral("msg"), Text)
                                .toJson();
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSId FROM SMSSend ORDER BY SMSId"));
    QList<qint64> waiting;
    while (q.next())
        waiting << q.value(0).toLongLong();
    q.finish();
    // In alternating rounds, so that a change in the machine's load weighs on both alike.
    constexpr int kRounds = 4;
    double bareSends = 0, single = 0;
    int sent = 0;
    for (int round = 0, i = 0; round < kRounds; ++round) {
        // Multiplies before dividing, so the last round reaches the full number: 2,000 sends stop
        // at 500, 1,000, 1,500 and 2,000. A shorter queue caps it.
        const int until = std::min<int>(sends * (round + 1) / kRounds, int(waiting.size()));
        t.restart();
        // Counts with k and leaves i alone, so the loop after it covers the same range: 500 to 999
        // in the second round for both.
        for (int k = i; k < until; ++k)
            client.postSync(r, body, "application/json");
        bareSends += double(t.elapsed());
        t.restart();
        // Moves i on for the next round. A send counts only when DirectSend gives back the id it
        // was handed.
        for (; i < until; ++i)
            sent += Tprojehsms::DirectSend(waiting.at(i), Line) == waiting.at(i) ? 1 : 0;
        single += double(t.elapsed());
    }
    print(QStringLiteral("%1: %2 single sends: %3 ms (%4 sent; the same requests bare %5 ms, %6x; goal 2x)")
              .arg(engine)
              .arg(sends)
              .arg(single, 0, 'f', 0)
              .arg(sent)
              .arg(bareSends, 0, 'f', 0)
              .arg(single / std::max(1.0, bareSends), 0, 'f', 2));
    QList<qint64> groupIds;
    QStringList to, texts;
    // Starts behind the messages sent singly, at index 2,000 by default, and takes fewer than
    // asked when the queue runs out. The three lists are filled together and match by index.
    for (int i = sends; i < sends + group && i < waiting.size(); ++i) {
        groupIds << waiting.at(i);
        to << QStringLiteral("09121234567");
        texts << Text;
    }
    t.restart();
    const QStringList answers = Tprojehsms::SendGroupSMS(groupIds, to, texts, Line, 0, 0, 0, 0, 0);
    const double grouped = double(t.elapsed());
    print(QStringLiteral("%1: one group send of %2 messages: %3 ms (%4 marked sent; goal < 2000 ms)")
              .arg(engine)
              .arg(groupIds.size())
              .arg(grouped, 0, 'f', 0)
              .arg(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 1 AND RefId IS NULL")).toInt()));
    Q_UNUSED(answers);
    // The fake server goes away with this function, so its address must not stay behind for the
    // next engine's run.
    smsEndpoints() = {};
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is made, since the platform plugin is chosen then; the
    // run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A missing argument takes its default; one that is not a number reads as 0 and leaves its
    // part with nothing to do.
    const int messages = args.value(1, QStringLiteral("50000")).toInt();
    const int sends = args.value(2, QStringLiteral("2000")).toInt();
    const int group = args.value(3, QStringLiteral("5000")).toInt();
    smsbench::begin();
    for (const QString &engine : TestDatabase::availableEngines())
        runEngine(engine, messages, sends, group);
    smsbench::end();
    return 0;
}
