#pragma once
// TShopOutEditForm ("فاکتور خروجی از فروشگاه"): a sale invoice composed line by line. A new sale
// is written as a draft when the dialog opens; each good entered is checked against its stock and
// stored at once, one line per good at its current price, with the sale's total kept equal to
// its lines. Save hands the sale back; Return drops a new sale after a question. An existing sale
// opens for editing or, view-only, without its entry panel and commands.

#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLineEdit;
class QGroupBox;

namespace goods {

// The header the dialog shows; none of it is edited here.
struct SaleEditRow
{
    QString SaleNo;
    QString SaleDate;
    QString FolderId; // the case file, or the national code of a person without one
    QString Name;
};

class TShopOutEditForm : public RecordEditor<SaleEditRow>, public FormResult<ShopOutEditResult>
{
public:
    explicit TShopOutEditForm(const ShopOutEditInput &input, QWidget *parent = nullptr);
    std::optional<ShopOutEditResult> formResult() const override;

    qint64 saleNo() const { return m_saleNo; }
    ListGrid *grid() const { return m_grid; }
    QLineEdit *codeEdit() const { return m_code; }
    QComboBox *goodsBox() const { return m_goods; }
    QLineEdit *countEdit() const { return m_count; }
    QLineEdit *stockEdit() const { return m_stock; }

    void lookupCode();
    void aSaveRecordExecute();
    void aKalaSearchExecute();
    void aNewExecute();
    void aDeleteExecute();

    // Return: a new sale is dropped after the question, an existing one just closes.
    void reject() override;

protected:
    SaveOutcome store(const SaleEditRow &row) override;
    void saved(const SaveOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void showStock(qint64 code);
    void focusCount();
    qint64 chosenCode() const;

    const ShopOutEditInput m_input;
    qint64 m_saleNo = 0;
    bool m_isNew = false;
    bool m_saved = false;
    ListGrid *m_grid = nullptr;
    QGroupBox *m_entry = nullptr;
    QLineEdit *m_code = nullptr;
    QComboBox *m_goods = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_stock = nullptr;
};

} // namespace goods
