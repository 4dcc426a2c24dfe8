#pragma once
// A counselling session's editor: the member, the date, the counsellor, the member's condition
// and the counsellor's opinion, and the scanned page (once the session is stored). After the
// first save the editor goes on editing the stored session.

#include "casefiles/data/CouncilData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordEditForm.h"

namespace casefiles {

class TCouncilEditForm : public CaseRecordEditor<CouncilData::Council>
{
    Q_OBJECT
public:
    explicit TCouncilEditForm(const CouncilEditInput &input, QWidget *parent = nullptr);

    TSolarDatePicker *dateEdit() const { return date(&CouncilData::Council::date); }
    QComboBox *advisorCombo() const { return combo(&CouncilData::Council::advisorId); }
    QPlainTextEdit *sickStatusMemo() const { return memo(&CouncilData::Council::sickStatus); }
    QPlainTextEdit *viewMemo() const { return memo(&CouncilData::Council::view); }

protected:
    SaveOutcome store(const CouncilData::Council &council) override;
};

} // namespace casefiles
