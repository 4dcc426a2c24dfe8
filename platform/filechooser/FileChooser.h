#pragma once
// The file and folder pickers of the screens. Tests answer them through a hook instead of a
// dialog; an empty answer means the user cancelled.

#include <QString>
#include <functional>

class QWidget;

namespace filechooser {

enum class ChooserKind { OpenFile, SaveFile, Folder };

// Opens a file (filter in Qt's "Name (*.ext)" form) or a folder, starting in `dir`; `title` is
// the dialog's caption.
QString chooseOpenFile(QWidget *parent, const QString &dir, const QString &filter, const QString &title = {});
QString chooseFolder(QWidget *parent, const QString &dir);
// A file to write (the dialog asks before replacing one), starting in `dir`.
QString chooseSaveFile(QWidget *parent, const QString &dir, const QString &filter, const QString &title = {});

using ChooserHook = std::function<QString(ChooserKind kind, const QString &dir, const QString &filter)>;
// Pass {} to show the real dialogs again.
void setChooserHook(ChooserHook hook);

} // namespace filechooser
