#pragma once
// The workstation's Arabic-letter switch: while programSettings().KafoYeFlag is on, a typed Persian yeh
// (U+06CC) becomes the Arabic yeh (U+064A) and a typed keheh (U+06A9) the Arabic kaf (U+0643), so
// stored texts use the Arabic letters. Only typing is converted; texts set by code stay as they are.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

class QWidget;

namespace foundation::TLib {

// The text with the two Persian letters replaced by their Arabic forms (always, no switch).
QString toArabicLetters(const QString &text);

// Converts the keys typed into `form` and every widget inside it (hosted screens), up to the
// next window: a dialog opened from `form` converts only when it installs the switch itself.
// Installs one application-wide key filter on first use; the switch is read at each key press.
void installKafoYe(QWidget *form);

} // namespace foundation::TLib
