/*
 * Reads and sets an account's three ledger codes and fills the choice lists of payment methods and
 * users. The two lists share one helper that turns a query into key and text pairs.
 */
#include "money/data/MoneyListData.h"

#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace money::MoneyListData {

Ledger hesabLedger(db::Database &d, qint64 hesabId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Kol, Moien, Tafsily FROM Hesab WHERE HesabId = ?"), {hesabId});
    if (!q.next())
        return {};
    // Null codes read as 0, the value setHesabLedger does not accept.
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

bool setHesabLedger(db::Database &d, qint64 hesabId, const Ledger &codes)
{
    // The codes are stored only as a full set: a single 0 returns false before anything is
    // written.
    if (codes.Kol == 0 || codes.Moien == 0 || codes.Tafsily == 0)
        return false;
    d.exec(QStringLiteral("UPDATE Hesab SET Kol = ?, Moien = ?, Tafsily = ? WHERE HesabId = ?"),
           {codes.Kol, codes.Moien, codes.Tafsily, hesabId});
    return true;
}

namespace {
// The SQL must give the key in its first column and the text in its second; rows keep the query's
// order.
QList<LookupItem> items(db::Database &d, const QString &sql)
{
    QList<LookupItem> rows;
    for (QSqlQuery q = d.exec(sql); q.next();)
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}
} // namespace

QList<LookupItem> paymentMethods(db::Database &d)
{
    return items(d,
                 QStringLiteral("SELECT PardakhtTypeId, PardakhtTypeName FROM PardakhtType ORDER BY PardakhtTypeId"));
}

QList<LookupItem> users(db::Database &d)
{
    return items(d, QStringLiteral("SELECT UserId, COALESCE(Name, '') || ' ' || COALESCE(Family, '') FROM Users "
                                   "ORDER BY UserId"));
}

} // namespace money::MoneyListData
