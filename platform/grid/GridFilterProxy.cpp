#include "platform/grid/GridFilterProxy.h"

#include "platform/db/TextFold.h"
#include "platform/db/TextOrder.h"
#include "platform/grid/MemoryTableModel.h"

#include <QHash>

#include <algorithm>
#include <vector>

GridFilterProxy::GridFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false); // rows stay where they are while a screen edits them
}

void GridFilterProxy::setSourceModel(QAbstractItemModel *source)
{
    for (const QMetaObject::Connection &c : std::as_const(m_sourceWatch))
        disconnect(c);
    m_sourceWatch.clear();
    forgetSource();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // Any change of the source's rows or values makes the ranks and folded texts stale.
    const auto forget = [this] { forgetSource(); };
    m_sourceWatch = {connect(source, &QAbstractItemModel::dataChanged, this, forget),
                     connect(source, &QAbstractItemModel::rowsInserted, this, forget),
                     connect(source, &QAbstractItemModel::rowsRemoved, this, forget),
                     connect(source, &QAbstractItemModel::rowsMoved, this, forget),
                     connect(source, &QAbstractItemModel::modelReset, this, forget),
                     connect(source, &QAbstractItemModel::layoutChanged, this, forget)};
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
    if (text.trimmed().size() > kGridSearchMaxLength)
        return; // refused, never cut (see GridSource)
    m_search = db::foldText(text.trimmed());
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
    ColumnTotal total;
    for (int row = 0; row < rowCount(); ++row)
        total.add(data(index(row, column), Qt::EditRole));
    return total.sum();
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
    for (int column : m_searchColumns)
        if (folded(sourceRow, column, sourceParent).contains(m_search))
            return true;
    return false;
}

QString GridFilterProxy::folded(int sourceRow, int column, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    const auto text = [&](int row) {
        return db::foldText(source->data(source->index(row, column, sourceParent), Qt::DisplayRole).toString());
    };
    if (sourceParent.isValid())
        return text(sourceRow);
    auto found = m_folded.find(column);
    if (found == m_folded.end()) {
        // Folded once for every row: the next search only looks through them.
        QStringList all;
        const int rows = source->rowCount();
        all.reserve(rows);
        for (int row = 0; row < rows; ++row)
            all.append(text(row));
        found = m_folded.insert(column, all);
    }
    return sourceRow < found->size() ? found->at(sourceRow) : text(sourceRow);
}

bool GridFilterProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int column = left.column();
    const bool ranked =
        !left.parent().isValid() && (column == m_rankColumn || (column != m_unrankable && rankRows(column)));
    if (ranked && left.row() < m_rank.size() && right.row() < m_rank.size())
        return m_rank.at(left.row()) < m_rank.at(right.row());
    const QVariant a = left.data(Qt::EditRole);
    const QVariant b = right.data(Qt::EditRole);
    if (a.isNull() || b.isNull()) // empty values first, as the database lists order them
        return a.isNull() && !b.isNull();
    if (isNumericVariant(a) && isNumericVariant(b))
        return a.toDouble() < b.toDouble();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) // Persian order, as the lists in SQL
        return db::compareText(a.toString(), b.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

bool GridFilterProxy::rankRows(int column) const
{
    forgetRanks();
    const QAbstractItemModel *source = sourceModel();
    const int rows = source->rowCount();
    // The same order lessThan() gives: empty values first, then numbers by value or texts in
    // Persian order. A text is keyed once however many rows hold it (a list repeats its names),
    // and the distinct values alone are sorted; a row's rank is its value's place.
    std::vector<int> valueOf(rows, -1); // -1: empty
    std::vector<double> numbers;
    QStringList texts;
    QHash<QString, int> textIndex;
    textIndex.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QVariant v = source->data(source->index(row, column), Qt::EditRole);
        if (v.isNull())
            continue;
        if (isNumericVariant(v)) {
            valueOf[row] = int(numbers.size());
            numbers.push_back(v.toDouble());
        } else if (v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            const auto found = textIndex.constFind(text);
            if (found != textIndex.constEnd()) {
                valueOf[row] = *found;
            } else {
                valueOf[row] = int(texts.size());
                textIndex.insert(text, valueOf[row]);
                texts.append(text);
            }
        } else {
            m_unrankable = column;
            return false;
        }
    }
    if (!numbers.empty() && !texts.isEmpty()) {
        m_unrankable = column;
        return false;
    }
    const bool byText = !texts.isEmpty();
    const int values = byText ? int(texts.size()) : int(numbers.size());
    std::vector<QByteArray> keys(values);
    // A key's first eight bytes, held beside its value, decide most comparisons without reaching
    // the key itself (sort keys hold no zero byte: a shorter key is padded with zeros).
    struct Entry
    {
        quint64 head = 0;
        int value = 0;
    };
    std::vector<Entry> entries(values);
    for (int i = 0; i < values; ++i) {
        entries[i].value = i;
        if (!byText)
            continue;
        keys[i] = db::textSortKey(texts.at(i));
        for (int b = 0; b < 8; ++b)
            entries[i].head = entries[i].head << 8 | (b < keys[i].size() ? quint8(keys[i].at(b)) : 0);
    }
    // <0, 0, >0 as a's value comes before, ties with or comes after b's.
    const auto compare = [&](const Entry &a, const Entry &b) {
        if (!byText) {
            const double x = numbers[a.value], y = numbers[b.value];
            return x < y ? -1 : y < x ? 1 : 0;
        }
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        return keys[a.value].compare(keys[b.value]);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) { return compare(a, b) < 0; });
    std::vector<int> place(values);
    for (int i = 0, rank = 1; i < values; ++i) {
        if (i > 0 && compare(entries[i - 1], entries[i]) != 0)
            rank = i + 1;
        place[entries[i].value] = rank; // equal values share a rank, so the sort keeps their rows' order
    }
    m_rank.resize(rows);
    for (int row = 0; row < rows; ++row)
        m_rank[row] = valueOf[row] < 0 ? 0 : place[valueOf[row]];
    m_rankColumn = column;
    return true;
}
