#pragma once
// The research report: visits by case-file state and type, referral and visit dates and
// researcher, printed through Files/Tahghighat/TahghighatReport.fr3.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/records/RecordReportForm.h"

namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace casefiles {

class TResearchReportForm : public RecordReportForm
{
    Q_OBJECT
public:
    explicit TResearchReportForm(QWidget *parent = nullptr);

    QComboBox *scholarCombo() const { return m_scholar; }
    TSolarDatePicker *erjaStart() const { return m_erjaFrom; }
    TSolarDatePicker *erjaEnd() const { return m_erjaTo; }
    TSolarDatePicker *researchStart() const { return m_from; }
    TSolarDatePicker *researchEnd() const { return m_to; }

protected:
    ListQuery query() const override;
    rpt::ReportDesign builtInDesign() const override;

private:
    QComboBox *m_scholar = nullptr;
    TSolarDatePicker *m_erjaFrom = nullptr;
    TSolarDatePicker *m_erjaTo = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
};

} // namespace casefiles
