#pragma once
// The side lists of the case-file window with their actions, made for the window's tabs.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/ui/ClientFolderForm.h"

namespace casefiles {

namespace SideLists {

// The page of the tab `which` (a QWidget that is a CaseFileTab), or nullptr for a tab these
// lists do not make.
QWidget *create(TClientFolderForm &window, TClientFolderForm::Tab which, QWidget *parent);

} // namespace SideLists

} // namespace casefiles
