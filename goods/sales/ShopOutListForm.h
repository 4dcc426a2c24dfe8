#pragma once
// TShopOutListForm ("لیست فاکتورهای خروجی فروشگاه"): a shop's sale invoices for a span of days
// and a user, with their count and sums, opening the sale view of the chosen invoice.

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/SaleListData.h"
#include "goods/forms/GoodsInputs.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
}

namespace goods {

// Where a new sale starts: the case file (with the person without one) and the dowry file.
struct SaleStart
{
    qint64 folderId = 0;
    QString nationalCode;
    qint64 jahiziehId = 0;
};

class TShopOutListForm : public QWidget
{
public:
    explicit TShopOutListForm(const ShopOutListInput &input, QWidget *parent = nullptr);
    ~TShopOutListForm() override;

    ListGrid *grid() const { return m_grid; }
    TSolarDatePicker *fromDate() const { return m_from; }
    TSolarDatePicker *toDate() const { return m_to; }
    QComboBox *user() const { return m_user; }

    void aFilterExecute();
    void aNewExecute();
    void aNewFastExecute();
    void aNewFastGroupExecute();
    void aMoreInfoExecute();
    void aPrintSaleListExecute();
    void aPrintSaleListEditExecute();
    void aPrintOutKalaExecute();
    void aPrintOutKalaEditExecute();
    void aPrintOutKalaFolderExecute();
    void aPrintOutKalaEditFolderExecute();

    // The last report shown; tests: the preview goes to `show` (empty: the real preview).
    rpt::Report *lastReport() const { return m_report.get(); }
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> show);

private:
    SaleListFilter filter() const;
    // Asks for the case file (the dowry file in the dowry shop); none when cancelled.
    std::optional<SaleStart> saleStart() const;
    void show(std::unique_ptr<rpt::Report> report);

    const int m_shop;
    // What the last "نمایش" read: the prints print that list, whatever the boxes say now.
    SaleListFilter m_shown;
    std::unique_ptr<rpt::Report> m_report;
    ListGrid *m_grid = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
    QComboBox *m_user = nullptr;
};

} // namespace goods
