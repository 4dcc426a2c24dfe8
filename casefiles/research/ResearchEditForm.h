#pragma once
// A research visit's editor: the member visited, the researcher and companion, the dates, the
// state of the home, the opinion and the suggested help, and the two scanned pages (once the
// visit is stored). After the first save the editor goes on editing the stored visit.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ResearchData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordEditForm.h"

namespace casefiles {

class TResearchEditForm : public CaseRecordEditor<ResearchData::Research>
{
    Q_OBJECT
public:
    explicit TResearchEditForm(const ResearchEditInput &input, QWidget *parent = nullptr);

    TSolarDatePicker *erjaDate() const { return date(&ResearchData::Research::erjaDate); }
    TSolarDatePicker *researchDate() const { return date(&ResearchData::Research::researchDate); }
    QComboBox *scholarCombo() const { return combo(&ResearchData::Research::scholarId); }
    QComboBox *hamrahCombo() const { return combo(&ResearchData::Research::hamrahId); }
    QComboBox *homeStateCombo() const { return combo(&ResearchData::Research::homeStateId); }
    QPlainTextEdit *viewMemo() const { return memo(&ResearchData::Research::view); }
    QPlainTextEdit *helpMemo() const { return memo(&ResearchData::Research::help); }

protected:
    SaveOutcome store(const ResearchData::Research &research) override;
};

} // namespace casefiles
