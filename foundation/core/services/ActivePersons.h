#pragma once
// Number of covered persons of a case file (Person rows with Deleted 0).

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

struct ServiceContext;

namespace ActivePersons {

qint64 count(ServiceContext &ctx, qint64 folderId);
// Stores the count in Folder.ActiveMemberNum of that case file when it differs (no row when it
// does not exist).
void refresh(ServiceContext &ctx, qint64 folderId);
// The counting subquery for other SQL, over the case-file number given by folderExpr
// (e.g. "Folder.FolderId"). folderExpr must be program text, never input.
QString countSql(const QString &folderExpr);

} // namespace ActivePersons

// The database-side function under the name the case-file window knows: the number of the case
// file's persons with Deleted 0 (ActivePersons::count).
qint64 GetActivePersonInFolder(ServiceContext &ctx, qint64 folderId);

} // namespace foundation
