#pragma once

#include "platform/grid/ColumnNames.h"
#include "platform/grid/GridTypes.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariantMap>

#include <memory>
#include <optional>

class BackgroundFetcher;
struct ListFetch;
class QSqlQuery;

// A read-only list over one SELECT on a named connection, for lists too
// large to hold in memory. Sorting and searching run in SQL around the
// query (ORDER BY / WHERE with bound values); column names used there come
// only from the query's own result columns. Text is sorted in Persian order
// (db::ordered), through a column's order twin when the query has one. rowCount() is the size of the
// whole filtered list; rows are read a page at a time when first shown.
// On a large list a search or a sort that outlasts a frame goes on on a
// connection of its own in another thread; the rows shown stay until its
// result replaces them, and a new search or sort cancels it. A large list (its
// last count, or a count of a new query cut short there, reaching the
// background rows) is also counted there when its query runs or it is read
// again, so the UI thread never waits for its count or for where the kept
// row now stands.
// Works on SQLite and PostgreSQL.
class SqlListModel : public QAbstractTableModel, public GridSource
{
    Q_OBJECT
public:
    // A column the list lets the user search, with the column of the same
    // query holding its folded twin (kept by the database), if any.
    struct SearchColumn
    {
        QString field;
        QString folded;
    };

    explicit SqlListModel(const QString &connectionName, QObject *parent = nullptr);
    ~SqlListModel() override;

    // `sql` is one SELECT written by code, `params` its bound values by
    // placeholder (":FolderId" -> value). `keyField`, a unique column of the
    // result, makes every order total so pages never overlap. The rows come
    // in the order of `sortField` (a result column; empty: the key's).
    // Returns false (and keeps an empty list) when the query fails.
    bool setQuery(const QString &sql, const QVariantMap &params = {}, const QString &keyField = {},
                  const QString &sortField = {}, Qt::SortOrder order = Qt::AscendingOrder);
    QSqlError lastError() const { return m_lastError; }

    // The columns a search looks through, whatever columns the grid asks
    // for. `index` names the SQLite substring index over the twins (FTS5,
    // its rowid the key field's value); empty when there is none.
    void setSearchColumns(const QList<SearchColumn> &columns, const QString &index = {});
    // Columns whose sums the grid shows: they are added up with the count, in the same
    // statement, and so in the background with it. A first page shorter than a page is the whole
    // list: the count and the sums follow from its rows, without a statement.
    void setSummedFields(const QStringList &fields) { m_summedFields = fields; }
    // Text columns sorted as they are stored rather than in Persian order (GridColumn::plainOrder).
    void setPlainOrderFields(const QStringList &fields);
    // Lists of at least this many rows search, sort and count in the background.
    void setBackgroundRows(int rows) { m_backgroundRows = rows; }
    // A new query shows its first page at once; a full one is counted on in the background
    // (isSearching() meanwhile), rowCount() growing to the whole list's when the count arrives.
    // Large lists always do so.
    void setCountAfterRows(bool later) { m_countAfterRows = later; }
    // A new query of a list opened at its last row reads the list's last page first, and counts
    // it in the background: until the count comes, those rows are the list shown (row 0 the
    // first of them); then the rows before them are inserted ahead, so the last row stays the
    // last. A short last page is the whole list. Needs a connection that can be cloned.
    void setOpenAtEnd(bool atEnd) { m_openAtEnd = atEnd; }
    bool isSearching() const;
    // Blocks until a background search, sort or count has ended (for callers that need its result).
    void waitForSearch();
    // Reads a large list again keeping the row `near` in its place, the rows around it read at
    // once through the sort key. The count and, when `column` is the key field, where the row
    // keyed `key` now stands follow from the background (keptRowFound when it moved; indexes on
    // it move with it). False, having done nothing, for a list that is counted at once.
    bool reloadKeeping(int column, const QVariant &key, int near);

    void setPageSize(int rows);
    int pageSize() const { return m_pageSize; }
    // Statements run since the last setQuery(); lets tests see fetching.
    int statementCount() const { return m_statements; }
    // The statement the last page was read with, its values named as in the query and
    // :vg_limit, :vg_offset (lets tests see its plan).
    QString pageStatement() const { return m_pageSql; }
    int cachedRowCount() const;

