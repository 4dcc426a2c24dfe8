#pragma once
// The request screens' combo fillers.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/prj/TPrjLib.h"

class QComboBox;

namespace casefiles {

class TRequest : public TPrjLib
{
public:
    // The visible request states of the code list "RequestStateId" (value TypeID).
    static void CreateRequestStateCombo(QComboBox *combo);
    // Every request type (value RequestTypeId); the combo's items and text are emptied first.
    static void CreateRequestTypeCombo(QComboBox *combo);
};

} // namespace casefiles
