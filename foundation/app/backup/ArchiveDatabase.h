#pragma once
// The database part of a backup archive, and how a restore takes rows from it and nothing else.
// SQLite: the archive holds a copy of the database file (VACUUM INTO). PostgreSQL: the program's
// own text format below, each table's rows as COPY writes them.
// A restore never runs anything an archive holds. It builds a new database through this
// program's own migrations at the archive's schema versions, fills the program's own tables and
// columns with the archive's rows (SQLite: INSERT ... SELECT from the file, attached to a
// connection under SQLite's defensive settings after its pages were checked; PostgreSQL: COPY ...
// FROM STDIN, which takes values, never statements), makes indexes, references and search
// indexes itself, and then brings the result up to this program's version.
//
// PostgreSQL format, UTF-8 lines ending in a line feed:
//   VELNORA-PGDATA 1
//   VERSIONS<tab>2001<tab>2002...                       the schema versions of the rows
//   TABLE<tab>name<tab>column<tab>column...             then its rows, then a line "\."
//   SEQUENCE<tab>table<tab>column<tab>last value         identity columns that were ever used
//   END

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace foundation {

namespace ArchiveDatabase {

inline const QString MsgNotOurs = QStringLiteral("فایل پایگاه داده پشتیبان متعلق به این برنامه نیست.");
inline const QString MsgOldDump =
    QStringLiteral("این پشتیبان با نسخه پیشین برنامه (به روش pg_dump) گرفته شده است و پایگاه داده آن برای ایمنی "
                   "برگردانده نمی شود. با این نسخه پشتیبان تازه ای بگیرید، یا آن را به مدیر پایگاه داده بسپارید.");

enum class Format { Unknown, SqliteFile, PostgresData, OldPostgresDump };

// What the file's first bytes say it is.
Format formatOf(const QString &file);
db::Engine engineOf(Format format);

// Writes the rows of the PostgreSQL database to file, from one read-only snapshot. Empty, or why
// it failed.
QString dumpPostgres(const db::ConnectionParams &params, const QString &file);

// Builds target from the archive's database file: on SQLite a new file at target.databaseFile,
// on PostgreSQL the (new, empty) database target.databaseName. manifestVersions: the schema
// versions the archive's manifest lists (null without a manifest). Empty, or the reason of the
// refusal for the user. What was built is the caller's to remove when it is refused.
QString load(const QString &source, const db::ConnectionParams &target, const QList<int> *manifestVersions);

} // namespace ArchiveDatabase

} // namespace foundation
