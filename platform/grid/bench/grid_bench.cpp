// Grid over a large list (100,000 and 1,000,000 rows, SQLite and PostgreSQL when
// VELNORA_TEST_PG names a server): first rows shown, sort, searches through the folded twins
// and their substring index, reloading at the last row, and the sort by family in Persian order
// through its order twin (also beside the same first page read bare in code-point order); each
// beside the bare SQL the list
// runs for it, with the longest time the UI thread was held and how much of it the thread itself
// worked (the rest it waited: for the database, or for the processor under the machine's load).
// A virtual machine's host may take a processor away for tens of milliseconds without reporting
// it as steal, the thread's processor time running on as if it worked. So a timer signal stamps
// the UI thread's own time each millisecond, and beside the longest stall stands how long the
// thread did not run at all meanwhile, and the longest stall less that. Figures are medians of
// the repeats; the load average is printed with each engine.
//   build-dir/bench/velnora_grid_grid_bench [--repeats=N] [rows ...]
#include "platform/db/TextFold.h"
#include "platform/db/TextOrder.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/grid/SqlListModel.h"
#include "platform/testing/ScratchDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

int kRepeats = 5;
const QString kConn = QStringLiteral("grid_bench");
const QString kList = QStringLiteral("SELECT Id, Name, Family, NatCode, Price, RegDate, NameFold, FamilyFold, "
                                     "NatCodeFold, FamilyOrder FROM Person");
const QStringList kSearched = {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("NatCode")};

QString pick(const QString &of, const QStringList &words)
{
    QString sql = QStringLiteral("CASE ") + of;
    for (int i = 0; i < words.size(); ++i)
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(words.at(i));
    return sql + QStringLiteral(" END");
}

bool exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(kConn));
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n  %s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(300)));
    return false;
}

// The rows are made by the server, the same on both engines; the twins and their index come
// after, as a migration adds them to a filled table.
bool createTable(db::Engine engine, int rows)
{
    const QStringList names = {QStringLiteral("علی"),  QStringLiteral("مریم"), QStringLiteral("رضا"),
                               QStringLiteral("زهرا"), QStringLiteral("حسین"), QStringLiteral("فاطمه"),
                               QStringLiteral("محمد"), QStringLiteral("سارا"), QStringLiteral("بهرام")};
    const QStringList families = {QStringLiteral("کریمی"), QStringLiteral("احمدی"), QStringLiteral("رضایی"),
                                  QStringLiteral("کاظمی"), QStringLiteral("نوری"),  QStringLiteral("موسوی"),
                                  QStringLiteral("حسینی"), QStringLiteral("جعفری"), QStringLiteral("صادقی")};
    const bool pg = engine == db::Engine::PostgreSQL;
    const QString source = pg ? QStringLiteral("generate_series(1, %1) AS s(n)").arg(rows)
                              : QStringLiteral("(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                               "WHERE n < %1) SELECT n FROM c) s")
                                    .arg(rows);
    const QString i = QStringLiteral("CAST(n AS BIGINT)");
    if (!exec(QStringLiteral("DROP TABLE IF EXISTS Person") + (pg ? QStringLiteral(" CASCADE") : QString())) ||
        !exec(QStringLiteral("CREATE TABLE Person (Id BIGINT NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                             "Family VARCHAR(50), NatCode VARCHAR(10), Price BIGINT, RegDate VARCHAR(10))")) ||
        !exec(QStringLiteral("INSERT INTO Person SELECT %1, %2, %3 || CAST(%1 * 7907 % 1000 AS VARCHAR(4)), "
                             "CAST(1000000000 + %1 * 62710657 % 1000000000 AS VARCHAR(10)), %1 * 31 % 1000 * 10000, "
                             "'1402/01/01' FROM %4")
                  .arg(i, pick(i + QStringLiteral(" * 7 % 9"), names), pick(i + QStringLiteral(" * 13 % 9"), families),
                       source)) ||
        !exec(QStringLiteral("CREATE INDEX PersonFamily ON Person (Family)")))
        return false;
    for (const QString &sql :
         db::searchTwinStatements(engine, QStringLiteral("Person"), QStringLiteral("Id"), kSearched) +
             db::textOrderStatements(engine) +
             db::orderTwinStatements(engine, QStringLiteral("Person"), QStringLiteral("Id"),
                                     {QStringLiteral("Family")}))
        if (!exec(sql))
            return false;
    return exec(pg ? QStringLiteral("VACUUM ANALYZE Person") : QStringLiteral("ANALYZE"));
}

