#pragma once

#include "calendar/core/CalendarTypes.h"
#include "calendar/widgets/DateTyping.h"

class QDate;

namespace calendar {

// Arrow-key and Delete editing of a complete "yyyy/mm/dd" text, part by part.
namespace DateMask {

// The lowest year Down steps to.
inline constexpr int YearFloor = 1340;

// Applies Up, Down, Left, Right or Delete to a 10-character text. Returns false when the key is
// not one of them (or the text is not 10 characters) and leaves the state alone; otherwise the
// key is taken, even when it changes nothing. `today` fills parts that are blank.
bool applyKey(TEditState &state, int key, TDateKind kind, const QDate &today);

} // namespace DateMask

} // namespace calendar
