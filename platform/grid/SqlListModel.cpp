#include "platform/grid/SqlListModel.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

namespace {

constexpr int kMaxCachedPages = 64;

QString likePattern(const QString &folded)
{
    QString escaped;
    for (const QChar c : folded) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QStringLiteral("%") + escaped + QStringLiteral("%");
}

} // namespace

SqlListModel::SqlListModel(const QString &connectionName, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connectionName)
{
}

bool SqlListModel::setQuery(const QString &sql, const QVariantMap &params, const QString &keyField)
{
    beginResetModel();
    m_sql = sql.trimmed();
    while (m_sql.endsWith(QLatin1Char(';'))) // it is wrapped as a subquery
        m_sql = m_sql.chopped(1).trimmed();
    m_params = params;
    m_keyField = keyField;
    m_record = QSqlRecord();
    m_captions.clear();
    m_search.clear();
    m_searchColumns.clear();
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_statements = 0;
    refresh();
    endResetModel();
    return !m_lastError.isValid();
}

void SqlListModel::setPageSize(int rows)
{
    beginResetModel();
    m_pageSize = qMax(1, rows);
    m_pages.clear();
    m_pageUse.clear();
    endResetModel();
}

int SqlListModel::cachedRowCount() const
{
    int n = 0;
    for (const auto &rows : m_pages)
        n += int(rows.size());
    return n;
}

QString SqlListModel::fieldName(int column) const
{
    return column >= 0 && column < m_record.count() ? m_record.fieldName(column) : QString();
}

int SqlListModel::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlListModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_record.count())
        return {};
    const QList<QVariantList> *rows = page(row / m_pageSize);
    const int at = row % m_pageSize;
    if (!rows || at >= rows->size())
        return {};
    return rows->at(at).value(column);
}

int SqlListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int SqlListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_record.count();
}

QVariant SqlListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column());
}

QVariant SqlListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && section >= 0 && section < m_rowCount ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_record.count())
        return {};
    if (role == FieldNameRole)
        return m_record.fieldName(section);
    if (role == Qt::DisplayRole)
        return m_captions.value(section, m_record.fieldName(section));
    return {};
}

bool SqlListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_record.count() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_captions.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

void SqlListModel::sort(int column, Qt::SortOrder order)
{
    if (column >= m_record.count() || (column >= 0 && !canSortColumn(column)))
        return;
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    refresh(false); // same rows in another order: count and sums stay
    endResetModel();
}

void SqlListModel::setSearch(const QString &text, const QList<int> &columns)
{
    beginResetModel();
    m_search = gridFoldText(text.trimmed());
    m_searchColumns.clear();
    for (int c : columns)
        if (c >= 0 && c < m_record.count() && m_record.field(c).metaType().id() != QMetaType::QByteArray)
            m_searchColumns.append(c);
    refresh();
    endResetModel();
}

QVariant SqlListModel::columnSum(int column) const
{
    if (column < 0 || column >= m_record.count() || m_sql.isEmpty())
        return {};
    const auto cached = m_sums.constFind(column);
    if (cached != m_sums.constEnd())
        return *cached;
    QVariantMap binds = m_params;
    const QString sql = QStringLiteral("SELECT SUM(") + quoted(column) + QStringLiteral(") ") + filteredFrom(binds);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    QVariant sum;
    if (run(query, sql, binds) && query.next())
        sum = query.value(0);
    m_sums.insert(column, sum);
    return sum;
}

bool SqlListModel::canSortColumn(int column) const
{
    // Large binary values are not ordered by either engine in a useful way.
    return column >= 0 && column < m_record.count() && m_record.field(column).metaType().id() != QMetaType::QByteArray;
}

int SqlListModel::rowOfValue(int column, const QVariant &key) const
{
    if (column < 0 || column >= m_record.count() || key.isNull())
        return -1;
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it)
        for (int i = 0; i < it->size(); ++i)
            if (it->at(i).value(column) == key)
                return it.key() * m_pageSize + i;
    QVariantMap binds = m_params;
    const QString sql = QStringLiteral("SELECT vg_rn FROM (SELECT ") + quoted(column) +
                        QStringLiteral(" AS vg_key, ROW_NUMBER() OVER (") + orderBy() + QStringLiteral(") AS vg_rn ") +
                        filteredFrom(binds) + QStringLiteral(") vg_numbered WHERE vg_key = :vg_key ORDER BY vg_rn");
    binds.insert(QStringLiteral(":vg_key"), key);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (run(query, sql, binds) && query.next())
        return query.value(0).toInt() - 1;
    return -1;
}

void SqlListModel::visitRows(const std::function<bool(int, const QVariantList &)> &visit) const
{
    if (m_sql.isEmpty())
        return;
    QVariantMap binds = m_params;
    const QString sql = QStringLiteral("SELECT * ") + filteredFrom(binds) + QLatin1Char(' ') + orderBy();
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    if (!run(query, sql, binds))
        return;
    const int columns = m_record.count();
    QVariantList values;
    for (int row = 0; query.next(); ++row) {
        values.clear();
        for (int c = 0; c < columns; ++c)
            values.append(query.value(c));
        if (!visit(row, values))
            break;
    }
}

