#pragma once
// The state changes of sale and purchase invoices with the stock movements they carry. Each runs
// in one transaction (a savepoint inside the caller's) on the database it is given, with bound
// values, and changes the invoice only from the state it expects: when another workstation moved
// the invoice first nothing is written and the state found is handed back, so the stock moves
// once however many workstations press the same command.

#include "goods/data/FoundationNamespaces.h"

#include <QString>

namespace db {
class Database;
}

namespace goods {

enum SaleState { SaleDraft = 1, SaleFinal = 2, SaleVoid = 3, SalePaid = 4 };
enum BuyState { BuyDraft = 1, BuyFinal = 2, BuyVoid = 3 };

// What a state change did: `done` when it was made; otherwise `state` is the invoice's state as
// found (0: no such invoice) and `hasDiscounts` tells a final sale kept by its discounts.
struct StateChange
{
    bool done = false;
    int state = 0;
    bool hasDiscounts = false;
};

namespace InvoiceStates {

// Draft to final; the lines leave the stock. EditInfo := stamp.
StateChange acceptSale(db::Database &d, qint64 saleNo, const QString &stamp);
// Final to draft, only without discounts; the lines come back. EditInfo := stamp.
StateChange returnSaleToDraft(db::Database &d, qint64 saleNo, const QString &stamp);
// Draft to void: SumFaktor 0, the lines kept, no stock movement. EditInfo := stamp.
StateChange voidSale(db::Database &d, qint64 saleNo, const QString &stamp);
// Final to paid: PayFaktor := SumFaktor minus the discounts as they stand now, the comment
// appended to Cmnt (cut to its 150 characters), method and receiver stored.
StateChange paySale(db::Database &d, qint64 saleNo, qint64 pardakhtTypeId, qint64 vosoolUserId, const QString &cmnt);
// Paid to final: PayFaktor 0, method and receiver cleared; Cmnt and the discounts kept.
StateChange returnSaleToFinal(db::Database &d, qint64 saleNo);

// Purchase draft to final: the lines enter the stock, LastSalePrice follows. EditInfo := stamp.
StateChange acceptPurchase(db::Database &d, qint64 buyNo, const QString &stamp);
// A draft or final purchase voided from `fromState`, the state the caller saw: SumFaktor 0, and a
// final one's lines leave the stock again. EditInfo := stamp.
StateChange voidPurchase(db::Database &d, qint64 buyNo, int fromState, const QString &stamp);

} // namespace InvoiceStates

} // namespace goods
