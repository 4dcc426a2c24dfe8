#pragma once
// The combos of researchers and counsellors: "name family", value the key, ordered by family.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/prj/TPrjLib.h"

class QComboBox;

namespace casefiles {

class TTahghighat : public TPrjLib
{
public:
    static void CreateMohagheghCombo(QComboBox *combo);
    // Both combos from one reading of the list (a visit's researcher and companion).
    static void CreateMohagheghCombo(QComboBox *combo, QComboBox *second);
};

class TMoshavereh : public TPrjLib
{
public:
    static void CreateMoshaverCombo(QComboBox *combo);
};

} // namespace casefiles
