/*
 * Runs a list query through an SqlListModel and keeps what is needed to repeat it: the query, the
 * columns and the name of the connection the model was made for. Run() makes or replaces the model
 * as needed; Refresh() reloads it, or goes back through Run() after a reconnect. The two setters
 * store their flag as well as forwarding it, because the model may not exist yet and a later one
 * must get the same settings.
 */
#include "foundation/ui/widgets/ListGrid.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/grid/SqlListModel.h"

namespace foundation {

ListGrid::ListGrid(const QList<GridColumn> &columns, const QString &keyColumn, QWidget *parent,
                   const QString &defaultSortField, Qt::SortOrder defaultOrder)
    : DBGrid(parent), m_gridColumns(columns), m_defaultSortField(defaultSortField), m_defaultOrder(defaultOrder)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setKeyField(keyColumn);
    setColumns(columns);
}

void ListGrid::ensureModel()
{
    // A reconnect opens the connection under a new name; the old model would read nothing.
    const QString connection = SQLConn().connectionName();
    if (m_list && connection == m_connection)
        return;
    // The grid is given the new model before the old one is deleted, so it is not left pointing at
    // a deleted object.
    SqlListModel *old = m_list;
    m_connection = connection;
    m_list = new SqlListModel(connection, this);
    m_list->setCountAfterRows(m_countAfterRows);
    m_list->setOpenAtEnd(m_openAtEnd);
    setModel(m_list);
    delete old;
}

void ListGrid::setCountAfterRows(bool later)
{
    m_countAfterRows = later;
    if (m_list)
        m_list->setCountAfterRows(later);
}

void ListGrid::setOpenAtEnd(bool atEnd)
{
    m_openAtEnd = atEnd;
    if (m_list)
        m_list->setOpenAtEnd(atEnd);
}

void ListGrid::Run(const ListQuery &query)
{
    // Taken before ensureModel() can swap the model, so the order the user picked carries over to
    // the new one.
    const QString sortField = sortColumn() >= 0 ? fieldOf(sortColumn()) : m_defaultSortField;
    const Qt::SortOrder order = sortColumn() >= 0 ? sortOrder() : m_defaultOrder;
    ensureModel();
    m_query = query;
    m_hasQuery = true;
    // A key named by the query replaces the constructor's and stays in force for later queries
    // that name none.
    if (!query.keyField.isEmpty())
        setKeyField(query.keyField);
    // The first page is read in the order kept, so the rows are read once.
    m_list->setQuery(query.sql, query.params, keyField(), sortField, order);
    // The query is already stored when this throws, so a later Refresh() can try it again.
    raiseOnError();
    // A new query drops the model's captions; the columns bring them back.
    setColumns(m_gridColumns);
}

void ListGrid::Refresh()
{
    if (!m_hasQuery)
        return;
    if (m_list && m_connection == SQLConn().connectionName()) {
        reload();
        raiseOnError();
    } else {
        Run(m_query);
    }
}

void ListGrid::raiseOnError()
{
    if (m_list->lastError().isValid())
        SQLConn().raise(m_list->lastError(), m_query.sql);
}

bool selectKey(DBGrid *grid, const QString &column, const QVariant &key)
{
    // A grid without a source counts as no match.
    const int row = grid->source() ? grid->source()->rowOfValue(grid->columnOf(column), key) : -1;
    if (row < 0)
        return false;
    grid->setCurrentRow(row);
    return true;
}

} // namespace foundation
