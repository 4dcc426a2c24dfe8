#include "platform/grid/SqlListModel.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/TextFold.h"
#include "platform/db/TextOrder.h"
#include "platform/grid/ListFetch.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMaxCachedPages = 64;
// A search that ends this soon is shown at once; with showing its rows it stays within a frame or two.
constexpr int kInlineWaitMs = 10;
// Substring index lookups need whole trigrams; shorter terms scan.
constexpr int kIndexedTermLength = 3;

} // namespace

SqlListModel::SqlListModel(const QString &connectionName, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connectionName)
{
}

SqlListModel::~SqlListModel() = default;

bool SqlListModel::setQuery(const QString &sql, const QVariantMap &params, const QString &keyField,
                            const QString &sortField, Qt::SortOrder order)
{
    if (m_fetcher)
        m_fetcher->cancel();
    const bool wasSearching = m_pending.has_value();
    m_pending.reset();
    beginResetModel();
    QString statement = sql.trimmed();
    while (statement.endsWith(QLatin1Char(';'))) // it is wrapped as a subquery
        statement = statement.chopped(1).trimmed();
    // The same statement with other values has the same columns: their captions stay, so the
    // header is not laid out again column by column.
    if (statement != m_sql)
        m_captions.clear();
    m_sql = statement;
    m_params = params;
    // By the key of the query before. Only a first page ordered by a column other than the key
    // asks how the columns order; working it out may prepare the whole statement once more.
    if (!sortField.isEmpty() && sortField.compare(keyField, Qt::CaseInsensitive) != 0)
        rememberOrders();
    m_keyField = keyField;
    try {
        db::installTextOrder(QSqlDatabase::database(m_connection, false)); // text sorts in Persian order
    } catch (const std::exception &) {
        // No SQLite handle: the statements say what is wrong.
    }
    setRecord(QSqlRecord());
    m_state = State();
    m_state.sortField = sortField;
    m_state.sortOrder = order;
    m_statements = 0;
    m_lastRowsFirst = m_openAtEnd && canCloneConnection();
    // A list as long as the one before is counted in the background.
    refresh(true, (m_countAfterRows || canRunInBackground()) && canCloneConnection(), true);
    if (!m_pending)
        m_listRows = m_rowCount;
    endResetModel();
    if (wasSearching != m_pending.has_value())
        Q_EMIT searchingChanged(m_pending.has_value());
    return !m_lastError.isValid();
}

void SqlListModel::setSearchColumns(const QList<SearchColumn> &columns, const QString &index)
{
    m_declared = columns;
    m_searchIndex = index;
}

bool SqlListModel::isSearching() const
{
    return m_pending.has_value();
}

void SqlListModel::waitForSearch()
{
    // The first rows of a search may start their count.
    while (m_fetcher && m_fetcher->isBusy())
        m_fetcher->wait(-1);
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
    return m_named ? m_names.name(column) : QString();
}

int SqlListModel::fieldIndex(const QString &name) const
{
    return m_named ? m_names.indexOf(name) : -1;
}

void SqlListModel::setRecord(const QSqlRecord &record) const
{
    m_record = record;
    m_named = !record.isEmpty();
    if (!m_named)
        return; // the names stay for the next reading, most often of the same columns
    m_recordSql = m_sql;
    m_types.clear();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        names.append(field.name());
        m_types.append(field.metaType().id());
    }
    m_names.assign(names);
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
        return m_names.name(section);
    if (role == Qt::DisplayRole)
        return m_captions.value(section, m_names.name(section));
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
    State next = m_pending.value_or(m_state);
    next.sortColumn = column;
    next.sortOrder = order;
    change(next, false); // same rows in another order: count and sums stay
}

void SqlListModel::setSearch(const QString &text, const QList<int> &columns)
{
    // Refused as the grid's search bar refuses it: the rows and the search stay as they were.
    if (text.trimmed().size() > kGridSearchMaxLength) {
        m_lastError = QSqlError(gridSearchTooLongText(), QString(), QSqlError::UnknownError);
        return;
    }
    State next = m_pending.value_or(m_state);
    next.search = db::foldText(text.trimmed());
    next.searchColumns.clear();
    if (!m_declared.isEmpty()) {
        for (const SearchColumn &s : m_declared)
            if (const int c = fieldIndex(s.field); c >= 0)
                next.searchColumns.append(c);
    } else {
        for (int c : columns)
            if (c >= 0 && c < m_record.count() && m_record.field(c).metaType().id() != QMetaType::QByteArray)
                next.searchColumns.append(c);
    }
    change(next, true);
}

QString SqlListModel::searchText() const
{
    return m_pending ? m_pending->search : m_state.search;
}

