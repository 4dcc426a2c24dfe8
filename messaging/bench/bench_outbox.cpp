// Outbox figures on SQLite: 100,000 queued and sent messages (5,000 of them today, waiting) of
// 100 users on 5 lines, joined to 1,000 case files. Each tab's first rows with the date
// condition on and off against the same first page read bare; a filter change and a title-click
// sort; selecting all of today's waiting messages with their keys. Medians of the repeats.
//
//   build/bench/velnora_messaging_bench_outbox [rows] [repeats]

#include "SmsBench.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/data/SmsOutboxData.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/ui/SMSSendForm.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/grid/SqlListModel.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>

using namespace foundation;

using namespace messaging;
using smsbench::print;

namespace {

// A fixed day shared by the login, the generated rows and the filters, so the row counts do not
// depend on the date of the run.
const QString Today = QStringLiteral("1403/05/10");

// Sorts its own copy. With 7 runs it returns the fourth smallest; with an even count the upper of
// the middle two, so the third of 4. No runs give 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Times each call separately, in milliseconds, so that one slow run, such as a cold first one,
// hardly moves the median.
template <typename F> double timed(int repeats, F &&f)
{
    QList<double> runs;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs << double(t.nsecsElapsed()) / 1e6;
    }
    return median(runs);
}

// Fills the tables in one transaction, which spares SQLite a commit for each insert. The values
// follow from the row number alone, so two runs with the same row count get the same messages.
void fill(db::Database &d, int rows)
{
    db::Transaction tx(d);
    QList<qint64> folders;
    for (int i = 0; i < 1000; ++i) {
        Fixtures::Household h;
        h.extra = {{QStringLiteral("Name"), QStringLiteral("رضا")},
                   {QStringLiteral("Family"), QStringLiteral("کریمی")}};
        folders << Fixtures::addHousehold(d, h);
    }
    for (int u = 1; u <= 100; ++u)
        d.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Name, Family) VALUES (?, ?, 'کاربر', ?)"),
               {u, QStringLiteral("user%1").arg(u), QString::number(u)});
    for (int l = 1; l <= 5; ++l)
        d.exec(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSUser, SMSPass, SMSDargah, SMSActive, SMSSamanehId) "
                              "VALUES (?, 'acct', 'p', '1000', 1, 'SMSMelli')"),
               {30000 + l});
    // The names are split at spaces, and batch.add() below must give its 15 values in this same
    // order.
    db::BatchInsert batch(d, QStringLiteral("SMSSend"),
                          QStringLiteral("SMSId BranchId FolderId Date Time Message Mobile State PartName ObjectName "
                                         "ObjectId SMSLine RequestSendUser AllowSendUser Send")
                              .split(QLatin1Char(' ')));
    const int today = 5000;
    for (int i = 0; i < rows; ++i) {
        // The last 5,000 rows are today's: with 100,000 rows, those from i = 95,000 on.
        const bool isToday = i >= rows - today;
        // Earlier messages over 130 days, two of every three of them sent.
        const int day = isToday ? 0 : 1 + i % 130;
        // Counts forward from 1403/01/01 in months of 31 days, which the first six Solar months
        // have. Day 130 gives 1403/01/01; day 1 gives 129 / 31 = 4 and 129 % 31 = 5, so
        // 1403/05/06. The earlier rows thus stay before Today.
        const QString date = isToday ? Today
                                     : QStringLiteral("1403/%1/%2")
                                           .arg(1 + (130 - day) / 31, 2, 10, QLatin1Char('0'))
                                           .arg(1 + (130 - day) % 31, 2, 10, QLatin1Char('0'));
        const int send = isToday ? 0 : (i % 3 != 0 ? 1 : 0);
        // The same text as Name and Family of the users inserted above, as the message rows carry
        // a user's name and not the id.
        const QString user = QStringLiteral("کاربر %1").arg(1 + i % 100);
        // Ids run 101, 201, 301 and so on; the cast comes before the multiplication so that large
        // row counts do not overflow an int. For i = 3725 the time is 13:05:02. Lines cycle
        // through 30001 to 30005, the five inserted above, and a waiting message has a null
        // AllowSendUser.
        batch.add({qint64(i + 1) * 100 + 1, 1, folders.at(i % folders.size()), date,
                   QStringLiteral("%1:%2:%3")
                       .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                       .arg((i / 60) % 60, 2, 10, QLatin1Char('0')),
                   QStringLiteral("«نام سرپرست» گرامی، کالابرگ شماره %1 برای شما صادر شد.").arg(i),
                   QStringLiteral("0912%1").arg(1000000 + i),
                   send ? QStringLiteral("ارسال شده به مخابرات") : QStringLiteral("بدون وضعیت"), QStringLiteral("Bon"),
                   QStringLiteral("Bon"), i, 30001 + i % 5, user,
                   send ? QVariant(user) : QVariant(QMetaType(QMetaType::QString)), send});
    }
    // Rows still held in the batch must be written before the commit to belong to the transaction.
    batch.flush();
    tx.commit();
    // Gathers the statistics SQLite's planner chooses indexes by, so it has to follow the filling.
    d.exec(QStringLiteral("ANALYZE"));
}

