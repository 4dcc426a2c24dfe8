#pragma once
// The one data folder of the workstation: the database file, "Setting.ini", the file store
// ("Files"), backups and "Error.log". The program's own folder when it is writable (a portable
// install), else the user's data folder (QStandardPaths::AppDataLocation). The environment
// variable VELNORA_DATA_DIR, or setOverride(), puts it elsewhere (tests, a second instance).

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

namespace DataFolder {

// The folder, created (readable by its owner only) when missing. Needs a QCoreApplication
// unless overridden.
QString path();
// True when users other than the owner may read the file or list the folder.
bool readableByOthers(const QString &path);
// Empty removes the override.
void setOverride(const QString &folder);
// path() + "/Setting.ini".
QString settingsFile();
// The folder of the program file (where the outside updater lives).
QString programFolder();

} // namespace DataFolder

} // namespace foundation
