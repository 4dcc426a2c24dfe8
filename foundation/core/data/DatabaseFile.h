#pragma once
// Checks of an existing SQLite database file before the program opens it, so that a foreign,
// empty, cut or damaged file is named and refused instead of opened, migrated and written.
// None of them writes the file: they read its bytes or open it read-only.

#include "foundation/text/FoundationNamespace.h"

#include <QObject>
#include <QString>
#include <functional>

namespace foundation {

namespace DatabaseFile {

// Files up to this size get the page check at start; larger ones after login, in the background
// (64 MiB; tests may lower it).
qint64 quickCheckAtStartLimit();
void setQuickCheckAtStartLimit(qint64 bytes);

// What is wrong with the file at `path` as a database of this program (a text for the user);
// empty when nothing is. Without quickCheck only the header, the size and the version table are
// looked at; with it every page is checked as well (PRAGMA quick_check).
QString problem(const QString &path, bool quickCheck);

// The page check alone on a read-only connection of its own: empty when the pages are sound.
QString pageProblem(const QString &path);

// The message for the user: the file and what is wrong with it.
QString message(const QString &path, const QString &problem);

// Runs pageProblem in a thread of its own; onProblem(text naming the file and the damage) runs on
// `context`'s thread when the file turns out damaged. Returns at once.
void checkInBackground(const QString &path, QObject *context, const std::function<void(const QString &)> &onProblem);

// After a login: the background page check of a SQLite file too large to be checked at start,
// once per file and run of the program. Nothing for PostgreSQL or a file checked already.
void checkAfterLogin(const QString &path, QObject *context, const std::function<void(const QString &)> &onProblem);

} // namespace DatabaseFile

} // namespace foundation
