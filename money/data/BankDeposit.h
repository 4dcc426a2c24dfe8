#pragma once
// The bank deposit run: every covered member of an active case file (not the general one) with
// an account number and a positive credit balance in the year gets a debit line (service type
// 110) booking the balance out of the account, and the deposit list (tmpVariz) of the date a
// row per member with what to transfer. One transaction under the deposit's lock, set-based; a
// second run for the same date adds only credit that arrived in between. The list of a date is
// read by DepositList.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <stdexcept>

namespace db {
class Database;
}
namespace foundation {
struct ServiceContext;
} // namespace foundation

namespace money {

namespace BankDeposit {

// The service type of the run's debit lines (Bestankar 0).
inline constexpr int kDepositService = 110;

// A new deposit date that is no solar date; nothing was written.
class InvalidDate : public std::runtime_error
{
public:
    InvalidDate();
    static QString message(); // "تاریخ واریز فعلی نامعتبر است."
};

struct Result
{
    int members = 0;
    qint64 total = 0;
};

// year: the balance year; newDate: the deposit date of the list; oldDate: the previous deposit
// date, named in the lines' comment when it is a valid earlier date. ctx.stamp stamps the lines.
// Throws InvalidDate, or db::DbError with nothing written.
Result run(ServiceContext &ctx, int year, const QString &newDate, const QString &oldDate);

// The statements run() runs after the lock, in order, with their values: book the lines, grow
// the date's rows, add the new rows, sum what was booked. For the benchmark, to run them bare.
struct Statement
{
    QString sql;
    QVariantList binds;
};
QList<Statement> statements(const QString &stamp, int year, const QString &newDate, const QString &oldDate,
                            qint64 generalFolder, qint64 lastKeyBefore);

} // namespace BankDeposit

// The deposit list of a date, as the deposit screen shows, prints and writes it to the banks.
namespace DepositList {

// Key VarizId; Person_Code, Date, Amount, Name, Family, FamilyOrder, BankNumber, NatCode,
// FolderId, BankSheba, FolderType; bound :Date.
ListQuery rows(const QString &date);

// Every row of the date's list, read whole in one statement, for the bank files and the print
// (never the rows a list screen happens to have read): column name -> value, the columns of
// rows(). In the order of sortField (one of those columns, text in Persian order; any other or
// empty: by family name), the key breaking ties.
QList<QVariantMap> allRows(db::Database &d, const QString &date, const QString &sortField = {},
                           Qt::SortOrder order = Qt::AscendingOrder);

} // namespace DepositList

} // namespace money
