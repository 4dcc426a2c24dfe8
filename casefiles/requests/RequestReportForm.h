#pragma once
// The request report: requests by case-file state and type, request type and state, subject
// and date, printed through Files/Request/RequestReport.fr3.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/records/RecordReportForm.h"

namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace casefiles {

class TRequestReportForm : public RecordReportForm
{
    Q_OBJECT
public:
    explicit TRequestReportForm(QWidget *parent = nullptr);

    QComboBox *requestTypeCombo() const { return m_type; }
    QComboBox *stateCombo() const { return m_state; }
    QLineEdit *subjectEdit() const { return m_subject; }
    TSolarDatePicker *dateStart() const { return m_from; }
    TSolarDatePicker *dateEnd() const { return m_to; }

protected:
    ListQuery query() const override;
    rpt::ReportDesign builtInDesign() const override;

private:
    QComboBox *m_type = nullptr;
    QComboBox *m_state = nullptr;
    QLineEdit *m_subject = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
};

} // namespace casefiles
