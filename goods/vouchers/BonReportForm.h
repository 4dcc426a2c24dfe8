#pragma once
// "گزارش از کالا برگ": the vouchers under the filter panel and the search row, shown on
// "نمایش" (empty until then); the voucher print of the undelivered paper vouchers listed (each
// marked printed), the summary and the detailed list prints with their designs, the list to
// .xlsx, and the voucher message queued again for every voucher listed.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherReportData.h"

#include <QWidget>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class MemoryTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
}

namespace goods {

class TBonReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit TBonReportForm(QWidget *parent = nullptr);

    // The filter as the controls give it.
    VoucherReportFilter filter() const;

    void aFilterExecute(); // "نمایش"
    void aPrintBonExecute();
    void aPrintBonEditExecute();
    void aPrintGroupExecute();
    void aPrintGroupEditExecute();
    void aPrintListExecute();
    void aPrintListEditExecute();
    void aExcelExecute();
    void aSendSmsExecute();

    // Tests see the print (and the design opened) instead of the preview and designer windows.
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> show);
    static void setDesigner(std::function<void(rpt::Report &, QWidget *)> show);

    ListGrid *grid() const { return m_grid; }
    QMenu *printMenu() const { return m_printMenu; }

    // The filter panel, in its order.
    QLineEdit *bonFrom = nullptr, *bonTo = nullptr, *amountFrom = nullptr, *amountTo = nullptr;
    QComboBox *group = nullptr, *hesab = nullptr, *spend = nullptr;
    TSolarDatePicker *dateFrom = nullptr, *dateTo = nullptr;
    QComboBox *folderType = nullptr;
    TSolarDatePicker *printFrom = nullptr, *printTo = nullptr, *tahvilFrom = nullptr, *tahvilTo = nullptr;
    QComboBox *smsSend = nullptr, *reason = nullptr;
    // The search row.
    QComboBox *searchKind = nullptr;
    QLineEdit *searchText = nullptr;
    QComboBox *limit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *filterPanel();
    QWidget *searchRow();
    void preview(std::unique_ptr<rpt::Report> report);
    void designer(std::unique_ptr<rpt::Report> report);
    QList<qint64> listedKeys() const;
    // The summary's rows for a print or its design; false after the failure is shown.
    bool summaryRows(MemoryTableModel &rows);
    // A command that failed behind the wait notice: the notice goes, then the failure is told.
    void failed(const std::exception &e);

    ListGrid *m_grid = nullptr;
    QMenu *m_printMenu = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures{this, QStringLiteral("گزارش از کالا برگ"), FailureShown::MessageBox};
};

} // namespace goods
