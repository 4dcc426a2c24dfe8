#pragma once
// Handing files and programs to the desktop: open with the registered program, start a program.

#include <QString>
#include <QStringList>

namespace Shell {

// Opens a file, folder or web address with the program the desktop registers for it.
bool open(const QString &pathOrUrl);

// Starts a program detached from this one. False with a reason when the file does not exist,
// is not executable or does not start.
bool startProgram(const QString &program, const QStringList &arguments = {}, QString *error = nullptr);

} // namespace Shell