// Runs the statements as the list does and reads every row they return.
void bare(const QStringList &statements, const QVariantMap &binds)
{
    for (const QString &sql : statements) {
        QSqlQuery q(QSqlDatabase::database(kConn));
        q.setForwardOnly(true);
        q.prepare(sql);
        for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
            if (sql.contains(it.key()))
                q.bindValue(it.key(), it.value());
        if (!q.exec())
            std::fprintf(stderr, "bare query failed: %s\n", qPrintable(q.lastError().text()));
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                q.value(c);
    }
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

template <typename F> double timeMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A timer delivers a signal to the UI thread itself every millisecond; its handler stamps the
// time. Two stamps far apart mean the thread did not run at all in between, working or waiting:
// its processor was given to another thread, or the host had taken the processor away.
class RunWatch
{
public:
    bool running() const { return m_running; }
    void start()
    {
        struct sigaction action
        {
        };
        action.sa_handler = [](int) {
            const unsigned i = s_count.load(std::memory_order_relaxed);
            s_stamps[i % kStamps] = monotonicNs();
            s_count.store(i + 1, std::memory_order_release);
        };
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGRTMIN;
        event._sigev_un._tid = gettid(); // glibc names no accessor for it
        const itimerspec every{{0, kPeriodNs}, {0, kPeriodNs}};
        m_running = sigaction(SIGRTMIN, &action, nullptr) == 0 &&
                    timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0 &&
                    timer_settime(m_timer, 0, &every, nullptr) == 0;
    }
    // Milliseconds of [from, to] the thread did not run, beyond the timer's own period.
    double notRunWithin(qint64 from, qint64 to) const
    {
        const unsigned n = s_count.load(std::memory_order_acquire);
        qint64 missed = 0;
        for (unsigned i = n - 1; i > 0 && n - i < kStamps && s_stamps[i % kStamps] > from; --i) {
            const qint64 end = std::min(s_stamps[i % kStamps], to), begin = std::max(s_stamps[(i - 1) % kStamps], from);
            if (s_stamps[i % kStamps] - s_stamps[(i - 1) % kStamps] > 2 * kPeriodNs)
                missed += std::max<qint64>(0, end - begin - kPeriodNs);
        }
        return missed / 1e6;
    }
    // How often the thread went unrun for over 10 ms, and the longest, since the watch started.
    void summary() const
    {
        const unsigned n = s_count.load(std::memory_order_acquire);
        if (n < 2)
            return;
        const unsigned first = n > kStamps ? n - kStamps : 0;
        int count = 0;
        qint64 longest = 0;
        for (unsigned i = first + 1; i < n; ++i) {
            const qint64 gap = s_stamps[i % kStamps] - s_stamps[(i - 1) % kStamps];
            count += gap > 10000000 ? 1 : 0;
            longest = std::max(longest, gap);
        }
        std::printf("over the last %.0f s the UI thread went unrun %d times for over 10 ms, the longest %.1f ms\n",
                    (s_stamps[(n - 1) % kStamps] - s_stamps[first % kStamps]) / 1e9, count, longest / 1e6);
    }

private:
    static constexpr long kPeriodNs = 1000000;
    static constexpr unsigned kStamps = 1u << 18;
    static inline qint64 s_stamps[kStamps];
    static inline std::atomic<unsigned> s_count{0};
    timer_t m_timer{};
    bool m_running = false;
};
RunWatch runWatch;

// How steadily the machine runs: the same fixed work timed again and again on this thread. A
// host that slows its processors now and then shows as a long tail.
void machineSteadiness()
{
    QList<double> times;
    volatile quint64 sink = 0;
    for (int i = 0; i < 1000; ++i)
        times << timeMs([&] {
            quint64 sum = 0;
            for (quint64 k = 0; k < 1500000; ++k)
                sum += (k * k) ^ (k >> 3);
            sink = sum;
        });
    std::sort(times.begin(), times.end());
    std::printf("the machine: the same work took %.2f ms at the median, %.2f ms at the 99th percentile and %.2f ms "
                "at most, in 1000 runs\n",
                times.at(500), times.at(990), times.last());
}

// A stretch the UI thread did not return to the event loop: how long, how long it worked, how
// long it did not run meanwhile; `own` keeps the longest of such stretches less the time unrun
// that was charged to it as work.
struct Held
{
    double wall = 0, cpu = 0, unrun = 0, own = 0;
    void keepLonger(const Held &other)
    {
        const double longestOwn = std::max(own, other.own);
        if (other.wall > wall)
            *this = other;
        own = longestOwn;
    }
};

template <typename F> Held held(F &&f)
{
    const double cpu = threadCpuMs();
    const qint64 from = monotonicNs();
    f();
    const qint64 to = monotonicNs();
    Held h;
    h.wall = (to - from) / 1e6;
    h.cpu = threadCpuMs() - cpu;
    h.unrun = runWatch.notRunWithin(from, to);
    // Only time unrun that was charged as work is taken off: a thread blocked in the kernel (on a disk,
    // say) is unrun too, but that wait is the program's.
    h.own = std::max(0.0, h.wall - std::min(h.unrun, h.cpu));
    return h;
}

// Runs the event loop until the list is counted, keeping the longest stall in `stall`.
void waitForCount(SqlListModel &model, Held &stall)
{
    while (model.isSearching())
        stall.keepLonger(held([] { QApplication::processEvents(QEventLoop::AllEvents, 5); }));
}

struct Figures
{
    QList<double> grid, sql, paint;
    QList<Held> stall;
};

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

// Met: within the goal, no more than twice the bare statements (or within one frame of them, when
// painting the rows is most of the time), and no UI stall above `stallGoal`; "met less the
// time unrun" when a stall went over only by the time the thread did not run.
void report(const QString &what, const Figures &f, double goal, double stallGoal)
{
    Held worst;
    QList<double> stalls;
    int over = 0, ownOver = 0; // on a shared machine one repeat may be held by others: how many went over
    for (const Held &h : f.stall) {
        worst.keepLonger(h);
        stalls << h.wall;
        over += h.wall > stallGoal ? 1 : 0;
        ownOver += h.own > stallGoal ? 1 : 0;
    }
    const double grid = median(f.grid), sql = median(f.sql);
    const bool fast = grid <= goal && (grid <= 2 * sql || grid - sql <= 16.7);
    const char *verdict = !fast || worst.own > stallGoal ? "MISSED"
                          : worst.wall > stallGoal       ? "met less the time unrun"
                                                         : "met";
    std::printf("  %-22s grid %6.1f ms (goal %3.0f; painting %4.1f)  bare SQL %6.1f ms  grid/SQL %5.2f  "
                "UI stall max %5.1f ms (working %5.1f, unrun %5.1f), median %5.1f, over goal %d/%d; "
                "less the time unrun max %5.1f, over goal %d  %s\n",
                qPrintable(what), grid, goal, f.paint.isEmpty() ? 0.0 : median(f.paint), sql, grid / qMax(sql, 0.01),
                worst.wall, worst.cpu, worst.unrun, median(stalls), over, int(f.stall.size()), worst.own, ownOver,
                verdict);
    std::fflush(stdout);
}

// Calls `painted` after each paint of `viewport` (how long it took), so "first rows shown" is the
// moment the program painted them, as it does by itself.
struct PaintWatch
{
    QObject *viewport = nullptr;
    std::function<void(double)> painted;
};
PaintWatch paintWatch;

class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver != paintWatch.viewport || event->type() != QEvent::Paint || !paintWatch.painted)
            return QApplication::notify(receiver, event);
        QElapsedTimer t;
        t.start();
        const bool done = QApplication::notify(receiver, event);
        paintWatch.painted(t.nsecsElapsed() / 1e6);
        return done;
    }
};

