#pragma once
// TFamilyEditForm ("اطلاعات بستگان"): one relative of the household, closed after a save.

#include "casefiles/data/FamilyRecords.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

class TFamilyEditForm : public RecordEditor<RelativeData::Relative>
{
    Q_OBJECT
public:
    explicit TFamilyEditForm(const FamilyEditInput &input, QWidget *parent = nullptr);

protected:
    SaveOutcome store(const RelativeData::Relative &relative) override;
};

} // namespace casefiles
