#pragma once
// The editor's files: "DB.sqlite" and the engine file "sqlite3.dll" side by side in the
// program's folder when it is writable (a portable install), else in the user's data folder.
// "sqlite3.dll" is an empty file kept while the program runs and never loaded: the engine is
// Qt's SQLite driver.

#include "scripteditor/data/FoundationNamespaces.h"

#include <QString>

namespace rostavel {

namespace ProgramFiles {

// The folder, created when missing. Needs a QCoreApplication.
QString folder();
QString databaseFile(const QString &folder);
QString engineFile(const QString &folder);
// Failures to write or delete the engine file are ignored: nothing reads it.
void writeEngineFile(const QString &folder);
void removeEngineFile(const QString &folder);

} // namespace ProgramFiles

} // namespace rostavel
