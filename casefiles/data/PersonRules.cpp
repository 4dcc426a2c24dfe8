/*
 * Runs single SQL statements on Person and Folder rows, through the Database the caller passes in,
 * and keeps no state between calls. Flag and contact updates leave SyncState alone, so a caller
 * that wants the row marked for upload calls the matching mark function as well.
 */
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace casefiles {

namespace PersonRules {

qint64 head(db::Database &database, qint64 folderId)
{
    // MIN over no rows still yields one row holding NULL, which becomes 0 below.
    const QVariant v = database.scalar(
        QStringLiteral("SELECT MIN(Person_Code) FROM Person WHERE FolderId = ? AND Sarparast = 1"), {folderId});
    return v.isNull() ? 0 : v.toLongLong();
}

void resetHead(db::Database &database, qint64 folderId)
{
    // The second condition keeps rows whose flag is already 0 from being written again.
    database.exec(QStringLiteral("UPDATE Person SET Sarparast = 0 WHERE FolderId = ? AND Sarparast <> 0"), {folderId});
}

bool copyContact(db::Database &database, qint64 folderId, qint64 personCode)
{
    // One statement conditioned on the contact, so a contact changed meanwhile is left alone.
    QSqlQuery q =
        database.exec(QStringLiteral("UPDATE Folder SET Name = (SELECT Name FROM Person WHERE Person_Code = ?), "
                                     "Family = (SELECT Family FROM Person WHERE Person_Code = ?), "
                                     "FolderMobile = (SELECT Cell FROM Person WHERE Person_Code = ?) "
                                     "WHERE FolderId = ? AND MainPersonId = ?"),
                      {personCode, personCode, personCode, folderId, personCode});
    // Qt reports -1 when the count cannot be determined, so that case also counts as not updated.
    return q.numRowsAffected() > 0;
}

void markNew(db::Database &database, qint64 personCode)
{
    database.exec(QStringLiteral("UPDATE Person SET SyncState = 1 WHERE Person_Code = ?"), {personCode});
}

void markChanged(db::Database &database, qint64 personCode)
{
    database.exec(QStringLiteral("UPDATE Person SET SyncState = 2 WHERE Person_Code = ?"), {personCode});
}

void markFolderChanged(db::Database &database, qint64 folderId)
{
    database.exec(QStringLiteral("UPDATE Folder SET SyncState = 2 WHERE FolderId = ?"), {folderId});
}

} // namespace PersonRules

} // namespace casefiles
