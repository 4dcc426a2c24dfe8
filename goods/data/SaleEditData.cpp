/*
 * Edits the lines of a draft sale and recomputes its stored total from them. Each change opens a
 * transaction, locks the sale while testing that it is a draft, and commits only on success;
 * addLine also compares the wanted count with the good's stock before it writes. A sale that is no
 * draft is reported by addLine and removeLine through their enums and by dropDraft through false,
 * while storeTotal throws if the sale still exists.
 */
#include "goods/data/SaleEditData.h"

#include "goods/data/FastSaleData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/ShopLib.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <cmath>

namespace goods::SaleEditData {

namespace {

// Locks the sale's row; true when it is a draft. Every line change and the drop take this lock
// first, as the state changes do, so they run one after the other.
bool lockDraft(db::Database &d, qint64 saleNo)
{
    // The assignment leaves the state as it is; the write is what locks. False covers both a
    // missing sale and one in another state, so callers that must tell them apart ask saleExists()
    // next.
    return d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = SaleStateId WHERE SaleNo = ? AND SaleStateId = ?"),
                  {saleNo, int(SaleDraft)})
               .numRowsAffected() == 1;
}

bool saleExists(db::Database &d, qint64 saleNo)
{
    return d.scalar(QStringLiteral("SELECT 1 FROM Sale WHERE SaleNo = ?"), {saleNo}).isValid();
}

void rewriteTotal(db::Database &d, qint64 saleNo)
{
    d.exec(QStringLiteral("UPDATE Sale SET SumFaktor = COALESCE((SELECT SUM(l.SumPrice) FROM SaleDetails l "
                          "WHERE l.SaleNo = Sale.SaleNo), 0) WHERE SaleNo = ?"),
           {saleNo});
}

} // namespace

QList<SaleGood> shopGoods(db::Database &d, qint64 shopId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT k.Kala_Code, k.Text, g.KalaGroupName FROM Kala k "
                                        "JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                                        "WHERE k.KalaGroup_Code IN (SELECT KalaGroup_Code FROM ShopKalaGroup "
                                        "WHERE ShopId = ?) ORDER BY k.KalaGroup_Code, k.Kala_Code"),
                         {shopId});
    QList<SaleGood> out;
    while (q.next()) {
        const qint64 code = q.value(0).toLongLong();
        // The caption is code:group-good, so good 12 named A in group B reads 12:B-A.
        out.append({code, QString::number(code) + QLatin1Char(':') + q.value(2).toString() + QLatin1Char('-') +
                              q.value(1).toString()});
    }
    return out;
}

bool goodExists(db::Database &d, qint64 code)
{
    return d.scalar(QStringLiteral("SELECT 1 FROM Kala WHERE Kala_Code = ?"), {code}).isValid();
}

qint64 createDraft(db::Database &d, const NewSale &s)
{
    return FastSaleData::createDraft(
        d, {s.shopId, s.folderId, s.nationalCode, s.jahiziehId, s.saleDate, s.year, s.userId, s.stamp});
}

ListQuery lines(qint64 saleNo)
{
    return {QStringLiteral("SELECT l.RowNo, l.Kala_Code, k.Text AS KalaName, l.Number, l.UnitPrice, l.SumPrice "
                           "FROM SaleDetails l LEFT JOIN Kala k ON k.Kala_Code = l.Kala_Code "
                           "WHERE l.SaleNo = :SaleNo"),
            {{QStringLiteral(":SaleNo"), saleNo}},
            QStringLiteral("Kala_Code")};
}

