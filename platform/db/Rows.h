#pragma once
// Reading a query's rows whole, and writing one row given as column name -> value. Column and
// table names come from the program and must be plain identifiers (std::invalid_argument
// otherwise); every value is bound.

#include "platform/db/Database.h"
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QSqlQuery;

namespace db {

// The rows an executed query has left, each its first `columns` values (every column when
// negative); `reserve` rows are set aside beforehand.
QList<QVariantList> readRows(QSqlQuery &query, int columns = -1, int reserve = 0);

// INSERT INTO table (columns...) VALUES (?...) with the map's values. Throws DbError.
void insertRow(Database &database, const QString &table, const QVariantMap &columns);

// Many rows of one table, stored several per statement: add() collects values (in the order of
// `columns`) and every full batch, or flush(), runs one INSERT with many VALUES. Flush before
// the rows are read back or the transaction commits; what is not flushed is never written.
class BatchInsert
{
public:
    // `first`: a batch whose rows must be stored before these (the rows they refer to).
    BatchInsert(Database &database, const QString &table, const QStringList &columns, BatchInsert *first = nullptr);
    void add(const QVariantList &values);
    void flush(); // throws DbError

private:
    Database &m_db;
    BatchInsert *m_first;
    QString m_head, m_row;
    int m_batch;
    QVariantList m_values;
    int m_rows = 0;
};

} // namespace db
