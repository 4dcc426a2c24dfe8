/*
 * Reads a single statement of account by its key, and stores one together with its audit row. save
 * handles both a new statement and a change: the optional key in the row decides which, and both
 * paths meet at one audit write. The statement and the audit row use the same database handle
 * inside saveInTransaction, so neither is kept without the other.
 */
#include "money/data/StatementData.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QSqlQuery>

namespace money {

namespace StatementData {

std::optional<SorateHesabRow> read(db::Database &database, qint64 sorateHesabId)
{
    QSqlQuery q =
        database.exec(QStringLiteral("SELECT SorateHesabId, FolderId, SorateHesabDate, Title FROM SorateHesab "
                                     "WHERE SorateHesabId = ?"),
                      {sorateHesabId});
    if (!q.next())
        return std::nullopt;
    return SorateHesabRow{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString().trimmed(),
                          q.value(3).toString()};
}

SaveOutcome save(db::Database &database, const SorateHesabRow &row, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("شماره صورت حساب"), [&](db::Database &d) -> qint64 {
        // Taken once, so a new statement starts with equal CreateInfo and EditInfo.
        const QString stamp = TLib::UserInfo();
        qint64 key = 0;
        QString work;
        if (row.SorateHesabId) {
            key = *row.SorateHesabId;
            // FolderId and CreateInfo are left out: a change can't move a statement to another
            // case file, and the stamp of its creation stays.
            updateShownRow(d,
                           QStringLiteral("UPDATE SorateHesab SET SorateHesabDate = ?, Title = ?, EditInfo = ? "
                                          "WHERE SorateHesabId = ?"),
                           {row.SorateHesabDate, row.Title, stamp, key});
            work = QStringLiteral("ويرايش اطلاعات صورت حساب پرونده ");
        } else {
            key =
                db::insertWithNewKey(d, QStringLiteral("SorateHesabId"), QStringLiteral("SorateHesab"), [&](qint64 k) {
                    // The insert takes its key from k, since the outer key is still 0 until
                    // insertWithNewKey returns.
                    d.exec(QStringLiteral("INSERT INTO SorateHesab (SorateHesabId, FolderId, "
                                          "SorateHesabDate, Title, CreateInfo, EditInfo) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {k, row.FolderId, row.SorateHesabDate, row.Title, stamp, stamp});
                });
            work = QStringLiteral("ثبت اطلاعات صورت حساب پرونده ");
        }
        // The case file number here comes from the caller's row, for a change as well, so the
        // caller must fill FolderId even though the UPDATE doesn't store it.
        LogData::write(d, {.Work = work + QString::number(row.FolderId),
                           .Cmnt = QString::number(row.FolderId),
                           .TableName = QStringLiteral("SorateHesab"),
                           .TableIdName = QStringLiteral("SorateHesabId"),
                           .TableIdValue = key,
                           .FormName = QStringLiteral("SorateHesabEditForm"),
                           .ActionName = QStringLiteral("aSave")});
        return key;
    });
}

} // namespace StatementData

} // namespace money
