/*
 * Registers the screens for persons without a case file, and the order editor, with FormRegistry
 * under fixed names. Callers that open a form by name depend on these strings, so
 * registerPaymentScreens() has to run before such a form is asked for.
 */
#include "casefiles/persons/PaymentScreens.h"
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "casefiles/persons/OtherPersonFolderForm.h"
#include "casefiles/persons/OtherPersonListForms.h"
#include "foundation/ui/forms/FormRegistry.h"

void registerPaymentScreens()
{
    // addForm names the form with its input type; the plain add below takes a factory that gets
    // only the parent widget.
    FormRegistry::addForm<TOtherPersonEditForm, OtherPersonEditInput>(QStringLiteral("OtherPersonEditForm"));
    FormRegistry::addForm<TOtherPersonSelectForm, OtherPersonSelectInput>(QStringLiteral("OtherPersonSelectForm"));
    FormRegistry::add(QStringLiteral("OtherPersonListForm"), [](QWidget *p) { return new TOtherPersonListForm(p); });
    FormRegistry::add(QStringLiteral("OtherPersonSearchForm"),
                      [](QWidget *p) { return new TOtherPersonSearchForm(p); });
    FormRegistry::add(QStringLiteral("OtherPersonFolderForm"),
                      [](QWidget *p) { return new TOtherPersonFolderForm(p); });
    FormRegistry::addForm<TOrderEditForm, OrderEditInput>(QStringLiteral("OrderEditForm"));
}
