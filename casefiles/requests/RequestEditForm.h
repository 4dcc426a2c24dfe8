#pragma once
// A request's editor: registers a member's request or changes a stored one. The code is typed
// (Insert proposes the next) and fixed once the request is stored; after the first save the
// editor goes on editing the stored row. Pictures are taken once the request is stored.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordEditForm.h"

namespace casefiles {

class TRequestEditForm : public CaseRecordEditor<RequestData::Request>
{
    Q_OBJECT
public:
    explicit TRequestEditForm(const RequestEditInput &input, QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return edit(&RequestData::Request::code); }
    TSolarDatePicker *dateEdit() const { return date(&RequestData::Request::date); }
    QComboBox *typeCombo() const { return combo(&RequestData::Request::typeId); }
    QLineEdit *subjectEdit() const { return edit(&RequestData::Request::subject); }
    // The stored request edited now; 0 while the request is new.
    qint64 storedCode() const { return storedId(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    SaveOutcome store(const RequestData::Request &request) override;
    // Also locks the code once the request is stored.
    void setStored(qint64 code) override;
};

} // namespace casefiles
