/*
 * Pays a remittance by amount, or by units when it is for goods. pay reads the remittance, checks
 * what was typed, lowers the remainder and adds the payment row, all in one transaction. For
 * goods, the number of units already paid is not read from a column but worked out from Amount,
 * KalaCount and RemainAmount. The unit functions therefore have to use the same rounding, or
 * counts and money would drift apart.
 */
#include "money/data/HavalehPayData.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/session/TodayDate.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace money::HavalehPayData {

namespace {

// floor(u * amount / kalaCount) without overflow.
qint64 paidFor(qint64 amount, qint64 kalaCount, qint64 units)
{
    // The product is taken in 128 bits because units times amount can exceed 64 bits; the caller
    // must make sure kalaCount is not 0.
    return qint64((__int128(units) * amount) / kalaCount);
}

// The default branch serves goods only, since pay refuses kinds outside 1 to 4 before it gets
// here; units matters in that branch alone.
QString description(const Remittance &r, qint64 units, const QString &pharmacy)
{
    switch (r.HavalehTypeID) {
    case 1:
        return QStringLiteral("حواله نقدی");
    case 2:
        return QStringLiteral("حواله چک ");
    case 3:
        return QStringLiteral("حواله دارو - داروخانه ") + pharmacy;
    default:
        return QStringLiteral("حواله کالا ") + r.KalaName + QStringLiteral(" به تعداد ") + QString::number(units);
    }
}

} // namespace

QString kindText(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("حواله نقدی");
    case 2:
        return QStringLiteral("حواله چک");
    case 3:
        return QStringLiteral("حواله دارو");
    case 4:
        return QStringLiteral("حواله کالا");
    default:
        return {};
    }
}

QString refusalText(int kind)
{
    if (kind == 1)
        return QStringLiteral("مبلغ وارد شده معتبر نيست");
    if (kind == 4)
        return QStringLiteral("تعداد وارد شده معتبر  نيست.");
    return QStringLiteral("مبلغ وارد شده معتبر نيست.");
}

std::optional<Remittance> read(db::Database &d, qint64 havalehId)
{
    // COALESCE is needed because one null name part would make the whole joined name null; a
    // remittance without a person gets a single space as its name.
    QSqlQuery q = d.exec(
        QStringLiteral(
            "SELECT h.HavalehId, h.Person_Code, p.FolderId, COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, ''), "
            "h.OrderId, o.OrderCode, h.HavalehTitle, hs.Text, h.Date, kt.Text, kg.KhadamatGroup, h.Cmnt, k.Text, "
            "h.HesabId, h.HavalehTypeID, h.PaymentTypeID, h.Amount, h.RemainAmount, h.KalaCount, h.Kala_Code "
            "FROM Havaleh h LEFT JOIN Person p ON p.Person_Code = h.Person_Code "
            "LEFT JOIN Orders o ON o.OrderId = h.OrderId LEFT JOIN Hesab hs ON hs.HesabId = h.HesabId "
            "LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = h.KhadamatTypeId "
            "LEFT JOIN KhadamatGroup kg ON kg.KhadamatGroupID = kt.KhadamatGroupID "
            "LEFT JOIN Kala k ON k.Kala_Code = h.Kala_Code WHERE h.HavalehId = ?"),
        {havalehId});
    if (!q.next())
        return std::nullopt;
    // Fields are taken by position, so a column added or moved in the SELECT shifts the numbers
    // below.
    Remittance r;
    r.HavalehId = q.value(0).toLongLong();
    r.Person_Code = q.value(1).toLongLong();
    // An invalid QVariant keeps a payee without a case file apart from a folder numbered 0.
    r.FolderId = q.isNull(2) ? QVariant() : q.value(2);
    r.PersonName = q.value(3).toString();
    r.OrderId = q.value(4).toString();
    r.OrderCode = q.value(5).toString();
    r.HavalehTitle = q.value(6).toString();
    r.Hesab = q.value(7).toString();
    r.Date = q.value(8).toString();
    r.KhadamatType = q.value(9).toString();
    r.KhadamatGroup = q.value(10).toString();
    r.Cmnt = q.value(11).toString();
    r.KalaName = q.value(12).toString();
    r.HesabId = q.value(13).toInt();
    r.HavalehTypeID = q.value(14).toInt();
    r.PaymentTypeID = q.value(15).toInt();
    r.Amount = q.value(16).toLongLong();
    r.RemainAmount = q.value(17).toLongLong();
    r.KalaCount = q.value(18).toLongLong();
    r.Kala_Code = q.value(19).toLongLong();
    return r;
}

qint64 unitsPaid(qint64 amount, qint64 kalaCount, qint64 remain)
{
    if (kalaCount <= 0)
        return 0;
    // With no amount there is nothing to divide by, so the remainder alone decides between no
    // units and all of them.
    if (amount <= 0)
        return remain > 0 ? 0 : kalaCount;
    const qint64 paid = amount - remain;
    if (paid < 0)
        return 0;
    // floor(u * amount / kalaCount) <= paid  <=>  u * amount < (paid + 1) * kalaCount
    const __int128 limit = __int128(paid + 1) * kalaCount;
    // Finds the largest u with u * amount below limit, as the limit divided by amount, rounded up,
    // less 1. For 100 over 3 units with 67 left, paid is 33, limit is 34 * 3 = 102, and (102 + 99)
    // / 100 - 1 gives 1 unit.
    const qint64 u = qint64((limit + amount - 1) / amount) - 1;
    // Small amounts can overshoot: 2 rials over 5 units, all paid, give (15 + 1) / 2 - 1 = 7,
    // which is cut to 5.
    return std::clamp<qint64>(u, 0, kalaCount);
}

