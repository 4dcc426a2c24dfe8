#pragma once
// A member's credit account (table Variz): the balance of a solar year and the cash paid out of
// it at the desk. The payment line and its audit row are written in one transaction under the
// bank deposit's lock, with the balance read again inside it, so neither a second workstation
// nor a deposit run meanwhile can pay the same credit twice.

#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace money {

// A payment refused for the account's own reason; nothing was written.
class CreditRefused : public TLib::SaveRefusal
{
public:
    explicit CreditRefused(const QString &reason) : TLib::SaveRefusal(reason) {}
    QString reason() const { return text(); }
};

namespace CreditData {

// "مبلغ وارد شده بیشتر از مانده اعتبار است."
QString overBalanceText();

// Σ Amount of the member's lines of the year; 0 without lines.
qint64 balance(db::Database &d, qint64 personCode, int year);

// The member's case file and Name + " " + Family (a missing part empty); nullopt for no person.
struct Holder
{
    QVariant FolderId;
    QString name;
};
std::optional<Holder> holder(db::Database &d, qint64 personCode);

// Cash paid out of the account: a line with Bestankar 0 and the amount negative, booked in
// `year` (the year whose balance it is paid from), SyncState 1.
struct CashOut
{
    qint64 personCode = 0;
    int year = 0;
    int KhadamatTypeId = 0;
    int HesabId = 0;
    QString Date;
    qint64 amount = 0; // rials, at least 1
    QString title;
};

// Writes the line and its audit row (form and action as given) inside the caller's transaction,
// after taking the deposit lock and reading the balance again. Returns the new VarizID. Throws
// CreditRefused (amount below 1 or above the balance) or db::DbError.
qint64 payOut(db::Database &d, const CashOut &payment, const QString &formName, const QString &actionName);

// The cash receipt's one row (receiptDataset of the line's ReceiptRow): the line's columns with
// KhadamatType, Hesab, PersonInfo, OrderCode, FolderType, FolderId and ABSAmount (the absolute
// amount as digits). Empty when none.
QVariantMap receiptRow(db::Database &d, qint64 varizId);

} // namespace CreditData

} // namespace money
