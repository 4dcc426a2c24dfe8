#pragma once
// The discounts of a sale (table SaleOff). Each kind books aid of its own elsewhere and removes
// exactly what it booked; the common part (a final sale only, never more than the sale still
// has to pay, the SaleOff row) is here. Every function runs in one transaction (a savepoint
// inside the caller's) on the database it is given, with bound values.

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/InvoiceStates.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace goods {

enum OffKind { OffVoucher = 1, OffDirectPayment = 4, OffDowryCredit = 5 };

// The sale a discount is booked for, as it stands inside the discount's transaction.
struct DiscountedSale
{
    qint64 SaleNo = 0;
    qint64 FolderId = 0;
    QString NationalCode;
    qint64 payable = 0; // SumFaktor minus the discounts already given
};

// A stored discount.
struct SaleOffRow
{
    qint64 SaleOffId = 0;
    qint64 SaleNo = 0;
    qint64 Amount = 0;
    int OffTypeId = 0;
    qint64 RefrenceId = 0;
};

// What a kind booked: the discount's RefrenceId and its amount.
struct Booked
{
    qint64 reference = 0;
    qint64 amount = 0;
};

// One kind of discount: what it books and how it is taken back.
class SaleDiscountKind
{
public:
    virtual ~SaleDiscountKind() = default;
    virtual int offTypeId() const = 0;
    // Books the aid for `amount` (comment: the sale's comment box) and returns the key of what
    // it booked, the discount's RefrenceId, with the amount booked (a voucher books its group's
    // amount as read in its delivery). Throws Refusal with a Persian reason.
    virtual Booked book(db::Database &d, const DiscountedSale &sale, qint64 amount, const QString &cmnt) const = 0;
    // Removes what `off` booked, when it is still there and still this sale's.
    virtual void unbook(db::Database &d, const SaleOffRow &off) const = 0;
};

// The direct payment of service 5 on the case file's main person.
class DirectPaymentDiscount : public SaleDiscountKind
{
public:
    int offTypeId() const override { return OffDirectPayment; }
    Booked book(db::Database &d, const DiscountedSale &sale, qint64 amount, const QString &cmnt) const override;
    void unbook(db::Database &d, const SaleOffRow &off) const override;

    // "خطا : رابط پرونده مشخص نشده است  عملیات قابل انجام نیست"
    static QString noMainPersonText();
    // The payment's title: "  تخفیف در فاکتور فروشگاه به شماره  " + the sale number.
    static QString title(qint64 saleNo);
};

// A debit on the sale's dowry file (Sale.ID), checked against the file's balance and written
// under the file's lock in the discount's transaction; refused on a completed file.
class DowryCreditDiscount : public SaleDiscountKind
{
public:
    int offTypeId() const override { return OffDowryCredit; }
    Booked book(db::Database &d, const DiscountedSale &sale, qint64 amount, const QString &cmnt) const override;
    void unbook(db::Database &d, const SaleOffRow &off) const override;
};

// The kinds this program books, by OffTypeId; nullptr for a kind it does not know.
const SaleDiscountKind *discountKind(int offTypeId);

namespace SaleDiscounts {

// What adding a discount did: `change.done` with the new SaleOffId, or the sale's state as found
// when it is no longer final.
struct Added
{
    StateChange change;
    qint64 SaleOffId = 0; // 0: the kind booked 0, so no discount row
    qint64 Amount = 0;    // what the kind booked and the discount took
};

// Adds a discount of `kind` to a final sale, of the amount the kind booked. Refused (Refusal,
// aboveRemainingText()) when that amount exceeds what the sale still has to pay, and with the
// kind's own reasons. A kind that booked 0 (a voucher group of no worth) adds no discount row.
Added add(db::Database &d, const SaleDiscountKind &kind, qint64 saleNo, qint64 amount, const QString &cmnt);
// Removes the discount with what it booked. False when it was already gone.
bool remove(db::Database &d, qint64 saleOffId);

// "مبلغ تخفیف از مانده قابل پرداخت فاکتور بیشتر است"
QString aboveRemainingText();

} // namespace SaleDiscounts

} // namespace goods
