#pragma once
// The log viewers' grid: one log query on the program's connection, sorted by title clicks in
// SQL and read a page at a time. It follows the connection when the program reconnects.

#include "foundation/app/log/LogViewData.h"
#include "platform/grid/DBGrid.h"

class SqlListModel;

class LogGrid : public DBGrid
{
    Q_OBJECT
public:
    // defaultSortField/defaultOrder: the order before the user picks one (empty: key order).
    LogGrid(const QList<GridColumn> &columns, const QString &defaultSortField, Qt::SortOrder defaultOrder,
            QWidget *parent = nullptr);

    // Shows the rows of `query`, keeping the order the user picked. Throws db::DbError when the
    // query fails (the application's handler reports it).
    void Run(const LogViewData::ListQuery &query);
    // Reads the same query again, keeping order and place.
    void Refresh();

    SqlListModel *ListModel() const { return m_list; }

private:
    void ensureModel();
    void raiseOnError();

    QList<GridColumn> m_gridColumns;
    QString m_defaultSortField;
    Qt::SortOrder m_defaultOrder;
    SqlListModel *m_list = nullptr;
    QString m_connection;
    LogViewData::ListQuery m_query;
    bool m_hasQuery = false;
};
