/*
 * Reads a case file's life-cycle columns and changes them through three writers of the same shape.
 * A writer opens a transaction, updates the Folder columns of its own change, calls a common
 * closing step that stamps the row, marks it changed and logs it, and only then commits. The log
 * wording comes from the small text functions here, chosen by the writer to fit the change.
 */
#include "casefiles/data/FolderStateData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonRules.h"
#include "foundation/core/data/LogData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace casefiles {

namespace FolderStateData {

namespace {

// The deactivation reason of a deleted case file.
constexpr int DeletedReason = 4;

// Closes each of the three changes and opens no transaction itself, so it must run inside the
// caller's, before the commit; otherwise the state could be stored without its stamp, mark or
// audit row.
void finish(db::Database &database, qint64 folderId, const QString &work, const Saver &saver)
{
    database.exec(QStringLiteral("UPDATE Folder SET EditInfo = ? WHERE FolderId = ?"), {saver.stamp, folderId});
    PersonRules::markFolderChanged(database, folderId);
    LogData::write(database, {.Work = work,
                              .Cmnt = QString::number(folderId),
                              .TableName = QStringLiteral("Folder"),
                              .TableIdName = QStringLiteral("FolderId"),
                              .TableIdValue = folderId,
                              .FormName = saver.formName,
                              .ActionName = QStringLiteral("aSave")});
}

// Turns empty text into an invalid QVariant, which Qt SQL binds as NULL, so a blank description is
// stored as NULL and not as an empty string.
QVariant text(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

} // namespace

QString activateWork()
{
    return QStringLiteral("فعال کردن پرونده");
}
QString deactivateWork()
{
    return QStringLiteral("غیرفعال کردن پرونده");
}
QString scheduleWork()
{
    return QStringLiteral("ثبت غیرفعال کردن خودکار پرونده");
}
QString unscheduleWork()
{
    return QStringLiteral("حذف غیرفعال کردن خودکار پرونده");
}
QString deleteWork()
{
    return QStringLiteral("حذف کردن پرونده");
}

Row load(db::Database &database, qint64 folderId)
{
    Row r;
    QSqlQuery q = database.exec(QStringLiteral("SELECT Active, DeactiveReasonId, DeactiveDate, AutoInactivate, "
                                               "AutoInactivateDate, Hazf, HazfDate, HazfReasonId, Description "
                                               "FROM Folder WHERE FolderId = ?"),
                                {folderId});
    // For an unknown FolderId the defaults go back with found false; active and hazf are then 0,
    // as for an inactive case file, so callers need to test found first.
    if (!q.next())
        return r;
    r.found = true;
    r.active = q.value(0).toInt();
    r.deactiveReasonId = q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toLongLong());
    r.deactiveDate = q.value(2).toString();
    r.autoInactivate = q.value(3).toInt();
    r.autoInactivateDate = q.value(4).toString();
    r.hazf = q.value(5).toInt();
    r.hazfDate = q.value(6).toString();
    r.hazfReasonId = q.value(7).isNull() ? QVariant() : QVariant(q.value(7).toLongLong());
    r.description = q.value(8).toString();
    return r;
}

// The reason id is used only when deactivating. The description is replaced in both directions,
// cut to its first 150 characters, and an empty one clears the stored text.
void setActive(db::Database &database, qint64 folderId, bool active, qint64 reasonId, const QString &description,
               const Saver &saver)
{
    db::Transaction tx(database);
    if (active)
        database.exec(QStringLiteral("UPDATE Folder SET Active = 1, DeactiveDate = NULL, DeactiveReasonId = NULL, "
                                     "Description = ? WHERE FolderId = ?"),
                      {text(description.left(150)), folderId});
    else
        database.exec(QStringLiteral("UPDATE Folder SET Active = 0, DeactiveReasonId = ?, DeactiveDate = ?, "
                                     "Description = ? WHERE FolderId = ?"),
                      {reasonId, saver.today, text(description.left(150)), folderId});
    finish(database, folderId, active ? activateWork() : deactivateWork(), saver);
    tx.commit();
}

void setSchedule(db::Database &database, qint64 folderId, bool scheduled, qint64 reasonId, const QString &gregorianDate,
                 const QString &description, const Saver &saver)
{
    db::Transaction tx(database);
    // DeactiveReasonId serves both the planned and the actual deactivation. Cancelling therefore
    // looks at Active: with reason 3 stored, an active case file goes to NULL, while an inactive
    // one keeps 3.
    if (scheduled)
        database.exec(QStringLiteral("UPDATE Folder SET AutoInactivate = 1, DeactiveReasonId = ?, "
                                     "AutoInactivateDate = ?, Description = ? WHERE FolderId = ?"),
                      {reasonId, gregorianDate, text(description.left(150)), folderId});
    else
        database.exec(QStringLiteral("UPDATE Folder SET AutoInactivate = 0, AutoInactivateDate = NULL, "
                                     "DeactiveReasonId = CASE WHEN Active = 1 THEN NULL ELSE DeactiveReasonId END, "
                                     "Description = ? WHERE FolderId = ?"),
                      {text(description.left(150)), folderId});
    finish(database, folderId, scheduled ? scheduleWork() : unscheduleWork(), saver);
    tx.commit();
}

void markDeleted(db::Database &database, qint64 folderId, qint64 hazfReasonId, const QString &description,
                 const Saver &saver)
{
    db::Transaction tx(database);
    // Active and Hazf change in one statement; with Active 0 and Hazf 1 the row matches neither
    // the active nor the inactive condition of FolderState, only the deleted one and the one for
    // all.
    database.exec(QStringLiteral("UPDATE Folder SET Active = 0, DeactiveReasonId = ?, DeactiveDate = ?, Hazf = 1, "
                                 "HazfDate = ?, HazfReasonId = ?, Description = ? WHERE FolderId = ?"),
                  {DeletedReason, saver.today, saver.today, hazfReasonId, text(description.left(150)), folderId});
    finish(database, folderId, deleteWork(), saver);
    tx.commit();
}

} // namespace FolderStateData

} // namespace casefiles
