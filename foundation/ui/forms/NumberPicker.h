#pragma once
// The parts a number-picker dialog shares (the case-file and the dowry-file number): the large
// number field, the read-only fields that show what was found, and OK and Return as a centred
// row. Enter belongs to the number: it looks up, or, once a lookup found something and OK is
// on, accepts; so neither button is a default.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <functional>

class QAction;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace foundation {

namespace NumberPicker {

// Large and centred, digits only, read left to right in a right-to-left dialog.
QLineEdit *numberEdit(QWidget *dialog, const QString &name);
// A read-only field for what the lookup found.
QLineEdit *shownField(QWidget *dialog, const QString &name);

struct Buttons
{
    QAction *ok = nullptr; // off until a lookup finds something
    QPushButton *okButton = nullptr;
    QPushButton *backButton = nullptr;
    QHBoxLayout *row = nullptr;
};
// The OK action (named `okName`, running `accept`) and the Return action (`backName`, Escape,
// rejecting the dialog) with their buttons; Enter in `number` runs `lookup` while OK is off.
Buttons buttons(QDialog *dialog, QLineEdit *number, const QString &okName, const QString &backName,
                const std::function<void()> &accept, const std::function<void()> &lookup);

} // namespace NumberPicker

} // namespace foundation
