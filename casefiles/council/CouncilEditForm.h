#pragma once
// A counselling session's editor: the member, the date, the counsellor, the member's condition
// and the counsellor's opinion, and the scanned page (once the session is stored). After the
// first save the editor goes on editing the stored session.

#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordEditForm.h"

class QPlainTextEdit;

namespace casefiles {

class TCouncilEditForm : public CaseRecordEditForm
{
    Q_OBJECT
public:
    explicit TCouncilEditForm(const CouncilEditInput &input, QWidget *parent = nullptr);

    TSolarDatePicker *dateEdit() const { return m_date; }
    QComboBox *advisorCombo() const { return m_advisor; }
    QPlainTextEdit *sickStatusMemo() const { return m_status; }
    QPlainTextEdit *viewMemo() const { return m_view; }

protected:
    void save() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load(qint64 id);

    TSolarDatePicker *m_date = nullptr;
    QComboBox *m_advisor = nullptr;
    QPlainTextEdit *m_status = nullptr;
    QPlainTextEdit *m_view = nullptr;
    FieldChecks *m_rest = nullptr;
};

} // namespace casefiles
