#include "casefiles/data/FoundationNamespaces.h"
#pragma once

namespace casefiles {

// Registers the case-file screens in the form registry by their form names, so the menu and
// other subsystems open them by name. Call once at start-up, after the foundation's screens.

void registerCaseFileScreens();

} // namespace casefiles
