#pragma once
// The goods of one shop ("کالاهای فروشگاه"): the shop's groups, and the goods of the group chosen
// with their prices and stock (a stock below zero in red); new, edit and delete of goods, barcode
// labels and the stock list with their designers.

#include "goods/forms/GoodsInputs.h"

#include <QWidget>
#include <memory>

class ListGrid;
class MemoryTableModel;
class QAction;
class QLabel;
namespace rpt {
class Report;
}

namespace goods {

class TShopKalaForm : public QWidget
{
public:
    TShopKalaForm(const ShopKalaInput &input, QWidget *parent = nullptr);
    ~TShopKalaForm() override;

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aPrintBarcodeExecute();
    void aPrintNumberExecute();

    ListGrid *groupGrid() const { return m_groups; }
    ListGrid *goodsGrid() const { return m_goods; }
    QLabel *status() const { return m_status; }
    // The report last prepared by a print (tests read its pages); nullptr before.
    rpt::Report *lastReport() const { return m_report.get(); }
    // Shows the report (the preview); tests replace it.
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> preview);

private:
    void showGoods();
    void showReport(std::unique_ptr<rpt::Report> report);

    const qint64 m_shop;
    ListGrid *m_groups = nullptr;
    ListGrid *m_goods = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aDelete = nullptr;
    MemoryTableModel *m_labels = nullptr;
    std::unique_ptr<rpt::Report> m_report;
};

} // namespace goods
