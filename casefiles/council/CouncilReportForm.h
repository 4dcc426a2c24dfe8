#pragma once
// The counselling report: sessions by case-file state and type, counsellor and date, printed
// through Files/Moshavereh/MoshaverehReport.fr3. It opens on every session.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/records/RecordReportForm.h"

namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace casefiles {

class TCouncilReportForm : public RecordReportForm
{
    Q_OBJECT
public:
    explicit TCouncilReportForm(QWidget *parent = nullptr);

    QComboBox *advisorCombo() const { return m_advisor; }
    TSolarDatePicker *dateStart() const { return m_from; }
    TSolarDatePicker *dateEnd() const { return m_to; }

protected:
    ListQuery query() const override;
    rpt::ReportDesign builtInDesign() const override;

private:
    QComboBox *m_advisor = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
};

} // namespace casefiles
