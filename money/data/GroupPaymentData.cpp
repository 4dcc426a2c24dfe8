/*
 * Looks up who a group payment is for: a case file with its main person by folder number, or
 * another person by national code. Both are single reads in which no matching row gives nullopt.
 */
#include "money/data/GroupPaymentData.h"

#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace money::GroupPaymentData {

std::optional<CaseFile> caseFile(db::Database &d, qint64 folderId)
{
    // The left joins keep a folder that has no type or main person; its null columns then read as
    // 0 and empty strings.
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT f.FolderId, p.Person_Code, p.Name, p.Family, ft.FolderType FROM Folder f "
                              "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                              "LEFT JOIN Person p ON p.Person_Code = f.MainPersonId WHERE f.FolderId = ?"),
               {folderId});
    if (!q.next())
        return std::nullopt;
    return CaseFile{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()};
}

std::optional<std::pair<QString, QString>> otherPerson(db::Database &d, const QString &nationalCode)
{
    // Spaces typed around the code are dropped, as they would prevent the match.
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT Name, Family FROM OtherPerson WHERE NationalCode = ?"), {nationalCode.trimmed()});
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toString(), q.value(1).toString()};
}

} // namespace money::GroupPaymentData
