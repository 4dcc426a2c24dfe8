#include "casefiles/data/FoundationNamespaces.h"
#pragma once

namespace casefiles {

// Registers the screens of persons without a case file and the standing-order editor (their
// main-menu entries and the order lists' actions go live).

void registerPaymentScreens();

} // namespace casefiles