QVariant SqlListModel::columnSum(int column) const
{
    if (column < 0 || column >= m_record.count() || m_sql.isEmpty())
        return {};
    const auto cached = m_sums.constFind(column);
    if (cached != m_sums.constEnd())
        return *cached;
    // While a search, sort or count runs, its sums come with its count.
    if (m_pending)
        return {};
    QVariantMap binds = m_params;
    const QString sql =
        QStringLiteral("SELECT SUM(") + quoted(column) + QStringLiteral(") ") + filteredFrom(m_state, binds);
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

int SqlListModel::rowOfValue(int column, const QVariant &key, int near) const
{
    if (column < 0 || column >= m_record.count() || key.isNull())
        return -1;
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it)
        for (int i = 0; i < it->size(); ++i)
            if (it->at(i).value(column) == key)
                return it.key() * m_pageSize + i;
    if (column == fieldIndex(m_keyField)) {
        // The row's place is the number of rows ahead of it in the order, counted from the
        // nearer end through the sort key, not by numbering the rows.
        // Before the last rows read first are counted, only they have a place.
        const bool fromEnd = m_lastRowsFirst || near >= m_rowCount / 2;
        ListFetch fetch;
        placeStatements(m_state, key, fromEnd, fetch);
        const bool found = runListFetch(QSqlDatabase::database(m_connection), fetch);
        m_statements += fetch.statements;
        if (!found)
            m_lastError = fetch.error;
        if (!found || fetch.side < 0)
            return -1;
        const int row = fromEnd ? m_rowCount - 1 - fetch.side : fetch.side;
        return row >= 0 ? row : -1;
    }
    QVariantMap binds = m_params;
    const QString sql = QStringLiteral("SELECT vg_rn FROM (SELECT ") + quoted(column) +
                        QStringLiteral(" AS vg_key, ROW_NUMBER() OVER (") + orderBy(m_state) +
                        QStringLiteral(") AS vg_rn ") + filteredFrom(m_state, binds) +
                        QStringLiteral(") vg_numbered WHERE vg_key = :vg_key ORDER BY vg_rn");
    binds.insert(QStringLiteral(":vg_key"), key);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (run(query, sql, binds) && query.next())
        return query.value(0).toInt() - 1;
    return -1;
}

QString SqlListModel::sideOfRow(const State &state, bool after, const QVariant &sortValue, QVariantMap &binds,
                                bool including) const
{
    const int keyColumn = fieldIndex(m_keyField);
    const int sortColumn = state.sortColumn;
    const bool descending = sortColumn >= 0 && state.sortOrder == Qt::DescendingOrder;
    // Empty values are the smallest (see orderBy).
    const bool greater = after != descending;
    const QString op = greater ? (including ? QStringLiteral(" >= ") : QStringLiteral(" > "))
                               : (including ? QStringLiteral(" <= ") : QStringLiteral(" < "));
    const QString key = quoted(keyColumn);
    if (sortColumn < 0 || sortColumn == keyColumn)
        return key + op + QStringLiteral(":vg_pk");
    const QString s = orderTerm(sortColumn);
    if (sortValue.isNull())
        return greater
                   ? QStringLiteral("(") + s + QStringLiteral(" IS NOT NULL OR ") + key + op + QStringLiteral(":vg_pk)")
                   : QStringLiteral("(") + s + QStringLiteral(" IS NULL AND ") + key + op + QStringLiteral(":vg_pk)");
    binds.insert(QStringLiteral(":vg_sv"), sortValue);
    // A row value comparison lets both engines walk an index on the sort column.
    const QString pair = QStringLiteral("(") + s + QStringLiteral(", ") + key + QStringLiteral(")") + op +
                         QStringLiteral("(:vg_sv, :vg_pk)");
    return greater ? pair : QStringLiteral("(") + s + QStringLiteral(" IS NULL OR ") + pair + QStringLiteral(")");
}

void SqlListModel::placeStatements(const State &state, const QVariant &key, bool fromEnd, ListFetch &fetch) const
{
    const int keyColumn = fieldIndex(m_keyField);
    fetch.placeBinds = m_params;
    fetch.placeBinds.insert(QStringLiteral(":vg_pk"), key);
    fetch.placeSql = QStringLiteral("SELECT ") +
                     quoted(state.sortColumn >= 0 ? orderColumn(state.sortColumn) : keyColumn) + QLatin1Char(' ') +
                     filteredFrom(state, fetch.placeBinds, quoted(keyColumn) + QStringLiteral(" = :vg_pk"));
    // The side's condition differs for an empty sort value; both are made here, the value read there.
    fetch.sideBinds = m_params;
    fetch.sideBinds.insert(QStringLiteral(":vg_pk"), key);
    for (const bool empty : {false, true}) {
        const QString side = sideOfRow(state, fromEnd, empty ? QVariant() : QVariant(0), fetch.sideBinds);
        fetch.sideSql[empty ? 1 : 0] = QStringLiteral("SELECT COUNT(*) ") + filteredFrom(state, fetch.sideBinds, side);
    }
}

