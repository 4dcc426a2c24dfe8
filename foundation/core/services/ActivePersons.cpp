/*
 * Builds one counting query and uses it two ways: run directly with a bound case-file number, or
 * embedded in an UPDATE that stores the result on the case file.
 */
#include "foundation/core/services/ActivePersons.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

namespace foundation {

namespace ActivePersons {

QString countSql(const QString &folderExpr)
{
    // A NULL Deleted counts as 0, so such a person is included.
    return QStringLiteral("SELECT COUNT(*) FROM Person WHERE Person.FolderId = ") + folderExpr +
           QStringLiteral(" AND COALESCE(Person.Deleted, 0) = 0");
}

qint64 count(ServiceContext &ctx, qint64 folderId)
{
    return ctx.db.scalar(countSql(QStringLiteral("?")), {folderId}).toLongLong();
}

void refresh(ServiceContext &ctx, qint64 folderId)
{
    // Written only when it differs, so reading a case file changes nothing.
    const QString counted = QLatin1Char('(') + countSql(QStringLiteral("Folder.FolderId")) + QLatin1Char(')');
    // The subquery follows the row's own Folder.FolderId, so the single bind is the WHERE key.
    // NULL needs its own test, since NULL <> 3 is not true.
    ctx.db.exec(QStringLiteral("UPDATE Folder SET ActiveMemberNum = ") + counted +
                    QStringLiteral(" WHERE FolderId = ? AND (ActiveMemberNum IS NULL OR ActiveMemberNum <> ") +
                    counted + QLatin1Char(')'),
                {folderId});
}

} // namespace ActivePersons

qint64 GetActivePersonInFolder(ServiceContext &ctx, qint64 folderId)
{
    return ActivePersons::count(ctx, folderId);
}

} // namespace foundation
