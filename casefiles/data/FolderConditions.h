#pragma once
// The case-file report conditions on top of ReportConditions: the lists a case file must or
// must not carry (tags, groups), property values, a count range, and birthdays. Ids and texts
// are bound; table and column names come from the program.

#include "casefiles/data/ReportConditions.h"

#include <QList>
#include <QString>

namespace FolderConditions {

// How a list of ids is matched: any one of them, or all of them.
enum class ListMatch { Any, All };

// The case file given by folderExpr (e.g. "Folder.FolderId") has rows in `table` (FolderTag,
// FolderGroup) whose idColumn (TagId, GroupId) matches `ids` as `match` says; `must` false
// leaves out the case files that match instead. An empty list adds nothing.
void idList(ReportConditions &c, const QString &folderExpr, const QString &table, const QString &idColumn,
            const QList<qint64> &ids, ListMatch match, bool must);

struct PropertyValue
{
    qint64 propertyId = 0;
    QString value;
};
// For every entry, the case file has a FolderProperty row of that property whose value contains
// the entry's text ("%" and "_" taken literally).
void properties(ReportConditions &c, const QString &folderExpr, const QList<PropertyValue> &entries);

// expr (program SQL, e.g. ActivePersons::countSql(...)) >= from and <= to, each when given as a
// whole number; a text that is no whole number selects nothing.
void countRange(ReportConditions &c, const QString &expr, const QString &from, const QString &to);

// Birth dates from .. to (solar texts, each when given). ignoreYear compares only "mm/dd": a
// range whose start is after its end runs across the year end (start or later, or end or
// earlier).
void birthday(ReportConditions &c, const QString &column, const QString &from, const QString &to, bool ignoreYear);

} // namespace FolderConditions
