#pragma once
// TDirectpaymentPriceForm: the cash direct payment ("پرداخت مستقيم"), new or edited, to a member
// of a case file or, on the general case file, to a person without one; the receipt is shown
// after every save. Ctrl+S saves and closes (only once stored), Ctrl+N saves and starts another,
// Esc returns. A dialog that cannot be used (no head of household, no person chosen on the
// general case file, the row gone) says why and closes as soon as it is shown.

#include "money/data/DirectPaymentData.h"
#include "money/forms/MoneyScreenIds.h"

#include <QDialog>
#include <functional>

class FieldChecks;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TSolarDatePicker;
namespace rpt {
class Report;
}

namespace money {

class TDirectpaymentPriceForm : public QDialog
{
public:
    explicit TDirectpaymentPriceForm(const DirectPaymentPriceInput &input, QWidget *parent = nullptr);

    void aSaveCloseExecute();
    void aSaveNewExecute();

    bool canOpen() const { return m_canOpen; }
    qint64 savedKey() const { return m_savedKey; }
    QLabel *lblFolder() const { return m_folderLabel; }
    QLabel *lblPerson() const { return m_personLabel; }
    QLabel *status() const { return m_status; }

    // Tests: the receipt goes here instead of the preview.
    static void setReceiptHook(std::function<void(rpt::Report &)> hook);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    bool save();
    void paymentTypeChanged();
    void groupChanged();
    void printReceipt(qint64 key);
    void refuse(const QString &reason);

    DirectPaymentPriceInput m_in;
    DirectPaymentData::Opened m_opened;
    qint64 m_paymentId = 0; // the row the next save writes; 0 a new one
    bool m_canOpen = true;
    qint64 m_savedKey = 0;
    TSolarDatePicker *m_date = nullptr;
    QComboBox *m_paymentType = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_hesab = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_personLabel = nullptr;
    QLabel *m_status = nullptr;
    FieldChecks *m_checks = nullptr;
};

} // namespace money
