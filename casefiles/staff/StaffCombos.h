#pragma once
// The combos of researchers and counsellors: "name family", value the key, ordered by family.

#include "foundation/core/prj/TPrjLib.h"

class QComboBox;

namespace casefiles {

class TTahghighat : public TPrjLib
{
public:
    static void CreateMohagheghCombo(QComboBox *combo);
};

class TMoshavereh : public TPrjLib
{
public:
    static void CreateMoshaverCombo(QComboBox *combo);
};

} // namespace casefiles
