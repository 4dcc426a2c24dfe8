#pragma once
// The payment desks' reads and writes: the lists of one case file (or one member) and year, and
// the actions on remittances (Havaleh), their payments (HavalehPay) and credit lines (Variz).
// Every write runs in one transaction on the database it is given, with its audit row, and
// reads what it changes inside that transaction, so values another workstation changed since
// the list was read are never written back.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Database;
}

namespace money {

// The three desks: every kind; cash and cheque remittances with cash payments; drug and goods
// remittances with non-cash payments.
enum class DeskKind { General, Cash, NonCash };

namespace PaymentDeskData {

// Whose lists: a member when personCode is not 0, else every member of the case file; one year.
struct Owner
{
    qint64 folderId = 0;
    qint64 personCode = 0;
    int year = 0;
};

// What the desk shows of a case file above its lists, read in one statement.
struct FolderHeader
{
    bool exists = false;
    bool active = false;
    bool deleted = false; // Hazf
    // The name label: Name + " " + Family of the case file's first person (headOnly false) or
    // of its head of household; empty when there is none.
    QString name;
    QVariant mainPerson; // MainPersonId, the member chosen first; invalid when none
};
FolderHeader folderHeader(db::Database &d, qint64 folderId, bool headOnly);

// Remittances of the owner and year, narrowed by the desk's kinds. Key HavalehId; columns
// OrderId, OrderCode, HavalehTitle, Date, KhadamatGroup, KhadamatType, Hesab, KalaName,
// KalaGroupName, Cmnt, Amount, RemainAmount, Paid, Active, PaymentTypeID, HavalehTypeID,
// Person_Code, FolderId.
ListQuery remittances(DeskKind kind, const Owner &owner);
// Payments of one remittance. Key HavalehPayID; Date, HavalehType, Comment, Amount.
ListQuery remittancePayments(qint64 havalehId);
// Credit lines. Key VarizID; VarizTitle, OrderId, Date, Cmnt, KhadamatGroup, KhadamatType,
// Hesab, Amount, Bedehkar, BestankarVal, Person_Code, Year.
ListQuery credits(const Owner &owner);
// Direct payments, narrowed by the desk's payment type. Key DirectPaymentId; PaymentType,
// DirectpaymentTitle, OrderId, Date, Cmnt, KhadamatGroup, KhadamatType, Hesab, Amount,
// PaymentTypeID, NationalCode, Person_Code, FolderId.
ListQuery directPayments(DeskKind kind, const Owner &owner);

// Deletes a payment of a remittance with its scans (their files once the transaction commits):
// the remittance's RemainAmount rises by the payment's stored amount, Paid says whether payments
// are left, Active is 1; with its audit row. Returns the remittance's key; 0 when the payment was
// already gone.
qint64 deletePayment(db::Database &d, qint64 havalehPayId, const QString &formName, const QString &actionName);

enum class RemittanceDelete { Deleted, HasPayments, Gone };
// Deletes a remittance without payments, with its audit row. One with payments is left as it is.
RemittanceDelete deleteRemittance(db::Database &d, qint64 havalehId, const QString &formName,
                                  const QString &actionName);

// Makes RemainAmount, Paid and Active of the remittance agree with its payments, from the
// stored values. False when the remittance is gone.
bool repair(db::Database &d, qint64 havalehId);

// Deletes a credit line with its audit row; false when it was already gone. A deposit run's debit
// (service 110, Bestankar 0) that a row of the deposit list of its date stands on is refused
// with depositDebitText: the bank is paid that amount, so the credit must stay taken. Runs
// under the deposit run's lock.
QString depositDebitText(const QString &date);
bool deleteCredit(db::Database &d, qint64 varizId, const QString &folderText, const QString &formName,
                  const QString &actionName);

// The reprint's one row (receiptDataset of the payment's ReceiptRow), column name -> value:
// HavalehPayID, HavalehId, Amount, HavalehType, Date, Cheque, Comment, Year, Person_Code, OrderId,
// Hesab, KhadamatType, KhadamatGroup, Name, Family, OrderCode, FolderId, FolderType,
// PaymentTypeID, HavalehTypeID. Empty when none.
QVariantMap paymentReceiptRow(db::Database &d, qint64 havalehPayId);

} // namespace PaymentDeskData

} // namespace money
