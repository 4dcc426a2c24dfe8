#pragma once
// Small pieces the list screens share: actions with their hint and shortcut, buttons that never
// take Enter as a default button, the status texts in green or red.

#include "foundation/ui/forms/FieldChecks.h"

#include <QKeySequence>
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace ListKit {

inline const QString kSaved = QStringLiteral("اطلاعات ذخیره شد.");
inline const QString kDeleted = QStringLiteral("یک ردیف حذف شد.");
inline const QString kFixRed = FieldChecks::refusedText();
inline const QString kCannotDelete = QStringLiteral("امکان حذف وجود ندارد.");
inline const QString kAskDelete = QStringLiteral("آیا از حذف مطمئن هستید؟");

// An action of `form` (window-wide shortcut) named for the permission rows.
QAction *action(QWidget *form, const char *objectName, const QString &caption, const QKeySequence &key,
                const QString &hint = {});
// A button standing for the action; Enter in a field of the dialog does not press it.
QPushButton *button(QAction *action, QWidget *parent);

// Lets `key` reach the window's action while `field` has the focus, where the field would
// otherwise take it for its own editing (Alt+Backspace, Ctrl+Backspace in a line edit).
void keepShortcut(QWidget *field, const QKeySequence &key);

void good(QLabel *status, const QString &text); // green, 1000 ms
void bad(QLabel *status, const QString &text);  // red, 3000 ms

// Asks the delete question; true on Yes.
bool askDelete();

// The title line of a list screen.
QLabel *titleLabel(const QString &text, QWidget *parent);

} // namespace ListKit
