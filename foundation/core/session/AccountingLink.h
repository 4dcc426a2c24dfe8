#pragma once
// The link to the accounting system's database (Setting table).

#include <QString>

struct AccountingLink
{
    QString ParsianInstanceName, ParsianUserName, ParsianPassword, ParsianDBName;
    bool ParsianAnbarActive = false;
};

AccountingLink &accountingLink();
