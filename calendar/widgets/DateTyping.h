#pragma once

#include <QString>

namespace calendar {

// Editing rules of the date picker kept apart from the widget, so they can be read and tested alone.

struct TEditState
{
    QString Text;
    int Cursor = 0;   // caret position, 0 = before the first character
    int SelStart = 0; // selection start, meaningful when SelLength > 0
    int SelLength = 0;
};

namespace DateTyping {

// Applies one typed character under the typing rules (separators supplied automatically).
// Returns false when the character is refused; the state is then unchanged.
bool typeChar(TEditState &state, QChar ch);

// Backspace: never deletes a separator by itself; with autoDeleteDelimiter a separator exposed
// by the deletion goes as well.
void Backspace(TEditState &state, bool autoDeleteDelimiter);

} // namespace DateTyping

} // namespace calendar