void SqlListModel::fillAround(int row, const QVariant &sortValue, const QVariant &key, int rows)
{
    // The row's page and the pages either side: what the grid shows around it.
    const int first = qMax(0, row / m_pageSize - 1) * m_pageSize;
    const int end = qMin(rows, (row / m_pageSize + 2) * m_pageSize);
    if (row < 0 || row >= end)
        return;
    const auto read = [&](bool after, int limit) {
        QVariantMap binds = m_params;
        binds.insert(QStringLiteral(":vg_pk"), key);
        const QString side = sideOfRow(m_state, after, sortValue, binds, after);
        binds.insert(QStringLiteral(":vg_limit"), limit);
        const QString sql = QStringLiteral("SELECT * ") + filteredFrom(m_state, binds, side) + QLatin1Char(' ') +
                            orderBy(m_state, !after) + QStringLiteral(" LIMIT :vg_limit");
        QSqlQuery query(QSqlDatabase::database(m_connection));
        return limit > 0 && run(query, sql, binds) ? db::readRows(query, m_record.count(), limit)
                                                   : QList<QVariantList>();
    };
    QList<QVariantList> around = read(false, row - first);
    std::reverse(around.begin(), around.end());
    const int start = row - int(around.size());
    const QList<QVariantList> after = read(true, end - row);
    const bool toEnd = after.size() < end - row; // the list ends in them
    around += after;
    const int stop = start + int(around.size());
    // Only whole pages are kept, but for the list's last.
    for (int p = (start + m_pageSize - 1) / m_pageSize; p * m_pageSize < stop; ++p) {
        const int from = p * m_pageSize;
        const int to = qMin(from + m_pageSize, stop);
        if (to - from < m_pageSize && !toEnd && to != rows)
            break;
        m_pages.insert(p, around.mid(from - start, to - from));
        m_pageUse.append(p);
    }
}

void SqlListModel::countStatement(const State &state, ListFetch &fetch, int bound) const
{
    QString sql = QStringLiteral("SELECT COUNT(*)");
    QStringList summed;
    fetch.totalColumns.clear();
    for (const QString &field : m_summedFields)
        if (const int c = fieldIndex(field); c >= 0 && !fetch.totalColumns.contains(c)) {
            sql += QStringLiteral(", SUM(") + quoted(c) + QLatin1Char(')');
            summed.append(quoted(c));
            fetch.totalColumns.append(c);
        }
    fetch.countBinds = m_params;
    QString from = filteredFrom(state, fetch.countBinds);
    if (bound >= 0) {
        // Only the summed columns are read, so neither engine works out the query's other columns.
        from = QStringLiteral("FROM (SELECT ") +
               (summed.isEmpty() ? QStringLiteral("1 AS vg_one") : summed.join(QStringLiteral(", "))) +
               QLatin1Char(' ') + from + QStringLiteral(" LIMIT :vg_bound) q");
        fetch.countBinds.insert(QStringLiteral(":vg_bound"), bound);
    }
    fetch.countSql = sql + QLatin1Char(' ') + from;
}

void SqlListModel::keepTotals(const ListFetch &fetch) const
{
    m_sums.clear();
    for (int i = 0; i < fetch.totalColumns.size() && i < fetch.totals.size(); ++i)
        m_sums.insert(fetch.totalColumns.at(i), fetch.totals.at(i));
}

void SqlListModel::visitRows(const std::function<bool(int, const QVariantList &)> &visit, const QList<int> &only) const
{
    if (m_sql.isEmpty())
        return;
    const int columns = m_record.count();
    QList<int> read;
    for (int c : only)
        if (c >= 0 && c < columns && !read.contains(c))
            read.append(c);
    // Naming just the columns wanted lets the engine skip the other columns' subqueries.
    QString picked;
    for (int c : read)
        picked += (picked.isEmpty() ? QString() : QStringLiteral(", ")) + quoted(c);
    if (read.isEmpty()) {
        picked = QStringLiteral("*");
        for (int c = 0; c < columns; ++c)
            read.append(c);
    }
    QVariantMap binds = m_params;
    const QString sql = QStringLiteral("SELECT ") + picked + QLatin1Char(' ') + filteredFrom(m_state, binds) +
                        QLatin1Char(' ') + orderBy(m_state);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    if (!run(query, sql, binds))
        return;
    QVariantList values(columns);
    for (int row = 0; query.next(); ++row) {
        for (int i = 0; i < read.size(); ++i)
            values[read.at(i)] = query.value(i);
        if (!visit(row, values))
            break;
    }
}

