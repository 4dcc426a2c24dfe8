#pragma once
// Small pieces the list screens share: the editing actions with their hints and shortcuts,
// buttons that never take Enter as a default button, the shared status texts (shown through
// TLib::showStatus).

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FieldChecks.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class DBGrid;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace foundation {

namespace ListKit {

inline const QString kSaved = QStringLiteral("اطلاعات ذخیره شد.");
inline const QString kDeleted = QStringLiteral("یک ردیف حذف شد.");
inline const QString kFixRed = FieldChecks::refusedText();
inline const QString kCannotDelete = QStringLiteral("امکان حذف وجود ندارد.");
inline const QString kAskDelete = QStringLiteral("آیا از حذف مطمئن هستید؟");

// A button standing for the action; Enter in a field of the dialog does not press it.
QPushButton *button(QAction *action, QWidget *parent);

// Lets `key` reach the window's action while `field` has the focus, where the field would
// otherwise take it for its own editing (Alt+Backspace, Ctrl+Backspace in a line edit).
void keepShortcut(QWidget *field, const QKeySequence &key);

// Asks the delete question; true on Yes.
bool askDelete();

// The six editing actions of a list screen, with their captions, hints and shortcuts.
struct EditActions
{
    QAction *aNew = nullptr;
    QAction *aEdit = nullptr;
    QAction *aDelete = nullptr;
    QAction *aSave = nullptr;
    QAction *aCancel = nullptr;
    QAction *aReturn = nullptr;
};
EditActions editActions(QWidget *form, const QKeySequence &cancelKey, const QKeySequence &returnKey);

// Connects New, Edit, Delete, Save and Cancel to the form's members of those names.
template <class Form> void connectEditActions(const EditActions &a, Form *form)
{
    QObject::connect(a.aNew, &QAction::triggered, form, &Form::New);
    QObject::connect(a.aEdit, &QAction::triggered, form, &Form::Edit);
    QObject::connect(a.aDelete, &QAction::triggered, form, &Form::Delete);
    QObject::connect(a.aSave, &QAction::triggered, form, &Form::Save);
    QObject::connect(a.aCancel, &QAction::triggered, form, &Form::Cancel);
}

// The buttons under a list: New, Edit, Delete and the extras, Save and Cancel, the status text,
// and Return at the far end.
struct ActionRow
{
    QHBoxLayout *layout = nullptr;
    QList<QPushButton *> listButtons; // New, Edit, Delete, extras
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    QLabel *status = nullptr;
};
ActionRow actionRow(QWidget *form, const EditActions &a, const QList<QAction *> &extras = {});

// Asks the delete question and runs `remove`; a refusal is shown in red, a database error told
// through FailureReport (the error box, red on the status line, the error log), both giving
// false; a delete shows "یک ردیف حذف شد." in green and gives true, as does a row gone meanwhile
// (ListRowGone), told by alreadyDeletedText() in a box.
bool deleteRow(QLabel *status, QObject *form, const std::function<void()> &remove);

// Asks where to write every row of the grid as an .xlsx file ("*.xlsx") and writes it; shows
// `doneText` once written, a failure in the error box. Nothing for an empty list or no file chosen.
void exportGrid(DBGrid *grid, QWidget *parent, const QString &doneText);

// The title line of a list screen.
QLabel *titleLabel(const QString &text, QWidget *parent);

} // namespace ListKit

} // namespace foundation