// The list's first page as the grid reads it, run bare.
double bare(db::Database &d, const ListQuery &q, int repeats)
{
    // Preparing and binding are timed along with the reading. q must supply the columns SortKey
    // and SMSId, which the outer query sorts by.
    return timed(repeats, [&] {
        QSqlQuery s(d.handle());
        s.prepare(QStringLiteral("SELECT * FROM (") + q.sql + QStringLiteral(") r ORDER BY SortKey, SMSId LIMIT 200"));
        for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
            s.bindValue(it.key(), it.value());
        s.exec();
        // SQLite produces rows as they are stepped through, so without this loop most of the
        // reading could go unmeasured.
        while (s.next()) {
        }
    });
}

// Takes 30 ms against a bare 20 ms as 1.50x. The floor of 0.01 avoids a division by zero when the
// bare time is 0. Goals are only printed; missing one does not change the exit code.
QString verdict(double ms, double bareMs, double goal)
{
    return QStringLiteral("%1 ms (bare %2 ms, %3x; goal < %4 ms and 2x)")
        .arg(ms, 0, 'f', 1)
        .arg(bareMs, 0, 'f', 1)
        .arg(ms / std::max(0.01, bareMs), 0, 'f', 2)
        .arg(goal, 0, 'f', 0);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which picks its platform then; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.value(1, QStringLiteral("100000")).toInt();
    const int repeats = args.value(2, QStringLiteral("7")).toInt();
    smsbench::begin();
    TestDatabase tdb(QStringLiteral("SQLite"));
    db::Database &d = tdb.db();
    loginTestUser(-1, Today);
    fill(d, rows);
    print(QStringLiteral("SQLite: %1 messages, %2 waiting today").arg(rows).arg(5000));

    TSMSSendForm form;
    form.resize(1366, 700);
    // The moment kClaimSeconds ago, passed to each list query below; unlike Today it comes from
    // the real clock.
    const qint64 stale = QDateTime::currentSecsSinceEpoch() - Tprojehsms::kClaimSeconds;
    for (const bool dateOn : {true, false}) {
        SmsOutboxData::Filter f;
        if (dateOn)
            f.date = Today;
        for (const bool sent : {false, true}) {
            ListGrid *grid = sent ? form.SentGrid() : form.WaitingGrid();
            const ListQuery q = SmsOutboxData::list(sent, f, stale);
            const double shown = timed(repeats, [&] {
                grid->Run(q);
                // Reading a cell makes the figure include having the first row at hand, not just
                // starting the query.
                grid->value(0, QStringLiteral("SMSId"));
            });
            // Kept outside the timed part, and done before the row count is read and the bare
            // query is timed.
            grid->listModel()->waitForSearch();
            print(QStringLiteral("%1 tab, date %2 (%3 rows): first rows %4")
                      .arg(sent ? QStringLiteral("sent") : QStringLiteral("waiting"),
                           dateOn ? QStringLiteral("on") : QStringLiteral("off"), QString::number(grid->rowCount()),
                           verdict(shown, bare(d, q, repeats), 150)));
        }
    }

    // A filter change (a line and a state on the sent tab, the date off) and a title click.
    SmsOutboxData::Filter f;
    f.line = 30002;
    f.state = QStringLiteral("ارسال شده به مخابرات");
    const ListQuery changed = SmsOutboxData::list(true, f, stale);
    const double filtered = timed(repeats, [&] {
        form.SentGrid()->Run(changed);
        form.SentGrid()->value(0, QStringLiteral("SMSId"));
    });
    print(QStringLiteral("filter change (line and state, date off): %1")
              .arg(verdict(filtered, bare(d, changed, repeats), 150)));
    // Puts the unfiltered sent list back, so that the sort is not measured on the smaller filtered
    // one.
    form.SentGrid()->Run(SmsOutboxData::list(true, {}, stale));
    const int mobile = form.SentGrid()->columnOf(QStringLiteral("Mobile"));
    const double sorted = timed(repeats, [&] {
        form.SentGrid()->sortByColumn(mobile);
        form.SentGrid()->value(0, QStringLiteral("SMSId"));
    });
    print(QStringLiteral("title-click sort by mobile (sent, date off): %1 ms (goal < 150 ms)").arg(sorted, 0, 'f', 1));

    SmsOutboxData::Filter todayOnly;
    todayOnly.date = Today;
    form.WaitingGrid()->Run(SmsOutboxData::list(false, todayOnly, stale));
    int keys = 0;
    const double selected = timed(repeats, [&] {
        // Each repeat starts with nothing selected; otherwise later runs would find the rows
        // selected already.
        form.WaitingGrid()->view()->clearSelection();
        // Found by object name, so the action in the form must keep this name: findChild() returns
        // nullptr otherwise.
        form.findChild<QAction *>(QStringLiteral("aSelectAllWaiting"))->trigger();
        QList<qint64> ids;
        for (const int row : form.WaitingGrid()->selectedRows())
            ids << form.WaitingGrid()->value(row, QStringLiteral("SMSId")).toLongLong();
        // Keeps the count of the last run for the printed line; with the default row count,
        // today's waiting messages number 5,000.
        keys = int(ids.size());
    });
    print(QStringLiteral("select all waiting today with their keys: %1 ms for %2 rows (goal < 100 ms)")
              .arg(selected, 0, 'f', 1)
              .arg(keys));
    smsbench::end();
    return 0;
}