void SqlListModel::reload()
{
    if (reloadKeeping(-1, {}, -1))
        return;
    beginResetModel();
    refresh();
    if (m_state.search.isEmpty() && !m_pending)
        m_listRows = m_rowCount;
    endResetModel();
}

bool SqlListModel::reloadKeeping(int column, const QVariant &key, int near)
{
    // Last rows read first are read again whole, from the end.
    if (m_sql.isEmpty() || m_record.isEmpty() || !canRunInBackground() || m_lastRowsFirst)
        return false;
    if (m_pending && !(*m_pending == m_state)) {
        // A search or sort not shown yet is read afresh instead, from its first rows.
        change(*m_pending, true);
        return true;
    }
    const bool wasSearching = m_pending.has_value();
    if (m_fetcher)
        m_fetcher->cancel();
    Kept kept{true, near < m_rowCount ? near : -1, key, near >= m_rowCount / 2};
    const int keyColumn = fieldIndex(m_keyField);
    if (column < 0 || column != keyColumn || key.isNull() || kept.row < 0)
        kept.key = QVariant();
    // The kept row as last read: its sort value finds the rows around it.
    QVariant sortValue;
    bool known = false;
    if (kept.key.isValid()) {
        const QVariantList values = m_pages.value(kept.row / m_pageSize).value(kept.row % m_pageSize);
        known = values.value(keyColumn) == key;
        sortValue = values.value(m_state.sortColumn >= 0 ? orderColumn(m_state.sortColumn) : keyColumn);
    }
    // The last count stands until the new one comes, so the place and the count shown stay; so do the sums.
    beginResetModel();
    m_pages.clear();
    m_pageUse.clear();
    m_lastError = QSqlError();
    if (known)
        fillAround(kept.row, sortValue, key, m_rowCount);
    endResetModel();
    ListFetch counting;
    countStatement(m_state, counting);
    if (kept.key.isValid())
        placeStatements(m_state, key, kept.fromEnd, counting);
    countInBackground(m_state, std::move(counting), kept);
    if (!wasSearching)
        Q_EMIT searchingChanged(true);
    return true;
}

QString SqlListModel::quoted(int column) const
{
    return escaped(m_names.name(column));
}

QString SqlListModel::escaped(const QString &name) const
{
    const QSqlDriver *driver = QSqlDatabase::database(m_connection, false).driver();
    return QStringLiteral("q.") + (driver ? driver->escapeIdentifier(name, QSqlDriver::FieldName)
                                          : QLatin1Char('"') + name + QLatin1Char('"'));
}

QString SqlListModel::quotedName(const QString &field) const
{
    if (field.isEmpty())
        return {};
    // A plain name is folded as the engine folds it unquoted (PostgreSQL: lower case; SQLite
    // matches without regard to case); any other was quoted in the query, so is kept as it is.
    return escaped(isPostgres() && db::isIdentifier(field) ? field.toLower() : field);
}

bool SqlListModel::isPostgres() const
{
    const QSqlDriver *driver = QSqlDatabase::database(m_connection, false).driver();
    return driver && driver->dbmsType() == QSqlDriver::PostgreSQL;
}

int SqlListModel::orderColumn(int column) const
{
    const int twin = fieldIndex(db::orderedName(fieldName(column)));
    return twin >= 0 && column != fieldIndex(m_keyField) ? twin : column;
}

void SqlListModel::setPlainOrderFields(const QStringList &fields)
{
    m_plainFields.clear();
    m_knownOrdersFrom.clear();
    for (const QString &field : fields)
        m_plainFields.insert(field.toLower());
}

SqlListModel::OrderKind SqlListModel::orderKind(int column) const
{
    // A key, and a code of digits, order as they are.
    if (column == fieldIndex(m_keyField) || m_plainFields.contains(m_names.lowerName(column)))
        return OrderKind::Plain;
    if (orderColumn(column) != column)
        return OrderKind::Twin;
    if (isNumberField(fieldName(column)))
        return OrderKind::Plain;
    const int type = m_record.field(column).metaType().id();
    // SQLite's collation leaves numbers alone, and its columns may hold text whatever their type.
    if (isPostgres() ? type == QMetaType::QString
                     : type != QMetaType::QByteArray && type != QMetaType::Int && type != QMetaType::LongLong &&
                           type != QMetaType::Double)
        return OrderKind::Text;
    return OrderKind::Plain;
}

QString SqlListModel::orderTerm(int column) const
{
    switch (orderKind(column)) {
    case OrderKind::Twin:
        return quoted(orderColumn(column));
    case OrderKind::Text:
        return db::ordered(quoted(column));
    case OrderKind::Plain:
        break;
    }
    return quoted(column);
}

