/*
 * Ties the goods screen ids to the form classes that serve them, and menu action names to a screen
 * with its starting input. registerGoodsScreens() is the entry point: it registers the general
 * forms, then the dowry forms through registerDowryScreens(), then the presets through
 * registerMenuPresets(). The presets let one form serve several menu entries, told apart by the
 * shop number in the input.
 */
#include "goods/GoodsScreens.h"

#include "foundation/app/main/MenuPresets.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/dowry/DowryLedgerForms.h"
#include "goods/dowry/DowryListForms.h"
#include "goods/dowry/GetJahiziehIdForm.h"
#include "goods/dowry/JahiziehAccForm.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehHamyReportForm.h"
#include "goods/dowry/JahiziehListForm.h"
#include "goods/dowry/JahiziehNewForm.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/onestep/ShopOutFastForm.h"
#include "goods/onestep/ShopOutFastGroupForm.h"
#include "goods/purchases/ShopInEditForm.h"
#include "goods/purchases/ShopInListForm.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/sales/ShopOutEditForm.h"
#include "goods/sales/ShopOutListForm.h"
#include "goods/ui/KalaEditForm.h"
#include "goods/ui/KalaForm.h"
#include "goods/ui/KalaGroupForm.h"
#include "goods/ui/KalaListEditForm.h"
#include "goods/ui/KalaListForm.h"
#include "goods/ui/KalaListGroupForm.h"
#include "goods/ui/KalaSearchForm.h"
#include "goods/ui/ShopKalaForm.h"
#include "goods/ui/ShopKalaGroupForm.h"
#include "goods/vouchers/BonCreateForm.h"
#include "goods/vouchers/BonGroupForms.h"
#include "goods/vouchers/BonReportForm.h"
#include "goods/vouchers/BonTahvilForms.h"
#include "goods/vouchers/TahvilKalaForms.h"

