#pragma once
// TShopOutFastForm ("تحویل سریع کالا"): a one-step sale to a household or to a person without a
// case file. A draft is written as the dialog opens; "ذخیره" settles it paid in one step (lines,
// stock, the household's payment and the charity's share as aid), "بازگشت" deletes it after a
// question. The dialog closes at once unless it is given a case file, no sale and the new switch.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>

class QLabel;

namespace goods {

class FastGoodsPanel;

class TShopOutFastForm : public QDialog
{
public:
    explicit TShopOutFastForm(const ShopOutFastInput &input, QWidget *parent = nullptr);

    void aSaveExecute();
    void aReturnExecute();

    qint64 saleNo() const { return m_no; }
    FastGoodsPanel *panel() const { return m_panel; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *status() const { return m_status; }

    void reject() override; // Escape: "بازگشت"

private:
    const ShopOutFastInput m_input;
    bool m_isNew = false;
    qint64 m_no = 0;
    FastGoodsPanel *m_panel = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_folder = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures{this, QStringLiteral("تحویل سریع کالا"), FailureShown::MessageBox};
};

} // namespace goods
