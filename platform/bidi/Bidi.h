#pragma once
// Left-to-right text (paths, addresses, English error texts, names) inside right-to-left
// messages. Unmarked, a path's leading "/" is drawn at its far end and neighbouring words swap
// places; wrapped in a LEFT-TO-RIGHT ISOLATE and its POP DIRECTIONAL ISOLATE the run is laid
// out as one left-to-right island wherever it stands.

#include <QString>

namespace Bidi {

// `text` as one left-to-right island.
QString ltr(const QString &text);

// Every left-to-right run of a message made an island. A run is a stretch of words of one line
// without a right-to-left letter, at least one of them with a Latin (left-to-right) letter;
// sentence punctuation at its two ends stays outside. Digits alone are no run (they already read
// left to right). Text that carries direction marks already is returned unchanged.
QString isolateLtrRuns(const QString &text);

} // namespace Bidi
