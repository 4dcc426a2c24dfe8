#pragma once
// The update dialog: the running and the latest version, the release date, the download size
// and the note. "Start" hands over to the outside updater when it exists beside the program and
// then closes the main window without the backup question; a missing updater is reported and
// the program goes on.

#include "foundation/text/FoundationNamespace.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace foundation {

class TCheckUpdateForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCheckUpdateForm(QWidget *parent = nullptr);

    // The outside updater beside the program ("Fennick", or "Fennick.exe" as shipped for Windows).
    static QString updaterPath();
    // Shown when the updater is missing or does not start.
    static const QString MsgUpdaterMissing;
    // The note without a newer version: up to date (the service answered), or why nothing was
    // asked or answered.
    static const QString MsgUpToDate;
    static const QString MsgServiceNotSet;
    static const QString MsgOffline;
    static const QString MsgNoAnswer;
    static const QString MsgNotYet;

    QLineEdit *currentVersion() const { return m_current; }
    QLineEdit *lastVersion() const { return m_last; }
    QLineEdit *releaseDate() const { return m_date; }
    QLineEdit *fileSize() const { return m_size; }
    QPlainTextEdit *note() const { return m_note; }
    QPushButton *startButton() const { return m_start; }

    // The handler of the start button. True when the updater started.
    bool startUpdate();

Q_SIGNALS:
    void updaterStarted();

private:
    QLineEdit *m_current = nullptr;
    QLineEdit *m_last = nullptr;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_size = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPushButton *m_start = nullptr;
};

// Registers the start-up area's screens with the form registry ("CheckUpdateForm").
void registerStartupScreens();

// Makes the main window's new-version label visible and blinking (red, hand cursor).
void showUpdateNotice(class QLabel *label);

} // namespace foundation
