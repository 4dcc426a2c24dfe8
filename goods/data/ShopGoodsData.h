#pragma once
// The goods groups each shop sells (table ShopKalaGroup) and a shop's goods with their stock.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "goods/data/FoundationNamespaces.h"

namespace db {
class Database;
}

namespace goods::ShopGoodsData {

// The groups of a shop. Columns: KalaGroup_Code, KalaGroupName, ActiveText.
ListQuery shopGroups(qint64 shopId);
// Assigns a group to a shop; a pair already stored (also by another workstation at the same
// moment) is refused with alreadyChosenText().
SaveOutcome addShopGroup(qint64 shopId, qint64 groupCode, const QObject *form);
// The insert itself, inside the caller's transaction on `database`: throws Refusal when the pair
// is seen stored, db::DbError when the key refuses it.
void insertShopGroup(db::Database &database, qint64 shopId, qint64 groupCode);
// Key 0 when the pair was gone already (deleted meanwhile).
SaveOutcome removeShopGroup(qint64 shopId, qint64 groupCode, const QObject *form);
QString alreadyChosenText(); // "این گروه قبلا انتخاب شده است"

// The goods of one group of a shop, with the group's name. Columns: Kala_Code, Text, Details,
// Price, Number, LastSalePrice, ActiveText, KalaGroupName, KalaGroup_Code.
ListQuery shopGoods(qint64 groupCode);

} // namespace goods::ShopGoodsData
