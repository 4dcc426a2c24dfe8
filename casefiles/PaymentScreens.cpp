/*
 * Ties form classes to screen ids in the form registry, then adds a menu preset that refers to one
 * of those ids. The class and the id on each line must match, since the id is the key the form is
 * found by.
 */
#include "casefiles/PaymentScreens.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "casefiles/persons/OtherPersonFolderForm.h"
#include "casefiles/persons/OtherPersonListForms.h"
#include "foundation/app/main/MenuPresets.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace casefiles {

void registerPaymentScreens()
{
    FormRegistry::addForm<TOtherPersonEditForm>(screens::OtherPersonEdit);
    FormRegistry::addForm<TOtherPersonSelectForm>(screens::OtherPersonSelect);
    FormRegistry::addForm<TOtherPersonListForm>(screens::OtherPersonList);
    FormRegistry::addForm<TOtherPersonSearchForm>(screens::OtherPersonSearch);
    FormRegistry::addForm<TOtherPersonFolderForm>(screens::OtherPersonFolder);
    FormRegistry::addForm<TOrderEditForm>(screens::OrderEdit);
    // The preset carries a default-constructed input, so this entry names no particular person.
    MenuPresets::add("aOtherPersonEdit", screens::OtherPersonEdit, OtherPersonEditInput{});
}

} // namespace casefiles
