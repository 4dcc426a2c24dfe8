#pragma once
// TShopInEditForm ("ثبت فاکتور ورودی به فروشگاه"): a purchase's lines, one per good, each added
// or removed at once with the total; a new purchase is a draft from the moment the editor opens
// and is deleted with its lines when it is left through "بازگشت". Hands back the purchase's
// number, nothing when a new one was dropped.

#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>

class DBGrid;
class MemoryTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace goods {

class TShopInEditForm : public QDialog, public FormResult<ShopInEditResult>
{
public:
    explicit TShopInEditForm(const ShopInEditInput &input, QWidget *parent = nullptr);

    std::optional<ShopInEditResult> formResult() const override { return m_result; }

    void aSaveRecordExecute();
    void aDeleteExecute();
    void aNewKalaExecute();
    void aSearchKalaExecute();
    void aNewExecute();
    void aSaveExecute();
    void aReturnExecute();

    qint64 buyNo() const { return m_no; }
    QLineEdit *codeEdit() const { return m_code; }
    QComboBox *goodsBox() const { return m_goods; }
    QLineEdit *countEdit() const { return m_count; }
    QLineEdit *priceEdit() const { return m_price; }
    QLineEdit *cmntEdit() const { return m_cmnt; }
    DBGrid *grid() const { return m_grid; }
    QWidget *entryPanel() const { return m_entry; }
    QLabel *status() const { return m_status; }

    void reject() override; // Escape and the close box: "بازگشت"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillShopGoods();
    void readLines();
    // Selects the good in the goods list; false when it is not listed.
    bool selectGood(qint64 code);
    // Runs a write; a refusal or failure is shown and false returned.
    bool write(const std::function<void()> &work);

    const int m_shop;
    const bool m_viewOnly;
    bool m_isNew;
    qint64 m_no = 0;
    std::optional<ShopInEditResult> m_result;
    QLabel *m_number = nullptr;
    TSolarDatePicker *m_date = nullptr;
    QLineEdit *m_cmnt = nullptr;
    DBGrid *m_grid = nullptr;
    MemoryTableModel *m_lines = nullptr;
    QWidget *m_entry = nullptr;
    QLineEdit *m_code = nullptr;
    QComboBox *m_goods = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_price = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures{this, QStringLiteral("ثبت فاکتور ورودی به فروشگاه"), FailureShown::MessageBox};
};

} // namespace goods
