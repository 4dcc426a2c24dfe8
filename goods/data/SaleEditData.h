#pragma once
// What the sale editor reads and writes: the goods a shop sells, a new draft, its lines and its
// total. Each write is one transaction on the database it is given, with bound values, and
// changes only a draft: the sale row is locked first, so a line never lands on a sale another
// workstation made final meanwhile. Every line change rewrites the sale's total from its lines.

#include "foundation/core/data/ListQuery.h"
#include "goods/data/FoundationNamespaces.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

namespace goods {

// A good offered in the editor's list: "code:group-name" and its code.
struct SaleGood
{
    qint64 code = 0;
    QString text;
};

// What a new draft is written with.
struct NewSale
{
    qint64 folderId = 0;
    int shopId = 1;
    QString nationalCode; // a person without a case file; empty for a case-file sale
    qint64 jahiziehId = 0;
    qint64 userId = 0;
    QString saleDate; // today's solar date "yyyy/mm/dd"
    int year = 0;
    QString stamp; // CreateInfo and EditInfo
};

// What adding a good did.
enum class LineAdded {
    Added,
    Short,        // the count alone is more than the stock
    ShortInTotal, // the line with the count added is more than the stock
    NotDraft,     // the sale is no draft (any more)
};

// What removing a good's line from a draft did.
enum class LineRemoved {
    Removed,
    Gone,     // no such line (deleted meanwhile): nothing removed
    NotDraft, // the sale is no draft: nothing removed
};

namespace SaleEditData {

// The goods of the shop's groups, by group and code.
QList<SaleGood> shopGoods(db::Database &d, qint64 shopId);
// True when the good exists (in any shop).
bool goodExists(db::Database &d, qint64 code);

// Writes a new draft, its number the column's maximum plus one taken under the table's lock (two
// workstations get two numbers). Returns the number.
qint64 createDraft(db::Database &d, const NewSale &sale);

// The lines of a sale. Columns: RowNo, Kala_Code, KalaName, Number, UnitPrice, SumPrice.
ListQuery lines(qint64 saleNo);

// Adds `count` of the good to the draft: to the good's line when it has one (the whole line
// re-priced at the current price), else as a new line numbered after the sale's highest. The
// stock is the good's kept stock (TShopLib::keptStock) read in the same transaction; `stock` receives it.
LineAdded addLine(db::Database &d, qint64 saleNo, qint64 code, qint64 count, qint64 *stock = nullptr);
// Removes the good's line from the draft.
LineRemoved removeLine(db::Database &d, qint64 saleNo, qint64 code);
// Stores a draft's total as the sum of its lines (the editor's save), under the sale's row lock;
// false when the sale is gone, Refusal (PurchaseData::onlyDraftsText) when it is no draft.
bool storeTotal(db::Database &d, qint64 saleNo);
// Deletes a new draft with its lines; a sale that is no draft any more is kept (false), as is
// one gone already (false, `gone` set when given).
bool dropDraft(db::Database &d, qint64 saleNo, bool *gone = nullptr);

} // namespace SaleEditData

} // namespace goods
