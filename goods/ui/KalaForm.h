#pragma once
// The goods screen ("تعریف كالا"): the groups, and the goods of the group chosen with their
// prices and ledger codes; new, edit and delete of goods and their ledger codes.

#include "goods/data/FoundationNamespaces.h"
#include "goods/ui/GoodEditing.h"

namespace goods {

// Not TShopKalaForm, the shop's goods and stock.
class TKalaForm : public GoodsOfGroupsScreen
{
public:
    explicit TKalaForm(QWidget *parent = nullptr);

    void aHesabExecute();

    QAction *hesabAction() const { return m_aHesab; }

protected:
    ListQuery goodsOf(qint64 group) const override;

private:
    QAction *m_aHesab = nullptr;
};

} // namespace goods
