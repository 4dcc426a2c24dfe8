#pragma once
// TPayOtherForm ("پرداخت از حساب اعتباري"): the cashier pays cash out of a member's credit
// account, opened from the general desk's credit tab. The line is booked in the year whose
// balance limits it; the balance is read again when the line is written, so nothing is paid
// twice. After the line is stored the receipt is shown and the dialog saves no more.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"

#include <functional>

class QLabel;
namespace rpt {
class Report;
}

namespace money {

struct CreditCashOut
{
    std::optional<qint64> amount;
    QString date;
    std::optional<qint64> group; // only to choose the service
    std::optional<qint64> service;
    std::optional<qint64> hesab;
    QString title;
};

class TPayOtherForm : public RecordEditor<CreditCashOut>
{
    Q_OBJECT
public:
    explicit TPayOtherForm(const PayOtherInput &input, QWidget *parent = nullptr);

    qint64 balance() const { return m_balance; }
    qint64 paidKey() const { return m_paidKey; }
    QLabel *lblFolder() const { return m_folderLabel; }
    QLabel *lblPerson() const { return m_personLabel; }

    // Tests: the receipt goes here instead of the preview.
    static void setReceiptHook(std::function<void(rpt::Report &)> hook);

protected:
    bool readyToSave() override;
    SaveOutcome store(const CreditCashOut &shown) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void printReceipt(qint64 key);

    PayOtherInput m_in;
    qint64 m_balance = 0;
    qint64 m_paidKey = 0;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_personLabel = nullptr;
};

} // namespace money