namespace goods {

namespace {

// The action names are plain strings, so the compiler cannot notice one that differs from the
// menu's spelling. Each shop has four entries, for ShopKalaGroup, ShopKala, ShopInList and
// ShopOutList; another shop would need the same four with its own number.
void registerMenuPresets()
{
    using namespace screens;
    // Shops: 1 the shop, 2 the food shop, 3 dowries.
    MenuPresets::add("aArzaghKalaGroup", ShopKalaGroup, ShopKalaGroupInput{2});
    // Opens the same screen as "aShopKala" below; the 2 here against the 1 there is the whole
    // difference between the two presets.
    MenuPresets::add("aArzaghKala", ShopKala, ShopKalaInput{2});
    MenuPresets::add("aArzaghInList", ShopInList, ShopInListInput{2});
    MenuPresets::add("aArzaghOutList", ShopOutList, ShopOutListInput{2});
    MenuPresets::add("aShopKalaGroup", ShopKalaGroup, ShopKalaGroupInput{1});
    MenuPresets::add("aShopKala", ShopKala, ShopKalaInput{1});
    MenuPresets::add("aShopInList", ShopInList, ShopInListInput{1});
    MenuPresets::add("aShopOutList", ShopOutList, ShopOutListInput{1});
    MenuPresets::add("aJahiziehKalaGroup", ShopKalaGroup, ShopKalaGroupInput{3});
    MenuPresets::add("aJahiziehKala", ShopKala, ShopKalaInput{3});
    // The one preset here that is not for a shop screen: its 0 belongs to JahiziehNewInput and is
    // not a shop number.
    MenuPresets::add("aJahiziehNew", JahiziehNew, JahiziehNewInput{0});
    MenuPresets::add("aJahiziehOutList", ShopOutList, ShopOutListInput{3});
    MenuPresets::add("aJahiziehInList", ShopInList, ShopInListInput{3});
}

// Each class is named after its id, with T in front and Form behind, here and in
// registerGoodsScreens(), so a wrongly paired line shows when read.
void registerDowryScreens()
{
    FormRegistry::addForm<TJahiziehStateForm>(screens::JahiziehState);
    FormRegistry::addForm<TJahiziehSarparastStateForm>(screens::JahiziehSarparastState);
    FormRegistry::addForm<TJahiziehKheiriehForm>(screens::JahiziehKheirieh);
    FormRegistry::addForm<TJahiziehShopForm>(screens::JahiziehShop);
    FormRegistry::addForm<TJahiziehShopEditForm>(screens::JahiziehShopEdit);
    FormRegistry::addForm<THamyListForm>(screens::HamyList);
    FormRegistry::addForm<THamyEditForm>(screens::HamyEdit);
    FormRegistry::addForm<TGetJahiziehIdForm>(screens::GetJahiziehId);
    // The only screen of this group that also has a menu preset.
    FormRegistry::addForm<TJahiziehNewForm>(screens::JahiziehNew);
    FormRegistry::addForm<TJahiziehListForm>(screens::JahiziehList);
    FormRegistry::addForm<TJahiziehFolderForm>(screens::JahiziehFolder);
    FormRegistry::addForm<TJahiziehHamyEditForm>(screens::JahiziehHamyEdit);
    FormRegistry::addForm<TJahiziehHavalehEditForm>(screens::JahiziehHavalehEdit);
    FormRegistry::addForm<TJahiziehAccEditForm>(screens::JahiziehAccEdit);
    FormRegistry::addForm<TJahiziehAccForm>(screens::JahiziehAcc);
    FormRegistry::addForm<TJahiziehHamyReportForm>(screens::JahiziehHamyReport);
}

} // namespace

void registerGoodsScreens()
{
    FormRegistry::addForm<TKalaGroupForm>(screens::KalaGroup);
    FormRegistry::addForm<TKalaForm>(screens::Kala);
    FormRegistry::addForm<TKalaEditForm>(screens::KalaEdit);
    FormRegistry::addForm<TKalaSearchForm>(screens::KalaSearch);
    // This form and TShopKalaForm serve the shop, the food shop and the dowries alike, so a change
    // in either shows under all three menus.
    FormRegistry::addForm<TShopKalaGroupForm>(screens::ShopKalaGroup);
    FormRegistry::addForm<TShopKalaForm>(screens::ShopKala);
    FormRegistry::addForm<TKalaListGroupForm>(screens::KalaListGroup);
    FormRegistry::addForm<TKalaListForm>(screens::KalaList);
    FormRegistry::addForm<TKalaListEditForm>(screens::KalaListEdit);
    FormRegistry::addForm<TShopOutDetailsForm>(screens::ShopOutDetails);
    // Shared by the three shops too, as is TShopInListForm on the next line; the preset's number
    // selects the shop.
    FormRegistry::addForm<TShopOutListForm>(screens::ShopOutList);
    FormRegistry::addForm<TShopInListForm>(screens::ShopInList);
    FormRegistry::addForm<TShopInEditForm>(screens::ShopInEdit);
    FormRegistry::addForm<TShopOutFastForm>(screens::ShopOutFast);
    FormRegistry::addForm<TShopOutFastGroupForm>(screens::ShopOutFastGroup);
    FormRegistry::addForm<TShopOutEditForm>(screens::ShopOutEdit);
    // From here to BonReport no screen has a preset in registerMenuPresets().
    FormRegistry::addForm<TBonGroupForm>(screens::BonGroup);
    FormRegistry::addForm<TBonGroupEditForm>(screens::BonGroupEdit);
    FormRegistry::addForm<TBonCreateForm>(screens::BonCreate);
    FormRegistry::addForm<TBonTahvilForm>(screens::BonTahvil);
    FormRegistry::addForm<TBonTahvilEditForm>(screens::BonTahvilEdit);
    FormRegistry::addForm<TBonPersonSearchForm>(screens::BonPersonSearch);
    FormRegistry::addForm<TTahvilKalaListForm>(screens::TahvilKalaList);
    FormRegistry::addForm<TTahvileKalaForm>(screens::TahvileKala);
    FormRegistry::addForm<TBonReportForm>(screens::BonReport);
    // Both helpers are local to this unit and are called only here. The presets come last, so the
    // screens they name, JahiziehNew among the dowry ones, are registered by then.
    registerDowryScreens();
    registerMenuPresets();
}

} // namespace goods