void SqlListModel::reload()
{
    beginResetModel();
    refresh();
    endResetModel();
}

QString SqlListModel::quoted(int column) const
{
    const QSqlDriver *driver = QSqlDatabase::database(m_connection, false).driver();
    const QString name = m_record.fieldName(column);
    return QStringLiteral("q.") + (driver ? driver->escapeIdentifier(name, QSqlDriver::FieldName)
                                          : QLatin1Char('"') + name + QLatin1Char('"'));
}

QString SqlListModel::filteredFrom(QVariantMap &binds) const
{
    QString sql = QStringLiteral("FROM (") + m_sql + QStringLiteral(") q");
    if (m_search.isEmpty() || m_searchColumns.isEmpty())
        return sql;
    QStringList terms;
    for (int i = 0; i < m_searchColumns.size(); ++i) {
        QString expr = QStringLiteral("LOWER(CAST(") + quoted(m_searchColumns.at(i)) + QStringLiteral(" AS TEXT))");
        // Fold only the forms the searched text can meet, so a plain search stays a plain LIKE.
        for (const GridFold &f : gridFolds())
            if (m_search.contains(QChar(f.folded)))
                expr = QStringLiteral("REPLACE(") + expr + QStringLiteral(", '") + QChar(f.stored) +
                       QStringLiteral("', '") + QChar(f.folded) + QStringLiteral("')");
        const QString name = QStringLiteral(":vg_s") + QString::number(i);
        terms.append(expr + QStringLiteral(" LIKE ") + name + QStringLiteral(" ESCAPE '\\'"));
        binds.insert(name, likePattern(m_search));
    }
    return sql + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
}

QString SqlListModel::orderBy() const
{
    const int key = fieldIndex(m_keyField);
    QString dir = m_sortOrder == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Empty values count as the smallest on every engine, as SQLite (and the
    // lists this program grew up with) order them.
    const QSqlDriver *driver = QSqlDatabase::database(m_connection, false).driver();
    if (driver && driver->dbmsType() == QSqlDriver::PostgreSQL)
        dir += m_sortOrder == Qt::AscendingOrder ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    QStringList terms;
    if (m_sortColumn >= 0)
        terms.append(quoted(m_sortColumn) + dir);
    if (key >= 0 && key != m_sortColumn)
        terms.append(quoted(key) + (m_sortColumn >= 0 ? dir : QStringLiteral(" ASC")));
    return terms.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + terms.join(QStringLiteral(", "));
}

bool SqlListModel::run(QSqlQuery &query, const QString &sql, const QVariantMap &binds) const
{
    ++m_statements;
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        m_lastError = query.lastError();
        return false;
    }
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec()) {
        m_lastError = query.lastError();
        return false;
    }
    return true;
}

const QList<QVariantList> *SqlListModel::page(int index) const
{
    auto found = m_pages.find(index);
    if (found != m_pages.end()) {
        m_pageUse.removeOne(index);
        m_pageUse.append(index);
        return &found.value();
    }
    QVariantMap binds = m_params;
    binds.insert(QStringLiteral(":vg_limit"), m_pageSize);
    binds.insert(QStringLiteral(":vg_offset"), qlonglong(index) * m_pageSize);
    const QString sql = QStringLiteral("SELECT * ") + filteredFrom(binds) + QLatin1Char(' ') + orderBy() +
                        QStringLiteral(" LIMIT :vg_limit OFFSET :vg_offset");
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (!run(query, sql, binds))
        return nullptr;
    if (m_record.isEmpty())
        m_record = query.record();
    QList<QVariantList> rows;
    rows.reserve(m_pageSize);
    const int columns = m_record.count();
    while (query.next()) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(query.value(c));
        rows.append(std::move(values));
    }
    if (m_pageUse.size() >= kMaxCachedPages)
        m_pages.remove(m_pageUse.takeFirst());
    m_pageUse.append(index);
    return &m_pages.insert(index, std::move(rows)).value();
}

void SqlListModel::refresh(bool recount)
{
    m_pages.clear();
    m_pageUse.clear();
    m_lastError = QSqlError();
    if (recount) {
        m_sums.clear();
        m_rowCount = 0;
    }
    if (m_sql.isEmpty())
        return;
    // The first page also names the columns; the count follows it.
    if (!page(0)) {
        m_record = QSqlRecord();
        m_rowCount = 0;
        return;
    }
    if (!recount)
        return;
    QVariantMap binds = m_params;
    const QString sql = QStringLiteral("SELECT COUNT(*) ") + filteredFrom(binds);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (run(query, sql, binds) && query.next())
        m_rowCount = query.value(0).toInt();
    else
        m_pages.clear();
}
