#include "goods/GoodsScreens.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "goods/ui/KalaEditForm.h"
#include "goods/ui/KalaForm.h"
#include "goods/ui/KalaGroupForm.h"
#include "goods/ui/KalaListEditForm.h"
#include "goods/ui/KalaListForm.h"
#include "goods/ui/KalaListGroupForm.h"
#include "goods/ui/KalaSearchForm.h"
#include "goods/ui/ShopKalaForm.h"
#include "goods/ui/ShopKalaGroupForm.h"

void registerGoodsScreens()
{
    using namespace goods;
    FormRegistry::add(QStringLiteral("KalaGroupForm"), [](QWidget *parent) { return new TKalaGroupForm(parent); });
    FormRegistry::add(QStringLiteral("KalaForm"), [](QWidget *parent) { return new TKalaForm(parent); });
    FormRegistry::addForm<TKalaEditForm, KalaEditInput>(QStringLiteral("KalaEditForm"));
    FormRegistry::addForm<TKalaSearchForm, KalaSearchInput>(QStringLiteral("KalaSearchForm"));
    FormRegistry::addForm<TShopKalaGroupForm, ShopKalaGroupInput>(QStringLiteral("ShopKalaGroupForm"));
    FormRegistry::addForm<TShopKalaForm, ShopKalaInput>(QStringLiteral("ShopKalaForm"));
    FormRegistry::add(QStringLiteral("KalaListGroupForm"),
                      [](QWidget *parent) { return new TKalaListGroupForm(parent); });
    FormRegistry::add(QStringLiteral("KalaListForm"), [](QWidget *parent) { return new TKalaListForm(parent); });
    FormRegistry::addForm<TKalaListEditForm, KalaListEditInput>(QStringLiteral("KalaListEditForm"));
}
