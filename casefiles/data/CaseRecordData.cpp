/*
 * Gives the case-record data classes one way to save and delete, steered by a Table that names the
 * SQL table, its key, its picture table and its log texts. save() picks between update and insert
 * by the id and attaches an audit entry to either. remove() does its reading, deleting and logging
 * inside one transaction and leaves the picture files until after the commit.
 */
#include "casefiles/data/CaseRecordData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Database.h"

#include <QObject>

namespace casefiles {

namespace CaseRecordData {

int yearOf(std::initializer_list<QString> dates)
{
    for (const QString &date : dates) {
        // A text such as "1402/05/10" gives 1402. An empty or non-numeric start converts to 0, so
        // the loop moves on to the next date.
        const int year = ReportConditions::solarDateText(date).left(4).toInt();
        if (year > 0)
            return year;
    }
    return todayDate().ShamsiYear.toInt();
}

LogData::LogEntry entry(const Table &t, const QString &work, const QString &cmnt, qint64 key, const QObject *form,
                        const QString &actionName)
{
    return {.Work = work,
            .Cmnt = cmnt,
            .TableName = t.table,
            .TableIdName = t.key,
            .TableIdValue = key,
            .FormName = form ? form->objectName() : QString(),
            .ActionName = actionName};
}

SaveOutcome save(db::Database &database, const Table &t, qint64 id, const QString &logText, const QString &folderText,
                 const QObject *form, const std::function<void(db::Database &, qint64 key)> &insert,
                 const std::function<void(db::Database &)> &update)
{
    const QString action = QStringLiteral("Save");
    if (id > 0)
        return saveRowChange(database, id, form, t.primaryText, update,
                             entry(t, logText, folderText, id, form, action));
    // A new record's key is not known yet, so the audit entry is built by a callback that receives
    // it, whereas an update can pass a finished entry.
    return saveNewRow(database, t.key, t.table, form, t.primaryText, insert,
                      [&](qint64 key) { return entry(t, logText, folderText, key, form, action); });
}

SaveOutcome remove(const Table &t, qint64 id, const std::function<QVariantMap(qint64)> &read, const QObject *form,
                   const QString &actionName)
{
    return saveInTransaction(SQLConn(), form, t.primaryText, [&](db::Database &d) {
        // The row is read before the deletes because the log text needs its case-file number and
        // name. Table and column names cannot be bound as SQL values, so they come from Table and
        // only the id is bound.
        const QVariantMap row = read(id);
        d.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.pictures, t.key), {id});
        if (d.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.key), {id}).numRowsAffected() == 0)
            return qint64(0); // deleted at another workstation meanwhile: no delete of ours to log
        const QString folder = row.value(QStringLiteral("FolderId")).toString();
        LogData::write(d, entry(t,
                                t.deleteWork + QString::number(id) + QStringLiteral(" از پرونده ش. ") + folder +
                                    QStringLiteral(" به نام ") + row.value(QStringLiteral("Shakhs")).toString(),
                                folder, id, form, actionName));
        // Reached only when this call deleted the record. The files go after the commit, so a
        // rollback does not leave a restored record without its pictures.
        for (const QString &column : t.picColumns)
            TLib::deleteStoredFileAfterCommit(t.pictures, column, {{t.key, id}}, prjVars::PicExtension);
        return id;
    });
}

} // namespace CaseRecordData

} // namespace casefiles
