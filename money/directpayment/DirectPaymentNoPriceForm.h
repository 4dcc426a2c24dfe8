#pragma once
// TDirectPaymentNoPriceForm: the goods direct payment ("پرداخت مستقيم غير نقدي"), new or edited:
// a number of one goods item, worth count x catalogue price, under a non-cash service. With the
// warehouse switch on the outside stock is checked as the count is typed, and a new payment's
// goods issue is posted once the row is stored; a stored payment's goods and count are then
// read-only, as its issue is already posted. The receipt is shown after every save.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/DirectPaymentData.h"
#include "money/forms/MoneyScreenIds.h"

#include <functional>

class QLabel;
class QLineEdit;
namespace rpt {
class Report;
}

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

class TDirectPaymentNoPriceForm : public RecordEditor<GoodsPayment>
{
    Q_OBJECT
public:
    explicit TDirectPaymentNoPriceForm(const DirectPaymentNoPriceInput &input, QWidget *parent = nullptr);

    void aSaveCloseExecute();
    void aSaveNewExecute();

    bool canOpen() const { return m_canOpen; }
    qint64 savedKey() const { return m_savedKey; }
    qint64 worth() const { return m_worth; }
    QLineEdit *edtTotal() const { return m_total; }
    QLabel *lblFolder() const { return m_folderLabel; }
    QLabel *lblPerson() const { return m_personLabel; }

    static void setReceiptHook(std::function<void(rpt::Report &)> hook);

protected:
    void showEvent(QShowEvent *event) override;
    bool readyToSave() override;
    SaveOutcome store(const GoodsPayment &shown) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void open();
    void countChanged();
    void recomputeWorth();
    void printReceipt(qint64 key);
    void refuse(const QString &reason);
    bool warehouseOn() const;

    DirectPaymentNoPriceInput m_in;
    DirectPaymentData::Opened m_opened;
    qint64 m_paymentId = 0; // the row the next save writes; 0 a new one
    qint64 m_worth = 0;
    bool m_canOpen = true;
    bool m_another = false;
    qint64 m_savedKey = 0;
    QLineEdit *m_total = nullptr;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_personLabel = nullptr;
};

} // namespace money
