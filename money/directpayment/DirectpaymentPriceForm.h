#pragma once
// TDirectpaymentPriceForm: the cash direct payment ("پرداخت مستقيم"), new or edited, to a member
// of a case file or, on the general case file, to a person without one; the receipt is shown
// after every save. Ctrl+S saves and closes (only once stored), Ctrl+N saves and starts another,
// Esc returns. A dialog that cannot be used (no head of household, no person chosen on the
// general case file, the row gone) says why and closes as soon as it is shown.

#include "money/data/FoundationNamespaces.h"
#include "money/directpayment/DirectPaymentEditor.h"
#include "money/forms/MoneyScreenIds.h"

namespace money {

// What the dialog shows of a cash payment; the payee, case file and national code come with the
// dialog's input.
struct CashPayment
{
    QString date;
    std::optional<qint64> paymentType;
    std::optional<qint64> group; // the service group, only to choose the service
    std::optional<qint64> service;
    std::optional<qint64> hesab;
    std::optional<qint64> amount;
    QString title;
    QString cmnt;
};

// A payment standing alone; not TDirectPayPriceForm, the cash line of an expense statement.
class TDirectpaymentPriceForm : public DirectPaymentEditor<CashPayment>
{
    Q_OBJECT
public:
    explicit TDirectpaymentPriceForm(const DirectPaymentPriceInput &input, QWidget *parent = nullptr);

protected:
    SaveOutcome store(const CashPayment &shown) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void open();
    void paymentTypeChanged();
    void groupChanged();

    DirectPaymentPriceInput m_in;
};

} // namespace money
