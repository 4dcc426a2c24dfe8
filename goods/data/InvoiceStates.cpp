#include "goods/data/InvoiceStates.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/ShopLib.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace goods::InvoiceStates {

namespace {

int saleState(db::Database &d, qint64 saleNo)
{
    return d.scalar(QStringLiteral("SELECT SaleStateId FROM Sale WHERE SaleNo = ?"), {saleNo}).toInt();
}

int buyState(db::Database &d, qint64 buyNo)
{
    return d.scalar(QStringLiteral("SELECT BuyStateId FROM Buy WHERE BuyNo = ?"), {buyNo}).toInt();
}

bool hasDiscounts(db::Database &d, qint64 saleNo)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM SaleOff WHERE SaleNo = ?"), {saleNo}).toLongLong() > 0;
}

// Runs `update` (which names the expected state) and, when it changed the row, `then`; all or nothing.
template <typename Then>
StateChange change(db::Database &d, const QString &update, const QVariantList &binds,
                   int (*state)(db::Database &, qint64), qint64 key, Then then)
{
    db::Transaction t(d);
    if (d.exec(update, binds).numRowsAffected() != 1)
        return {false, state(d, key), false};
    then();
    t.commit();
    return {true, 0, false};
}

} // namespace

StateChange acceptSale(db::Database &d, qint64 saleNo, const QString &stamp)
{
    return change(d,
                  QStringLiteral("UPDATE Sale SET SaleStateId = 2, EditInfo = ? WHERE SaleNo = ? AND SaleStateId = 1"),
                  {stamp, saleNo}, saleState, saleNo, [&] { TShopLib::takeSaleOut(d, saleNo); });
}

StateChange returnSaleToDraft(db::Database &d, qint64 saleNo, const QString &stamp)
{
    db::Transaction t(d);
    // The discounts are checked under the sale's own row lock, so one added meanwhile keeps the
    // sale final.
    if (d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = 1, EditInfo = ? WHERE SaleNo = ? AND SaleStateId = 2"),
               {stamp, saleNo})
            .numRowsAffected() != 1)
        return {false, saleState(d, saleNo), false};
    if (hasDiscounts(d, saleNo))
        return {false, SaleFinal, true};
    TShopLib::putSaleBack(d, saleNo);
    t.commit();
    return {true, 0, false};
}

StateChange voidSale(db::Database &d, qint64 saleNo, const QString &stamp)
{
    return change(
        d,
        QStringLiteral(
            "UPDATE Sale SET SaleStateId = 3, SumFaktor = 0, EditInfo = ? WHERE SaleNo = ? AND SaleStateId = 1"),
        {stamp, saleNo}, saleState, saleNo, [] {});
}

StateChange paySale(db::Database &d, qint64 saleNo, qint64 pardakhtTypeId, qint64 vosoolUserId, const QString &cmnt)
{
    // The row first, then the discounts: on PostgreSQL a statement that waited for the row still
    // reads the rows as they were before it waited, so a discount added meanwhile would be missed.
    // The second statement starts with the row already held, so it sums every discount there is.
    return change(d, QStringLiteral("UPDATE Sale SET SaleStateId = 4 WHERE SaleNo = ? AND SaleStateId = 2"), {saleNo},
                  saleState, saleNo, [&] {
                      d.exec(QStringLiteral("UPDATE Sale SET PayFaktor = COALESCE(SumFaktor, 0) - (SELECT "
                                            "COALESCE(SUM(o.Amount), 0) FROM SaleOff o WHERE o.SaleNo = Sale.SaleNo), "
                                            "Cmnt = SUBSTR(COALESCE(Cmnt, '') || ?, 1, 150), PardakhtTypeId = ?, "
                                            "VosoolUserId = ? WHERE SaleNo = ?"),
                             {cmnt, pardakhtTypeId, vosoolUserId, saleNo});
                  });
}

StateChange returnSaleToFinal(db::Database &d, qint64 saleNo)
{
    return change(d,
                  QStringLiteral("UPDATE Sale SET SaleStateId = 2, PayFaktor = 0, PardakhtTypeId = NULL, "
                                 "VosoolUserId = NULL WHERE SaleNo = ? AND SaleStateId = 4"),
                  {saleNo}, saleState, saleNo, [] {});
}

StateChange acceptPurchase(db::Database &d, qint64 buyNo, const QString &stamp)
{
    return change(d, QStringLiteral("UPDATE Buy SET BuyStateId = 2, EditInfo = ? WHERE BuyNo = ? AND BuyStateId = 1"),
                  {stamp, buyNo}, buyState, buyNo, [&] { TShopLib::takePurchaseIn(d, buyNo); });
}

StateChange voidPurchase(db::Database &d, qint64 buyNo, int fromState, const QString &stamp)
{
    if (fromState != BuyDraft && fromState != BuyFinal)
        return {false, buyState(d, buyNo), false};
    return change(
        d,
        QStringLiteral("UPDATE Buy SET BuyStateId = 3, SumFaktor = 0, EditInfo = ? WHERE BuyNo = ? AND BuyStateId = ?"),
        {stamp, buyNo, fromState}, buyState, buyNo, [&] {
            if (fromState == BuyFinal)
                TShopLib::takePurchaseBack(d, buyNo);
        });
}

} // namespace goods::InvoiceStates
