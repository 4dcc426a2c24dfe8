#include "casefiles/data/FoundationNamespaces.h"
#pragma once

namespace casefiles {

// Registers the case-file, beneficiary and payment reports (their main-menu entries go live).

void registerCaseReportScreens();

} // namespace casefiles
