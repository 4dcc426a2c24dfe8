#pragma once
// The money reference lists on the one list editor: accounts (with their ledger codes), the
// ways a shop sale is paid and the financial situations of a case file; the ledger-code dialog
// (also opened by the goods catalogue) and the shop-invoice payment dialog.

#include "foundation/app/lists/ListEditForm.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyInputs.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace money {

const ListDescriptor &hesabList();
const ListDescriptor &pardakhtTypeList();
const ListDescriptor &financialSituationList();

// The charity's accounts; not TGetHesabForm (outside ledger codes) nor a statement of account.
class THesabForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit THesabForm(QWidget *parent = nullptr) : TListEditForm(hesabList(), parent) {}
};

// The ways a sale is paid; not the payment desk (TPardakhtForm) nor TPardakhtFactorForm.
class TPardakhtTypeForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TPardakhtTypeForm(QWidget *parent = nullptr) : TListEditForm(pardakhtTypeList(), parent) {}
};

class TFinancialSituationForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TFinancialSituationForm(QWidget *parent = nullptr) : TListEditForm(financialSituationList(), parent) {}
};

// "حساب کل", "حساب معین", "حساب تفصیلی": all three typed, or nothing handed back.
// Not THesabForm, the list of the charity's own accounts.
class TGetHesabForm : public QDialog, public FormResult<GetHesabResult>
{
    Q_OBJECT
public:
    explicit TGetHesabForm(const GetHesabInput &input, QWidget *parent = nullptr);
    std::optional<GetHesabResult> formResult() const override { return m_result; }

    QLineEdit *edKol() const { return m_kol; }
    QLineEdit *edMoien() const { return m_moien; }
    QLineEdit *edTafsily() const { return m_tafsily; }
    void aSaveExecute();

private:
    QLineEdit *m_kol;
    QLineEdit *m_moien;
    QLineEdit *m_tafsily;
    std::optional<GetHesabResult> m_result;
};

// "ثبت پرداخت ": how a shop invoice is paid; the receiver is the logged-in user.
// Not the payment desk (TPardakhtForm) nor the list of ways to pay (TPardakhtTypeForm).
class TPardakhtFactorForm : public QDialog, public FormResult<PardakhtFactorResult>
{
    Q_OBJECT
public:
    explicit TPardakhtFactorForm(const PardakhtFactorInput &input, QWidget *parent = nullptr);
    std::optional<PardakhtFactorResult> formResult() const override { return m_result; }

    QComboBox *cbPardakhtType() const { return m_type; }
    QComboBox *cbVosool() const { return m_user; }
    QLineEdit *edCmnt() const { return m_cmnt; }
    void aSaveExecute();

private:
    QComboBox *m_type;
    QComboBox *m_user;
    QLineEdit *m_cmnt;
    std::optional<PardakhtFactorResult> m_result;
};

} // namespace money
