#include "goods/data/SaleDiscounts.h"

#include "goods/data/DowryLedger.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/VoucherData.h"
#include "money/data/DirectPaymentData.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace goods {

QString DirectPaymentDiscount::noMainPersonText()
{
    return QStringLiteral("خطا : رابط پرونده مشخص نشده است  عملیات قابل انجام نیست");
}

QString DirectPaymentDiscount::title(qint64 saleNo)
{
    return QStringLiteral("  تخفیف در فاکتور فروشگاه به شماره  ") + QString::number(saleNo);
}

Booked DirectPaymentDiscount::book(db::Database &d, const DiscountedSale &sale, qint64 amount,
                                   const QString &cmnt) const
{
    if (d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {sale.FolderId}).isNull())
        throw Refusal(noMainPersonText());
    return {money::DirectPaymentData::bookFixed(d, money::DirectPaymentData::FixedKind::ShopDiscount, sale.FolderId,
                                                amount, title(sale.SaleNo), cmnt, sale.NationalCode),
            amount};
}

void DirectPaymentDiscount::unbook(db::Database &d, const SaleOffRow &off) const
{
    // The key alone may name another row by now: the desk can delete the payment, and SQLite
    // gives a deleted key to the next row. Only this sale's own service-5 row goes.
    d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ? AND KhadamatTypeId = 5 "
                          "AND Amount = ? AND DirectpaymentTitle = ? "
                          "AND FolderId = (SELECT FolderId FROM Sale WHERE SaleNo = ?)"),
           {off.RefrenceId, off.Amount, title(off.SaleNo), off.SaleNo});
}

Booked DowryCreditDiscount::book(db::Database &d, const DiscountedSale &sale, qint64 amount, const QString &) const
{
    const qint64 fileId =
        d.scalar(QStringLiteral("SELECT ID FROM Sale WHERE SaleNo = ? AND ShopId = 3"), {sale.SaleNo}).toLongLong();
    return {DowryLedger::debitSale(d, fileId, sale.SaleNo, amount), amount};
}

void DowryCreditDiscount::unbook(db::Database &d, const SaleOffRow &off) const
{
    DowryLedger::removeSaleDebit(d, off.RefrenceId, off.SaleNo);
}

const SaleDiscountKind *discountKind(int offTypeId)
{
    static const DirectPaymentDiscount direct;
    static const VoucherDiscount voucher;
    static const DowryCreditDiscount dowry;
    switch (offTypeId) {
    case OffDowryCredit:
        return &dowry;
    case OffVoucher:
        return &voucher;
    case OffDirectPayment:
        return &direct;
    default:
        return nullptr;
    }
}

namespace SaleDiscounts {

QString aboveRemainingText()
{
    return QStringLiteral("مبلغ تخفیف از مانده قابل پرداخت فاکتور بیشتر است");
}

Added add(db::Database &d, const SaleDiscountKind &kind, qint64 saleNo, qint64 amount, const QString &cmnt)
{
    checkedAmount(amount); // a negative discount would book negative aid or create dowry credit
    db::Transaction t(d);
    // Holds the sale's row for the rest of the transaction: the state and the discounts read
    // below stay as they are until the discount is stored.
    if (d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = SaleStateId WHERE SaleNo = ? AND SaleStateId = 2"),
               {saleNo})
            .numRowsAffected() != 1) {
        const int state = d.scalar(QStringLiteral("SELECT SaleStateId FROM Sale WHERE SaleNo = ?"), {saleNo}).toInt();
        return {{false, state, false}, 0};
    }
    QSqlQuery q = d.exec(QStringLiteral("SELECT s.FolderId, s.NationalCode, COALESCE(s.SumFaktor, 0) - "
                                        "COALESCE((SELECT SUM(o.Amount) FROM SaleOff o WHERE o.SaleNo = s.SaleNo), 0) "
                                        "FROM Sale s WHERE s.SaleNo = ?"),
                         {saleNo});
    q.next();
    const DiscountedSale sale{saleNo, q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()};
    if (amount > sale.payable)
        throw Refusal(aboveRemainingText());
    const Booked booked = kind.book(d, sale, amount, cmnt);
    if (booked.amount > sale.payable)
        throw Refusal(aboveRemainingText());
    qint64 id = 0;
    if (booked.amount != 0)
        id = db::insertWithNewKey(d, QStringLiteral("SaleOffId"), QStringLiteral("SaleOff"), [&](qint64 key) {
            d.exec(QStringLiteral(
                       "INSERT INTO SaleOff (SaleOffId, SaleNo, Amount, OffTypeId, RefrenceId) VALUES (?, ?, ?, ?, ?)"),
                   {key, saleNo, booked.amount, kind.offTypeId(), booked.reference});
        });
    t.commit();
    return {{true, 0, false}, id, booked.amount};
}

bool remove(db::Database &d, qint64 saleOffId)
{
    db::Transaction t(d);
    QSqlQuery q = d.exec(QStringLiteral("SELECT SaleOffId, SaleNo, Amount, OffTypeId, RefrenceId FROM SaleOff "
                                        "WHERE SaleOffId = ?"),
                         {saleOffId});
    if (!q.next())
        return false;
    const SaleOffRow off{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt(),
                         q.value(4).toLongLong()};
    q.finish();
    const SaleDiscountKind *kind = discountKind(off.OffTypeId);
    if (!kind)
        return false; // a kind this program cannot take back stays as it is
    // The discount's row first: a second workstation removing it at the same moment waits here
    // and then finds nothing to remove.
    if (d.exec(QStringLiteral("DELETE FROM SaleOff WHERE SaleOffId = ?"), {saleOffId}).numRowsAffected() != 1)
        return false;
    kind->unbook(d, off);
    t.commit();
    return true;
}

} // namespace SaleDiscounts

} // namespace goods