void SqlListModel::rememberOrders()
{
    if (m_record.isEmpty())
        return;
    // The same statement read again under the same key: its columns order as they did.
    QString from = m_sql + QChar(0) + m_recordSql + QChar(0) + m_keyField;
    if (from == m_knownOrdersFrom && m_types == m_knownOrdersTypes)
        return;
    m_knownOrdersFrom = std::move(from);
    m_knownOrdersTypes = m_types;
    m_knownOrders.clear();
    for (int c = 0; c < m_record.count(); ++c) {
        const OrderKind kind = orderKind(c);
        // The twin's name, "*" for text in Persian order, empty for a column read as it is.
        m_knownOrders.insert(m_names.lowerName(c), kind == OrderKind::Twin   ? fieldName(orderColumn(c))
                                                   : kind == OrderKind::Text ? QStringLiteral("*")
                                                                             : QString());
    }
}

bool SqlListModel::isNumberField(const QString &field) const
{
    // Qt reads SQLite's BIGINT and SMALLINT columns as text; sorted in Persian order they would
    // be sorted whole instead of read along their index.
    if (isPostgres() || m_sql.isEmpty())
        return false;
    if (m_numberFieldsSql != m_sql) {
        m_numberFields = db::numberColumns(QSqlDatabase::database(m_connection, false),
                                           QStringLiteral("SELECT * FROM (") + m_sql + QStringLiteral(") q"));
        m_numberFieldsSql = m_sql;
    }
    return m_numberFields.contains(field.toLower());
}

QString SqlListModel::namedOrderTerm(const QString &field) const
{
    if (field.compare(m_keyField, Qt::CaseInsensitive) == 0 || m_plainFields.contains(field.toLower()))
        return quotedName(field);
    const auto known = m_knownOrders.constFind(field.toLower());
    if (known == m_knownOrders.constEnd()) // SQLite's collation suits any column; PostgreSQL's text only
        return isPostgres() || isNumberField(field) ? quotedName(field) : db::ordered(quotedName(field));
    if (known->isEmpty())
        return quotedName(field);
    if (*known == QLatin1String("*"))
        return db::ordered(quotedName(field));
    return quotedName(*known);
}

bool SqlListModel::namedOrderHolds(const QString &field, int column) const
{
    const OrderKind now = orderKind(column);
    const auto known = m_knownOrders.constFind(field.toLower());
    const bool persianRead =
        field.compare(m_keyField, Qt::CaseInsensitive) != 0 && !m_plainFields.contains(field.toLower()) &&
        (known == m_knownOrders.constEnd() ? !isPostgres() && !isNumberField(field) : !known->isEmpty());
    // Numbers order alike either way on SQLite.
    if (now == OrderKind::Plain)
        return !isPostgres() || !persianRead;
    return persianRead;
}

