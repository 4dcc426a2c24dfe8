#pragma once
// A dowry file's account (JahiziehAcc) and the rows that write into it: supporters' pledges,
// transfers to contracted shops, credits typed by hand and the dowry shop's discounts. A source
// row and its one ledger row (found by file, TableName and TableID) are written together in one
// transaction, under the dowry file's row lock, and refused on a completed file. Debits never
// take the balance below zero: the check and the debit run in the same transaction. Values are
// bound; amounts are 64-bit rials.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "goods/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace goods::DowryLedger {

// The sources a ledger row names in TableName; empty: a credit typed by hand.
inline constexpr const char *kPledgeTable = "JahiziehHamy";
inline constexpr const char *kTransferTable = "JahiziehHavaleh";
inline constexpr const char *kSaleTable = "Sale";

QString pledgeTitle();    // "اعتبار حامی جهیزیه"
QString transferTitle();  // "تحویل حواله خارجی"
QString creditTitle();    // "اعتبار تحویل جهیزیه"
QString saleTitle();      // "ثبت تخفیف از اعتبار "
QString overCreditText(); // "اعتبار وارد شده نمی تواند از اعتبار کل بیشتر باشد"
QString noCreditText();   // "اعتباری وجود ندارد"
QString aboveBalanceText(); // "اعتبار درخواستی بیشتر از اعتبار موجود است"
QString goodsCountText();   // a goods pledge without a count of at least one
QString notHandTypedText(); // a ledger row some other row wrote, opened as a typed credit
QString belowSpentText();   // a credit lowered or removed below what the file has spent

// The file's rows as the grids show them: JahiziehAccId, Date, Title, Cmnt, Amount, BedAmount
// (−Amount of a debit, else 0), BesAmount (Amount of a credit, else 0), BedOrBesStr ("بدهکار" /
// "بستانکار"), TableName.
ListQuery rows(qint64 fileId);
// SUM(Amount) of the file's rows; none when the file has no row at all.
std::optional<qint64> balanceIfAny(db::Database &d, qint64 fileId);
// The balance, 0 without rows.
qint64 balance(db::Database &d, qint64 fileId);

// Holds the file's row for the rest of the caller's transaction; false when the file is
// completed or gone. Every write of a file's rows starts here, so two workstations spending
// one credit, or a completion meanwhile, are taken one after the other.
bool lockOpen(db::Database &d, qint64 fileId);
// Inside a write holding the file: refused (TLib::SaveRefusal, belowSpentText) when the write
// took the balance below zero and below `balanceBefore`, the balance it found. A credit taken
// back must not be one the file has already spent.
void requireCovered(db::Database &d, qint64 fileId, qint64 balanceBefore);

// One ledger row as a writer composes it.
struct Entry
{
    QString Title;
    QString Date;
    qint64 Amount = 0; // signed: a debit negative
    bool debit = false;
    QString Cmnt;
    QString TableName; // empty: typed by hand
    qint64 TableID = 0;
};
// The row of (file, TableName, TableID) rewritten, or a new one appended when there is none.
// Runs inside the caller's transaction. Returns its JahiziehAccId.
qint64 write(db::Database &d, qint64 fileId, const Entry &entry);

// ---- pledges ----

struct Pledge
{
    std::optional<qint64> JahiziehHamyId; // none: a new pledge keyed maximum plus one
    qint64 JahiziehId = 0;
    std::optional<qint64> HamyId;
    QString Date;
    bool cash = true; // Price: True "نقدی", False "غیر نقدی"
    std::optional<qint64> Kala_Code;
    std::optional<qint64> Number;
    qint64 Amount = 0;
    QString Comment;
};
std::optional<Pledge> readPledge(db::Database &d, qint64 pledgeId);
// Stores the pledge and its credit row (Cmnt as composed by the editor). A cash pledge keeps no
// goods or count; a goods pledge needs goods and a count of at least one. A pledge moved to
// another file takes its credit row along; both files are held and neither may be completed.
// Refused (belowSpentText) when lowering or moving it leaves a file less than it has spent.
// Returns the pledge key.
SaveOutcome savePledge(db::Database &d, const Pledge &pledge, const QString &cmnt, const QObject *form);

// ---- transfers ----

struct Transfer
{
    std::optional<qint64> JahiziehHavalehId; // none: a new transfer
    qint64 JahiziehId = 0;
    std::optional<qint64> JahiziehShopId;
    std::optional<qint64> Kala_Code;
    qint64 Number = 0;
    qint64 Amount = 0;       // total price
    qint64 EtebarAmount = 0; // taken from the account
    qint64 PayAmount = 0;    // the rest, paid otherwise
    QString Date;
    QString Comment;
};
std::optional<Transfer> readTransfer(db::Database &d, qint64 transferId);
// What the transfer may take: the balance with the transfer's own present debit counted back;
// none when the file has no ledger row.
std::optional<qint64> availableFor(db::Database &d, qint64 fileId, qint64 transferId);
// Stores the transfer and its debit row. The credit used is at most the total price (the paid
// part is the rest) and refused (overCreditText) above the available credit as it stands in the
// save's transaction. Returns the transfer key.
SaveOutcome saveTransfer(db::Database &d, const Transfer &transfer, const QString &cmnt, const QObject *form);

// ---- credits typed by hand ----

// The amount of a typed credit row of the file; none when there is no such row.
struct Credit
{
    qint64 Amount = 0;
    QString TableName;
};
std::optional<Credit> readCredit(db::Database &d, qint64 fileId, qint64 accId);
// A typed credit, new (accId 0) or rewritten; a row written by a pledge, transfer or sale is
// refused (notHandTypedText), and so is a credit lowered below what the file has spent
// (belowSpentText). Returns the row's key.
SaveOutcome saveCredit(db::Database &d, qint64 fileId, qint64 accId, qint64 amount, const QObject *form);

// ---- the credit picker and the dowry shop ----

enum class Pick { Taken, NoCredit, AboveBalance };
// May `amount` be taken from the file's account now?
Pick check(db::Database &d, qint64 fileId, qint64 amount);
// Inside the caller's transaction: the file locked, the balance checked again, and one debit
// row of −amount for the sale written. Throws goods::Refusal with the picker's texts, or
// DowryData's closed text. Returns the new JahiziehAccId.
qint64 debitSale(db::Database &d, qint64 fileId, qint64 saleNo, qint64 amount);
// Removes the sale's debit row `accId` (only that sale's) under its file's lock; throws Refusal
// (DowryData's closed text) when the file is completed. Nothing when the row is gone.
void removeSaleDebit(db::Database &d, qint64 accId, qint64 saleNo);

// ---- the report of pledges ----

struct PledgeFilter
{
    std::optional<qint64> fileId;
    std::optional<qint64> hamyId;
    QString fromDate, toDate; // "yyyy/mm/dd", empty: open
};
// Every pledge with its file, supporter and goods under the filled filters: JahiziehHamyId,
// HamyId, HamyName, HamyFamily, HamyFullName, JahiziehId, AroosName, AroosFamily, AroosFullName,
// AroosNationalCode, FolderId, Date, KalaName, Number, Amount, Comment.
ListQuery pledgeReport(const PledgeFilter &filter);

} // namespace goods::DowryLedger
