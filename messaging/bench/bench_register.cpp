// The central register's upload: one pass of pending direct payments against a fake register on
// loopback that answers at once, against the same requests sent bare (bodies made beforehand, no
// database); the database's share (pages read and marks written, no network) apart; the memory
// the run holds and the user-interface thread's longest stall. SQLite, and PostgreSQL when
// VELNORA_TEST_PG names a server; with the load average before and after.
//
//   build/bench/velnora_messaging_bench_register [payments]
//
// The fake register answers on the user-interface thread; the upload and the bare requests are
// both sent from a thread of their own.

#include "SmsBench.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibSettings.h"
#include "messaging/data/RegisterData.h"
#include "messaging/register/RegisterBodies.h"
#include "messaging/register/RegisterClient.h"
#include "messaging/register/RegisterUpload.h"
#include "platform/db/Transaction.h"
#include "platform/net/RestClient.h"
#include "platform/testing/FakeHttpServer.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

using namespace messaging;
using RegisterData::Pass;
using smsbench::print;

namespace {

// Connections this machine still holds after closing (TIME_WAIT). Each run leaves one for every
// request for a minute, and a new connection is slower to open among many of them: every run
// starts once the last one's have gone, so none pays for another's.
qint64 closingConnections()
{
    qint64 n = 0;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> cols = line.simplified().split(' ');
            if (cols.size() > 3 && cols.at(3) == "06")
                ++n;
        }
    }
    return n;
}

void waitForClosedConnections()
{
    QElapsedTimer waited;
    waited.start();
    while (closingConnections() > 1000 && waited.elapsed() < 120000)
        QThread::msleep(500);
}

// Resident memory in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The longest time the event loop did not turn while something ran (a 1 ms timer stamps it).
struct StallMeter
{
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    StallMeter()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            longest = qMax(longest, now - last);
            last = now;
        });
        clock.start();
        timer.start();
    }
};

