#pragma once
// The beneficiary report (TPersonReportForm, "گزارش از مددجویان"): one row per person with the
// data of the case file, chosen by the case file's state, type and dates, the person's role,
// cover, attributes, birth (optionally as birthdays), death, names, place, one group and one
// tag; listed, printed, exported and sent a queued message each.

#include "casefiles/data/FolderReportData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/reports/CaseReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace casefiles {

class TPersonReportForm : public CaseReportForm
{
    Q_OBJECT
public:
    explicit TPersonReportForm(QWidget *parent = nullptr);
    PersonReportFilter filter() const;

protected:
    ListQuery query() const override;

private:
    QComboBox *m_folderState = nullptr, *m_folderType = nullptr, *m_mainPerson = nullptr, *m_groupTitle = nullptr,
              *m_sarparast = nullptr, *m_familyType = nullptr, *m_personActive = nullptr, *m_sex = nullptr,
              *m_married = nullptr, *m_sayyed = nullptr, *m_grade = nullptr, *m_military = nullptr, *m_mental = nullptr,
              *m_physical = nullptr, *m_birthCity = nullptr, *m_job = nullptr, *m_insurance = nullptr,
              *m_secondInsurance = nullptr, *m_death = nullptr, *m_deathReason = nullptr, *m_country = nullptr,
              *m_province = nullptr, *m_city = nullptr, *m_area = nullptr, *m_group = nullptr, *m_tag = nullptr;
    TSolarDatePicker *m_pazireshFrom = nullptr, *m_pazireshTo = nullptr, *m_deactiveFrom = nullptr,
                     *m_deactiveTo = nullptr, *m_hazfFrom = nullptr, *m_hazfTo = nullptr, *m_birthFrom = nullptr,
                     *m_birthTo = nullptr, *m_deathFrom = nullptr, *m_deathTo = nullptr;
    QCheckBox *m_ignoreYear = nullptr;
    QLineEdit *m_name = nullptr, *m_family = nullptr, *m_fatherName = nullptr, *m_comment = nullptr;
};

} // namespace casefiles
