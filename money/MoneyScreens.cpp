#include "money/MoneyScreens.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "money/desk/PaymentDeskForm.h"
#include "money/directpayment/DirectpaymentPriceForm.h"

namespace money {

void registerMoneyScreens()
{
    FormRegistry::add(QStringLiteral("PardakhtForm"), [](QWidget *parent) { return new TPardakhtForm(parent); });
    FormRegistry::add(QStringLiteral("MosavabehPriceForm"),
                      [](QWidget *parent) { return new TMosavabehPriceForm(parent); });
    FormRegistry::add(QStringLiteral("MosavabehNoPriceForm"),
                      [](QWidget *parent) { return new TMosavabehNoPriceForm(parent); });
    FormRegistry::addForm<TDirectpaymentPriceForm, DirectPaymentPriceInput>(MoneyScreens::DirectpaymentPriceForm);
}

} // namespace money
