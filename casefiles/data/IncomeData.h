#pragma once
// The income rows (Daramad) of a case file and its monthly income: Folder.AmountMonth is kept
// equal to the sum of every income row of the case file, whatever its year or effective flag.
// A change that moves AmountMonth marks the case file changed for the register. An amount the
// money fields would not take, a case-file number below 1 or a total past the money limit is
// refused with ValueGuard::Refused and nothing is written. Database errors are thrown as
// db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

struct Income
{
    qint64 DaramadId = 0; // 0 for a new row
    qint64 FolderId = 0;
    QString Year;
    int DaramadTypeId = 0; // 0: none
    QString Details;
    qint64 Price = 0;
    bool AsarGozar = true;
};

namespace IncomeData {

// The income types in key order: (DaramadTypeId, DaramadTypeName).
QList<QPair<int, QString>> types(db::Database &database);
// The text of the type that means "no income": its amount is 1.
inline const QString NoIncome = QStringLiteral("فاقد درآمد");

std::optional<Income> load(db::Database &database, qint64 folderId, qint64 daramadId);
// Inserts (DaramadId 0: new key, maximum plus one) or changes the row, then sets AmountMonth,
// in one transaction. Returns the row's key.
qint64 save(db::Database &database, Income income);
// Deletes the row and sets AmountMonth, in one transaction.
void remove(db::Database &database, qint64 folderId, qint64 daramadId);

// The sum of every income row of the case file (0 when none).
qint64 sum(db::Database &database, qint64 folderId);
// Sets AmountMonth to the sum, or clears it when no row is left; SyncState 2 when that moved it. Runs in the caller's
// transaction.
void refreshAmountMonth(db::Database &database, qint64 folderId);

} // namespace IncomeData

} // namespace casefiles