// Lets the window finish what the last step left it (layout, paint), as it would before the
// user types again, so that work is not counted against the next step.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// Sets the search text and waits, keeping the event loop running, until its rows are painted
// (`first`, `paint` the time that paint took) and counted (`all`); returns the longest stretch
// the UI thread spent without returning to the loop.
Held searchAndWait(DBGrid &grid, SqlListModel &model, const QString &term, double *first, double *paint, double *all)
{
    QElapsedTimer clock;
    clock.start();
    *first = -1;
    bool reset = false;
    const auto shown = QObject::connect(&model, &QAbstractItemModel::modelReset, &grid, [&] { reset = true; });
    paintWatch = {grid.view()->viewport(), [&](double ms) {
                      if (reset && *first < 0) {
                          *first = clock.nsecsElapsed() / 1e6;
                          *paint = ms;
                      }
                  }};
    Held stall = held([&] { grid.setSearchText(term); });
    while (model.isSearching() || (reset && *first < 0))
        stall.keepLonger(held([] { QApplication::processEvents(QEventLoop::AllEvents, 5); }));
    QObject::disconnect(shown);
    paintWatch = {};
    *all = clock.nsecsElapsed() / 1e6;
    if (*first < 0)
        *first = *all;
    return stall;
}

// The same rows held in memory and shown through the grid's own proxy (lists small enough to
// read whole): a search and a sort, both on the UI thread.
void runInMemory(int rows)
{
    MemoryTableModel memory;
    if (!memory.loadQuery(kConn, QStringLiteral("SELECT Id, Name, Family, NatCode, Price FROM Person WHERE Id <= :n"),
                          {{QStringLiteral(":n"), rows}}))
        return;
    DBGrid grid;
    grid.resize(900, 600);
    grid.setSearchPanelVisible(true);
    grid.setModel(&memory);
    grid.show();
    QApplication::processEvents();
    for (const QString &term : {QStringLiteral("کریمی"), QStringLiteral("12345"), QStringLiteral("مد")}) {
        QList<double> times;
        for (int r = 0; r < kRepeats; ++r) {
            grid.setSearchText(QString());
            times << timeMs([&] {
                grid.setSearchText(term);
                grid.view()->viewport()->repaint();
            });
        }
        std::printf("  in memory, %d rows: search \"%s\" (%d) %6.1f ms (goal 30)  %s\n", rows, qPrintable(term),
                    grid.rowCount(), median(times), median(times) <= 30 ? "met" : "MISSED");
    }
    grid.setSearchText(QString());
    // Each round reads the list afresh, so the first sort orders values never ordered before;
    // the second (the other way) finds them ordered.
    QList<double> first, again;
    const int family = memory.fieldIndex(QStringLiteral("Family"));
    for (int r = 0; r < kRepeats; ++r) {
        grid.sort(-1, Qt::AscendingOrder);
        memory.reload();
        QApplication::processEvents();
        for (QList<double> *times : {&first, &again})
            *times << timeMs([&] {
                grid.sort(family, times == &first ? Qt::AscendingOrder : Qt::DescendingOrder);
                grid.view()->viewport()->repaint();
            });
    }
    std::printf("  in memory, %d rows: sort by family %6.1f ms, the other way %6.1f ms (goal 30)  %s\n", rows,
                median(first), median(again), std::max(median(first), median(again)) <= 30 ? "met" : "MISSED");
}

