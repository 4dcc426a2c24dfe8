#pragma once

#include "platform/grid/GridTypes.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariantMap>

class QSqlQuery;

// A read-only list over one SELECT on a named connection, for lists too
// large to hold in memory. Sorting and searching run in SQL around the
// query (ORDER BY / WHERE with bound values); column names used there come
// only from the query's own result columns. rowCount() is the size of the
// whole filtered list; rows are read a page at a time when first shown.
// Works on SQLite and PostgreSQL.
class SqlListModel : public QAbstractTableModel, public GridSource
{
    Q_OBJECT
public:
    explicit SqlListModel(const QString &connectionName, QObject *parent = nullptr);

    // `sql` is one SELECT written by code, `params` its bound values by
    // placeholder (":FolderId" -> value). `keyField`, a unique column of the
    // result, makes every order total so pages never overlap. Returns false
    // (and keeps an empty list) when the query fails.
    bool setQuery(const QString &sql, const QVariantMap &params = {}, const QString &keyField = {});
    QSqlError lastError() const { return m_lastError; }

    void setPageSize(int rows);
    int pageSize() const { return m_pageSize; }
    // Statements run since the last setQuery(); lets tests see fetching.
    int statementCount() const { return m_statements; }
    int cachedRowCount() const;

    QString fieldName(int column) const;
    int fieldIndex(const QString &name) const; // without regard to case; -1 when absent
    QVariant value(int row, int column) const;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setSearch(const QString &text, const QList<int> &columns) override;
    QString searchText() const override { return m_search; }
    QVariant columnSum(int column) const override;
    bool canSortColumn(int column) const override;
    int rowOfValue(int column, const QVariant &key) const override;
    void visitRows(const std::function<bool(int, const QVariantList &)> &visit) const override;
    void reload() override;

private:
    QString quoted(int column) const;
    // "FROM (<query>) q [WHERE <search>]", adding its bound values to `binds`.
    QString filteredFrom(QVariantMap &binds) const;
    QString orderBy() const;
    bool run(QSqlQuery &query, const QString &sql, const QVariantMap &binds) const;
    const QList<QVariantList> *page(int index) const;
    void refresh(bool recount = true);

    QString m_connection;
    QString m_sql;
    QVariantMap m_params;
    QString m_keyField;
    mutable QSqlRecord m_record; // named by the first page read
    QHash<int, QString> m_captions;
    QString m_search;
    QList<int> m_searchColumns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_rowCount = 0;
    int m_pageSize = 200;

    mutable QHash<int, QList<QVariantList>> m_pages;
    mutable QList<int> m_pageUse; // least recently used first
    mutable QHash<int, QVariant> m_sums;
    mutable QSqlError m_lastError;
    mutable int m_statements = 0;
};
