#pragma once
// A request's editor: registers a member's request or changes a stored one. The code is typed
// (Insert proposes the next) and fixed once the request is stored; after the first save the
// editor goes on editing the stored row. Pictures are taken once the request is stored.

#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordEditForm.h"

class QLineEdit;
class QComboBox;

namespace casefiles {

class TRequestEditForm : public CaseRecordEditForm
{
    Q_OBJECT
public:
    explicit TRequestEditForm(const RequestEditInput &input, QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return m_code; }
    TSolarDatePicker *dateEdit() const { return m_date; }
    QComboBox *typeCombo() const { return m_type; }
    QLineEdit *subjectEdit() const { return m_subject; }
    // The stored request edited now; 0 while the request is new.
    qint64 storedCode() const { return storedId(); }

protected:
    void save() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load(qint64 code);
    // Also locks the code once the request is stored.
    void setStored(qint64 code);

    QLineEdit *m_code = nullptr;
    TSolarDatePicker *m_date = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_subject = nullptr;
    FieldChecks *m_rest = nullptr;
};

} // namespace casefiles
