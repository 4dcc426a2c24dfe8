#include "money/data/FoundationNamespaces.h"
#pragma once
// Registers the money screens: the payment desks and the cash direct payment (their main-menu
// entries and the case-file screens' direct-payment actions go live).

namespace money {
void registerMoneyScreens();
}
