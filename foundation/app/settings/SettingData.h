#pragma once
// The rows of table Setting that the settings screen edits.

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace SettingData {

using Row = std::pair<QString, QString>; // SettingName, SettingValue

// SettingName -> SettingValue of every row. Throws db::DbError.
QHash<QString, QString> values();

// Writes the values in one transaction: a row is updated, or inserted when it is missing.
// Throws db::DbError; then nothing was written.
void store(const QList<Row> &rows);

// Whether a case file of that number exists.
bool folderExists(qint64 folderId);

} // namespace SettingData
