#pragma once
// The save of an editor's data class: the row and its audit row in one transaction on the
// database passed in. A failure anywhere (the row, the key, the audit row, the commit) rolls
// both back and is written to the error log (TLib::recordError); the outcome carries its Persian
// sentence and the database's own words, for the screen to show as it shows failures
// (RecordEditor::reportFailure). Nothing is shown here.
//
//   SaveOutcome TagData::insert(db::Database &database, const Tag &t, const QObject *form)
//   {
//       return saveNewRow(database, QStringLiteral("TagId"), QStringLiteral("Tag"), form, QStringLiteral("کلید واژه"),
//           [&](db::Database &d, qint64 key) { d.exec(u"INSERT INTO Tag (TagId, TagName) VALUES (?, ?)", {key,
//           t.name}); },
//           [&](qint64 key) { return LogData::LogEntry{.Work = ..., .TableIdValue = key}; });
//   }
//
// The overloads without a database are the older screens' (the program's connection, the failure
// also shown in the error box at once); new code passes the database.

#include "foundation/core/data/LogData.h"
#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <QVariantList>
#include <exception>
#include <functional>

class QObject;
namespace db {
class Database;
}

namespace foundation {

struct SaveOutcome
{
    qint64 key = 0;    // the row's key (the new one for an insert)
    QString errorText; // empty when stored; else the Persian sentence saying why not
    QString detail;    // the failure's own words (the database's), shown below the sentence
    bool ok() const { return errorText.isEmpty(); }
};

// A failed save as its outcome: written to the error log (TLib::recordError), with its Persian
// sentence (never empty) and the failure's own words. `form` and `primaryText` as below.
SaveOutcome failedSave(const std::exception &error, const QObject *form, const QString &primaryText);

// A new row: key = MAX+1 of keyField in table (db::insertWithNewKey, retried on a collision),
// insert(database, key), then the audit row audit(key). `form` and `primaryText` are the error
// log's (the screen, and what a duplicate names).
SaveOutcome saveNewRow(db::Database &database, const QString &keyField, const QString &table, const QObject *form,
                       const QString &primaryText, const std::function<void(db::Database &, qint64 key)> &insert,
                       const std::function<LogData::LogEntry(qint64 key)> &audit);

// Any other write of a screen (several rows, a row with its stored file, a delete): work(database)
// in one transaction, its result as the outcome's key; failures as above.
SaveOutcome saveInTransaction(db::Database &database, const QObject *form, const QString &primaryText,
                              const std::function<qint64(db::Database &)> &work);

// A change of the row `key`: write(database), then the audit row.
SaveOutcome saveRowChange(db::Database &database, qint64 key, const QObject *form, const QString &primaryText,
                          const std::function<void(db::Database &)> &write, const LogData::LogEntry &audit);

SaveOutcome saveNewRow(const QString &keyField, const QString &table, const QObject *form, const QString &primaryText,
                       const std::function<void(db::Database &, qint64 key)> &insert,
                       const std::function<LogData::LogEntry(qint64 key)> &audit);
SaveOutcome saveInTransaction(const QObject *form, const QString &primaryText,
                              const std::function<qint64(db::Database &)> &work);
SaveOutcome saveRowChange(qint64 key, const QObject *form, const QString &primaryText,
                          const std::function<void(db::Database &)> &write, const LogData::LogEntry &audit);

// What a save says when the row it changes is gone (deleted at another workstation meanwhile).
QString rowGoneText();
// "این ردیف در این میان از پایگاه داده حذف شده بود؛ چیزی حذف نشد." : a delete whose row another
// workstation deleted meanwhile; nothing was deleted.
QString alreadyDeletedText();

// An UPDATE of one row the screen has shown. When no row matches (deleted meanwhile) it throws
// TLib::SaveRefusal (a db::DbError) with rowGoneText(), so the save rolls back and says so instead of reporting a
// change that wrote nothing.
void updateShownRow(db::Database &database, const QString &sql, const QVariantList &binds);

} // namespace foundation
