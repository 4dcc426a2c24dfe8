#pragma once
// Table DirectPayment: the one writer of its rows besides the order run. Every function works
// inside the caller's transaction on the database it is given, with bound values.
//
// What every write keeps (whoever calls it):
// - the key is the database's own, read back from the insert;
// - Year is the first four characters of Date;
// - a goods row (Kala_Code given) is payment type 2;
// - payee -1 is the case file's head of household (Sarparast = 1); none is refused;
// - the national code is stored only on the general case file (a person without a case file);
// - CreateInfo is written once, EditInfo at every save;
// - SyncState: a new row NULL (a group payment's row 1), a save from an editor opened on an existing row 2;
// - a row without FolderId gets its payee's case file when it is edited.

#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct DirectPayment
{
    qint64 DirectPaymentId = 0; // 0: a new row
    qint64 FolderId = 0;        // 0: none (the group payment writes none)
    qint64 Person_Code = -1;    // -1: the case file's head of household
    int KhadamatTypeId = 0;
    int HesabId = 0;
    QString Date; // "yyyy/mm/dd"
    int PaymentTypeID = 1;
    qint64 Amount = 0;
    QString DirectpaymentTitle;
    QString Cmnt;
    std::optional<qint64> Kala_Code;
    std::optional<int> KalaCount;
    QString NationalCode;
    // as stored; the writer sets these itself
    int Year = 0;
    QString CreateInfo;
    QString EditInfo;
    std::optional<int> SyncState;
};

// A write refused before anything was stored, for the Persian reason a screen shows as it is.
class DirectPaymentRefused : public TLib::SaveRefusal
{
public:
    explicit DirectPaymentRefused(const QString &reason) : TLib::SaveRefusal(reason) {}
    QString reason() const { return text(); }
};

namespace DirectPaymentData {

// New and ToEdit: the payment dialogs. Group: a row of the group payment, stored with SyncState 1
// and the national code as listed (the case file is not written: the rows name none).
enum class Opened { New, ToEdit, Group };

// The subsystem-5 rows booked with fixed values: shop discount, voucher delivery, dowry completion.
enum class FixedKind { ShopDiscount = 5, VoucherDelivery = 130, DowryCompletion = 131 };

// "سرپرست برای این پرونده مشخص نشده است.": a payment for payee -1 on a case file without a head.
QString noHeadText();

// Stores the row (inserts when DirectPaymentId is 0, else updates it) and returns its key.
// generalFolderId: the general case file. Throws DirectPaymentRefused (no head of household,
// a date without its year, the row gone) or db::DbError.
qint64 save(db::Database &d, const DirectPayment &payment, Opened opened, qint64 generalFolderId);

// A row booked with the fixed values of its kind: account 1, payment type 2, the case file's
// main person, today's date and the current solar year, both stamps, SyncState NULL.
// nationalCode only for a booking on the general case file. Returns the key.
qint64 bookFixed(db::Database &d, FixedKind kind, qint64 folderId, qint64 amount, const QString &title,
                 const QString &cmnt, const QString &nationalCode = {});

// The stored row; nullopt when there is none.
std::optional<DirectPayment> read(db::Database &d, qint64 id);

// Opening a stored row to edit it: a row without FolderId first gets its payee's case file
// (when the payee has one). Returns the row as it then stands; nullopt when there is none.
std::optional<DirectPayment> openToEdit(db::Database &d, qint64 id);

// Deletes the row and writes its audit row ("حذف پرداخت مستقیم " + title + " به مبلغ " + amount
// + " در پرونده به شماره " + case file; comment the key). False when the row was already gone.
bool remove(db::Database &d, qint64 id, const QString &title, qint64 amount, const QString &folderText,
            const QString &formName, const QString &actionName);

// A statement line's invoice amounts (the Zelto line also its full, insured and uninsured
// amounts); an empty one is stored as NULL.
struct InvoiceAmounts
{
    std::optional<qint64> FaktorAmount;
    std::optional<qint64> FullAmount;
    std::optional<qint64> BimehAmount;
    std::optional<qint64> AzadAmount;
};
void setInvoiceAmounts(db::Database &d, qint64 id, const InvoiceAmounts &amounts);

// Deletes the row without an audit row: a statement line goes together with its link.
bool erase(db::Database &d, qint64 id);

// The receipt's one row (dataset "frxDBDataset1"), column name -> value: the payment's columns
// with OrderCode, KhadamatType, Hesab, PersonInfo (payee's Name + " " + Family), the payee's
// FolderId and NatCode, and the payment's own case file as PaymentFolderId. Empty when none.
QVariantMap receiptRow(db::Database &d, qint64 id);

// The payee's name (Name + " " + Family) and case file; nullopt when there is no such person.
struct Payee
{
    qint64 Person_Code = 0;
    qint64 FolderId = 0;
    QString name;
};
std::optional<Payee> payee(db::Database &d, qint64 personCode);

} // namespace DirectPaymentData

} // namespace money
