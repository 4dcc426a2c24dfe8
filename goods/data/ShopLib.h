#pragma once
// The running stock of the goods (Kala.Number) and what it is checked against. Every function
// works inside the caller's transaction on the database it is given, with bound values.
//
// The stock moves only by relative statements (Number = COALESCE(Number, 0) +/- count), one per
// line in ascending good code, so movements of several workstations add up and two of them never
// wait on each other's goods in opposite orders. The recount of a good is its final purchases
// minus its final and paid sales; each side is summed on its own, so a good sold and never
// bought counts below zero.

#include "goods/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace goods::TShopLib {

// The sale price of a good; 0 when there is no such good or it has no price.
qint64 GetMtrPrice(db::Database &d, qint64 MtrNo);
// The recount of a good (0 for a good without final purchases and sales).
qint64 GetMtrCount(db::Database &d, qint64 MtrNo);
// The stock of a good as kept (Number), which the movements below hold equal to its recount;
// the recount when none is kept yet. 0 for no such good.
qint64 keptStock(db::Database &d, qint64 code);
// A good's kept stock (as keptStock) and its sale price (as GetMtrPrice), read in one statement.
struct StockAndPrice
{
    qint64 stock = 0;
    qint64 price = 0;
};
StockAndPrice keptStockAndPrice(db::Database &d, qint64 code);

// ---- movements, one per line of the invoice --------------------------------------------------

// A sale becomes final, or is created paid (one-step sale): its lines leave the stock.
void takeSaleOut(db::Database &d, qint64 saleNo);
// A final sale goes back to draft: its lines come back.
void putSaleBack(db::Database &d, qint64 saleNo);
// A purchase becomes final: its lines enter the stock and each good's LastSalePrice becomes the
// line's unit price.
void takePurchaseIn(db::Database &d, qint64 buyNo);
// A final purchase is voided: its lines leave the stock again.
void takePurchaseBack(db::Database &d, qint64 buyNo);

// ---- recount ---------------------------------------------------------------------------------

struct Recounted
{
    qint64 Kala_Code = 0;
    QString Text;    // the good's name
    QVariant before; // Number as it was stored (NULL when empty)
    qint64 after = 0;
};

// Recounts the goods of a group (or one good) and rewrites Number where it differs or is empty.
// The goods rows are locked before the lines are summed, so a movement running at the same moment
// is either counted or applied after the rewrite, never lost. Returns the goods corrected, in
// ascending code.
QList<Recounted> recountGroup(db::Database &d, qint64 groupCode);
QList<Recounted> recountGood(db::Database &d, qint64 code);

} // namespace goods::TShopLib