LineAdded addLine(db::Database &d, qint64 saleNo, qint64 code, qint64 count, qint64 *stockOut)
{
    checkedCount(count); // a count below 1 would raise the stock it takes from
    db::Transaction t(d);
    if (!lockDraft(d, saleNo))
        return LineAdded::NotDraft;
    const auto [stock, price] = TShopLib::keptStockAndPrice(d, code);
    // Set before the stock tests, so the caller has the figure for Short and ShortInTotal; after
    // NotDraft it is untouched.
    if (stockOut)
        *stockOut = stock;
    if (count > stock)
        return LineAdded::Short;
    // Whether the sale has a line of the good and its count, and the row a new line takes, in one reading.
    QSqlQuery lines =
        d.execPrepared(QStringLiteral("SELECT MAX(CASE WHEN Kala_Code = ? THEN 1 ELSE 0 END), "
                                      "MAX(CASE WHEN Kala_Code = ? THEN Number END), COALESCE(MAX(RowNo), 0) + 1 "
                                      "FROM SaleDetails WHERE SaleNo = ?"),
                       {code, code, saleNo});
    // An aggregate without GROUP BY gives one row even for a sale with no lines: NULL, NULL, 1,
    // read as no such line and row 1. For a sale with rows 1 and 2, the good on row 2 with 4
    // pieces, it gives 1, 4, 3.
    lines.next();
    // Kept apart from the count: a line whose Number is NULL still exists and must be updated, not
    // inserted a second time.
    const bool had = lines.value(0).toInt() == 1;
    const QVariant hadNumber = lines.value(1);
    const qint64 row = lines.value(2).toLongLong();
    lines.finish();
    if (had) {
        // The first test saw only the new count. With stock 5 and 3 on the line, adding 3 passes
        // it, but the total of 6 gives ShortInTotal and no line is written.
        const qint64 number = qint64(std::llround(hadNumber.isNull() ? 0.0 : hadNumber.toDouble())) + count;
        if (number > stock)
            return LineAdded::ShortInTotal;
        // The whole line takes the price just read: 3 at 100 plus 1 at 120 becomes 4 at 120, 480
        // in all.
        d.exec(QStringLiteral("UPDATE SaleDetails SET Number = ?, UnitPrice = ?, SumPrice = ? "
                              "WHERE SaleNo = ? AND Kala_Code = ?"),
               {double(number), price, price * number, saleNo, code});
    } else {
        d.exec(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {saleNo, code, double(count), price, price * count, row});
    }
    rewriteTotal(d, saleNo);
    t.commit();
    return LineAdded::Added;
}

LineRemoved removeLine(db::Database &d, qint64 saleNo, qint64 code)
{
    db::Transaction t(d);
    if (!lockDraft(d, saleNo))
        return LineRemoved::NotDraft;
    // Leaves before the total is rewritten: no line was removed, so there is no change to carry
    // into it.
    if (!deleteListedRow(d, QStringLiteral("DELETE FROM SaleDetails WHERE SaleNo = ? AND Kala_Code = ?"),
                         {saleNo, code}))
        return LineRemoved::Gone;
    rewriteTotal(d, saleNo);
    t.commit();
    return LineRemoved::Removed;
}

bool storeTotal(db::Database &d, qint64 saleNo)
{
    db::Transaction t(d);
    // Only a draft's total follows its lines: a voided sale keeps its 0, a final one what it was
    // taken out of stock and discounted with.
    if (!lockDraft(d, saleNo)) {
        // A sale that exists in another state is refused by exception; false is left to mean that
        // the sale is gone.
        if (saleExists(d, saleNo))
            throw Refusal(PurchaseData::onlyDraftsText());
        return false;
    }
    rewriteTotal(d, saleNo);
    t.commit();
    return true;
}

bool dropDraft(db::Database &d, qint64 saleNo, bool *gone)
{
    db::Transaction t(d);
    if (!lockDraft(d, saleNo)) {
        if (gone)
            *gone = !saleExists(d, saleNo);
        return false;
    }
    // Both deletes share one commit, so the sale is not removed while its lines stay behind.
    d.exec(QStringLiteral("DELETE FROM SaleDetails WHERE SaleNo = ?"), {saleNo});
    d.exec(QStringLiteral("DELETE FROM Sale WHERE SaleNo = ?"), {saleNo});
    t.commit();
    return true;
}

} // namespace goods::SaleEditData
