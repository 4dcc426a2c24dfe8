/*
 * Creates, reads and edits purchase invoices while they are drafts, which is state 1. The line and
 * header edits follow one path: open a transaction, hold the draft row, change the rows, recompute
 * the stored total from the lines, commit. Holding comes first so that whatever is read afterwards
 * still belongs to a draft when the result is written. Dropping a draft takes the same hold but
 * reports a purchase that is no draft by its return value instead of throwing.
 */
#include "goods/data/PurchaseData.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <cmath>

namespace goods::PurchaseData {

namespace {

// Holds the purchase's row for the rest of the transaction, refusing one that is no draft.
void holdDraft(db::Database &d, qint64 buyNo)
{
    // Setting the state to itself changes no data, but as a write it takes the lock. The
    // affected-row count must be 1: a missing purchase and one in another state both give 0 and
    // are refused alike.
    if (d.exec(QStringLiteral("UPDATE Buy SET BuyStateId = BuyStateId WHERE BuyNo = ? AND BuyStateId = 1"), {buyNo})
            .numRowsAffected() != 1)
        throw Refusal(onlyDraftsText());
}

void rewriteTotal(db::Database &d, qint64 buyNo)
{
    // SUM over no lines is NULL, so COALESCE makes the total of an emptied purchase 0.
    d.exec(QStringLiteral("UPDATE Buy SET SumFaktor = COALESCE((SELECT SUM(SumPrice) FROM BuyDetails "
                          "WHERE BuyDetails.BuyNo = Buy.BuyNo), 0) WHERE BuyNo = ?"),
           {buyNo});
}

qint64 times(double count, qint64 price)
{
    // Rounds to the nearest whole amount, halves away from zero: 2.5 at 3 is 7.5 and gives 8.
    return qint64(std::llround(count * double(price)));
}

} // namespace

QString onlyDraftsText()
{
    return QStringLiteral("فقط فاکتورهایی که در وضعیت پیش نویس هستند قابل ویرایش هستند");
}

ListQuery list(int shopId)
{
    return {QStringLiteral("SELECT b.BuyNo, b.BuyDate, b.Year, b.BuyStateId, b.SumFaktor, b.EditInfo, b.CreateInfo, "
                           "b.ShopId, b.UserId, b.Cmnt, st.BuyStateName FROM Buy b "
                           "LEFT JOIN BuyState st ON st.BuyStateId = b.BuyStateId "
                           "WHERE b.ShopId = :shop"),
            {{QStringLiteral(":shop"), shopId}},
            QStringLiteral("BuyNo")};
}

QString draftComment(qint64 buyNo)
{
    return QStringLiteral("فاکتور شماره ") + QString::number(buyNo) + QStringLiteral(" خرید فروشگاه ");
}

qint64 createDraft(db::Database &d, const PurchaseDraft &draft)
{
    db::Transaction t(d);
    // The comment text contains the purchase number, so it is built in the callback, once the key
    // is known. A UserId of 0 or less is stored as NULL.
    const qint64 no = db::insertWithNewKey(d, QStringLiteral("BuyNo"), QStringLiteral("Buy"), [&](qint64 key) {
        d.exec(QStringLiteral("INSERT INTO Buy (BuyNo, BuyDate, Year, BuyStateId, SumFaktor, ShopId, UserId, Cmnt, "
                              "CreateInfo, EditInfo) VALUES (?, ?, ?, 1, 0, ?, ?, ?, ?, ?)"),
               {key, draft.BuyDate, draft.Year, draft.ShopId, draft.UserId > 0 ? QVariant(draft.UserId) : QVariant(),
                draftComment(key), draft.stamp, draft.stamp});
    });
    t.commit();
    return no;
}

std::optional<PurchaseHeader> read(db::Database &d, qint64 buyNo)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT BuyNo, BuyDate, Year, BuyStateId, SumFaktor, ShopId, Cmnt FROM Buy "
                                        "WHERE BuyNo = ?"),
                         {buyNo});
    if (!q.next())
        return std::nullopt;
    // Values are taken by position, so this list and the SELECT must change together. A NULL
    // number reads as 0.
    return PurchaseHeader{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toInt(),
                          q.value(3).toInt(),      q.value(4).toLongLong(),         q.value(5).toInt(),
                          q.value(6).toString()};
}

QStringList lineFields()
{
    // Same order as the SELECT in lines(), whose rows carry values without names; KalaName stands
    // for k.Text.
    return {QStringLiteral("RowNo"),  QStringLiteral("Kala_Code"), QStringLiteral("KalaName"),
            QStringLiteral("Number"), QStringLiteral("UnitPrice"), QStringLiteral("SumPrice")};
}

