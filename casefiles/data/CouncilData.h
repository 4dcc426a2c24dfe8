#pragma once
// Counselling sessions (Council, CouncilPics): the year list, one case file's sessions, the
// detail, the editor's save, the delete and the report. A save sets Year from the session's
// date, with its audit row in the same transaction; a delete takes the picture's row with it,
// writes its audit row, and removes the file once it has committed.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QObject;
namespace db {
class Database;
}

namespace casefiles {

namespace CouncilData {

struct Filter
{
    int year = 0;
    QVariant advisorId;
    QString from;
    QString to;
    qint64 folderId = 0;
};
// CouncilId, CouncilDate, FolderId, Name, Family, FolderType, moshaver.
ListQuery list(const Filter &filter);
// A case file's sessions, of one member while personCode is valid: CouncilId, CouncilDate,
// Name and Family of the counsellor.
ListQuery folderCouncils(qint64 folderId, const QVariant &personCode);

// The session's columns with FolderId, Shakhs, AdvisorName and AdvisorFamily; empty when none.
QVariantMap read(qint64 id);

struct Council
{
    qint64 id = 0; // 0: a new session
    std::optional<qint64> personCode;
    std::optional<qint64> advisorId;
    QString date;
    QString sickStatus;
    QString view;
    std::optional<qint64> folderId; // the member's case file, as read; not stored
};
// The stored session; none when there is no such row.
std::optional<Council> record(db::Database &database, qint64 id);
SaveOutcome save(db::Database &database, const Council &c, const QString &logText, const QString &folderText,
                 const QObject *form);
// Removes the session and its picture with the audit row "حذف مشاوره شماره" + id +
// " از پرونده ش. " + case file + " به نام " + name.
SaveOutcome remove(qint64 id, const QObject *form, const QString &actionName);

struct ReportFilter
{
    QVariant folderState; // FolderState code; invalid: any, orphans included
    QVariant folderType;
    QString from, to;
    QVariant advisorId;
};
// With no filter: every session (what the report shows when it opens).
ListQuery report(const ReportFilter &filter);

} // namespace CouncilData

} // namespace casefiles
