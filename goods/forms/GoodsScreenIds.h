/*
 * Pairs the form name of each goods screen with the type of input that belongs to it, as
 * compile-time constants without any logic. A form can take its own object name from the same
 * constant, as the dowry list and the dowry editor do, so form and openers share one spelling. The
 * input types come from GoodsInputs.h, and two ids of the money library are brought into the same
 * namespace at the end.
 */
#pragma once
// The goods screens, each declared once: its form name and the input it takes. Register, open
// and preset them only through these ids (see foundation/ui/forms/ScreenId.h). The shop
// invoices come with their own screens; the ledger-code dialog with the
// money reference screens. Until a name is registered its openers stay off.

#include "foundation/ui/forms/ScreenId.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"
#include "money/forms/MoneyScreenIds.h"

namespace goods::screens {

// NoInput marks a screen that is opened without a value. Being inline, each id is one object
// shared by all sources that include this header.
inline constexpr ScreenId<NoInput> KalaGroup{"KalaGroupForm"};
inline constexpr ScreenId<NoInput> Kala{"KalaForm"};
inline constexpr ScreenId<KalaEditInput> KalaEdit{"KalaEditForm"};
inline constexpr ScreenId<KalaSearchInput> KalaSearch{"KalaSearchForm"};
// The shop's number travels in the input, so the same form can serve different shops. It defaults
// to 0 here and in the list screens, but to 1 in the invoice screens, so an opener should set it.
inline constexpr ScreenId<ShopKalaGroupInput> ShopKalaGroup{"ShopKalaGroupForm"};
inline constexpr ScreenId<ShopKalaInput> ShopKala{"ShopKalaForm"};
inline constexpr ScreenId<NoInput> KalaListGroup{"KalaListGroupForm"};
inline constexpr ScreenId<NoInput> KalaList{"KalaListForm"};
inline constexpr ScreenId<KalaListEditInput> KalaListEdit{"KalaListEditForm"};
inline constexpr ScreenId<ShopInListInput> ShopInList{"ShopInListForm"};
inline constexpr ScreenId<ShopInEditInput> ShopInEdit{"ShopInEditForm"};
inline constexpr ScreenId<ShopOutListInput> ShopOutList{"ShopOutListForm"};
inline constexpr ScreenId<ShopOutDetailsInput> ShopOutDetails{"ShopOutDetailsForm"};
inline constexpr ScreenId<ShopOutEditInput> ShopOutEdit{"ShopOutEditForm"};
inline constexpr ScreenId<ShopOutFastInput> ShopOutFast{"ShopOutFastForm"};
inline constexpr ScreenId<ShopOutFastGroupInput> ShopOutFastGroup{"ShopOutFastGroupForm"};
inline constexpr ScreenId<JahiziehNewInput> JahiziehNew{"JahiziehNewForm"};
inline constexpr ScreenId<GetJahiziehIdInput> GetJahiziehId{"GetJahiziehIdForm"};
inline constexpr ScreenId<NoInput> BonGroup{"BonGroupForm"};
inline constexpr ScreenId<BonGroupEditInput> BonGroupEdit{"BonGroupEditForm"};
inline constexpr ScreenId<NoInput> BonCreate{"BonCreateForm"};
inline constexpr ScreenId<NoInput> BonTahvil{"BonTahvilForm"};
inline constexpr ScreenId<BonTahvilEditInput> BonTahvilEdit{"BonTahvilEditForm"};
inline constexpr ScreenId<BonPersonSearchInput> BonPersonSearch{"BonPersonSearchForm"};
// This name and TahvileKala below differ in spelling as well as in input, and are easily confused.
inline constexpr ScreenId<NoInput> TahvilKalaList{"TahvilKalaListForm"};
inline constexpr ScreenId<TahvileKalaInput> TahvileKala{"TahvileKalaForm"};
inline constexpr ScreenId<NoInput> BonReport{"BonReportForm"};
inline constexpr ScreenId<NoInput> JahiziehState{"JahiziehStateForm"};
inline constexpr ScreenId<NoInput> JahiziehSarparastState{"JahiziehSarparastStateForm"};
inline constexpr ScreenId<NoInput> JahiziehKheirieh{"JahiziehKheiriehForm"};
inline constexpr ScreenId<NoInput> JahiziehShop{"JahiziehShopForm"};
// Here and in HamyEdit a new record is -1, whereas JahiziehNew uses 0; passing 0 to these two does
// not mean a new one.
inline constexpr ScreenId<JahiziehShopEditInput> JahiziehShopEdit{"JahiziehShopEditForm"};
inline constexpr ScreenId<NoInput> HamyList{"HamyListForm"};
inline constexpr ScreenId<HamyEditInput> HamyEdit{"HamyEditForm"};
inline constexpr ScreenId<NoInput> JahiziehList{"JahiziehListForm"};
// Declared without input; the dowry list builds this form directly and gives the file's number to
// its constructor.
inline constexpr ScreenId<NoInput> JahiziehFolder{"JahiziehFolderForm"};
// This input and the next two carry a pair of numbers, the dowry file and the row in it, and only
// the row may be 0 for a new entry.
inline constexpr ScreenId<JahiziehHamyEditInput> JahiziehHamyEdit{"JahiziehHamyEditForm"};
inline constexpr ScreenId<JahiziehAccEditInput> JahiziehAccEdit{"JahiziehAccEditForm"};
inline constexpr ScreenId<JahiziehHavalehEditInput> JahiziehHavalehEdit{"JahiziehHavalehEditForm"};
inline constexpr ScreenId<JahiziehAccInput> JahiziehAcc{"JahiziehAccForm"};
inline constexpr ScreenId<NoInput> JahiziehHamyReport{"JahiziehHamyReportForm"};
using money::screens::GetHesab;
using money::screens::PardakhtFactor;

} // namespace goods::screens