    QString fieldName(int column) const;
    int fieldIndex(const QString &name) const; // without regard to case; -1 when absent
    QVariant value(int row, int column) const;
    int sortColumn() const { return m_state.sortColumn; }
    Qt::SortOrder sortOrder() const { return m_state.sortOrder; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setSearch(const QString &text, const QList<int> &columns) override;
    QString searchText() const override;
    QVariant columnSum(int column) const override;
    bool canSortColumn(int column) const override;
    int rowOfValue(int column, const QVariant &key, int near = -1) const override;
    void visitRows(const std::function<bool(int, const QVariantList &)> &visit,
                   const QList<int> &only = {}) const override;
    void reload() override;

Q_SIGNALS:
    void searchingChanged(bool searching);
    // A search or sort the database refused; the list stays as it was.
    void searchFailed(const QString &message);
    // The row kept by reloadKeeping() stands at `row` now.
    void keptRowFound(int row);

private:
    // What is listed: the search and the order.
    struct State
    {
        QString search; // folded
        QList<int> searchColumns;
        int sortColumn = -1;
        QString sortField; // the order asked for before the first page named the columns
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
        bool operator==(const State &) const = default;
    };
    // The row a reload keeps while its place is looked for.
    struct Kept
    {
        bool reloaded = false; // rows were read where the last count put them
        int row = -1;
        QVariant key;
        bool fromEnd = false; // its place is counted from the list's end
    };

    QString quoted(int column) const;
    QString escaped(const QString &name) const; // "q.<name>", quoted
    // A column of the query by the name its SQL gives it, before the first page names the columns.
    QString quotedName(const QString &field) const;
    bool isPostgres() const;
    // How a column is ordered: as it is (numbers, the key, codes of digits), in Persian order (text), or through its
    // order twin, a column of the query named db::orderedName() of it.
    enum class OrderKind { Plain, Text, Twin };
    OrderKind orderKind(int column) const;
    int orderColumn(int column) const; // the twin, or the column itself
    QString orderTerm(int column) const;
    // Before the first page names the columns, the sort field is ordered as the last query's
    // columns said (kept by rememberOrders()); namedOrderHolds() tells whether the rows so read
    // stand in the order of the column as it turned out.
    void rememberOrders();
    QString namedOrderTerm(const QString &field) const;
    bool isNumberField(const QString &field) const;
    bool namedOrderHolds(const QString &field, int column) const;
    // "FROM (<query>) q [WHERE <search> [AND <also>]]", adding its bound values to `binds`.
    QString filteredFrom(const State &state, QVariantMap &binds, const QString &also = {}) const;
    QString searchCondition(const State &state, QVariantMap &binds) const;
    QString orderBy(const State &state, bool reversed = false) const;
    // Rows on one side of the row (sortValue, :vg_pk) in the order of `state`, or on it too.
    QString sideOfRow(const State &state, bool after, const QVariant &sortValue, QVariantMap &binds,
                      bool including = false) const;
    // Statements finding where the row keyed `key` stands, counting from the start or the end.
    void placeStatements(const State &state, const QVariant &key, bool fromEnd, ListFetch &fetch) const;
    // Reads the pages around `row`, taken to hold the row keyed `key` with `sortValue`, through
    // the sort key, in a list of `rows` rows.
    void fillAround(int row, const QVariant &sortValue, const QVariant &key, int rows);
    // "SELECT COUNT(*)" and the summed columns' sums over the listed rows.
    // With `bound`, no further than that many rows.
    void countStatement(const State &state, ListFetch &fetch, int bound = -1) const;
    void keepTotals(const ListFetch &fetch) const;
    bool run(QSqlQuery &query, const QString &sql, const QVariantMap &binds) const;
    const QList<QVariantList> *page(int index) const;
    // `countLong`: a list found to be large is counted in the background.
    void refresh(bool recount = true, bool countLater = false, bool countLong = false);
    // Counts (and sums) the rows of `state` on the background connection, then grows or shrinks the list.
    void countInBackground(const State &state, ListFetch counting, const Kept &kept);
    // Takes a count read in the background, with the kept row's place when a reload asked for it.
    void takeCount(const ListFetch &counted, const Kept &kept);
    void change(const State &state, bool recount);
    void apply(const State &state, ListFetch &fetch, bool recount);
    // Moves the last rows read first to the end of a list of `count` rows (whole pages only,
    // but for the list's last).
    void placeLastRows(int count);
    bool canRunInBackground() const;
    bool canCloneConnection() const;
    void setRecord(const QSqlRecord &record) const;

    QString m_connection;
    QString m_sql;
    QVariantMap m_params;
    QString m_keyField;
    mutable QSqlRecord m_record; // named by the first page read
    // m_record's names, read out once (QSqlRecord hands each out through a copy of its field);
    // kept while the record is empty between two readings of a list.
    mutable ColumnNames m_names;
    mutable bool m_named = false; // m_names are m_record's
    mutable QString m_recordSql;  // the statement m_record came from
    mutable QList<int> m_types;   // and its columns' types, which on SQLite may follow the first row
    bool m_namesAsWritten = true; // order the first page by the names the caller gave
    QHash<int, QString> m_captions;
    QHash<QString, QString> m_knownOrders; // by lower-case field name: its twin, "*" text, "" as it is
    QString m_knownOrdersFrom;             // what they were worked out from
    QList<int> m_knownOrdersTypes;
    QList<SearchColumn> m_declared;
    QStringList m_summedFields;
    QSet<QString> m_plainFields; // lower case
    // SQLite: the statement's columns declared as numbers (db::numberColumns), for m_numberFieldsSql.
    mutable QSet<QString> m_numberFields;
    mutable QString m_numberFieldsSql;
    QString m_searchIndex;
    State m_state;
    std::optional<State> m_pending; // a background search or sort not yet shown
    int m_rowCount = 0;
    int m_listRows = -1; // rows of the unfiltered list when last counted; -1 before
    int m_pageSize = 200;
    int m_backgroundRows = 20000;
    bool m_countAfterRows = false;
    bool m_openAtEnd = false;
    bool m_lastRowsFirst = false; // page 0 holds the list's last rows, their place not yet counted
    BackgroundFetcher *m_fetcher = nullptr;

    mutable QHash<int, QList<QVariantList>> m_pages;
    mutable QList<int> m_pageUse; // least recently used first
    // The last page statement, kept prepared: reading a list again (a new case file, the next
    // page) binds it anew instead of parsing and planning it again.
    mutable std::unique_ptr<QSqlQuery> m_pageQuery;
    mutable QString m_pageSql;
    mutable QHash<int, QVariant> m_sums;
    mutable QSqlError m_lastError;
    mutable int m_statements = 0;
};
