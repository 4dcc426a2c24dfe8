#pragma once
// The rules that tie a case file to its persons, for the editors that store persons:
// one head of household per case file, the contact person's name and mobile copied into the
// case file, and the upload state of a changed row. Each runs inside the caller's transaction
// when one is open. Database errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QtGlobal>

namespace db {
class Database;
}

namespace casefiles {

namespace PersonRules {

// Person_Code of the case file's head (Sarparast 1, the lowest code when several); 0 when none.
qint64 head(db::Database &database, qint64 folderId);
// Takes the head flag from every person of the case file, before another is made head.
void resetHead(db::Database &database, qint64 folderId);
// When the person is the case file's contact (MainPersonId), copies the person's Name, Family
// and Cell into the case file's Name, Family and FolderMobile; otherwise changes nothing.
// Returns true when the case file was updated.
bool copyContact(db::Database &database, qint64 folderId, qint64 personCode);

// Upload state: 1 new and not uploaded, 2 changed and not uploaded, 0 uploaded.
void markNew(db::Database &database, qint64 personCode);         // Person.SyncState 1
void markChanged(db::Database &database, qint64 personCode);     // Person.SyncState 2
void markFolderChanged(db::Database &database, qint64 folderId); // Folder.SyncState 2

} // namespace PersonRules

} // namespace casefiles
