#include "casefiles/requests/TRequest.h"

#include "foundation/ui/lib/TLibLists.h"

#include <QComboBox>

void TRequest::CreateRequestStateCombo(QComboBox *combo)
{
    TLib::CreateTypeList(combo, QStringLiteral("RequestStateId"));
}

void TRequest::CreateRequestTypeCombo(QComboBox *combo)
{
    combo->setEditText({});
    Fill(combo, lookupRows(QStringLiteral("SELECT RequestTypeId, Text FROM RequestType")));
    combo->setCurrentIndex(-1);
}
