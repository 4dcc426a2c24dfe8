#pragma once
// One row of a table as column name -> value, for the editors that keep a whole row on screen.
// Table and column names come from the program (plain identifiers, std::invalid_argument
// otherwise); every value is bound. Database errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace db {
class Database;
}

namespace casefiles {

namespace RowAccess {

// The named columns of the row where keyColumn = key, under the names given (PostgreSQL would
// answer in lower case); empty when there is no such row.
QVariantMap read(db::Database &database, const QString &table, const QString &keyColumn, const QVariant &key,
                 const QStringList &columns);
// The first row of a query (its columns in the order of `names`), under those names; empty when
// the query gives no row.
QVariantMap firstRow(db::Database &database, const QString &sql, const QVariantList &binds, const QStringList &names);
// UPDATE table SET <columns> WHERE keyColumn = key; throws db::DbError (rowGoneText()) when that
// row is gone.
void update(db::Database &database, const QString &table, const QString &keyColumn, const QVariant &key,
            const QVariantMap &columns);

} // namespace RowAccess

} // namespace casefiles
