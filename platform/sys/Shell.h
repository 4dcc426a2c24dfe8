#pragma once
// Handing files and programs to the desktop: open with the registered program, start a program.

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QUrl;

namespace Shell {

// Opens a file, folder or web address with the program the desktop registers for it.
bool open(const QString &pathOrUrl);

// Opens a web address in the desktop's browser. `failed` runs on this thread with a reason when
// no browser could be started: at once, or up to a few seconds later when the desktop's opener
// (xdg-open) gives up. `context` bounds the wait: gone, nothing is reported.
void openWebAddress(const QUrl &url, QObject *context, std::function<void(const QString &why)> failed);

// Starts a program detached from this one. False with a reason when the file does not exist,
// is not executable or does not start.
bool startProgram(const QString &program, const QStringList &arguments = {}, QString *error = nullptr);

} // namespace Shell
