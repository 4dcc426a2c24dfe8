#pragma once
// TShopOutListForm ("لیست فاکتورهای خروجی فروشگاه"): a shop's sale invoices for a span of days
// and a user, with their count and sums, opening the sale view of the chosen invoice.

#include "goods/forms/GoodsInputs.h"

#include <QWidget>

class ListGrid;
class QComboBox;
class TSolarDatePicker;

namespace goods {

class TShopOutListForm : public QWidget
{
public:
    explicit TShopOutListForm(const ShopOutListInput &input, QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    TSolarDatePicker *fromDate() const { return m_from; }
    TSolarDatePicker *toDate() const { return m_to; }
    QComboBox *user() const { return m_user; }

    void aFilterExecute();
    void aMoreInfoExecute();

private:
    const int m_shop;
    ListGrid *m_grid = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
    QComboBox *m_user = nullptr;
};

} // namespace goods
