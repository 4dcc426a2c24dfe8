#pragma once
// The credit picker (TJahiziehAccForm, "JahiziehAccForm"): a dowry file's account with its
// totals and balance, and the amount the caller wants from it. Hands the amount back only when
// the account holds it; the caller writes the debit, checking the balance again in its own
// transaction. Also the account grid the dowry file view shows.

#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLineEdit;
class QLabel;
class QWidget;

namespace goods {

// The account's grid (display rule, totals; the remarks' footer shows the balance).
ListGrid *makeLedgerGrid(QWidget *parent);
void showLedger(ListGrid *grid, qint64 fileId);

class TJahiziehAccForm : public QDialog, public FormResult<JahiziehAccResult>
{
    Q_OBJECT
public:
    explicit TJahiziehAccForm(const JahiziehAccInput &input, QWidget *parent = nullptr);
    std::optional<JahiziehAccResult> formResult() const override { return m_result; }

    // "ثبت اعتبار ": the typed amount taken when the account holds it.
    void aSaveExecute();

    QLineEdit *amountEdit() const { return m_amount; }
    ListGrid *grid() const { return m_grid; }

private:
    const JahiziehAccInput m_input;
    ListGrid *m_grid = nullptr;
    QLineEdit *m_amount = nullptr;
    std::optional<JahiziehAccResult> m_result;
};

} // namespace goods
