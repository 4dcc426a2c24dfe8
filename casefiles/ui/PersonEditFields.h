#pragma once
// The controls of the person editor in tab order, and the order its save checks them.

#include "casefiles/kit/FolderNewFields.h"

namespace casefiles {

namespace PersonEditFields {

const QList<FolderNewFields::Field> &all();
// The field of study and the relief number are checked only when left.
const QList<const char *> &saveOrder();
// The Person columns of the editor (the key and the case file excluded).
const QStringList &columns();

} // namespace PersonEditFields

} // namespace casefiles
