#pragma once
// The editing controls as every editor has them, and the conversions between their texts and
// column values. RecordEditor builds its fields with these; a screen's own extra fields use them
// too.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QWidget;

namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace foundation {

namespace FieldControls {

// A date field: typed digits get their "/" separators, the arrow keys step the part under the
// caret, and a typed text that is no date is refused when the field is left.
TSolarDatePicker *datePicker(QWidget *parent, const QString &name = {});
// A one-line field of the text rule: money grouped as typed, numbers digits only, Latin and
// e-mail texts as typed; `width` is the column's (money: its digits, with room for the
// separators), 0 for no limit.
QLineEdit *lineEdit(QWidget *parent, IMEditType rule, int width);
// A password field: shown masked by stars, `width` characters at most (0: no limit), no live format.
QLineEdit *passwordEdit(QWidget *parent, int width);
// A memo reading from the right whatever its first letter; Tab leaves it.
QPlainTextEdit *memo(QPlainTextEdit *memo);
// Enter in `field` moves on to the next field, as Tab does.
void enterMovesOn(QWidget *field);

// `panel` inside a frameless scroll area as wide as the panel and asking for no height of its own:
// a tall part of a tab then scrolls by itself, and the tab's lists and buttons stay in view.
QScrollArea *scrollingPanel(QWidget *panel);
// `page` inside a scroll area as wide as its fields and as tall as they are, up to what the screen
// leaves after `reserved` pixels for the rest of the window, so a long editor keeps its buttons on
// a small screen. The wheel over a choice not entered scrolls the page.
QWidget *scrolling(QWidget *page, int reserved = 160);

QString digits(const QString &text);       // Latin digits, trimmed
QVariant textValue(const QString &text);   // empty: no value
QVariant numberValue(const QString &text); // a whole number (separators dropped), or no value
std::optional<qint64> number(const QString &text);
QVariant choice(const QComboBox *combo);                                    // the chosen key, or no value
void addChoices(QComboBox *combo, const QList<QPair<QString, int>> &items); // nothing chosen
// Chooses the item whose key reads as `key`; none when there is no such item.
void selectKey(QComboBox *combo, const QVariant &key);

} // namespace FieldControls

} // namespace foundation
