#include "messaging/data/FoundationNamespaces.h"
#pragma once

namespace messaging {

// Registers the text-message screens other libraries open by form name.

void registerMessagingScreens();

} // namespace messaging