QList<QVariantList> lines(db::Database &d, qint64 buyNo)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT bd.RowNo, bd.Kala_Code, k.Text, bd.Number, bd.UnitPrice, bd.SumPrice "
                                        "FROM BuyDetails bd LEFT JOIN Kala k ON k.Kala_Code = bd.Kala_Code "
                                        "WHERE bd.BuyNo = ? ORDER BY bd.Kala_Code"),
                         {buyNo});
    return db::readRows(q);
}

QList<QVariantList> shopGoods(db::Database &d, int shopId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT k.Kala_Code, k.Text, g.KalaGroupName FROM Kala k "
                                        "JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                                        "WHERE k.KalaGroup_Code IN (SELECT KalaGroup_Code FROM ShopKalaGroup "
                                        "WHERE ShopId = ?) ORDER BY k.KalaGroup_Code, k.Kala_Code"),
                         {shopId});
    return db::readRows(q);
}

void addLine(db::Database &d, qint64 buyNo, qint64 kalaCode, double count, qint64 unitPrice, const QString &cmnt)
{
    // as the screen takes them: a whole count from 1 (NaN would make the stock NaN for good), a
    // price from 0, their product within the money limit
    checkedTimes(checkedAmount(unitPrice, true), checkedCount(count));
    db::Transaction t(d);
    holdDraft(d, buyNo);
    QSqlQuery old =
        d.exec(QStringLiteral("SELECT Number FROM BuyDetails WHERE BuyNo = ? AND Kala_Code = ?"), {buyNo, kalaCode});
    if (old.next()) {
        // A stored NULL counts as 0. With 3 at 100 listed, adding 2 at 120 leaves 5 at 120 and a
        // SumPrice of 600; the old price is not kept.
        const double number = (old.value(0).isNull() ? 0.0 : old.value(0).toDouble()) + count;
        old.finish();
        d.exec(QStringLiteral("UPDATE BuyDetails SET Number = ?, UnitPrice = ?, SumPrice = ? "
                              "WHERE BuyNo = ? AND Kala_Code = ?"),
               {number, unitPrice, times(number, unitPrice), buyNo, kalaCode});
    } else {
        // One above the purchase's highest RowNo, or 1 for its first line. Gaps stay open: after
        // rows 1, 2 and 4 comes 5.
        const qint64 rowNo =
            d.scalar(QStringLiteral("SELECT COALESCE(MAX(RowNo), 0) + 1 FROM BuyDetails WHERE BuyNo = ?"), {buyNo})
                .toLongLong();
        d.exec(QStringLiteral("INSERT INTO BuyDetails (BuyNo, Kala_Code, RowNo, Number, UnitPrice, SumPrice) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {buyNo, kalaCode, rowNo, count, unitPrice, times(count, unitPrice)});
    }
    d.exec(QStringLiteral("UPDATE Buy SET Cmnt = ? WHERE BuyNo = ?"), {cmnt, buyNo});
    // Has to follow the line's write, since it sums what BuyDetails holds at this point.
    rewriteTotal(d, buyNo);
    t.commit();
}

bool removeLine(db::Database &d, qint64 buyNo, qint64 kalaCode)
{
    db::Transaction t(d);
    holdDraft(d, buyNo);
    // A missing line is no failure here: the total is still rewritten and committed, and only the
    // result tells the caller.
    const bool removed = deleteListedRow(d, QStringLiteral("DELETE FROM BuyDetails WHERE BuyNo = ? AND Kala_Code = ?"),
                                         {buyNo, kalaCode});
    rewriteTotal(d, buyNo);
    t.commit();
    return removed;
}

void saveHeader(db::Database &d, qint64 buyNo, const QString &cmnt)
{
    db::Transaction t(d);
    holdDraft(d, buyNo);
    d.exec(QStringLiteral("UPDATE Buy SET Cmnt = ? WHERE BuyNo = ?"), {cmnt, buyNo});
    rewriteTotal(d, buyNo);
    t.commit();
}

bool dropDraft(db::Database &d, qint64 buyNo, bool *gone)
{
    db::Transaction t(d);
    if (d.exec(QStringLiteral("UPDATE Buy SET BuyStateId = BuyStateId WHERE BuyNo = ? AND BuyStateId = 1"), {buyNo})
            .numRowsAffected() != 1) {
        // True when there is no such row, false when the purchase is in another state. On success
        // it is not written, so a caller that reads it then must have set it first.
        if (gone)
            *gone = !d.scalar(QStringLiteral("SELECT 1 FROM Buy WHERE BuyNo = ?"), {buyNo}).isValid();
        return false;
    }
    // Lines go before their header, so at no step does a line point to a deleted purchase.
    d.exec(QStringLiteral("DELETE FROM BuyDetails WHERE BuyNo = ?"), {buyNo});
    d.exec(QStringLiteral("DELETE FROM Buy WHERE BuyNo = ?"), {buyNo});
    t.commit();
    return true;
}

} // namespace goods::PurchaseData
