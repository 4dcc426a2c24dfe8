#pragma once
// The money reference lists' own writes beside the list editor's: an account's ledger codes, and
// what the shop-invoice payment dialog offers.

#include "foundation/core/prj/TPrjLib.h"
#include "money/data/FoundationNamespaces.h"

#include <QList>

namespace db {
class Database;
}

namespace money::MoneyListData {

struct Ledger
{
    qint64 Kol = 0; // 0: not set
    qint64 Moien = 0;
    qint64 Tafsily = 0;
};

// The account's ledger codes; zeros when none are set or there is no such account.
Ledger hesabLedger(db::Database &d, qint64 hesabId);
// Sets the account's three codes when all are given (not 0); false (nothing written) otherwise.
bool setHesabLedger(db::Database &d, qint64 hesabId, const Ledger &codes);

// The payment methods (key, name) and the users (key, name + " " + family), as stored.
QList<LookupItem> paymentMethods(db::Database &d);
QList<LookupItem> users(db::Database &d);

} // namespace money::MoneyListData
