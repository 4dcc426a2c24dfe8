#pragma once
// One request shown read-only with its texts and pictures.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordDetailForm.h"

namespace casefiles {

class TRequestDetailForm : public CaseRecordDetailForm
{
    Q_OBJECT
public:
    explicit TRequestDetailForm(const RequestDetailInput &input, QWidget *parent = nullptr);
};

// The request's three picture tabs: documents, second document, the signed request.
QList<PictureTabs::Tab> requestPictureTabs(bool editable);

} // namespace casefiles
