#pragma once
// The close-time backup: one archive "DatabaseBackup_<N>.zip" of the database (BackupArchive) in the folder
// "BackUp" beside the program, N = organisation short name _ database name _ year _ month _ day.
// SQLite copies its file (VACUUM INTO); PostgreSQL writes its rows (ArchiveDatabase).

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

namespace CloseBackup {

// Whether a backup can be made from this workstation with the connection as it is.
bool available();

// N of the archive name, from the session's organisation short name and today's date.
QString baseName();

struct Result
{
    bool ok = false;
    QString archive; // full path of the written archive
    QString error;   // why it failed
};

// Writes the archive into backupFolder (created when missing).
Result Run(const QString &backupFolder);

} // namespace CloseBackup

} // namespace foundation
