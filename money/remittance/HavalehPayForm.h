#pragma once
// THavalehPayForm ("صدور حواله"): pays the remittance chosen at a desk, in part or whole (goods
// by units), then shows the receipt (the drug letter for a drug remittance) and, for goods with
// the warehouse switch on, posts the goods issue to the accounting program. A refused amount or
// a failed write keeps the dialog open with nothing written and nothing printed.
// THavalehPayPicForm ("مستندات پرداخت دستور"): the three scans of a payment.

#include "foundation/ui/forms/EditorPanel.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
namespace rpt {
class Report;
}
namespace casefiles {
class PictureTabs;
}

namespace money {

class THavalehPayForm : public QDialog
{
    Q_OBJECT
public:
    explicit THavalehPayForm(const HavalehPayInput &input, QWidget *parent = nullptr);

    bool canOpen() const { return m_canOpen; }
    QLineEdit *edAmount() const { return m_amount; }
    QLineEdit *edCount() const { return m_count; }
    QLineEdit *edPharmacy() const { return m_pharmacy; }
    QLineEdit *edComment() const { return m_comment; }
    QLabel *lblComment() const { return m_commentLabel; }
    qint64 paidKey() const { return m_paidKey; }
    void aPayExecute();

    // Tests: the receipt goes here instead of the preview.
    static void setReceiptHook(std::function<void(rpt::Report &)> hook);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void printReceipt(qint64 key, qint64 units);

    HavalehPayInput m_in;
    bool m_canOpen = false;
    int m_kind = 0;
    qint64 m_paidKey = 0;
    QString m_kalaName;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_pharmacy = nullptr;
    QLineEdit *m_comment = nullptr;
    QLabel *m_commentLabel = nullptr;
    FailureReport m_failure{this, QStringLiteral("پرداخت"), FailureShown::MessageBox};
};

class THavalehPayPicForm : public QDialog
{
    Q_OBJECT
public:
    explicit THavalehPayPicForm(const HavalehPayPicInput &input, QWidget *parent = nullptr);
    casefiles::PictureTabs *tabs() const { return m_tabs; }

private:
    casefiles::PictureTabs *m_tabs = nullptr;
};

} // namespace money
