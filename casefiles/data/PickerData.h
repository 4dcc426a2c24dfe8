#pragma once
// The queries of the case-file pickers. Typed texts are bound and matched anywhere in their
// folded twins (letter forms read alike, "%" and "_" taken literally), through the substring
// indexes. The lists' key, SortKey, orders the rows by family, then name. Place texts are the
// case file's own province, city and district, as its window shows them; the texts of the
// case file are looked up for the rows shown, so counting a list reads persons only.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace casefiles {

namespace PickerData {

// When a text long enough for the substring index has so many own matches that their first page
// is read along the persons' order index instead of sorted (SQLite): at least `dense` matches of
// the index (counted up to `countUpTo`), and a first page of `page` rows estimated, from the own
// matches among `sample` of them, to lie within `walkPerMatch` persons of the order for each
// match counted (walking that far costs about what sorting them does), and `walkUpTo` at most.
struct WalkLimits
{
    int dense = 2000;
    int countUpTo = 10000;
    int sample = 500;
    int page = 200;
    int walkPerMatch = 8;
    int walkUpTo = 150000;
};

// Persons with their case files: type 1 the person's or the case file's "Name Family"
// contains the text, type 2 the person's mobile does. Every state is listed. The statement is
// chosen by how many persons the text finds in `database`.
ListQuery folderSelect(db::Database &database, int searchType, const QString &text, const WalkLimits &limits = {});
// Case files: type 1 "Name Family", type 2 the mobile or home telephone, type 3 the address.
ListQuery madadjooSearch(db::Engine engine, int searchType, const QString &text);

struct GroupPath
{
    qint64 groupId = 0;
    QString groupName;
    QString path; // "top->parent->own"; a top group's own name
};
// Every group, read at once, with its path. A chain that comes back to a group already on it
// stops there.
QList<GroupPath> groupPaths(db::Database &database);

struct FoundFolder
{
    qint64 folderId = 0;
    QString folderName; // "Name Family"
    bool active = false;
    QString folderType;
    qint64 mainPersonId = 0;
    QString description;
};
std::optional<FoundFolder> findFolder(db::Database &database, qint64 folderId);

// The day the recent-sale check counts from: one Gregorian month before `today`, as a solar text.
QString saleCheckSince(const QDate &today);
// The latest SaleDate after `since` of the case file (or, when `nationalCode` is not empty, of
// that person without a case file); empty when there is none.
QString saleAfter(db::Database &database, qint64 folderId, const QString &nationalCode, const QString &since);

} // namespace PickerData

} // namespace casefiles