// The case files' tables the research pass reads, where this library's database lacks them.
void researchTables(db::Database &d)
{
    if (!d.tableExists(QStringLiteral("Scholar")))
        d.exec(QStringLiteral("CREATE TABLE Scholar (ScholarId INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                              "Family VARCHAR(50))"));
    if (!d.tableExists(QStringLiteral("Research")))
        d.exec(QStringLiteral("CREATE TABLE Research (ResearchId BIGINT NOT NULL PRIMARY KEY, Person_Code BIGINT, "
                              "ScholarId INTEGER, ResearchDate VARCHAR(10), ResearchView TEXT, HelpComment TEXT, "
                              "SyncState SMALLINT)"));
}

void fill(db::Database &d, qint64 payments)
{
    Fixtures::bulkHouseholds(d, 500, 4, 7);
    for (const char *t : {"Folder", "Person", "DirectPayment", "HavalehPay", "Variz"})
        d.exec(QStringLiteral("UPDATE %1 SET SyncState = 0").arg(QLatin1String(t)));
    QList<qint64> persons;
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT Person_Code FROM Person WHERE NatCode IS NOT NULL ORDER BY Person_Code"));
    while (q.next())
        persons << q.value(0).toLongLong();
    q.finish();
    db::Transaction tx(d);
    for (qint64 i = 0; i < payments; ++i) {
        d.execPrepared(QStringLiteral("INSERT INTO DirectPayment (Person_Code, KhadamatTypeId, HesabId, Date, "
                                      "PaymentTypeID, Amount, Cmnt, Year, SyncState) "
                                      "VALUES (?, 1001, 1, '1403/05/10', ?, ?, 'کمک ماهانه', 1403, 1)"),
                       {persons.at(int(i % persons.size())), int(1 + i % 2), 100000 + i});
    }
    tx.commit();
}

// Pages read and marks written for every pending payment, as the upload does them, no network.
double databaseShare(db::Database &d)
{
    QElapsedTimer t;
    t.start();
    RegisterData::PageCursor cursor;
    qint64 rows = 0;
    for (;;) {
        const QList<RegisterData::PendingRow> page = RegisterData::nextPage(d, Pass::DirectPayments, cursor, 200);
        if (page.isEmpty())
            break;
        for (const RegisterData::PendingRow &r : page) {
            RegisterData::markSent(d, Pass::DirectPayments, r.key, r.sent);
            ++rows;
        }
    }
    return t.elapsed() / 1000.0;
}

// The same bodies posted from a thread of their own as the upload sends them: over one
// connection, up to RegisterUpload::kInFlight out at once; nothing read or written.
double bare(const QList<QByteArray> &bodies, FakeHttpServer &server, qint64 *stall)
{
    const RestRequest request = RegisterClient::request(RegisterPaths::Payment, true, QStringLiteral("tok-1"));
    StallMeter meter;
    QElapsedTimer t;
    t.start();
    QThread thread;
    qsizetype sent = 0;
    int out = 0;
    QEventLoop loop;
    auto *client = new RestClient;
    client->moveToThread(&thread);
    std::function<void()> sendNext = [&] {
        while (out < RegisterUpload::kInFlight && sent < bodies.size()) {
            ++out;
            client->postInLine(request, bodies.at(sent++), "application/json", [&](const RestResponse &) {
                --out;
                sendNext();
            });
        }
        if (out == 0 && sent >= bodies.size())
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    QObject::connect(&thread, &QThread::started, client, [&] { sendNext(); });
    QObject::connect(&thread, &QThread::finished, client, &QObject::deleteLater);
    // The fake keeps every request it got: emptied as the run goes, so it holds no memory.
    QTimer clear;
    QObject::connect(&clear, &QTimer::timeout, &server, [&server] { server.clearRequests(); });
    clear.start(200);
    thread.start();
    loop.exec();
    const double seconds = t.elapsed() / 1000.0;
    thread.quit();
    thread.wait();
    *stall = meter.longest;
    return seconds;
}

void run(const QString &engine, qint64 payments)
{
    TestDatabase tdb(engine);
    loginTestUser(-1);
    db::Database &d = tdb.db();
    researchTables(d);
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = 'bench' WHERE SettingName = 'KuvUsername'"));
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = 'bench-pass' WHERE SettingName = 'KuvPassword'"));
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '77' WHERE SettingName = 'KuvKheiriehId'"));
    fill(d, payments);

    FakeHttpServer server;
    server.answer(RegisterPaths::Token.toUtf8(), FakeAnswer::json(R"({"IsSuccess":true,"Data":"tok-1"})"));
    server.answer(RegisterPaths::Payment.toUtf8(), FakeAnswer::json(R"({"IsSuccess":true})"));
    registerEndpoints().fromSettings = false;
    registerEndpoints().baseUrl = server.baseUrl().toString();
    TLib::setInternetConnectionHook([] { return true; });

    // The bodies of the bare run, made beforehand.
    QList<QByteArray> bodies;
    {
        RegisterData::PageCursor cursor;
        for (;;) {
            const QList<RegisterData::PendingRow> page = RegisterData::nextPage(d, Pass::DirectPayments, cursor, 1000);
            if (page.isEmpty())
                break;
            for (const RegisterData::PendingRow &r : page)
                bodies << RegisterBodies::body(Pass::DirectPayments, r, QStringLiteral("77"));
        }
    }

    // The same requests bare before and after the upload, then the upload, its memory sampled as it
    // goes; each starts once the connections of the one before have closed.
    qint64 bareStall = 0;
    waitForClosedConnections();
    const double bareBefore = bare(bodies, server, &bareStall);
    const double before = residentMb();
    double peak = before;
    RegisterUpload upload(d);
    // The fake keeps every request it got: emptied as the run goes, so it holds no memory.
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, &server, [&] {
        server.clearRequests();
        peak = qMax(peak, residentMb());
    });
    sample.start(200);
    UploadSummary summary;
    QEventLoop loop;
    QObject::connect(&upload, &RegisterUpload::finished, [&](const UploadSummary &s) {
        summary = s;
        loop.quit();
    });
    waitForClosedConnections();
    StallMeter meter;
    QElapsedTimer t;
    t.start();
    upload.start();
    loop.exec();
    const double uploadSeconds = t.elapsed() / 1000.0;
    sample.stop();
    const qint64 uploadStall = meter.longest;
    const qint64 left =
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE SyncState IS NULL OR SyncState > 0"))
            .toLongLong();

    d.exec(QStringLiteral("UPDATE DirectPayment SET SyncState = 1"));
    const double dbSeconds = databaseShare(d);
    qint64 bareStall2 = 0;
    waitForClosedConnections();
    const double bareAfter = bare(bodies, server, &bareStall2);
    bareStall = qMax(bareStall, bareStall2);
    const double bareSeconds = (bareBefore + bareAfter) / 2;

    print(QStringLiteral("%1: %2 payments; upload %3 s (accepted %4, left pending %5%6), bare %7 s (before %9 s, "
                         "after %10 s), ratio %8 (goal 1.5)")
              .arg(engine)
              .arg(payments)
              .arg(uploadSeconds, 0, 'f', 2)
              .arg(summary.accepted)
              .arg(left)
              .arg(summary.endedWith.isEmpty() ? QString() : QStringLiteral(", ended: ") + summary.endedWith)
              .arg(bareSeconds, 0, 'f', 2)
              .arg(uploadSeconds / bareSeconds, 0, 'f', 2)
              .arg(bareBefore, 0, 'f', 2)
              .arg(bareAfter, 0, 'f', 2));
    print(QStringLiteral("  database share (pages of 200 read, each mark written; no network): %1 s, %2 ms a row")
              .arg(dbSeconds, 0, 'f', 2)
              .arg(dbSeconds * 1000.0 / qMax<qint64>(1, payments), 0, 'f', 3));
    print(QStringLiteral("  memory: %1 MB before the upload, %2 MB at its largest")
              .arg(before, 0, 'f', 1)
              .arg(peak, 0, 'f', 1));
    print(QStringLiteral("  longest UI-thread stall: upload %1 ms, bare %2 ms (goal 100 ms)")
              .arg(uploadStall)
              .arg(bareStall));
    registerEndpoints() = {};
    InquiryToken().clear();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qint64 payments = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    smsbench::begin();
    for (const QString &engine : TestDatabase::availableEngines())
        run(engine, payments);
    smsbench::end();
    return 0;
}
