/*
 * Stores a case file's income rows and keeps the total on its Folder row in step with them. Saving
 * and removing both change the Daramad row first and then add up the case file's rows afresh
 * inside the same transaction, instead of applying the difference. The case file is marked changed
 * only when the stored total really moves.
 */
#include "casefiles/data/IncomeData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonRules.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <optional>

namespace casefiles {

namespace IncomeData {

QList<QPair<int, QString>> types(db::Database &database)
{
    QList<QPair<int, QString>> out;
    QSqlQuery q =
        database.exec(QStringLiteral("SELECT DaramadTypeId, DaramadTypeName FROM DaramadType ORDER BY DaramadTypeId"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

std::optional<Income> load(db::Database &database, qint64 folderId, qint64 daramadId)
{
    // Both keys must match, so an income id belonging to another case file gives nullopt.
    QSqlQuery q = database.exec(QStringLiteral("SELECT Price, Details, DaramadTypeId, Year, AsarGozar FROM Daramad "
                                               "WHERE FolderId = ? AND DaramadId = ?"),
                                {folderId, daramadId});
    if (!q.next())
        return std::nullopt;
    Income i;
    i.DaramadId = daramadId;
    i.FolderId = folderId;
    i.Price = q.value(0).toLongLong();
    i.Details = q.value(1).toString();
    i.DaramadTypeId = q.value(2).toInt();
    i.Year = q.value(3).toString();
    i.AsarGozar = q.value(4).toInt() != 0;
    return i;
}

namespace {

// The case file's incomes added up; nullopt when there is none. Refused (ValueGuard::MsgSum) past
// the money limit, so a total that no longer fits is never stored.
std::optional<qint64> total(db::Database &database, qint64 folderId)
{
    QSqlQuery q = database.exec(QStringLiteral("SELECT Price FROM Daramad WHERE FolderId = ?"), {folderId});
    std::optional<qint64> sum;
    // The first row starts from 0, and the optional stays empty only when there are no rows.
    // Prices 300 and 200 give 500, while a single row priced 0 gives 0, not nullopt.
    while (q.next())
        sum = ValueGuard::addMoney(sum.value_or(0), q.value(0).toLongLong());
    return sum;
}

} // namespace

qint64 sum(db::Database &database, qint64 folderId)
{
    return total(database, folderId).value_or(0);
}

void refreshAmountMonth(db::Database &database, qint64 folderId)
{
    // With no income row left the monthly income is cleared, unknown rather than a stated zero.
    const std::optional<qint64> sum = total(database, folderId);
    // The WHERE clause lets the update touch the row only if the value differs: with 500 stored
    // and a sum of 500 nothing matches and no mark follows. NULL needs its own test because NULL
    // <> 500 is not true in SQL.
    QSqlQuery q =
        !sum ? database.exec(QStringLiteral(
                                 "UPDATE Folder SET AmountMonth = NULL WHERE FolderId = ? AND AmountMonth IS NOT NULL"),
                             {folderId})
             : database.exec(QStringLiteral("UPDATE Folder SET AmountMonth = ? WHERE FolderId = ? AND "
                                            "(AmountMonth IS NULL OR AmountMonth <> ?)"),
                             {*sum, folderId, *sum});
    if (q.numRowsAffected() > 0)
        PersonRules::markFolderChanged(database, folderId);
}

// Taken by value because a new row's key is written into it before being returned. Year is stored
// only on insert; for an existing row income.Year is not used.
qint64 save(db::Database &database, Income income)
{
    ValueGuard::folderNo(income.FolderId);
    ValueGuard::money(income.Price, QStringLiteral("Price"));
    const QVariant type = income.DaramadTypeId > 0 ? QVariant(income.DaramadTypeId) : QVariant();
    const QVariant details = income.Details.isEmpty() ? QVariant() : QVariant(income.Details);
    db::Transaction tx(database);
    if (income.DaramadId > 0) {
        updateShownRow(database,
                       QStringLiteral("UPDATE Daramad SET DaramadTypeId = ?, Details = ?, Price = ?, AsarGozar = ? "
                                      "WHERE FolderId = ? AND DaramadId = ?"),
                       {type, details, income.Price, income.AsarGozar ? 1 : 0, income.FolderId, income.DaramadId});
    } else {
        income.DaramadId =
            db::insertWithNewKey(database, QStringLiteral("DaramadId"), QStringLiteral("Daramad"), [&](qint64 key) {
                database.exec(
                    QStringLiteral("INSERT INTO Daramad (DaramadId, FolderId, Year, DaramadTypeId, Details, "
                                   "Price, AsarGozar) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {key, income.FolderId, income.Year, type, details, income.Price, income.AsarGozar ? 1 : 0});
            });
    }
    // Must follow the row change and precede the commit: the sum has to include the new price, and
    // a refused total throws here, before anything is committed.
    refreshAmountMonth(database, income.FolderId);
    tx.commit();
    return income.DaramadId;
}

void remove(db::Database &database, qint64 folderId, qint64 daramadId)
{
    db::Transaction tx(database);
    // A key pair that matches no row deletes nothing, and the total is still recomputed; removing
    // the last row leaves AmountMonth NULL.
    database.exec(QStringLiteral("DELETE FROM Daramad WHERE FolderId = ? AND DaramadId = ?"), {folderId, daramadId});
    refreshAmountMonth(database, folderId);
    tx.commit();
}

} // namespace IncomeData

} // namespace casefiles
