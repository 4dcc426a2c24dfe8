#pragma once
// TDirectPaymentNoPriceForm: the goods direct payment ("پرداخت مستقيم غير نقدي"), new or edited:
// a number of one goods item, worth count x catalogue price, under a non-cash service. With the
// warehouse switch on the outside stock is checked as the count is typed, and a new payment's
// goods issue is posted once the row is stored; a stored payment's goods and count are then
// read-only, as its issue is already posted. The receipt is shown after every save.

#include "money/data/FoundationNamespaces.h"
#include "money/directpayment/DirectPaymentEditor.h"
#include "money/forms/MoneyScreenIds.h"

class QLineEdit;

namespace money {

struct GoodsPayment
{
    QString date;
    std::optional<qint64> kalaGroup;
    std::optional<qint64> kala;
    std::optional<qint64> count;
    std::optional<qint64> group; // the service group, only to choose the service
    std::optional<qint64> service;
    std::optional<qint64> hesab;
    QString title;
    QString cmnt;
};

// A payment standing alone; not TDirectPayNoPriceForm, the goods line of an expense statement.
class TDirectPaymentNoPriceForm : public DirectPaymentEditor<GoodsPayment>
{
    Q_OBJECT
public:
    explicit TDirectPaymentNoPriceForm(const DirectPaymentNoPriceInput &input, QWidget *parent = nullptr);

    qint64 worth() const { return m_worth; }
    QLineEdit *edtTotal() const { return m_total; }

protected:
    SaveOutcome store(const GoodsPayment &shown) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void open();
    void countChanged();
    void recomputeWorth();
    bool warehouseOn() const;

    DirectPaymentNoPriceInput m_in;
    qint64 m_worth = 0;
    QLineEdit *m_total = nullptr;
};

} // namespace money
