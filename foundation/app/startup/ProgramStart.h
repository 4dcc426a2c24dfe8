#pragma once
// The program body's start-up: the splash runs the start-up steps modally (with the dimmer
// switched off meanwhile); the last step starts the background update check, whose notice
// shows on updateLabel. On failure the message is shown, the close-time backup is switched
// off and the main window is closed, so the program ends without showing it.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

class QLabel;
class QWidget;

namespace foundation {

class UpdateCheck;

// True when start-up finished and the main window may be shown.
bool runStartup(QWidget *mainWindow, QLabel *updateLabel);

// The date controls' hooks: "today" is the session's day (the database's day once the settings
// step has read it; the local clock before), and their invalid-date message is the program's
// message box. RunStartup installs them.
void installDateControlHooks();

// The background check started by the last step (nullptr before it ran).
UpdateCheck *backgroundCheck();

// The first user's password, asked once when a new database is created, in the dialog
// TFirstPasswordForm below the splash. Cancelling ends the start with MsgFirstPasswordCancelled.
void installFirstUserPasswordPrompt();
extern const QString MsgFirstPasswordCancelled;

} // namespace foundation
