#pragma once
// A research visit's editor: the member visited, the researcher and companion, the dates, the
// state of the home, the opinion and the suggested help, and the two scanned pages (once the
// visit is stored). After the first save the editor goes on editing the stored visit.

#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordEditForm.h"

class QPlainTextEdit;

namespace casefiles {

class TResearchEditForm : public CaseRecordEditForm
{
    Q_OBJECT
public:
    explicit TResearchEditForm(const ResearchEditInput &input, QWidget *parent = nullptr);

    TSolarDatePicker *erjaDate() const { return m_erja; }
    TSolarDatePicker *researchDate() const { return m_date; }
    QComboBox *scholarCombo() const { return m_scholar; }
    QComboBox *hamrahCombo() const { return m_hamrah; }
    QComboBox *homeStateCombo() const { return m_home; }
    QPlainTextEdit *viewMemo() const { return m_view; }
    QPlainTextEdit *helpMemo() const { return m_help; }

protected:
    void save() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load(qint64 id);

    TSolarDatePicker *m_erja = nullptr;
    TSolarDatePicker *m_date = nullptr;
    QComboBox *m_scholar = nullptr;
    QComboBox *m_hamrah = nullptr;
    QComboBox *m_home = nullptr;
    QPlainTextEdit *m_view = nullptr;
    QPlainTextEdit *m_help = nullptr;
};

} // namespace casefiles