void runEngine(db::Engine engine, int rows)
{
    std::printf("%s, %d rows (load average %s)\n", qPrintable(db::engineName(engine)), rows, qPrintable(loadAverage()));
    QElapsedTimer made;
    made.start();
    if (!createTable(engine, rows)) {
        std::printf("  cannot build the table\n");
        return;
    }
    std::printf("  table, twins and index made in %.1f s\n", made.nsecsElapsed() / 1e9);
    const bool pg = engine == db::Engine::PostgreSQL;
    const double goal = rows >= 1000000 ? 150 : 50;
    const double reloadGoal = rows >= 1000000 ? 60 : 20;

    DBGrid grid;
    SqlListModel model(kConn);
    model.setSearchColumns({{QStringLiteral("Name"), QStringLiteral("NameFold")},
                            {QStringLiteral("Family"), QStringLiteral("FamilyFold")},
                            {QStringLiteral("NatCode"), QStringLiteral("NatCodeFold")}},
                           db::searchIndexName(QStringLiteral("Person")));
    grid.resize(900, 600);
    grid.setRowCountVisible(true);
    grid.setSearchPanelVisible(true);
    grid.setKeyField(QStringLiteral("Id"));
    grid.show();
    QApplication::processEvents();
    Figures open;
    Held firstOpen; // the model has no count yet: it counts as far as a large list's length first
    for (int r = 0; r < kRepeats; ++r) {
        double paint = 0;
        Held stall = held([&] {
            model.setQuery(kList, {}, QStringLiteral("Id"));
            grid.setModel(&model);
            grid.setColumns({{QStringLiteral("Id"), QStringLiteral("شماره")},
                             {QStringLiteral("Name"), QStringLiteral("نام")},
                             {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
                             {QStringLiteral("NatCode"), QStringLiteral("کد ملی")},
                             {QStringLiteral("Price"), QStringLiteral("مبلغ")}});
            paint = timeMs([&] { grid.view()->viewport()->repaint(); });
        });
        open.grid << stall.wall;
        open.paint << paint;
        waitForCount(model, stall);
        if (r == 0 && kRepeats > 1)
            firstOpen = stall;
        else
            open.stall << stall;
        const QString from = QStringLiteral("FROM (") + kList + QStringLiteral(") q");
        open.sql << timeMs([&] {
            bare({QStringLiteral("SELECT * ") + from +
                      QStringLiteral(" ORDER BY q.\"id\" LIMIT 200 OFFSET 0")
                          .replace(QStringLiteral("\"id\""), pg ? QStringLiteral("\"id\"") : QStringLiteral("\"Id\"")),
                  QStringLiteral("SELECT COUNT(*) ") + from},
                 {});
        });
    }
    report(QStringLiteral("list opened"), open, goal, 1e9);
    std::printf(
        "  %-22s the first, its length not known yet, counted at once as far as a large list goes: UI stall %5.1f ms "
        "(working %5.1f, unrun %5.1f)\n",
        "", firstOpen.wall, firstOpen.cpu, firstOpen.unrun);

    const auto col = [&](const char *name) {
        return pg ? QString::fromLatin1(name).toLower() : QString::fromLatin1(name);
    };
    const QString from = QStringLiteral("FROM (") + kList + QStringLiteral(") q");
    const QStringList terms = {QStringLiteral("کریمی"), QStringLiteral("12345"), QStringLiteral("رضا"),
                               QStringLiteral("مد")};
    Figures cleared;     // the search emptied again before each search: the whole list back
    double typedSql = 0; // the bare query of the first term
    for (const QString &term : terms) {
        Figures f;
        const QString folded = db::foldText(term);
        QVariantMap binds = {{QStringLiteral(":s0"), db::likeContains(folded)},
                             {QStringLiteral(":s1"), db::likeContains(folded)},
                             {QStringLiteral(":s2"), db::likeContains(folded)},
                             {QStringLiteral(":m"), QString(QStringLiteral("{NameFold FamilyFold NatCodeFold} : \"") +
                                                            folded + QStringLiteral("\""))}};
        QString where = QStringLiteral(" WHERE (q.\"%1\" LIKE :s0 ESCAPE '!' OR q.\"%2\" LIKE :s1 ESCAPE '!' OR "
                                       "q.\"%3\" LIKE :s2 ESCAPE '!')")
                            .arg(col("NameFold"), col("FamilyFold"), col("NatCodeFold"));
        if (!pg && folded.size() >= 3)
            where = QStringLiteral(" WHERE q.\"Id\" IN (SELECT rowid FROM PersonSearch WHERE PersonSearch MATCH :m)");
        const QString order = QStringLiteral(" ORDER BY q.\"%1\" ASC LIMIT 200 OFFSET 0").arg(col("Id"));
        int found = 0;
        QList<double> counted, bareCount;
        for (int r = 0; r < kRepeats; ++r) {
            double first = 0, paint = 0, all = 0;
            cleared.stall << searchAndWait(grid, model, QString(), &first, &paint, &all);
            cleared.grid << first;
            cleared.paint << paint;
            cleared.sql << median(open.sql); // the list's first page and count, as when opened
            settle();
            f.stall << searchAndWait(grid, model, term, &first, &paint, &all);
            f.grid << first;
            f.paint << paint;
            counted << all;
            found = model.rowCount();
            f.sql << timeMs([&] { bare({QStringLiteral("SELECT * ") + from + where + order}, binds); });
            bareCount << timeMs([&] { bare({QStringLiteral("SELECT COUNT(*) ") + from + where}, binds); });
        }
        if (term == terms.first())
            typedSql = median(f.sql);
        report(QStringLiteral("search \"%1\" (%2)").arg(term).arg(found), f, goal, 30);
        std::printf("  %-22s counted %7.1f ms            bare COUNT %7.1f ms\n", "", median(counted),
                    median(bareCount));
    }
    cleared.grid.removeFirst(); // the first emptied an empty search
    cleared.stall.removeFirst();
    cleared.paint.removeFirst();
    cleared.sql.removeFirst();
    report(QStringLiteral("search emptied"), cleared, goal, 30);
    grid.setSearchText(QString());
    while (model.isSearching())
        QApplication::processEvents();

    // The first term typed a letter at a time, each letter's search replacing the one still
    // running (its first rows or its count), 40 ms apart; "grid" is the last letter's rows shown.
    Figures typing;
    const QString typed = terms.first();
    for (int r = 0; r < kRepeats; ++r) {
        Held stall;
        for (int n = 1; n < typed.size(); ++n) {
            stall.keepLonger(held([&] { grid.setSearchText(typed.left(n)); }));
            QElapsedTimer gap;
            gap.start();
            while (gap.elapsed() < 40)
                stall.keepLonger(held([] { QApplication::processEvents(QEventLoop::AllEvents, 5); }));
        }
        double first = 0, paint = 0, all = 0;
        stall.keepLonger(searchAndWait(grid, model, typed, &first, &paint, &all));
        typing.stall << stall;
        typing.grid << first;
        typing.paint << paint;
        typing.sql << typedSql;
        grid.setSearchText(QString());
        while (model.isSearching())
            QApplication::processEvents();
        settle();
    }
    report(QStringLiteral("typing over a search"), typing, goal, 30);

    Figures reload;
    QList<double> recounted;
    for (int r = 0; r < kRepeats; ++r) {
        grid.setCurrentRow(grid.rowCount() - 1);
        QApplication::processEvents();
        const QVariant kept = grid.currentValue(QStringLiteral("Id"));
        double paint = 0;
        QElapsedTimer all;
        all.start();
        Held stall = held([&] {
            grid.reload();
            paint = timeMs([&] { grid.view()->viewport()->repaint(); });
        });
        reload.grid << stall.wall; // the rows around the kept row shown
        reload.paint << paint;
        waitForCount(model, stall);
        recounted << all.nsecsElapsed() / 1e6;
        reload.stall << stall;
        if (grid.currentRow() != grid.rowCount() - 1 || grid.currentValue(QStringLiteral("Id")) != kept)
            std::printf("  reload lost the place: row %d of %d\n", grid.currentRow(), grid.rowCount());
        reload.sql << timeMs([&] {
            bare({QStringLiteral("SELECT * ") + from +
                      QStringLiteral(" ORDER BY q.\"%1\" LIMIT 200 OFFSET 0").arg(col("Id")),
                  QStringLiteral("SELECT COUNT(*) ") + from,
                  QStringLiteral("SELECT * ") + from +
                      QStringLiteral(" ORDER BY q.\"%1\" DESC LIMIT 200 OFFSET 0").arg(col("Id"))},
                 {});
        });
    }
    report(QStringLiteral("reload at the last row"), reload, reloadGoal, reloadGoal);
    std::printf("  %-22s counted %7.1f ms\n", "", median(recounted));

    // Sorted by family in Persian order (through the order twin and its index), beside the same
    // first page read bare in that order and in code-point order (through the plain index on Family).
    Figures sort;
    QList<double> codePoint;
    for (int r = 0; r < kRepeats; ++r) {
        double total = 0;
        QElapsedTimer all;
        all.start();
        Held stall = held([&] {
            grid.sort(model.fieldIndex(QStringLiteral("Family")), r % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
        waitForCount(model, stall);
        sort.paint << timeMs([&] { grid.view()->viewport()->repaint(); });
        total = all.nsecsElapsed() / 1e6;
        sort.grid << total;
        sort.stall << stall;
        const QString dir =
            (r % 2 ? QStringLiteral("DESC") : QStringLiteral("ASC")) + (!pg     ? QString()
                                                                        : r % 2 ? QStringLiteral(" NULLS LAST")
                                                                                : QStringLiteral(" NULLS FIRST"));
        // Code-point order as its plain index has it (empty values where the index puts them).
        const QString plainDir = r % 2 ? QStringLiteral("DESC") : QStringLiteral("ASC");
        for (const QString &by : {col("FamilyOrder"), col("Family")}) {
            const bool persian = by == col("FamilyOrder");
            (persian ? sort.sql : codePoint) << timeMs([&] {
                bare({QStringLiteral("SELECT * ") + from +
                      QStringLiteral(" ORDER BY q.\"%1\" %2, q.\"%3\" %2 LIMIT 200 OFFSET 0")
                          .arg(by, persian ? dir : plainDir, col("Id"))},
                     {});
            });
        }
    }
    report(QStringLiteral("sort by family"), sort, 150, 30);
    // The order's own cost: its first page read bare against the code-point one; and the grid's
    // rows shown in Persian order within the goal and within twice the code-point page read bare
    // (or a frame of it, where painting is most of the time, as for the other figures).
    const double persian = median(sort.sql), plain = median(codePoint), shown = median(sort.grid);
    const bool sortMet = shown <= 150 && persian <= 2 * plain && (shown <= 2 * plain || shown - plain <= 16.7);
    std::printf("  %-22s in code-point order bare %6.1f ms  Persian/code-point bare %5.2f  grid/code-point bare %5.2f "
                "(grid %6.1f ms less it %5.1f ms)  goal 150 ms, 2x  %s\n",
                "", plain, persian / qMax(plain, 0.01), shown / qMax(plain, 0.01), shown, shown - plain,
                sortMet ? "met" : "MISSED");
    if (!pg)
        runInMemory(qMin(rows, 20000));
}

QSqlDatabase postgres(const QString &database)
{
    return TestEngines::addPostgresConnection(kConn, database);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns on every window it shows; the figures need no such lines.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s%s\n", type >= QtWarningMsg ? "warning: " : "", qPrintable(message));
    });
    BenchApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--repeats=")))
            kRepeats = qMax(1, arg.mid(10).toInt());
        else
            sizes << arg.toInt();
    }
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    machineSteadiness();
    runWatch.start();
    if (!runWatch.running())
        std::printf("the UI thread's timer signal could not be set: time unrun not measured\n");
    for (const int rows : sizes) {
        {
            QTemporaryDir dir;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
            db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
            if (db.open()) {
                QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
                db::installTextOrder(db);
                runEngine(db::Engine::SQLite, rows);
            }
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConn);
        }
        if (!TestEngines::postgresAvailable()) {
            std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
            continue;
        }
        const QString name = TestEngines::uniqueName(QStringLiteral("vgrid_bench"));
        {
            QSqlDatabase admin = postgres(QStringLiteral("postgres"));
            if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + name)) {
                std::printf("PostgreSQL: cannot make the benchmark database\n");
                continue;
            }
        }
        QSqlDatabase::removeDatabase(kConn);
        {
            QSqlDatabase db = postgres(name);
            if (db.open())
                runEngine(db::Engine::PostgreSQL, rows);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConn);
        {
            QSqlDatabase admin = postgres(QStringLiteral("postgres"));
            if (admin.open())
                QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name +
                                      QStringLiteral(" WITH (FORCE)"));
        }
        QSqlDatabase::removeDatabase(kConn);
    }
    if (runWatch.running())
        runWatch.summary();
    return 0;
}
