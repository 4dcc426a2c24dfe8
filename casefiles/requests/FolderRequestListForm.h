#pragma once
// The requests of one case file's members, opened from the case-file window.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/FolderRecordListForm.h"

namespace casefiles {

class TFolderRequestListForm : public FolderRecordListForm
{
    Q_OBJECT
public:
    explicit TFolderRequestListForm(const FolderRequestListInput &input, QWidget *parent = nullptr);

protected:
    void showDetail(qint64 key) override;
};

} // namespace casefiles
