/*
 * Holds a table of QVariants in memory and serves it to Qt views, either handed in through
 * setTable() or read in full from a stored statement. loadQuery() remembers the connection name,
 * statement and values; reload() runs them and passes the result to setTable(), which swaps the
 * whole table inside a model reset. Rows are filled up to the field count on entry, so value() and
 * data() can index a row by column without checking its length. Edits change m_rows alone: the
 * next reload() of a stored statement discards them.
 */
#include "platform/grid/MemoryTableModel.h"

#include "platform/grid/GridTypes.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

MemoryTableModel::MemoryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void MemoryTableModel::setTable(const QStringList &fields, const QList<QVariantList> &rows)
{
    beginResetModel();
    // Captions are stored by column number, so they would label the wrong columns once the fields
    // differ.
    if (fields != m_fields)
        m_captions.clear();
    m_fields = fields;
    m_rows = rows;
    // Short rows are padded with invalid QVariants; longer ones keep their extra values, which no
    // column reaches.
    for (QVariantList &r : m_rows)
        while (r.size() < m_fields.size())
            r.append(QVariant());
    endResetModel();
}

bool MemoryTableModel::loadQuery(const QString &connectionName, const QString &sql, const QVariantMap &params)
{
    m_connection = connectionName;
    m_sql = sql;
    m_params = params;
    return reload();
}

bool MemoryTableModel::reload()
{
    if (m_sql.isEmpty())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // Has to be set before the statement runs; the rows are read just once, front to back.
    query.setForwardOnly(true);
    bool ok = query.prepare(m_sql);
    if (ok) {
        for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it)
            query.bindValue(it.key(), it.value());
        ok = query.exec();
    }
    m_lastError = ok ? QSqlError() : query.lastError();
    QStringList fields;
    QList<QVariantList> rows;
    if (ok) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            fields.append(record.fieldName(i));
        while (query.next()) {
            QVariantList values;
            values.reserve(fields.size());
            for (int i = 0; i < fields.size(); ++i)
                values.append(query.value(i));
            rows.append(std::move(values));
        }
    }
    // On failure `rows` is empty and the old fields are passed back, so the columns and their
    // captions stay while the rows go.
    setTable(ok ? fields : m_fields, rows);
    return ok;
}

void MemoryTableModel::appendRow(const QVariantList &values)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    // Cut as well as padded: with three fields, five values keep the first three and one value
    // gains two empty ones.
    QVariantList padded = values.mid(0, m_fields.size());
    while (padded.size() < m_fields.size())
        padded.append(QVariant());
    m_rows.append(padded);
    endInsertRows();
}

void MemoryTableModel::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return;
    m_rows[row][column] = value;
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at);
}

QVariant MemoryTableModel::value(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(row).at(column);
}

int MemoryTableModel::fieldIndex(const QString &name) const
{
    // The first match wins when a query returns the same name twice.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int MemoryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MemoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant MemoryTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row()).at(index.column());
}

QVariant MemoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && section >= 0 && section < m_rows.size() ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_fields.size())
        return {};
    if (role == FieldNameRole)
        return m_fields.at(section);
    if (role == Qt::DisplayRole)
        return m_captions.value(section, m_fields.at(section));
    return {};
}

bool MemoryTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_captions.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

bool MemoryTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    // Qt wants the last row inclusive: removing 2 rows from row 3 announces 3 to 4. A range
    // running past the end was refused whole above.
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}
