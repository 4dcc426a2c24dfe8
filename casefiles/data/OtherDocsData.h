#pragma once
// Further documents of a case file's persons (OtherDocs): a title, the member and one stored
// file of any type. Only ".jpg" (exactly so) is kept as a picture; every other file is kept as an
// attachment. A row and its file are written and removed together.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

struct OtherDoc
{
    qint64 OtherDocId = 0;             // 0: a new row
    std::optional<qint64> Person_Code; // the member; none while not chosen
    QString Title;
    QString Extention;  // with its dot, as the file name had it
    QString sourceFile; // the file chosen for it; empty keeps the stored one
};

namespace OtherDocsData {

// True for the extension stored and shown as a picture.
bool isPicture(const QString &extension);

// The documents of the case file's persons: every column, Shakhs (the member's names) and
// fileType (the extension without its dot).
ListQuery list(qint64 folderId);

// Stores the row with its audit row and, when a file was chosen, the file; one succeeds only
// with the others. The outcome's key is the row's number.
SaveOutcome save(db::Database &database, const OtherDoc &doc, qint64 folderId, const QObject *form,
                 const QString &actionName);

// Removes the row with its two audit rows, and its file after the commit.
SaveOutcome remove(db::Database &database, qint64 otherDocId, qint64 folderId, const QObject *form,
                   const QString &actionName);

} // namespace OtherDocsData

} // namespace casefiles
