/*
 * Gets a path from the user for opening, saving or choosing a folder. Each picker looks first at
 * one hook shared by the whole process; a hook that is set gives the answer and no dialog is
 * built, otherwise a modal QFileDialog runs and its first selected path comes back. An empty
 * string from the dialog means nothing was picked.
 */
#include "platform/filechooser/FileChooser.h"

#include <QFileDialog>

namespace filechooser {

namespace {

ChooserHook &hook()
{
    // Made at the first call, so setting a hook does not depend on the order in which static
    // objects are built.
    static ChooserHook h;
    return h;
}

// Qt's own dialog laid out left to right: in the right-to-left program its paths, sizes and
// dates come out reordered, a folder's slash at the wrong end.
QString askPath(QWidget *parent, const QString &dir, const QString &filter, QFileDialog::FileMode mode,
                QFileDialog::AcceptMode accept, const QString &title = {})
{
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setLayoutDirection(Qt::LeftToRight);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString chooseOpenFile(QWidget *parent, const QString &dir, const QString &filter, const QString &title)
{
    if (hook())
        return hook()(ChooserKind::OpenFile, dir, filter);
    return askPath(parent, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, title);
}

QString chooseSaveFile(QWidget *parent, const QString &dir, const QString &filter, const QString &title)
{
    if (hook())
        return hook()(ChooserKind::SaveFile, dir, filter);
    return askPath(parent, dir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave, title);
}

QString chooseFolder(QWidget *parent, const QString &dir)
{
    if (hook())
        return hook()(ChooserKind::Folder, dir, QString());
    return askPath(parent, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen);
}

void setChooserHook(ChooserHook hook_)
{
    // An empty function tests false in the pickers, which brings the dialogs back.
    hook() = std::move(hook_);
}

} // namespace filechooser
