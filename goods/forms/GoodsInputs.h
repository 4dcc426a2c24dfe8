#pragma once
// Inputs and results of the goods screens opened by other libraries.

#include <QtGlobal>

namespace goods {

struct KalaEditInput // TKalaEditForm
{
    qint64 KalaEditKalaCode = 0; // 0: a new good
};

struct KalaSearchResult
{
    qint64 KalaSearchKalaCode = 0; // 0: the chosen row has no code
};
struct KalaSearchInput // TKalaSearchForm
{
    using Result = KalaSearchResult;
};

struct KalaListEditInput // TKalaListEditForm
{
    qint64 KalaListEditId = 0; // 0: a new line
};

} // namespace goods
