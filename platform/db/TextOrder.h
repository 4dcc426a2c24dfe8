#pragma once
// Persian alphabetical order: ICU's Persian collation at primary strength. Persian letters in
// their alphabet's order (آ ا ب پ ت ث ج چ ... و ه ی), the Arabic forms ي ى ك as ی ک, zero-width
// non-joiners and tatweel ignored, Persian, Arabic-Indic and Latin digits alike and ordered digit
// by digit, then Latin letters without regard to case. Texts equal in this order tie; lists
// break ties by their key.
//
// Statements order text by it on both engines with `COLLATE persian` (kTextOrderCollation): a
// collation the program registers on every SQLite connection, and a PostgreSQL collation made
// from the same ICU locale. Large tables keep order twins (orderTwinStatements) whose plain
// index serves a sorted first page: a SQLite file then needs nothing of the program to be read
// or checked by the sqlite3 shell.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// The collation name statements use: "ORDER BY Name COLLATE persian".
inline constexpr char kTextOrderCollation[] = "persian";
// The ICU locale of the order, on the program's side and the PostgreSQL server's.
inline constexpr char kTextOrderLocale[] = "fa-u-ks-level1";

// `expr COLLATE persian`.
QString ordered(const QString &expr);

// <0, 0, >0 as `a` comes before, ties with or comes after `b`.
int compareText(QStringView a, QStringView b);
// Bytes whose byte order is the texts' order (equal for texts that tie).
QByteArray textSortKey(QStringView text);
// The key as a SQLite order twin holds it: textSortKey in hexadecimal digits.
QString textOrderKey(QStringView text);
// The ICU collator's version; keys made by another version are made again.
QString textOrderVersion();

// SQLite: registers the collation "persian" and the function persian_key(text) (textOrderKey,
// NULL for NULL) on the connection; every connection that orders text needs them. Nothing on
// PostgreSQL. Throws DbError when the connection has no SQLite handle.
void installTextOrder(const QSqlDatabase &connection);

// SQLite: keeps the order twins listed in the database right while the connection writes (temporary
// triggers of its own), and makes the twins that a writer without them left empty, or that
// another ICU version made, again. Call after installTextOrder(); nothing when there are no twins.
void keepOrderTwins(const QSqlDatabase &connection);

// PostgreSQL: the Persian refusal when the server cannot give the order (built without ICU);
// empty when it can. `hasIcu` is what the server said.
QString textOrderRefusal(bool hasIcu);
// The native code of the DbError a connection to such a server fails with.
inline constexpr char kNoTextOrderCode[] = "velnora-no-icu";

// SQLite: the columns of `select` (lower case) whose declared type stores numbers (integer or real
// affinity, as BIGINT or SMALLINT): their values are numbers, which the Persian collation leaves in
// numeric order, so they are sorted without it and an index on them serves the order. The
// statement is prepared, not run. Empty on PostgreSQL, or when the statement does not prepare.
QSet<QString> numberColumns(const QSqlDatabase &connection, const QString &select);

// The order twin of a sorted text column.
QString orderedName(const QString &column);

// Statements a database needs before any order twin: the PostgreSQL collation, the SQLite list of
// twins.
QStringList textOrderStatements(Engine engine);
// Statements giving `table` order twins of `columns` (key `key`), each with an index on (twin,
// key) that serves a sorted first page, filled for the rows already there. SQLite: the twin holds
// textOrderKey of the text, written through this connection's triggers; a writer without them
// leaves it empty (its own triggers, in the file, see to that) and the next connection that keeps
// the twins fills it. PostgreSQL: the twin is the text itself under the collation, copied by a
// trigger. Identifiers must be plain; throws otherwise.
QStringList orderTwinStatements(Engine engine, const QString &table, const QString &key, const QStringList &columns);

} // namespace db