qint64 unitsLeft(qint64 amount, qint64 kalaCount, qint64 remain)
{
    return remain <= 0 ? 0 : kalaCount - unitsPaid(amount, kalaCount, remain);
}

qint64 goodsAmount(qint64 amount, qint64 kalaCount, qint64 remain, qint64 units)
{
    const qint64 u = unitsPaid(amount, kalaCount, remain);
    // The closing units take the remainder, which gathers up the rials lost to rounding. Paying
    // 100 over 3 units one at a time costs 33, then 66 - 33 = 33, then the 34 that are left.
    if (u + units >= kalaCount)
        return remain;
    // Subtracting two running totals, instead of multiplying a rounded unit price, keeps the sum
    // paid equal to what unitsPaid expects on the next payment.
    return paidFor(amount, kalaCount, u + units) - paidFor(amount, kalaCount, u);
}

Paid pay(db::Database &d, const Payment &payment)
{
    db::Transaction tx(d);
    const std::optional<Remittance> found = read(d, payment.havalehId);
    if (!found)
        throw PaymentRefused(rowGoneText());
    const Remittance &r = *found;
    const int kind = r.HavalehTypeID;
    if (kind < 1 || kind > 4)
        throw PaymentRefused(refusalText(kind));
    // a whole positive amount or count as typed; a sign, a fraction or a letter is no amount
    const std::optional<qint64> typed = ValueGuard::typedWhole(payment.typed);
    if (!typed || *typed < 1)
        throw PaymentRefused(refusalText(kind));
    Paid paid;
    paid.remittance = r;
    if (kind == 4) {
        // The KalaCount test comes first because the later division in paidFor needs a positive
        // count.
        if (r.KalaCount <= 0 || *typed > unitsLeft(r.Amount, r.KalaCount, r.RemainAmount))
            throw PaymentRefused(refusalText(kind));
        paid.units = *typed;
        paid.amount = goodsAmount(r.Amount, r.KalaCount, r.RemainAmount, paid.units);
    } else {
        paid.amount = *typed;
    }
    // For kinds 1 to 3 this is the first comparison with the remainder; goods were already limited
    // by their units.
    if (paid.amount > r.RemainAmount)
        throw PaymentRefused(refusalText(kind));
    // In the UPDATE below, each RemainAmount on the right of an assignment is the value before the
    // change, so Active subtracts the amount again to see what will be left.
    const QString stamp = TLib::UserInfo();
    // Guarded by what remains now: a payment another workstation made meanwhile is seen (goods
    // by the very remainder their units were counted on).
    const int changed =
        d.exec(QStringLiteral("UPDATE Havaleh SET RemainAmount = RemainAmount - ?, Paid = 1, "
                              "Active = CASE WHEN RemainAmount - ? > 0 THEN 1 ELSE 0 END, EditInfo = ? "
                              "WHERE HavalehId = ? AND RemainAmount >= ?") +
                   (kind == 4 ? QStringLiteral(" AND RemainAmount = ?") : QString()),
               kind == 4 ? QVariantList{paid.amount, paid.amount, stamp, r.HavalehId, paid.amount, r.RemainAmount}
                         : QVariantList{paid.amount, paid.amount, stamp, r.HavalehId, paid.amount})
            .numRowsAffected();
    // No row matches when the remainder changed after the read in a way that breaks the guard;
    // throwing here keeps the payment row from being inserted.
    if (changed != 1)
        throw PaymentRefused(refusalText(kind));
    // HavalehType receives the descriptive text, not the kind number. Both that text and the
    // comment are cut to 100 characters.
    paid.HavalehPayID =
        d.scalar(QStringLiteral("INSERT INTO HavalehPay (HavalehId, Date, Amount, HavalehType, Cheque, CreateInfo, "
                                "EditInfo, Comment, SyncState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1) "
                                "RETURNING HavalehPayID"),
                 {r.HavalehId, todayDate().ShamsiToday, paid.amount,
                  description(r, paid.units, payment.pharmacy.trimmed()).left(100), kind == 1 ? 0 : 1, stamp, stamp,
                  payment.comment.left(100)})
            .toLongLong();
    tx.commit();
    return paid;
}

QStringList scanKeys(db::Database &d, qint64 havalehPayId)
{
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT Pic1, Pic2, Pic3 FROM havalehPayPic WHERE HavalehPayID = ?"), {havalehPayId});
    // The list is empty when the payment has no scan row and has three entries otherwise, so an
    // entry's position tells which picture it is.
    QStringList keys;
    if (q.next()) {
        for (int i = 0; i < 3; ++i)
            keys << q.value(i).toString();
    }
    return keys;
}

} // namespace money::HavalehPayData
