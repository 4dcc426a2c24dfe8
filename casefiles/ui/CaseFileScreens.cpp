#include "casefiles/ui/CaseFileScreens.h"

void RegisterCaseFileScreens() {}
