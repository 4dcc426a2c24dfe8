/*
 * Asks the user for a file or folder through Qt's dialogs, unless a hook is installed, which then
 * answers instead and no dialog opens.
 */
#include "foundation/ui/lib/FileChooser.h"

#include <QFileDialog>

namespace TLib {

namespace {

// Created on first use and returned by reference, so setChooserHook replaces the very object the
// choosers test.
ChooserHook &hook()
{
    static ChooserHook h;
    return h;
}

} // namespace

QString chooseOpenFile(QWidget *parent, const QString &dir, const QString &filter)
{
    if (hook())
        return hook()(ChooserKind::OpenFile, dir, filter);
    return QFileDialog::getOpenFileName(parent, QString(), dir, filter);
}

QString chooseSaveFile(QWidget *parent, const QString &dir, const QString &filter)
{
    if (hook())
        return hook()(ChooserKind::SaveFile, dir, filter);
    return QFileDialog::getSaveFileName(parent, QString(), dir, filter);
}

QString chooseFolder(QWidget *parent, const QString &dir)
{
    if (hook())
        return hook()(ChooserKind::Folder, dir, QString());
    return QFileDialog::getExistingDirectory(parent, QString(), dir);
}

void setChooserHook(ChooserHook hook_)
{
    // Storing an empty hook brings Qt's dialogs back.
    hook() = std::move(hook_);
}

} // namespace TLib
