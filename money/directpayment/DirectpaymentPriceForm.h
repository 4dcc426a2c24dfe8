#pragma once
// TDirectpaymentPriceForm: the cash direct payment ("پرداخت مستقيم"), new or edited, to a member
// of a case file or, on the general case file, to a person without one; the receipt is shown
// after every save. Ctrl+S saves and closes (only once stored), Ctrl+N saves and starts another,
// Esc returns. A dialog that cannot be used (no head of household, no person chosen on the
// general case file, the row gone) says why and closes as soon as it is shown.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/DirectPaymentData.h"
#include "money/forms/MoneyScreenIds.h"

#include <functional>

class QLabel;
namespace rpt {
class Report;
}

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

class TDirectpaymentPriceForm : public RecordEditor<CashPayment>
{
    Q_OBJECT
public:
    explicit TDirectpaymentPriceForm(const DirectPaymentPriceInput &input, QWidget *parent = nullptr);

    void aSaveCloseExecute();
    void aSaveNewExecute();

    bool canOpen() const { return m_canOpen; }
    qint64 savedKey() const { return m_savedKey; }
    QLabel *lblFolder() const { return m_folderLabel; }
    QLabel *lblPerson() const { return m_personLabel; }

    // Tests: the receipt goes here instead of the preview.
    static void setReceiptHook(std::function<void(rpt::Report &)> hook);

protected:
    void showEvent(QShowEvent *event) override;
    bool readyToSave() override;
    SaveOutcome store(const CashPayment &shown) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void open();
    void paymentTypeChanged();
    void groupChanged();
    void printReceipt(qint64 key);
    void refuse(const QString &reason);

    DirectPaymentPriceInput m_in;
    DirectPaymentData::Opened m_opened;
    qint64 m_paymentId = 0; // the row the next save writes; 0 a new one
    bool m_canOpen = true;
    bool m_another = false; // the save under way starts another payment
    qint64 m_savedKey = 0;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_personLabel = nullptr;
};

} // namespace money
