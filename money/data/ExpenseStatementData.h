#pragma once
// Expense statements (Faktor) and their lines (FaktorDetails, each linking one direct payment).
// Every write is one transaction with bound values; a line's payment and its link are stored and
// deleted together, so no payment is left paid on no statement. Every write of a statement or its
// lines locks the statement's row first, so two workstations writing lines of one statement at
// once leave its sums (FaktorSum) equal to its lines.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/lib/TLibData.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct ExpenseStatement
{
    int FaktorId = 0; // 0: not stored yet
    QString FaktorDate;
    qint64 FolderId = 0;
    QString CreateInfo;
    QString EditInfo;
};

// A statement write refused before anything was stored, with the Persian reason to show.
class ExpenseStatementRefused : public TLib::SaveRefusal
{
public:
    explicit ExpenseStatementRefused(const QString &reason) : TLib::SaveRefusal(reason) {}
    QString reason() const { return text(); }
};

namespace ExpenseStatementData {

// "فاکتور دارای جزئییات است و حذف آن امکان پذیر نیست"
QString hasLinesText();

std::optional<ExpenseStatement> read(db::Database &d, int faktorId);

// Stores the header: a new one (FaktorId 0) gets the greatest key plus one and both stamps, a
// stored one a new EditInfo. Returns the key. Refused without a date or without a case file that
// exists.
int saveHeader(db::Database &d, const ExpenseStatement &statement);

// Stores a line of the statement: the payment (new when its key is 0, else a change, which marks
// it for upload again), its invoice amounts and, for a new line, the link. Returns the payment's
// key. Throws DirectPaymentRefused, ExpenseStatementRefused (no such statement) or db::DbError;
// nothing is stored then.
qint64 saveLine(db::Database &d, int faktorId, const DirectPayment &payment,
                const DirectPaymentData::InvoiceAmounts &amounts, qint64 generalFolderId);

// Deletes the line's link and its payment together. False when the statement has no such line.
bool removeLine(db::Database &d, int faktorId, qint64 paymentId);

// Deletes a statement without lines; refused (hasLinesText) with lines. False when it was gone.
bool remove(db::Database &d, int faktorId);

// The statement a payment is a line of; nullopt when it is on none.
std::optional<int> statementOfPayment(db::Database &d, qint64 paymentId);

// Why a statement line's payment is not deleted on its own: names the statement.
QString paymentOnStatementText(int faktorId);

// The case file a statement is for, as its header and its line dialogs show it.
struct FolderInfo
{
    qint64 FolderId = 0;
    qint64 MainPersonId = 0;
    QString Name;
    QString Family;
    std::optional<int> DarsadMosharekat;
};
std::optional<FolderInfo> folderInfo(db::Database &d, qint64 folderId);

// A stored line: its payment and its invoice amounts; nullopt when the payment is gone.
struct StatementLine
{
    DirectPayment payment;
    DirectPaymentData::InvoiceAmounts amounts;
};
std::optional<StatementLine> readLine(db::Database &d, qint64 paymentId);

// The list's date condition.
enum class DateOperator { None = 0, Equal = 1, After = 2, Before = 3, Through = 4 };

struct ListFilter
{
    DateOperator dateOperator = DateOperator::None;
    QString start;
    QString end; // Through only; empty lists nothing
    std::optional<qint64> folderId;
    std::optional<int> hesabId;
};

// The list: one row per statement and account of its lines (a statement without lines once, with
// empty sums). The sums are the ones the database keeps per statement and account (FaktorSum),
// so a long list shows its first rows without adding up every line. Columns: RowKey (the list's key), FaktorId,
// FaktorDate, FolderId, Name, Family, FolderType, SumFaktorAmount, SumAmount, HesabName, HesabId, CreateInfo, EditInfo.
ListQuery listQuery(const ListFilter &filter);

} // namespace ExpenseStatementData

} // namespace money
