#pragma once
// Registers the text-message screens other libraries open by form name.

void registerMessagingScreens();
