/*
 * Turns query results into lists of values and builds INSERT statements whose values are bound
 * while table and column names, checked first, are joined into the SQL text. A BatchInsert gathers
 * rows until its batch is full or flush() is called, and flushes the batch it depends on before
 * its own.
 */
#include "platform/db/Rows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace db {

QList<QVariantList> readRows(QSqlQuery &query, int columns, int reserve)
{
    if (columns < 0)
        columns = query.record().count();
    QList<QVariantList> rows;
    rows.reserve(reserve);
    while (query.next()) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(query.value(c));
        rows.append(std::move(values));
    }
    return rows;
}

void insertRow(Database &database, const QString &table, const QVariantMap &columns)
{
    requireIdentifier(table);
    QStringList names, marks;
    QVariantList binds;
    // One pass fills all three lists, so each name, mark and bind share a position; the order is
    // the map's key order.
    for (auto i = columns.cbegin(); i != columns.cend(); ++i) {
        requireIdentifier(i.key());
        names << i.key();
        marks << QStringLiteral("?");
        binds << i.value();
    }
    database.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  binds);
}

// On SQLite 7 columns give 200 / 7 = 28 rows a statement (196 binds); above 200 columns the
// quotient is 0 and max keeps it at 1.
BatchInsert::BatchInsert(Database &database, const QString &table, const QStringList &columns, BatchInsert *first)
    : m_db(database), m_first(first),
      m_row(QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
            QStringLiteral(")")),
      // Qt's SQLite driver looks each value's place up by a walk over all of them, so long
      // statements cost the square of their length there.
      m_batch(database.engine() == Engine::SQLite ? std::max<int>(1, 200 / int(columns.size())) : 400)
{
    requireIdentifier(table);
    for (const QString &c : columns)
        requireIdentifier(c);
    m_head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
             QStringLiteral(") VALUES ");
}

void BatchInsert::add(const QVariantList &values)
{
    // Values are stored flat, so each call must bring exactly one per column to match the marks in
    // m_row.
    m_values += values;
    if (++m_rows == m_batch)
        flush();
}

void BatchInsert::flush()
{
    if (m_rows == 0)
        return;
    // Not reached when this batch is empty, so m_first still needs its own final flush.
    if (m_first)
        m_first->flush();
    // Emptied before exec: if that throws, these rows are gone from the batch and a later flush
    // does not resend them.
    const QVariantList values = std::exchange(m_values, {});
    const int rows = std::exchange(m_rows, 0);
    m_db.exec(m_head + QStringList(rows, m_row).join(QStringLiteral(", ")), values);
}

} // namespace db
