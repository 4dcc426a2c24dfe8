#pragma once
// What the data classes of case records (research visits, counselling sessions) share: their
// audit rows, the save of a new or stored record, and the delete of a record with its pictures.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/RecordSave.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

class QObject;
namespace db {
class Database;
}

namespace casefiles {

namespace CaseRecordData {

struct Table
{
    QString table;          // "Research"
    QString key;            // "ResearchId"
    QString pictures;       // "ResearchPics"
    QStringList picColumns; // "Pic", "Pic2"
    QString deleteWork;     // "حذف تحقیق شماره"
    QString primaryText;    // what a duplicate key names
};

// The record's Year: that of the first of `dates` that names one, else this year.
int yearOf(std::initializer_list<QString> dates);
// The audit row of a record's save or delete.
LogData::LogEntry entry(const Table &t, const QString &work, const QString &cmnt, qint64 key, const QObject *form,
                        const QString &actionName);
// id 0: insert(database, new key); otherwise update(database, id); each with the audit row.
SaveOutcome save(db::Database &database, const Table &t, qint64 id, const QString &logText, const QString &folderText,
                 const QObject *form, const std::function<void(db::Database &, qint64 key)> &insert,
                 const std::function<void(db::Database &)> &update);
// Removes the record and its pictures' row with the audit row deleteWork + id + " از پرونده ش. " +
// case file + " به نام " + name (`read` gives FolderId and Shakhs); the files once it commits. A
// failure is in the error log and in the outcome, for the list to show. A record already gone
// writes nothing and gives key 0.
SaveOutcome remove(const Table &t, qint64 id, const std::function<QVariantMap(qint64)> &read, const QObject *form,
                   const QString &actionName);

} // namespace CaseRecordData

} // namespace casefiles
