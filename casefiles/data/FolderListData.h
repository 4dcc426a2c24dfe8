#pragma once
// The finders' queries: the case-file list, the beneficiary search and the case-file search.
// Typed texts are bound; a name is matched anywhere in its folded twin (letter forms read alike,
// "%" and "_" taken literally, blanks kept); numbers are trimmed and must be whole numbers.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"

#include <QString>

namespace casefiles {

struct FolderListFilter
{
    int state = 1;       // FolderState code
    int folderType = -1; // -1 all types
    QString number;      // FolderId
    QString name;
    QString family;
};

// The place filters of both searches, on the case file's own province, city and district: ids
// as text, empty for any.
struct PlaceFilter
{
    QString provinceId;
    QString cityId;
    QString areaId;
};

struct PersonSearchFilter
{
    QString number; // Person.FolderId
    QString name;   // in "Name Family"
    QString natCode;
    PlaceFilter place;
};

struct FolderSearchFilter
{
    QString number;
    QString erjaeeNumber; // compared as text
    QString name;         // in "Name Family"
    PlaceFilter place;
};

namespace FolderListData {

ListQuery folderList(const FolderListFilter &filter);
ListQuery personSearch(const PersonSearchFilter &filter);
ListQuery folderSearch(const FolderSearchFilter &filter);

} // namespace FolderListData

} // namespace casefiles
