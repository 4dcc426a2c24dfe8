#pragma once
// The report of supporters' pledges (TJahiziehHamyReportForm, "JahiziehHamyReportForm"),
// hosted in the main window's tab: every pledge with its dowry file, supporter and goods under
// the filled filters (file, supporter, from and to date), the amounts summed, and a landscape
// print built into the screen with its total.

#include "goods/data/FoundationNamespaces.h"

#include <QWidget>
#include <functional>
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
struct ReportDesign;
} // namespace rpt

namespace goods {

class TJahiziehHamyReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit TJahiziehHamyReportForm(QWidget *parent = nullptr);
    ~TJahiziehHamyReportForm() override;

    void aShowExecute();  // "نمایش"
    void aPrintExecute(); // "چاپ"

    QLineEdit *fileEdit() const { return m_file; }
    QComboBox *hamyCombo() const { return m_hamy; }
    TSolarDatePicker *fromDate() const { return m_from; }
    TSolarDatePicker *toDate() const { return m_to; }
    ListGrid *grid() const { return m_grid; }
    rpt::Report *lastReport() const { return m_report.get(); }

    // The print's design: landscape, one line per pledge, "جمع کل :" with the sum.
    static rpt::ReportDesign printDesign();
    // Shows the report (the preview); tests replace it.
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> preview);

private:
    QLineEdit *m_file = nullptr;
    QComboBox *m_hamy = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
    ListGrid *m_grid = nullptr;
    std::unique_ptr<rpt::Report> m_report;
};

} // namespace goods
