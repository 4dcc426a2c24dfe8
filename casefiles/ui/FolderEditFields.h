#pragma once
// The controls of the main-data editor in tab order, and the order its save checks them.

#include "casefiles/kit/FolderNewFields.h"

namespace casefiles {

namespace FolderEditFields {

const QList<FolderNewFields::Field> &all();
const QList<const char *> &saveOrder(); // the deposit is checked only when left

} // namespace FolderEditFields

} // namespace casefiles
