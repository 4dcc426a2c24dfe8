#pragma once
// The goods of one shop ("کالاهای فروشگاه"): the shop's groups, and the goods of the group chosen
// with their prices and stock (a stock below zero in red); new, edit and delete of goods, the
// stock recount, barcode labels, the stock list and a good's movement with their designers.

#include "goods/forms/GoodsInputs.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/ui/GoodEditing.h"

#include <memory>

class MemoryTableModel;
namespace rpt {
class Report;
}

namespace goods {

// Not TKalaForm, the catalogue of goods with their ledger codes.
class TShopKalaForm : public GoodsOfGroupsScreen
{
public:
    TShopKalaForm(const ShopKalaInput &input, QWidget *parent = nullptr);
    ~TShopKalaForm() override;

    void aPrintBarcodeExecute();
    void aPrintNumberExecute();
    void aReCountExecute();
    void aPrintInOutExecute();

    // The report last prepared by a print (tests read its pages); nullptr before.
    rpt::Report *lastReport() const { return m_report.get(); }
    // Shows the report (the preview); tests replace it.
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> preview);

protected:
    ListQuery goodsOf(qint64 group) const override;

private:
    void showReport(std::unique_ptr<rpt::Report> report);

    const qint64 m_shop;
    MemoryTableModel *m_labels = nullptr;
    MemoryTableModel *m_purchases = nullptr;
    MemoryTableModel *m_sales = nullptr;
    std::unique_ptr<rpt::Report> m_report;
};

} // namespace goods
