#pragma once
// The rows of the note editors (KheiriehHelp, Reminder, Comment, and the medical and family
// rows): one row with its audit row, stored in one transaction. The note editors read and store
// a typed Note; the others still hand column name -> value.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <QVariantMap>
#include <optional>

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

// A row of a note editor; each table has the columns named in `noteColumns` below.
struct Note
{
    std::optional<qint64> kheiriehId; // the supporter
    QString date;                     // solar
    std::optional<qint64> helpPrice;
    std::optional<qint64> helpTypeId;
    QString babat;
    QString writer;
    std::optional<qint64> personCode; // the member the note is about
    QString reminderText;
    QString commentText;
    QString cmnt;
    std::optional<qint64> folderId; // a new supporter's help: its case file (kept on a change)
    std::optional<qint64> year;     // a supporter's help: the help's own year
};

namespace NoteData {

// The note's row; none when there is no such row.
std::optional<Note> readNote(db::Database &database, const NoteTable &t, qint64 key);
// key -1: a new row, otherwise the row's change, as save() below; folder and year are written
// only when given.
SaveOutcome saveNote(db::Database &database, const NoteTable &t, qint64 key, const Note &note, const QObject *form,
                     const QString &actionName);

// The row's columns as named; empty when there is no such row.
QVariantMap read(db::Database &database, const NoteTable &t, qint64 key, const QStringList &columns);
QVariantMap read(const NoteTable &t, qint64 key, const QStringList &columns);

// key -1: a new row (key = greatest plus one, CreateInfo and EditInfo stamped); otherwise the
// row's change (EditInfo stamped). The outcome's key is the row's number.
SaveOutcome save(db::Database &database, const NoteTable &t, qint64 key, const QVariantMap &columns,
                 const QObject *form, const QString &actionName);

} // namespace NoteData

} // namespace casefiles
