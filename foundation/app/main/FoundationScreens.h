#pragma once
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

// Registers this folder's screens in the form registry by their form names, so the menu and
// other subsystems open them by name. Call once at start-up, before the main window is shown.

void registerFoundationScreens();

} // namespace foundation
