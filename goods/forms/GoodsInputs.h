#pragma once
// What the goods screens take and hand back (unit-variable names kept). Shops: 1 the shop,
// 2 the food shop, 3 dowries.

#include "money/forms/MoneyInputs.h"

#include <QString>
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

struct ShopKalaGroupInput // TShopKalaGroupForm
{
    qint64 ShopKalaGroupShopId = 0;
};
struct ShopKalaInput // TShopKalaForm
{
    qint64 ShopKalaShopId = 0;
};
struct ShopInListInput // TShopInListForm
{
    qint64 ShopInListShopId = 0;
};
struct ShopOutListInput // TShopOutListForm
{
    qint64 ShopOutListShopId = 0;
};

struct ShopOutDetailsInput // TShopOutDetailsForm
{
    qint64 ShopOutDetailsSaleNo = 0; // 0 shows nothing
    qint64 ShopOutDetailsShopId = 1;
    qint64 ShopOutDetailsJahiziehId = 0; // the sale's dowry file in the dowry shop
};

struct ShopOutEditInput // TShopOutEditForm
{
    qint64 ShopOutEditFolderId = 0;
    qint64 ShopOutEditShopId = 1;
    qint64 ShopOutEditSaleNo = 0;
    QString ShopOutEditNationalCode;
    qint64 ShopOutEditJahiziehId = 0;
    bool ShopOutEditIsNew = false;
    bool ShopOutEditViewOnly = true;
};

struct JahiziehNewInput // TJahiziehNewForm
{
    qint64 JahiziehNewId = 0;
};

// The ledger-code dialog is the money library's.
using money::GetHesabInput;
using money::GetHesabResult;
// The payment of a sale is the money library's dialog.
using money::PardakhtFactorInput;
using money::PardakhtFactorResult;

} // namespace goods