QString SqlListModel::filteredFrom(const State &state, QVariantMap &binds, const QString &also) const
{
    QString sql = QStringLiteral("FROM (") + m_sql + QStringLiteral(") q");
    QStringList conditions;
    if (!state.search.isEmpty() && !state.searchColumns.isEmpty())
        conditions << searchCondition(state, binds);
    if (!also.isEmpty())
        conditions << also;
    if (conditions.isEmpty())
        return sql;
    return sql + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString SqlListModel::searchCondition(const State &state, QVariantMap &binds) const
{
    QStringList terms, twins;
    for (int i = 0; i < state.searchColumns.size(); ++i) {
        const int column = state.searchColumns.at(i);
        int twin = -1;
        for (const SearchColumn &s : m_declared)
            if (!s.folded.isEmpty() && s.field.compare(fieldName(column), Qt::CaseInsensitive) == 0)
                twin = fieldIndex(s.folded);
        // The twin holds the folded text; otherwise fold the forms the term can meet, on every row.
        const QString expr =
            twin >= 0
                ? quoted(twin)
                : db::foldSql(QStringLiteral("CAST(") + quoted(column) + QStringLiteral(" AS TEXT)"), state.search);
        if (twin >= 0)
            twins << fieldName(twin);
        const QString name = QStringLiteral(":vg_s") + QString::number(i);
        terms.append(expr + QStringLiteral(" LIKE ") + name + db::likeEscape());
        binds.insert(name, db::likeContains(state.search));
    }
    const QString anyColumn = QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    const int key = fieldIndex(m_keyField);
    // PostgreSQL finds the twins' trigram indexes by itself; SQLite is pointed at its FTS5 table,
    // which matches exactly what the LIKE above would (see db::searchTwinStatements).
    if (m_searchIndex.isEmpty() || key < 0 || twins.size() != terms.size() || isPostgres() ||
        state.search.size() < kIndexedTermLength)
        return anyColumn;
    QString phrase = state.search;
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString match =
        QStringLiteral("{") + twins.join(QLatin1Char(' ')) + QStringLiteral("} : \"") + phrase + QStringLiteral("\"");
    binds.insert(QStringLiteral(":vg_match"), match);
    for (int i = 0; i < terms.size(); ++i)
        binds.remove(QStringLiteral(":vg_s") + QString::number(i));
    return quoted(key) + QStringLiteral(" IN (SELECT rowid FROM ") + m_searchIndex + QStringLiteral(" WHERE ") +
           m_searchIndex + QStringLiteral(" MATCH :vg_match)");
}

QString SqlListModel::orderBy(const State &state, bool reversed) const
{
    const int key = fieldIndex(m_keyField);
    const bool ascending = (state.sortOrder == Qt::AscendingOrder) != reversed;
    QString dir = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Empty values count as the smallest on every engine, as SQLite (and the
    // lists this program grew up with) order them.
    if (isPostgres())
        dir += ascending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    const bool named = m_record.isEmpty() && m_namesAsWritten;
    const QString sort = state.sortColumn >= 0                 ? orderTerm(state.sortColumn)
                         : named && !state.sortField.isEmpty() ? namedOrderTerm(state.sortField)
                                                               : QString();
    const QString keyName = key >= 0 ? quoted(key) : named ? quotedName(m_keyField) : QString();
    QStringList terms;
    // A list sorted by its key alone orders it as it is: a key holds no empty value, and so the
    // key's own index serves either direction on PostgreSQL too.
    if (!sort.isEmpty() && sort == keyName)
        return QStringLiteral("ORDER BY ") + sort + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    if (!sort.isEmpty())
        terms.append(sort + dir);
    if (!keyName.isEmpty() && keyName != sort)
        terms.append(keyName + (!sort.isEmpty() ? dir : reversed ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    return terms.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + terms.join(QStringLiteral(", "));
}

bool SqlListModel::run(QSqlQuery &query, const QString &sql, const QVariantMap &binds) const
{
    ++m_statements;
    QSqlError error;
    if (!runListQuery(query, sql, binds, &error)) {
        m_lastError = error;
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
    const qlonglong first = qlonglong(index) * m_pageSize;
    // A page past the middle is read backwards from the end, so no page skips more than half the
    // list; so are the last rows read first.
    const bool lastRows = m_lastRowsFirst && index == 0;
    const bool fromEnd = lastRows || (index > 0 && first > m_rowCount / 2);
    const qlonglong rows = fromEnd && !lastRows ? qMin<qlonglong>(m_pageSize, m_rowCount - first) : m_pageSize;
    binds.insert(QStringLiteral(":vg_limit"), rows);
    binds.insert(QStringLiteral(":vg_offset"), lastRows ? 0 : fromEnd ? m_rowCount - first - rows : first);
    const QString sql = QStringLiteral("SELECT * ") + filteredFrom(m_state, binds) + QLatin1Char(' ') +
                        orderBy(m_state, fromEnd) + QStringLiteral(" LIMIT :vg_limit OFFSET :vg_offset");
    // The kept statement is run again when the page's text is the same; should that fail (the
    // connection was opened again meanwhile), it is prepared afresh once.
    QSqlError kept;
    bool done = m_pageQuery && m_pageSql == sql && rerunListQuery(*m_pageQuery, binds, &kept);
    if (done) {
        ++m_statements;
    } else {
        m_pageQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection));
        m_pageSql = sql;
        if (!run(*m_pageQuery, sql, binds)) {
            m_pageQuery.reset();
            return nullptr;
        }
    }
    QSqlQuery &query = *m_pageQuery;
    if (m_record.isEmpty())
        setRecord(query.record());
    QList<QVariantList> read = db::readRows(query, m_record.count(), m_pageSize);
    // Read to its end and reset, so no snapshot of the database stays open between pages.
    query.finish();
    if (fromEnd)
        std::reverse(read.begin(), read.end());
    if (m_pageUse.size() >= kMaxCachedPages)
        m_pages.remove(m_pageUse.takeFirst());
    m_pageUse.append(index);
    return &m_pages.insert(index, std::move(read)).value();
}

void SqlListModel::refresh(bool recount, bool countLater, bool countLong)
{
    const auto forgetPages = [this] {
        m_pages.clear();
        m_pageUse.clear();
    };
    forgetPages();
    m_lastError = QSqlError();
    if (recount) {
        m_sums.clear();
        m_rowCount = 0;
    }
    if (m_sql.isEmpty())
        return;
    // The first page also names the columns; the count follows it. It is read in its order by the
    // names the caller gave; should the query name them otherwise, it is read plain, then in order.
    const bool named = m_record.isEmpty();
    m_namesAsWritten = true;
    if (!page(0) && named && (!m_keyField.isEmpty() || !m_state.sortField.isEmpty())) {
        m_namesAsWritten = false;
        m_lastError = QSqlError();
        if (page(0))
            forgetPages();
    }
    if (named && !m_record.isEmpty() && !m_state.sortField.isEmpty()) {
        const int column = fieldIndex(m_state.sortField);
        m_state.sortColumn = canSortColumn(column) ? column : -1;
        // A column the last query did not show as text may be text now: read again in Persian order.
        if (m_state.sortColumn >= 0 && m_namesAsWritten && !namedOrderHolds(m_state.sortField, column))
            forgetPages();
        m_state.sortField.clear();
        if (m_state.sortColumn < 0) {
            m_state.sortOrder = Qt::AscendingOrder;
            forgetPages();
        }
    }
    if (m_pages.isEmpty() && (m_lastError.isValid() || !page(0))) {
        setRecord(QSqlRecord());
        m_rowCount = 0;
        m_lastRowsFirst = false;
        return;
    }
    if (!recount)
        return;
    ListFetch counting;
    countStatement(m_state, counting);
    if (countFromPage(counting, m_pages.value(0), m_pageSize)) {
        m_lastRowsFirst = false; // a short last page is the whole list
        m_rowCount = counting.count;
        keepTotals(counting);
        return;
    }
    if (m_lastRowsFirst) {
        // The last rows are shown at once; the count puts them in their place.
        m_rowCount = int(m_pages.value(0).size());
        countInBackground(m_state, std::move(counting), Kept());
        return;
    }
    if (countLater) {
        // The first page is shown at once; a full one is counted on in the background.
        m_rowCount = int(m_pages.value(0).size());
        if (m_rowCount >= m_pageSize || !counting.totalColumns.isEmpty())
            countInBackground(m_state, std::move(counting), Kept());
        return;
    }
    // A full first page of a list not known to be large: counting no further than a large list's
    // length tells whether it is one; a large one is counted on in the background.
    const int bound = qMax(m_backgroundRows, m_pageSize + 1);
    const bool probe = countLong && m_pages.value(0).size() >= m_pageSize && canCloneConnection();
    ListFetch bounded;
    if (probe)
        countStatement(m_state, bounded, bound);
    ListFetch &count = probe ? bounded : counting;
    const bool counted = runListFetch(QSqlDatabase::database(m_connection), count);
    m_statements += count.statements;
    if (probe && counted && count.count >= bound) {
        m_listRows = count.count; // at least: searches meanwhile go to the background too
        m_rowCount = int(m_pages.value(0).size());
        countInBackground(m_state, std::move(counting), Kept());
        return;
    }
    if (counted) {
        m_rowCount = count.count;
        keepTotals(count);
    } else {
        m_lastError = count.error;
        m_pages.clear();
    }
}

bool SqlListModel::canRunInBackground() const
{
    return m_listRows >= m_backgroundRows && canCloneConnection();
}

bool SqlListModel::canCloneConnection() const
{
    // A clone of an in-memory database is another, empty database.
    const QString name = QSqlDatabase::database(m_connection, false).databaseName();
    return isPostgres() ||
           (!name.isEmpty() && name != QLatin1String(":memory:") && !name.startsWith(QLatin1String("file::memory:")));
}

void SqlListModel::change(const State &state, bool recount)
{
    if (m_sql.isEmpty() || m_record.isEmpty())
        return;
    // A count still running is cancelled below; this fetch counts instead, from the first rows.
    recount = recount || m_pending.has_value();
    m_lastRowsFirst = false;
    ListFetch fetch;
    fetch.pageBinds = m_params;
    fetch.pageBinds.insert(QStringLiteral(":vg_limit"), m_pageSize);
    fetch.pageBinds.insert(QStringLiteral(":vg_offset"), 0);
    fetch.pageSql = QStringLiteral("SELECT * ") + filteredFrom(state, fetch.pageBinds) + QLatin1Char(' ') +
                    orderBy(state) + QStringLiteral(" LIMIT :vg_limit OFFSET :vg_offset");
    fetch.pageRows = m_pageSize;
    if (recount)
        countStatement(state, fetch);
    if (m_fetcher)
        m_fetcher->cancel();
    if (!canRunInBackground()) {
        const bool wasSearching = m_pending.has_value();
        m_pending.reset();
        runListFetch(QSqlDatabase::database(m_connection), fetch);
        apply(state, fetch, recount);
        if (wasSearching)
            Q_EMIT searchingChanged(false);
        return;
    }
    if (!m_fetcher)
        m_fetcher = new BackgroundFetcher(m_connection, this);
    const bool wasSearching = m_pending.has_value();
    m_pending = state;
    // The first rows are shown as soon as they are read; counting a long list follows them.
    ListFetch counting;
    counting.countSql = std::exchange(fetch.countSql, QString());
    counting.countBinds = std::exchange(fetch.countBinds, QVariantMap());
    counting.totalColumns = std::exchange(fetch.totalColumns, {});
    m_fetcher->start(std::move(fetch), [this, state, recount, counting](ListFetch &first) {
        const bool full = first.rows.size() >= m_pageSize;
        bool whole = false; // the first rows are the whole list, counted and added up from them
        if (recount && !first.error.isValid()) {
            first.totalColumns = counting.totalColumns;
            whole = countFromPage(first, first.rows, m_pageSize);
            if (!whole)
                first.count = full ? m_pageSize : int(first.rows.size());
        }
        // Sums the first rows cannot give are counted on after them, even of a short list: they may take a scan.
        const bool counts = !whole && (full || !counting.totalColumns.isEmpty());
        apply(state, first, recount);
        if (!recount || !counts || first.error.isValid()) {
            m_pending.reset();
            Q_EMIT searchingChanged(false);
            return;
        }
        countInBackground(state, counting, Kept());
    });
    // Most searches end within a frame: show them at once, without a busy sign.
    m_fetcher->wait(kInlineWaitMs);
    if (m_pending && !wasSearching)
        Q_EMIT searchingChanged(true);
}

void SqlListModel::countInBackground(const State &state, ListFetch counting, const Kept &kept)
{
    if (!m_fetcher)
        m_fetcher = new BackgroundFetcher(m_connection, this);
    m_pending = state;
    m_fetcher->start(std::move(counting), [this, kept](ListFetch &counted) {
        m_pending.reset();
        m_statements += counted.statements;
        if (counted.error.isValid()) {
            m_lastError = counted.error;
            Q_EMIT searchFailed(counted.error.databaseText().trimmed());
        } else {
            keepTotals(counted);
            takeCount(counted, kept);
        }
        if (m_state.search.isEmpty())
            m_listRows = m_rowCount;
        Q_EMIT searchingChanged(false);
    });
}

void SqlListModel::takeCount(const ListFetch &counted, const Kept &kept)
{
    const int count = counted.count;
    if (std::exchange(m_lastRowsFirst, false)) {
        if (count > m_rowCount) {
            beginInsertRows({}, 0, count - m_rowCount - 1);
            placeLastRows(count);
            endInsertRows();
        } else if (count < m_rowCount) {
            // Fewer rows than were read (some went meanwhile): read again where the count puts them.
            beginResetModel();
            placeLastRows(count);
            endResetModel();
        }
        return;
    }
    const int place = counted.side < 0 ? -1 : kept.fromEnd ? count - 1 - counted.side : counted.side;
    // Rows read where the last count put them stand elsewhere when the list changed length or the
    // kept row moved: they are read again, and the indexes on the kept row follow it (the others
    // keep their row numbers, within the list).
    if (kept.reloaded && (count != m_rowCount || (kept.key.isValid() && place != kept.row))) {
        Q_EMIT layoutAboutToBeChanged();
        m_rowCount = count;
        m_pages.clear();
        m_pageUse.clear();
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex &index : before) {
            const int row = index.row() == kept.row && place >= 0 ? place : qMin(index.row(), count - 1);
            after.append(row >= 0 ? this->index(row, index.column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
        if (place >= 0)
            fillAround(place, counted.placeValue, kept.key, count);
        Q_EMIT layoutChanged();
        if (place >= 0)
            Q_EMIT keptRowFound(place);
    } else if (count > m_rowCount) {
        beginInsertRows({}, m_rowCount, count - 1);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        beginRemoveRows({}, count, m_rowCount - 1);
        m_rowCount = count;
        endRemoveRows();
    }
}

void SqlListModel::placeLastRows(int count)
{
    const QList<QVariantList> rows = m_pages.value(0);
    m_pages.clear();
    m_pageUse.clear();
    m_rowCount = count;
    const int first = count - int(rows.size());
    const int lastPage = count > 0 ? (count - 1) / m_pageSize : 0;
    if (first < 0 || count == 0)
        return;
    // The rows before the list's last page only make part of a page: they are read when shown.
    m_pages.insert(lastPage, rows.mid(lastPage * m_pageSize - first));
    m_pageUse.append(lastPage);
}

void SqlListModel::apply(const State &state, ListFetch &fetch, bool recount)
{
    m_statements += fetch.statements;
    if (fetch.error.isValid()) {
        // The columns and the rows shown stay; the caller shows why.
        m_lastError = fetch.error;
        QString message = fetch.error.databaseText().trimmed();
        Q_EMIT searchFailed(message.isEmpty() ? fetch.error.text().trimmed() : message);
        return;
    }
    beginResetModel();
    m_state = state;
    m_lastError = QSqlError();
    m_pages.clear();
    m_pageUse.clear();
    m_pages.insert(0, std::move(fetch.rows));
    m_pageUse.append(0);
    if (recount) {
        m_rowCount = fetch.count;
        keepTotals(fetch);
    }
    endResetModel();
}
