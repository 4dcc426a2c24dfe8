#pragma once
// The program's list of database rows: one query on the program's connection (ListQuery: SQL
// and its bound values), sorted by title clicks in SQL and read a page at a time. The key column
// keeps the current row across a reload (Refresh). It follows the connection when the program
// reconnects. Row count label ("تعداد : "), search panel, footer and export come from DBGrid.
//
//   m_grid = new ListGrid({{"TagName", "عنوان"}}, QStringLiteral("TagId"), this);
//   m_grid->Run(TagData::List());

#include "foundation/core/data/ListQuery.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/grid/DBGrid.h"

class SqlListModel;

namespace foundation {

class ListGrid : public DBGrid
{
    Q_OBJECT
public:
    // keyColumn: a unique column of every query run here. defaultSortField/defaultOrder: the
    // order before the user picks one (empty: key order).
    ListGrid(const QList<GridColumn> &columns, const QString &keyColumn, QWidget *parent = nullptr,
             const QString &defaultSortField = {}, Qt::SortOrder defaultOrder = Qt::AscendingOrder);

    // Shows the rows of `query`, keeping the order the user picked. Throws db::DbError when the
    // query fails (the application's handler reports it).
    void Run(const ListQuery &query);
    // Reads the same query again, keeping order and the current row (by key).
    void Refresh();

    SqlListModel *listModel() const { return m_list; }
    // Each Run shows its first rows before the whole list is counted (SqlListModel::setCountAfterRows).
    void setCountAfterRows(bool later);
    // Each Run reads the list's last rows first and counts the rest in the background, for lists
    // whose cursor goes to their last row (SqlListModel::setOpenAtEnd).
    void setOpenAtEnd(bool atEnd);

private:
    void ensureModel();
    void raiseOnError();

    QList<GridColumn> m_gridColumns;
    QString m_defaultSortField;
    Qt::SortOrder m_defaultOrder;
    SqlListModel *m_list = nullptr;
    QString m_connection;
    ListQuery m_query;
    bool m_hasQuery = false;
    bool m_countAfterRows = false;
    bool m_openAtEnd = false;
};

// Makes the row whose `column` holds `key` the current one; false, the current row kept, when no
// row of the list does.
bool selectKey(DBGrid *grid, const QString &column, const QVariant &key);

} // namespace foundation
