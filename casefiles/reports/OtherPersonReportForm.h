#pragma once
// The report of payments to persons without a case file (TOtherPersonReportForm, "گزارش مالی"):
// remittance, credit-account and direct payments that carry a national code, over every case
// file, filtered by year, dates, amounts, cash or not, case-file type, service group and type
// and account; listed with the person's name and printed.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherPaymentReportData.h"

#include <QWidget>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
}

namespace casefiles {

class TOtherPersonReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit TOtherPersonReportForm(QWidget *parent = nullptr);

    ListGrid *Grid() const { return m_grid; }
    OtherPaymentFilter filter() const;
    void aFilterExecute();
    void aPrintExecute();
    // The print ready to show or export; nullptr (after the error box) when the design cannot
    // be written or read.
    std::unique_ptr<rpt::Report> printedReport() const;

private:
    QLineEdit *m_year = nullptr, *m_amountFrom = nullptr, *m_amountTo = nullptr;
    TSolarDatePicker *m_from = nullptr, *m_to = nullptr;
    QComboBox *m_type = nullptr, *m_folderType = nullptr, *m_group = nullptr, *m_service = nullptr, *m_hesab = nullptr;
    ListGrid *m_grid = nullptr;
};

} // namespace casefiles
