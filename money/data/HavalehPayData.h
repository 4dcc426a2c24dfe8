#pragma once
// Paying a remittance (Havaleh) in part or whole: the payment row (HavalehPay) and the
// remittance's RemainAmount, Paid and Active change together in one transaction, guarded so that
// no two workstations pay more than is left; and a payment's scans (havalehPayPic).
//
// Goods remittances are paid by units in exact integers: after u of KalaCount units,
// floor(u * Amount / KalaCount) rials are paid, and the units reaching KalaCount take exactly
// what remains, so every remittance settles at 0.

#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
}

namespace money {

// What the payment dialog shows of a remittance and of its payee.
struct Remittance
{
    qint64 HavalehId = 0;
    qint64 Person_Code = 0;
    QVariant FolderId;
    QString PersonName; // Name + " " + Family
    QString OrderId, OrderCode, HavalehTitle, Hesab, Date, KhadamatType, KhadamatGroup, Cmnt, KalaName;
    int HesabId = 0;
    int HavalehTypeID = 0; // 1 cash, 2 cheque, 3 drug, 4 goods
    int PaymentTypeID = 0; // 1 money, 2 goods
    qint64 Amount = 0;
    qint64 RemainAmount = 0;
    qint64 KalaCount = 0;
    qint64 Kala_Code = 0;
};

// A payment refused for the kind's own reason, before anything was written.
class PaymentRefused : public TLib::SaveRefusal
{
public:
    explicit PaymentRefused(const QString &reason) : TLib::SaveRefusal(reason) {}
    QString reason() const { return text(); }
};

namespace HavalehPayData {

// "حواله نقدی", "حواله چک", "حواله دارو", "حواله کالا" for kinds 1 to 4; empty for others.
QString kindText(int kind);
// The kind's refusal of an amount or count that cannot be paid.
QString refusalText(int kind);

// The remittance with its order, account, service, goods and payee; nullopt when it is gone.
std::optional<Remittance> read(db::Database &d, qint64 havalehId);

// Units of a goods remittance already paid: the largest u <= kalaCount with
// floor(u * amount / kalaCount) <= amount - remain.
qint64 unitsPaid(qint64 amount, qint64 kalaCount, qint64 remain);
// Units still to pay.
qint64 unitsLeft(qint64 amount, qint64 kalaCount, qint64 remain);
// What `units` more cost; the units reaching kalaCount cost exactly `remain`.
qint64 goodsAmount(qint64 amount, qint64 kalaCount, qint64 remain, qint64 units);

// What the cashier typed, and what is written with it.
struct Payment
{
    qint64 havalehId = 0;
    QString typed; // the amount in rials (kinds 1-3) or the count of units (kind 4), separators allowed
    QString comment;
    QString pharmacy; // drug remittances
};

// What was paid.
struct Paid
{
    qint64 HavalehPayID = 0;
    qint64 amount = 0;
    qint64 units = 0;      // goods
    Remittance remittance; // as it stood before the payment
};

// Pays in one transaction: the remittance's RemainAmount falls (never below 0: another
// workstation's payment is seen), Paid 1, Active while something remains, EditInfo; then the
// payment row (SyncState 1, Cheque 0 only for cash). Throws PaymentRefused (empty, 0, more than
// remains, unknown kind, the remittance gone) or db::DbError; nothing is written then.
Paid pay(db::Database &d, const Payment &payment);

// The stored file keys of a payment's scans (Pic1..Pic3, empty where none).
QStringList scanKeys(db::Database &d, qint64 havalehPayId);

} // namespace HavalehPayData

} // namespace money
