#pragma once
// What the goods screens take and hand back (unit-variable names kept). Shops: 1 the shop,
// 2 the food shop, 3 dowries.

#include "goods/data/FoundationNamespaces.h"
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

// The sale saved, or the existing sale shown; none when a new sale was dropped.
struct ShopOutEditResult
{
    qint64 ShopOutEditSaleNo = 0;
};
struct ShopOutEditInput // TShopOutEditForm
{
    using Result = ShopOutEditResult;
    qint64 ShopOutEditFolderId = 0;
    qint64 ShopOutEditShopId = 1;
    qint64 ShopOutEditSaleNo = 0;
    QString ShopOutEditNationalCode;
    qint64 ShopOutEditJahiziehId = 0;
    bool ShopOutEditIsNew = false;
    bool ShopOutEditViewOnly = true;
};

// The purchase saved or edited; no answer (nullopt) when a new purchase was dropped.
struct ShopInEditResult
{
    qint64 ShopInEditBuyNo = 0;
};
struct ShopInEditInput // TShopInEditForm
{
    using Result = ShopInEditResult;
    qint64 ShopInEditBuyNo = 0; // 0 with ShopInEditIsNew: a new draft
    qint64 ShopInEditShopId = 1;
    bool ShopInEditIsNew = false;
    bool ShopInEditViewOnly = false;
};

// A one-step sale to a household (FolderId) or to a person without a case file (the general
// case file with NationalCode). The dialog closes at once unless FolderId is given, SaleNo is 0
// and IsNew is set.
struct ShopOutFastInput // TShopOutFastForm
{
    qint64 ShopOutFastFolderId = 0;
    qint64 ShopOutFastShopId = 1;
    qint64 ShopOutFastSaleNo = 0;
    QString ShopOutFastNationalCode;
    qint64 ShopOutFastJahiziehId = 0;
    bool ShopOutFastIsNew = false;
};
struct ShopOutFastGroupInput // TShopOutFastGroupForm
{
    qint64 ShopOutFastGroupShopId = 1;
};

struct JahiziehNewInput // TJahiziehNewForm
{
    qint64 JahiziehNewId = 0; // 0: a new dowry file
};

struct JahiziehShopEditInput // TJahiziehShopEditForm
{
    qint64 JahiziehShopEditId = -1; // -1: a new shop
};
struct HamyEditInput // THamyEditForm
{
    qint64 HamyEditId = -1; // -1: a new supporter
};

// The editors of a dowry file's pledges, hand-typed credits and transfers: the file, and the
// row (0: a new one).
struct JahiziehHamyEditInput // TJahiziehHamyEditForm
{
    qint64 JahiziehHamyEditJahiziehId = 0;
    qint64 JahiziehHamyEditId = 0;
};
struct JahiziehAccEditInput // TJahiziehAccEditForm
{
    qint64 JahiziehAccEditJahiziehId = 0;
    qint64 JahiziehAccEditId = 0;
};
struct JahiziehHavalehEditInput // TJahiziehHavalehEditForm
{
    qint64 JahiziehHavalehEditJahiziehId = 0;
    qint64 JahiziehHavalehEditId = 0;
};

// The credit picker: the amount taken from the file's account (0: none).
struct JahiziehAccResult
{
    qint64 JahiziehAccEtebar = 0;
};
struct JahiziehAccInput // TJahiziehAccForm
{
    using Result = JahiziehAccResult;
    qint64 JahiziehAccJahiziehId = 0;
};

// The dowry file a dowry-shop sale is made against; handed back only when accepted.
struct GetJahiziehIdResult
{
    qint64 GetJahiziehIdFolderId = 0;
    qint64 GetJahiziehIdJahiziehId = 0;
    QString GetJahiziehIdNationalCode; // the bride's code on the general case file, else empty
};
struct GetJahiziehIdInput // TGetJahiziehIdForm
{
    using Result = GetJahiziehIdResult;
};

// Vouchers.
struct BonGroupEditInput // TBonGroupEditForm
{
    bool BonGroupEditIsNew = true;
    qint64 BonGroupEditId = 0; // 0 with a new group
};

// A voucher handed in as a sale's discount: the delivery and the discount are one write.
struct VoucherSale
{
    qint64 saleNo = 0; // 0: a delivery of its own
    QString cmnt;      // the sale's comment box
};

struct BonTahvilEditResult
{
    qint64 BonTahvilEditBonId = 0; // 0: nothing delivered
    qint64 BonTahvilEditAmount = 0;
    qint64 BonTahvilEditFolderId = 0;
    QString BonTahvilEditNationalCode;
};
struct BonTahvilEditInput // TBonTahvilEditForm
{
    using Result = BonTahvilEditResult;
    VoucherSale sale;
};

struct BonPersonSearchResult
{
    qint64 BonPersonSearchFolderId = 0;
};
struct BonPersonSearchInput // TBonPersonSearchForm
{
    using Result = BonPersonSearchResult;
};

struct TahvileKalaResult
{
    qint64 TahvileKalaBonId = 0; // 0: nothing handed out
    qint64 TahvileKalaAmount = 0;
    qint64 TahvileKalaFolderId = 0;
};
struct TahvileKalaInput // TTahvileKalaForm
{
    using Result = TahvileKalaResult;
    VoucherSale sale;
};

// The ledger-code dialog is the money library's.
using money::GetHesabInput;
using money::GetHesabResult;
// The payment of a sale is the money library's dialog.
using money::PardakhtFactorInput;
using money::PardakhtFactorResult;

} // namespace goods
