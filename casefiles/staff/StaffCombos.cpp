/*
 * Fills combos with researchers or counsellors through one helper, which reads the names once and
 * gives the same rows to each combo it receives.
 */
#include "casefiles/staff/StaffCombos.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/StaffData.h"
#include "foundation/core/data/ConnectionForm.h"

#include <QComboBox>

namespace casefiles {

namespace {

void fillStaff(const QList<QComboBox *> &combos, const StaffData::Kind &kind)
{
    QList<LookupItem> rows;
    for (const auto &[id, name] : StaffData::names(SQLConn(), kind))
        rows.append({id, name});
    for (QComboBox *combo : combos) {
        // Qt ignores this call on a combo that is not editable.
        combo->setEditText({});
        TPrjLib::Fill(combo, rows);
        // Index -1 means no selection, so the combo does not start on the first person.
        combo->setCurrentIndex(-1);
    }
}

} // namespace

void TTahghighat::CreateMohagheghCombo(QComboBox *combo)
{
    fillStaff({combo}, StaffData::researchers());
}

void TTahghighat::CreateMohagheghCombo(QComboBox *combo, QComboBox *second)
{
    fillStaff({combo, second}, StaffData::researchers());
}

void TMoshavereh::CreateMoshaverCombo(QComboBox *combo)
{
    fillStaff({combo}, StaffData::counsellors());
}

} // namespace casefiles
