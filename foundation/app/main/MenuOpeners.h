#pragma once
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

// Hands the screen gate the main menu's entries by the screen each opens, so a screen whose
// entries a group may not use stays closed to it from every other button too.

void installMenuOpeners();

} // namespace foundation
