#pragma once
// The goods groups one shop sells: the list, and a group combo shown by "جدید" to add one.

#include "goods/forms/GoodsInputs.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsListDialog.h"

class QComboBox;

namespace goods {

// The shop's goods groups; not TKalaGroupForm, the catalogue's groups.
class TShopKalaGroupForm : public GoodsListDialog
{
public:
    TShopKalaGroupForm(const ShopKalaGroupInput &input, QWidget *parent = nullptr);

    void aNewExecute() override;
    void aSaveExecute() override;
    void aCancelExecute() override;
    void aDeleteExecute() override;

    QComboBox *groupCombo() const { return m_group; }

private:
    void setAdding(bool adding);

    const qint64 m_shop;
    QComboBox *m_group = nullptr;
};

} // namespace goods
