#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariantMap>

#include <functional>
#include <memory>

// The first page of a list and, when asked, its row count.
struct ListFetch
{
    QString pageSql; // empty: only the count
    QVariantMap pageBinds;
    int pageRows = 0; // the page's LIMIT: a shorter page is the whole list, counted from its rows
    QString countSql; // empty: no count; any columns after COUNT(*) are totals
    QVariantMap countBinds;
    QList<int> totalColumns; // the list's columns those totals belong to
    // A row's place: `placeSql` reads its sort value, then `sideSql` counts the rows on one side
    // of it, the form for an empty sort value last; `:vg_sv` is bound to the value read.
    QString placeSql; // empty: no place
    QVariantMap placeBinds;
    QString sideSql[2];
    QVariantMap sideBinds;

    QSqlRecord record;
    QList<QVariantList> rows;
    int count = -1;
    QVariantList totals;
    QVariant placeValue;
    int side = -1; // rows on that side; -1 when the row is not listed
    QSqlError error;
    int statements = 0;
};

// Runs `sql` with `binds` forward-only; false (with the error) when it fails.
bool runListQuery(QSqlQuery &query, const QString &sql, const QVariantMap &binds, QSqlError *error);
// Runs the statement `query` already holds again with `binds`; false (with the error) when it fails.
bool rerunListQuery(QSqlQuery &query, const QVariantMap &binds, QSqlError *error);
// A first page shorter than `pageRows` is the whole list: sets `fetch`'s count and the totals of
// its totalColumns from `rows`, so no count statement need run. False (nothing set) for a full
// page, or when a total is not made of numbers alone (the engine then adds it up as it does).
bool countFromPage(ListFetch &fetch, const QList<QVariantList> &rows, int pageRows);
// Runs a fetch on `db` (its count from the page where countFromPage can); false when a statement
// fails.
bool runListFetch(const QSqlDatabase &db, ListFetch &fetch);

// Runs fetches on its own connection (a clone of the list's) in its own thread, one at a time;
// starting another cancels the one running (sqlite3_interrupt / PQcancel).
class BackgroundFetcher : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(ListFetch &)>;

    explicit BackgroundFetcher(const QString &connectionName, QObject *parent = nullptr);
    ~BackgroundFetcher() override;

    // `done` runs on this object's thread unless the fetch is cancelled first.
    void start(ListFetch fetch, Done done);
    // Waits up to `ms` for the fetch started last; when it ended, its `done` has run on return.
    bool wait(int ms);
    void cancel();
    bool isBusy() const { return m_current != nullptr; }

private:
    struct Job;
    struct Worker;
    void deliver(const std::shared_ptr<Job> &job);

    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<Job> m_current;
};
