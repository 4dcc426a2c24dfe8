#include "goods/data/FoundationNamespaces.h"
#pragma once
// Registers the goods screens through their ids, and the inputs the shop and dowry entries of the
// main menu open them with. Call once at start-up, after the foundation's screens.

namespace goods {
void registerGoodsScreens();
}
