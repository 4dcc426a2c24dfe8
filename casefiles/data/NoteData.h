#pragma once
// The rows of the note editors (KheiriehHelp, Reminder, Comment): one row with its audit row,
// stored in one transaction. Values come as column name -> value.

#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Database;
}

namespace casefiles {

// What differs between the tables.
struct NoteTable
{
    QString table;
    QString keyColumn;
    QString newLog;    // the audit text of a new row, followed by the number below
    QString editedLog; // of a changed row
    QString logColumn; // the column whose value ends the audit text and is its comment
};

namespace NoteData {

// The row's columns as named; empty when there is no such row.
QVariantMap read(db::Database &database, const NoteTable &t, qint64 key, const QStringList &columns);
QVariantMap read(const NoteTable &t, qint64 key, const QStringList &columns);

// key -1: a new row (key = greatest plus one, CreateInfo and EditInfo stamped); otherwise the
// row's change (EditInfo stamped). The outcome's key is the row's number.
SaveOutcome save(db::Database &database, const NoteTable &t, qint64 key, const QVariantMap &columns,
                 const QObject *form, const QString &actionName);
SaveOutcome save(const NoteTable &t, qint64 key, const QVariantMap &columns, const QObject *form,
                 const QString &actionName);

} // namespace NoteData

} // namespace casefiles
