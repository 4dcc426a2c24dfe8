#pragma once
// The case-file window's statements: the member recount and the header row, the first and last
// case-file numbers, the persons of a case file and the choice of its main person. Every value
// is bound. Database errors are thrown as db::DbError (the save reports its own).

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/TPrjLib.h"

#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

namespace CaseFileData {

// Recounts the covered members (written only when the count changed), then reads the header
// row with its joined texts and MostamariStr / SayyedStr. Empty when no such case file.
QVariantMap header(db::Database &database, qint64 folderId);

// The lowest / highest FolderId over all case files; nullopt on an empty table.
std::optional<qint64> minFolderId(db::Database &database);
std::optional<qint64> maxFolderId(db::Database &database);

// Every person of the case file, covered or not, in Person_Code order: "Name Family".
QList<LookupItem> persons(db::Database &database, qint64 folderId);

// Makes the person (of this case file) its contact: MainPersonId, Name, Family and FolderMobile
// from the person, the case file marked changed for upload, and one log row naming the former
// and the new contact, in one transaction. key 0 when the person is not of the case file.
SaveOutcome setMainPerson(qint64 folderId, qint64 personCode, const QObject *form, const QString &actionName);

} // namespace CaseFileData

} // namespace casefiles
