#pragma once
// Backup archives: "<prefix><base name>.zip" holding "manifest.json", the database as
// "<base name>.bak" (SQLite: a VACUUM INTO copy; PostgreSQL: the rows in the program's own
// format, ArchiveDatabase) and the file store
// under "Files/"; a full backup also the running program file under its own name at the root
// (named in the manifest as "program"). The manifest names the kind, engine, schema versions, program version,
// organisation, date and each entry's size and SHA-256. Making one needs no widgets and opens
// its own connection, so it runs off the user-interface thread.

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <functional>

namespace foundation {

namespace BackupArchive {

enum class Kind { Database, Files, Full };

inline const QString ManifestName = QStringLiteral("manifest.json");
inline const QString FilesFolderName = QStringLiteral("Files");
inline const QString ProgramKey = QStringLiteral("program"); // the manifest's name of the program file

QString prefix(Kind kind); // "DatabaseBackup_", "FilesBackup_", "FullBackup_"
bool hasDatabase(Kind kind);
bool hasFiles(Kind kind);

// The folder that holds the file store ("Setting.ini" FilesPath, by the file store's rules).
QString filesFolder();
// The database's size in bytes (page count x page size, or pg_database_size). Throws db::DbError.
qint64 databaseSize(db::Database &database);

struct Request
{
    Kind kind = Kind::Full;
    db::ConnectionParams params; // of the live database
    QString folder;              // where the archive goes
    QString baseName;
    QString filesRoot;   // the file store folder
    QString programFile; // the running program, carried by a full backup
    QString programVersion, organisation, date;
};

struct Outcome
{
    enum class Step { None, Database, Files, Archive };
    Step failedAt = Step::None;
    QString archive; // full path of the written archive
    QString error;
    bool ok() const { return failedAt == Step::None; }
};

// Writes the archive (a failed step leaves no archive and no work folder behind).
Outcome make(const Request &request);

// Copies the archive to folder under its own name: written under a temporary name and renamed
// when complete; an existing file of that name is not replaced. False with the reason.
bool copyTo(const QString &archive, const QString &folder, QString *error);

// Runs work on a thread of its own and waits. keepPainting: the user interface keeps painting
// meanwhile (its timers run too); false while the program's connection is closed, so that no
// screen's timer reaches for it.
void runOffThread(const std::function<void()> &work, bool keepPainting = true);

} // namespace BackupArchive

} // namespace foundation
