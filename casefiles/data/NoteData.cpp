/*
 * Loads and stores single rows of the note tables, with a NoteTable telling which table, key
 * column and audit texts apply. One list of column names paired with Note members drives both
 * directions: readNote fills a Note from the row, and saveNote turns a Note into a map of columns.
 * That map goes through save, which callers holding plain columns can use directly. save inserts
 * when the key is -1 and otherwise updates, handing the row's work and its audit entry together to
 * the shared save helpers.
 */
#include "casefiles/data/NoteData.h"

#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Database.h"

#include <variant>

namespace casefiles {

namespace {

using NoteColumn = std::variant<QString Note::*, std::optional<qint64> Note::*>;
// Which alternative the member holds also tells the column's type, so reading and writing need no
// separate type field.
struct NamedColumn
{
    const char *name;
    NoteColumn member;
};

// The columns a note editor shows, by table.
QList<NamedColumn> noteColumns(const NoteTable &t)
{
    if (t.table == QLatin1String("KheiriehHelp"))
        return {{"KheiriehId", &Note::kheiriehId}, {"Date", &Note::date},   {"HelpPrice", &Note::helpPrice},
                {"HelpTypeId", &Note::helpTypeId}, {"Babat", &Note::babat}, {"Cmnt", &Note::cmnt}};
    // Every table name other than KheiriehHelp and Reminder gets CommentText, so a table with
    // other columns needs its own branch here before it can use readNote or saveNote.
    const bool reminder = t.table == QLatin1String("Reminder");
    return {{"Writer", &Note::writer},
            {"Date", &Note::date},
            {"Person_Code", &Note::personCode},
            {reminder ? "ReminderText" : "CommentText", reminder ? &Note::reminderText : &Note::commentText},
            {"Cmnt", &Note::cmnt}};
}

QVariant valueOf(const Note &note, const NoteColumn &column)
{
    if (auto text = std::get_if<QString Note::*>(&column)) {
        // get_if returns a pointer to the stored member pointer, hence the two stars.
        const QString &v = note.**text;
        // An empty text is stored as NULL, and readNote turns NULL back into an empty text.
        return v.isEmpty() ? QVariant() : QVariant(v);
    }
    return ColumnValue::orNull(note.*std::get<std::optional<qint64> Note::*>(column));
}

} // namespace

namespace NoteData {

std::optional<Note> readNote(db::Database &database, const NoteTable &t, qint64 key)
{
    const QList<NamedColumn> named = noteColumns(t);
    QStringList names;
    for (const NamedColumn &c : named)
        names << QLatin1String(c.name);
    const QVariantMap row = read(database, t, key, names);
    if (row.isEmpty())
        return std::nullopt;
    // folderId and year are not in the column list, so they stay unset in a note read here; saving
    // that note back leaves both stored columns alone.
    Note note;
    for (const NamedColumn &c : named) {
        const QVariant v = row.value(QLatin1String(c.name));
        if (auto text = std::get_if<QString Note::*>(&c.member))
            note.**text = v.toString();
        else
            note.*std::get<std::optional<qint64> Note::*>(c.member) = ColumnValue::keyOf(v);
    }
    return note;
}

SaveOutcome saveNote(db::Database &database, const NoteTable &t, qint64 key, const Note &note, const QObject *form,
                     const QString &actionName)
{
    QVariantMap columns;
    for (const NamedColumn &c : noteColumns(t))
        columns.insert(QLatin1String(c.name), valueOf(note, c.member));
    if (note.folderId)
        columns.insert(QStringLiteral("FolderId"), *note.folderId);
    if (note.year)
        columns.insert(QStringLiteral("Year"), *note.year);
    return save(database, t, key, columns, form, actionName);
}

QVariantMap read(db::Database &database, const NoteTable &t, qint64 key, const QStringList &columns)
{
    return RowAccess::read(database, t.table, t.keyColumn, key, columns);
}

QVariantMap read(const NoteTable &t, qint64 key, const QStringList &columns)
{
    return read(SQLConn(), t, key, columns);
}

SaveOutcome save(db::Database &database, const NoteTable &t, qint64 key, const QVariantMap &columns,
                 const QObject *form, const QString &actionName)
{
    const QString stamp = TLib::UserInfo();
    // a changed supporter row keeps its case file, which the audit text names
    const QString number = columns.contains(t.logColumn) || key == -1
                               ? columns.value(t.logColumn).toString()
                               : read(database, t, key, {t.logColumn}).value(t.logColumn).toString();
    // The key is a parameter because a new row's key exists only once saveNewRow has chosen it.
    // With number 57 the text is newLog or editedLog followed by 57, and the comment is 57 alone.
    auto audit = [&](qint64 k, const QString &text) {
        return LogData::LogEntry{.Work = text + number,
                                 .Cmnt = number,
                                 .TableName = t.table,
                                 .TableIdName = t.keyColumn,
                                 .TableIdValue = k,
                                 .FormName = form ? form->objectName() : QString(),
                                 .ActionName = actionName};
    };
    if (key == -1) {
        return saveNewRow(
            database, t.keyColumn, t.table, form, t.table,
            [&](db::Database &d, qint64 k) {
                QVariantMap row = columns;
                // The check sees the caller's columns alone; key and stamps follow, and replace
                // any value the caller gave under those names.
                ValueGuard::checkRow(d, t.table, row);
                row.insert(t.keyColumn, k);
                row.insert(QStringLiteral("CreateInfo"), stamp);
                row.insert(QStringLiteral("EditInfo"), stamp);
                QStringList names, marks;
                QVariantList values;
                for (auto it = row.cbegin(); it != row.cend(); ++it) {
                    // Column names cannot be bound as values and go into the statement's text, so
                    // each must pass as an identifier first.
                    db::requireIdentifier(it.key());
                    names << it.key();
                    marks << QStringLiteral("?");
                    values << it.value();
                }
                // Names, marks and values were filled in the same pass, so the third mark belongs
                // to the third name and value.
                d.exec(QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (") + names.join(u", ") +
                           QStringLiteral(") VALUES (") + marks.join(u", ") + QLatin1Char(')'),
                       values);
            },
            [&](qint64 k) { return audit(k, t.newLog); });
    }
    QVariantMap row = columns;
    row.insert(QStringLiteral("EditInfo"), stamp);
    return saveRowChange(
        database, key, form, t.table,
        [&](db::Database &d) {
            ValueGuard::checkRow(d, t.table, row);
            RowAccess::update(d, t.table, t.keyColumn, key, row);
        },
        audit(key, t.editedLog));
}

} // namespace NoteData

} // namespace casefiles
