#pragma once
// The link to the accounting system's database (Setting table).

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

struct AccountingLink
{
    QString ParsianInstanceName, ParsianUserName, ParsianPassword, ParsianDBName;
    bool ParsianAnbarActive = false;
};

AccountingLink &accountingLink();

} // namespace foundation
