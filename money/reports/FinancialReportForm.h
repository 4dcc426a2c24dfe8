#pragma once
// "گزارش هاي مالي": four report tabs (remittance payments, the credit account between two bank
// deposits, direct payments, all payments of a year), each with its filters, grid, footer and
// prints; on the direct-payment tab the case files listed can be tagged, grouped or given a
// property in one go.

#include "foundation/ui/forms/EditorPanel.h"
#include "money/data/FinancialReportData.h"
#include "money/data/FoundationNamespaces.h"

#include <QWidget>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLineEdit;
class QMenu;
class QStandardItemModel;
class QTabWidget;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
}

namespace money {

class TFinancialReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit TFinancialReportForm(QWidget *parent = nullptr);
    ~TFinancialReportForm() override;

    QTabWidget *tabs() const { return m_tabs; }
    ListGrid *grid(int tab) const { return m_grids[tab]; }
    // The filter of each tab as its controls give it.
    HavalehReportFilter havalehFilter() const;
    VarizReportFilter varizFilter() const;
    DirectReportFilter directFilter() const;
    TotalReportFilter totalFilter() const;

    // "فيلتر" of the tab (0..3); tabs 0..2 do nothing without both dates.
    void runFilter(int tab);
    // The tab's print, filled and ready to show (null after the reason is shown).
    std::unique_ptr<rpt::Report> tabPrint(int tab) const;
    // The goods-out print of tab 0 or 2 over the summary of the last filter.
    std::unique_ptr<rpt::Report> goodsPrint(int tab);
    void runBulk(FinancialReportData::BulkAction action);
    QMenu *bulkMenu() const { return m_bulkMenu; }

    // Filter controls, by tab.
    TSolarDatePicker *fromDate(int tab) const { return m_from[tab]; }
    TSolarDatePicker *toDate(int tab) const { return m_to[tab]; }
    QComboBox *havalehType = nullptr, *paymentType = nullptr;
    QComboBox *folderType[4] = {};
    QComboBox *kalaGroup[2] = {}, *kala[2] = {};                             // tabs 1 and 3
    QComboBox *khadamatGroup[2] = {}, *khadamatType[2] = {}, *hesab[2] = {}; // tabs 3 and 4
    QComboBox *financialSituation = nullptr, *cashKind = nullptr;
    QLineEdit *yearEdit = nullptr, *amountFrom = nullptr, *amountTo = nullptr;

private:
    QWidget *havalehTab();
    QWidget *varizTab();
    QWidget *directTab();
    QWidget *totalTab();
    void printTab(int tab);
    void designTab(int tab);
    QList<qint64> listedFolders() const;

    QTabWidget *m_tabs = nullptr;
    ListGrid *m_grids[4] = {};
    TSolarDatePicker *m_from[4] = {};
    TSolarDatePicker *m_to[4] = {};
    QMenu *m_bulkMenu = nullptr;
    // The filters the goods-out summaries were prepared with.
    HavalehReportFilter m_havalehShown;
    DirectReportFilter m_directShown;
    std::unique_ptr<QStandardItemModel> m_goodsRows;
    mutable std::unique_ptr<QStandardItemModel> m_printRows; // a print's own rows, in its order
    FailureReport m_failure{this, QString(), FailureShown::MessageBox};
};

} // namespace money
