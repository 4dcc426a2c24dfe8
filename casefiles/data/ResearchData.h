#pragma once
// Research visits (Research, ResearchPics): the year list, one case file's visits, the detail,
// the editor's save, the delete and the report. Every save marks the visit for upload (1 new,
// 2 changed) and sets Year from its dates, with its audit row in the same transaction; a
// delete takes the pictures' row with it and their files once it has committed.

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

namespace ResearchData {

// The year list: an invalid researcher, empty dates and folderId 0 narrow nothing; both dates
// apply together, inclusive.
struct Filter
{
    int year = 0;
    QVariant scholarId;
    QString from;
    QString to;
    qint64 folderId = 0;
};
// ResearchId, ErjaDate, ResearchDate, FolderId, shakhs, FolderType, Moahaghegh, Tell, Addr, HomeState.
ListQuery list(const Filter &filter);
// A case file's visits, of one member while personCode is valid: ResearchId, ErjaDate,
// ResearchDate, HomeState, Name and Family of the researcher.
ListQuery folderResearch(qint64 folderId, const QVariant &personCode);

// The visit's columns with FolderId, Shakhs, Mohaghegh and HomeState; empty when there is none.
QVariantMap read(qint64 id);

struct Research
{
    qint64 id = 0; // 0: a new visit
    std::optional<qint64> personCode;
    std::optional<qint64> scholarId;
    std::optional<qint64> hamrahId;
    std::optional<qint64> homeStateId;
    QString erjaDate;
    QString researchDate;
    QString view;
    QString help;
    std::optional<qint64> folderId; // the member's case file, as read; not stored
};
// The stored visit; none when there is no such row.
std::optional<Research> record(db::Database &database, qint64 id);
// The visit's year: that of the visit date, else of the referral date, else this year.
int yearOf(const Research &r);
// Stores the visit with the audit row `logText` (comment `folderText`); the new key in the outcome.
SaveOutcome save(db::Database &database, const Research &r, const QString &logText, const QString &folderText,
                 const QObject *form);
// Removes the visit and its pictures with the audit row "حذف تحقیق شماره" + id + " از پرونده ش. "
// + case file + " به نام " + name.
SaveOutcome remove(qint64 id, const QObject *form, const QString &actionName);

// The report: nothing chosen selects every visit, also those of a missing person or case file.
struct ReportFilter
{
    QVariant folderState; // FolderState code; invalid: any, orphans included
    QVariant folderType;
    QString erjaFrom, erjaTo;
    QString researchFrom, researchTo;
    QVariant scholarId;
};
ListQuery report(const ReportFilter &filter);

} // namespace ResearchData

} // namespace casefiles
