#pragma once
// The main data of an existing case file: its row as the main-data editor shows it, the
// persons it may name as contact, and the save. Database errors are thrown as db::DbError.

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Database;
}

namespace casefiles {

namespace FolderEditData {

// The Folder columns the editor shows and stores (FolderId is shown only).
const QStringList &columns();
// The case file's row (FolderId included); empty when there is none.
QVariantMap load(db::Database &database, qint64 folderId);
// The case file's persons: (Person_Code, first name + " " + family name), in code order.
QList<QPair<qint64, QString>> contacts(db::Database &database, qint64 folderId);

// The audit text of a contact change (names empty when there was no contact).
QString contactChangeWork(qint64 folderId, const QString &formerName, const QString &newName);

// Changes the row to `values` (columns() except FolderId; a column left out keeps its value),
// logs a change of MainPersonId naming both people, logs the edit and sets SyncState 2, all in
// one transaction.
void save(db::Database &database, qint64 folderId, const QVariantMap &values, const QString &newContactName,
          const QString &formName, const QString &actionName);

} // namespace FolderEditData

} // namespace casefiles
