#pragma once
// Writing one row given as column name -> value. Column and table names come from the program
// and must be plain identifiers (std::invalid_argument otherwise); every value is bound.

#include "platform/db/Database.h"
#include <QVariantMap>

namespace db {

// INSERT INTO table (columns...) VALUES (?...) with the map's values. Throws DbError.
void insertRow(Database &database, const QString &table, const QVariantMap &columns);

} // namespace db
