#pragma once
// The copy of the accounting program's goods groups and goods into the program's catalogue,
// done when its warehouse is switched on. The goods side registers it; until then the settings
// screen cannot switch the warehouse on or off.

#include "foundation/text/FoundationNamespace.h"

#include <functional>

namespace foundation {

namespace CatalogueCopy {

// Copies what is missing; throws on failure.
using Copy = std::function<void()>;

void setCopy(Copy copy); // {} removes it
bool available();
void run(); // throws std::logic_error when none is registered

} // namespace CatalogueCopy

} // namespace foundation
