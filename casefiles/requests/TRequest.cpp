/*
 * Fills the request state and type combos, from a code list and from the client's rows.
 */
#include "casefiles/requests/TRequest.h"
#include "casefiles/data/TClient.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/lib/TLibLists.h"

#include <QComboBox>

namespace casefiles {

void TRequest::CreateRequestStateCombo(QComboBox *combo)
{
    TLib::CreateTypeList(combo, QStringLiteral("RequestStateId"));
}

void TRequest::CreateRequestTypeCombo(QComboBox *combo)
{
    combo->setEditText({});
    Fill(combo, TClient::Rows(TClient::List::RequestType));
    // Adding items to an empty combo selects the first, so the selection is cleared last.
    combo->setCurrentIndex(-1);
}

} // namespace casefiles
