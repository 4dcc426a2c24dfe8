#pragma once
// One sale invoice ("جزئیات فاکتور خروجی"): its header, amounts and discounts, its comment, the
// state commands (final, void, paid and back) with their questions and messages, the discounts
// and their removal, and its print. Every change is made only from the state the database holds
// at that moment; when another workstation moved the sale first the view reloads and tells the
// state it found.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;
class QLineEdit;
class QAction;
namespace rpt {
class Report;
}

namespace goods {

struct SaleView;
class SaleDiscountKind;

class TShopOutDetailsForm : public QDialog
{
public:
    explicit TShopOutDetailsForm(const ShopOutDetailsInput &input, QWidget *parent = nullptr);
    ~TShopOutDetailsForm() override;

    void LoadData();
    void aDetailsExecute();
    void aEditExecute();
    void aAcceptExecute();
    void aDeleteExecute();
    void aPayExecute();
    void aReturnStateExecute();
    void aPrintFaktorExecute();
    void aPrintFaktorEditExecute();
    void aPayDirectPayExecute();
    void aPaySMSBonExecute();
    void aPsyPaperBonExecute();
    void aJahiziehEtebarExecute();
    void aDeletePayExecute();
    void aSaveExecute();

    // The payable amount computed last (the sale's total minus its discounts).
    qint64 payable() const;
    rpt::Report *lastReport() const { return m_report.get(); }
    // Shows the report (the preview); tests replace it.
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> preview);

private:
    // Accepts the loaded draft: true when it is final afterwards.
    bool acceptSale();
    // The first step of every discount: true when the sale is final and the discount may follow.
    bool readyForDiscount();
    void addDiscount(const SaleDiscountKind &kind, qint64 amount, const QString &done);
    // Reloads and tells what `command` says for the state the sale was found in.
    void foundMoved(const QString &command, int state);
    int state() const;

    const ShopOutDetailsInput m_input;
    std::unique_ptr<SaleView> m_sale;
    QLabel *m_saleNo, *m_state, *m_date, *m_folder, *m_name, *m_folderState, *m_sum, *m_off, *m_payable;
    QLineEdit *m_cmnt;
    ListGrid *m_discounts;
    QAction *m_aPayDirectPay, *m_aPaySMSBon, *m_aPsyPaperBon, *m_aJahiziehEtebar;
    std::unique_ptr<rpt::Report> m_report;
    FailureReport m_failures{this, QStringLiteral("جزئیات فاکتور خروجی"), FailureShown::MessageBox};
};

} // namespace goods
