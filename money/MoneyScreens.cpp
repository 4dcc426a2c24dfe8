#include "money/MoneyScreens.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "money/desk/PaymentDeskForm.h"
#include "money/directpayment/DirectPaymentNoPriceForm.h"
#include "money/directpayment/DirectpaymentPriceForm.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/lists/MoneyListForms.h"
#include "money/remittance/HavalehPayForm.h"

namespace money {

void registerMoneyScreens()
{
    FormRegistry::addForm<TPardakhtForm>(screens::Pardakht);
    FormRegistry::addForm<TMosavabehPriceForm>(screens::MosavabehPrice);
    FormRegistry::addForm<TMosavabehNoPriceForm>(screens::MosavabehNoPrice);
    FormRegistry::addForm<TDirectpaymentPriceForm>(MoneyScreens::DirectpaymentPriceForm);
    FormRegistry::addForm<TDirectPaymentNoPriceForm>(MoneyScreens::DirectPaymentNoPriceForm);
    FormRegistry::addForm<THavalehPayForm>(screens::HavalehPay);
    FormRegistry::addForm<THavalehPayPicForm>(screens::HavalehPayPic);
    FormRegistry::addForm<THesabForm>(screens::Hesab);
    FormRegistry::addForm<TPardakhtTypeForm>(screens::PardakhtType);
    FormRegistry::addForm<TFinancialSituationForm>(screens::FinancialSituation);
    FormRegistry::addForm<TGetHesabForm>(screens::GetHesab);
    FormRegistry::addForm<TPardakhtFactorForm>(screens::PardakhtFactor);
}

} // namespace money
