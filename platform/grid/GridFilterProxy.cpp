#include "platform/grid/GridFilterProxy.h"

#include "platform/db/TextFold.h"
#include "platform/grid/MemoryTableModel.h"

GridFilterProxy::GridFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortLocaleAware(true);
    setDynamicSortFilter(false); // rows stay where they are while a screen edits them
}

void GridFilterProxy::setColumnFilter(int column, const QVariant &value)
{
    if (value.isValid())
        m_columnFilters.insert(column, value);
    else
        m_columnFilters.remove(column);
    refilter();
}

void GridFilterProxy::clearColumnFilters()
{
    m_columnFilters.clear();
    refilter();
}

QVariant GridFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel() && section >= 0 && section < columnCount()) {
        if (role == FieldNameRole) {
            const QVariant name = sourceModel()->headerData(section, orientation, FieldNameRole);
            return name.isValid() ? name : sourceModel()->headerData(section, orientation, Qt::DisplayRole);
        }
        if (role == Qt::DisplayRole && m_captions.contains(section))
            return m_captions.value(section);
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section >= 0 && section < rowCount() ? QVariant(section + 1) : QVariant();
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool GridFilterProxy::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_captions.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

void GridFilterProxy::setSearch(const QString &text, const QList<int> &columns)
{
    m_search = db::foldText(text.trimmed().left(kGridSearchMaxLength));
    m_searchColumns = columns;
    refilter();
}

void GridFilterProxy::refilter()
{
    // Filtering afresh tells the view once; filtering in place tells it of every run of rows that
    // went or came, which a long list pays for with a header pass each (thousands of them).
    invalidate();
}

QVariant GridFilterProxy::columnSum(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    qlonglong whole = 0;
    double real = 0;
    bool fractional = false;
    bool any = false;
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant v = data(index(row, column), Qt::EditRole);
        if (v.isNull())
            continue;
        bool ok = false;
        const qlonglong asWhole =
            v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? 0 : v.toLongLong(&ok);
        if (ok) {
            whole += asWhole;
        } else {
            const double d = v.toDouble(&ok);
            if (!ok)
                continue;
            real += d;
            fractional = true;
        }
        any = true;
    }
    if (!any)
        return {};
    return fractional ? QVariant(real + double(whole)) : QVariant(whole);
}

bool GridFilterProxy::canSortColumn(int column) const
{
    return column >= 0 && column < columnCount();
}

int GridFilterProxy::rowOfValue(int column, const QVariant &key, int) const
{
    if (column < 0 || column >= columnCount() || key.isNull())
        return -1;
    for (int row = 0; row < rowCount(); ++row)
        if (data(index(row, column), Qt::EditRole) == key)
            return row;
    return -1;
}

void GridFilterProxy::visitRows(const std::function<bool(int, const QVariantList &)> &visit, const QList<int> &) const
{
    const int columns = columnCount();
    QVariantList values;
    for (int row = 0; row < rowCount(); ++row) {
        values.clear();
        for (int c = 0; c < columns; ++c)
            values.append(data(index(row, c), Qt::EditRole));
        if (!visit(row, values))
            break;
    }
}

void GridFilterProxy::reload()
{
    auto *memory = qobject_cast<MemoryTableModel *>(sourceModel());
    if (!memory || !memory->reload())
        invalidate();
    else if (sortColumn() >= 0)
        sort(sortColumn(), sortOrder()); // a reset source comes back in its own order
}

bool GridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    for (auto it = m_columnFilters.constBegin(); it != m_columnFilters.constEnd(); ++it)
        if (source->data(source->index(sourceRow, it.key(), sourceParent), Qt::EditRole) != it.value())
            return false;
    if (m_search.isEmpty())
        return true;
    for (int column : m_searchColumns) {
        const QVariant v = source->data(source->index(sourceRow, column, sourceParent), Qt::DisplayRole);
        if (db::foldText(v.toString()).contains(m_search))
            return true;
    }
    return false;
}

bool GridFilterProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(Qt::EditRole);
    const QVariant b = right.data(Qt::EditRole);
    if (a.isNull() || b.isNull()) // empty values first, as the database lists order them
        return a.isNull() && !b.isNull();
    if (isNumericVariant(a) && isNumericVariant(b))
        return a.toDouble() < b.toDouble();
    return QSortFilterProxyModel::lessThan(left, right);
}
