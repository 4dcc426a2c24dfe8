#pragma once
// What the group payment reads: a case file typed by its number, with its main person, and the
// name of a person without a case file.

#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace money::GroupPaymentData {

struct CaseFile
{
    qint64 FolderId = 0;
    qint64 mainPerson = 0; // 0: none
    QString name;
    QString family;
    QString folderType;
};

// nullopt when there is no such case file.
std::optional<CaseFile> caseFile(db::Database &d, qint64 folderId);

// The OtherPerson row of a national code: Name and Family; nullopt when there is none.
std::optional<std::pair<QString, QString>> otherPerson(db::Database &d, const QString &nationalCode);

} // namespace money::GroupPaymentData
