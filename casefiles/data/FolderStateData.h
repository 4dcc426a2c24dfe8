#pragma once
// The life-cycle columns of a case file and the three changes made to them: activate or
// deactivate with a reason, schedule or cancel the automatic deactivation, delete (a mark, the
// row stays). Each change is one transaction with its audit row, EditInfo and the upload mark
// (SyncState 2: the register receives the state). Database errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace casefiles {

namespace FolderStateData {

struct Row
{
    bool found = false;
    int active = 0;
    QVariant deactiveReasonId; // null when none
    QString deactiveDate;
    int autoInactivate = 0;
    QString autoInactivateDate; // Gregorian "yyyy/mm/dd"
    int hazf = 0;
    QString hazfDate;
    QVariant hazfReasonId;
    QString description;
};
Row load(db::Database &database, qint64 folderId);

// Who saves, for the audit row and the stamp.
struct Saver
{
    QString stamp;    // EditInfo
    QString formName; // audit row
    QString today;    // solar "yyyy/mm/dd"
};

// Active: the deactivation date and reason are cleared. Inactive: the reason and today.
void setActive(db::Database &database, qint64 folderId, bool active, qint64 reasonId, const QString &description,
               const Saver &saver);

// Scheduled: the reason and the Gregorian date are stored. Cancelled: the date is cleared, and
// the reason too unless the case file is inactive already (its reason then still says why).
void setSchedule(db::Database &database, qint64 folderId, bool scheduled, qint64 reasonId, const QString &gregorianDate,
                 const QString &description, const Saver &saver);

// Marks the case file deleted and inactive (deactivation reason 4) with today's dates.
void markDeleted(db::Database &database, qint64 folderId, qint64 hazfReasonId, const QString &description,
                 const Saver &saver);

// The audit texts.
QString activateWork();
QString deactivateWork();
QString scheduleWork();
QString unscheduleWork();
QString deleteWork();

} // namespace FolderStateData

} // namespace casefiles
