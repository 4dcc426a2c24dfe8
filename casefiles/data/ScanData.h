#pragma once
// Scanned documents, one per document type, of a case file (FolderPic) or of a person
// (PersonPic). A scan's row and its picture in the file store are written and removed together.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QImage>
#include <QString>

namespace casefiles {

// Whose scans: the table and its owner column, the owner, and the removal log's wording.
struct ScanOwner
{
    QString table;       // "FolderPic" or "PersonPic"
    QString ownerColumn; // "FolderId" or "Person_Code"
    qint64 owner = 0;
    QString removedFrom; // the removal log's text between the type and the owner number

    static ScanOwner folder(qint64 folderId);
    static ScanOwner person(qint64 personCode);
};

namespace ScanData {

// The owner's stored scans with their type names (PicType), by type: OwnerId, PicTypeId, Pic,
// CreateInfo, EditInfo, PicType.
ListQuery list(const ScanOwner &owner);

// Stores the picture as the owner's scan of the type: a new row, or the existing one with a new
// EditInfo. The row and the file succeed or fail together. The outcome's key is the type. A
// picture that did not load (null) is refused with NoPicture and the stored scan stays.
inline const QString NoPicture = QStringLiteral("تصویر ذخيره نشد.");
SaveOutcome store(const ScanOwner &owner, int picTypeId, const QImage &picture, const QObject *form);

// Removes the scan's row with an audit row, and its file after the commit.
SaveOutcome remove(const ScanOwner &owner, int picTypeId, const QString &typeName, const QObject *form,
                   const QString &actionName);

} // namespace ScanData

} // namespace casefiles
