#pragma once
// Letter and digit forms read alike, folded to one form for searching. One table serves the
// searches in memory, the searches in SQL and the folded twin columns the database keeps.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// One form read as another.
struct FoldedForm
{
    char16_t stored;
    char16_t folded;
};
// Arabic yeh and alef maksura as Persian yeh, Arabic kaf as keheh, Persian and Arabic-Indic
// digits as Latin digits.
const QList<FoldedForm> &foldedForms();

// Lower-case text with every form of foldedForms() folded.
QString foldText(const QString &text);

// SQL for LOWER(expr) with the forms folded: all of them, or, when `needed` is given, only
// those whose folded form occurs in it (what a search for `needed` can meet).
QString foldSql(const QString &expr, const QString &needed = QString());

// A LIKE pattern finding `text` anywhere, with its wildcards and the escape character escaped;
// use it with likeEscape(). The escape character needs no escaping in an SQL string literal,
// so the statement reads the same whatever the server's string settings.
QString likeContains(const QString &text);
QString likeEscape(); // " ESCAPE '!'"

// The folded twin of a searched text column, and the SQLite substring index over a table's twins.
QString foldedName(const QString &column);
QString searchIndexName(const QString &table);

// Statements giving `table` folded twins of `columns`, kept by the database on every insert and
// update (triggers on both engines, so the source columns can still be widened), filled for
// the rows already there, and a substring index over them: an FTS5 trigram table on SQLite
// (rowid = `key`, an integer key), pg_trgm GIN indexes on PostgreSQL when the server lets the
// extension be created (else the search scans). Identifiers must be plain; throws otherwise.
QStringList searchTwinStatements(Engine engine, const QString &table, const QString &key, const QStringList &columns);

} // namespace db
