#include "goods/GoodsScreens.h"

void registerGoodsScreens() {}
