/*
 * Applies typed characters and Backspace to a date text, supplying slashes as it grows. A digit
 * first replaces the selection; the resulting length then decides whether it is refused, inserted,
 * or held until a slash is in. Accepted edits leave the selection start at the caret.
 */
#include "calendar/widgets/DateTyping.h"

namespace calendar {

namespace DateTyping {

namespace {

const QChar Slash(u'/');

void deleteSelection(TEditState &s)
{
    if (s.SelLength <= 0)
        return;
    s.Text.remove(s.SelStart, s.SelLength);
    s.Cursor = s.SelStart;
    s.SelLength = 0;
}

void insertAtCursor(TEditState &s, QChar ch)
{
    s.Text.insert(s.Cursor, ch);
    ++s.Cursor;
}

bool typeDigit(TEditState &s, QChar digit)
{
    // Working on a copy lets a refusal leave the caller's state, selection included, untouched.
    TEditState t = s;
    deleteSelection(t);
    const int len = int(t.Text.size());
    bool held = false;
    if (len == 10)
        return false;
    // The digit waits for its separator: typing 9 after "1403" gives "1403/9".
    if (len == 4 || len == 7)
        held = true;
    else if (len >= 8 && t.Cursor == 0)
        return false;
    else
        insertAtCursor(t, digit);

    if (t.Text.size() == 4) {
        insertAtCursor(t, Slash);
        if (held) {
            insertAtCursor(t, digit);
            held = false;
        }
    }
    if (t.Text.size() == 7) {
        // "1403/0" plus 9 becomes "1403/09/", while "1403/9/" already has its second slash and
        // gets no other.
        if (t.Text.at(6) != Slash && t.Text.count(Slash) == 1)
            insertAtCursor(t, Slash);
        if (held)
            insertAtCursor(t, digit);
    }
    s = t;
    s.SelStart = s.Cursor;
    return true;
}

} // namespace

bool typeChar(TEditState &state, QChar ch)
{
    if (ch >= u'0' && ch <= u'9')
        return typeDigit(state, ch);
    // Lets a one-digit month be closed by hand: "1403/9" becomes "1403/9/".
    if (ch == Slash && state.Text.size() == 6) {
        state.SelLength = 0;
        insertAtCursor(state, ch);
        state.SelStart = state.Cursor;
        return true;
    }
    return false;
}

void Backspace(TEditState &state, bool autoDeleteDelimiter)
{
    if (state.SelLength > 0) {
        deleteSelection(state);
        return;
    }
    if (state.Cursor <= 0 || state.Text.at(state.Cursor - 1) == Slash)
        return;
    state.Text.remove(--state.Cursor, 1);
    // Deleting the 0 of "1403/0" exposes the slash, which then goes too, leaving "1403".
    if (autoDeleteDelimiter && state.Cursor > 0 && state.Text.at(state.Cursor - 1) == Slash)
        state.Text.remove(--state.Cursor, 1);
    state.SelStart = state.Cursor;
}

} // namespace DateTyping

} // namespace calendar
