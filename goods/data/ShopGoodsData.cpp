/*
 * Keeps the pairs of shop and goods group in ShopKalaGroup and builds the list queries for a
 * shop's groups and a group's goods. Adding and removing go through writeGoods(), whose callback
 * does the work on the database it receives and returns the group's code as the key.
 */
#include "goods/data/ShopGoodsData.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "platform/db/Database.h"

namespace goods::ShopGoodsData {

// The left join keeps an assigned group in the list even when its KalaGroup row is not found; its
// name is then NULL.
ListQuery shopGroups(qint64 shopId)
{
    return {QStringLiteral("SELECT ShopKalaGroup.KalaGroup_Code, KalaGroup.KalaGroupName, ") +
                activeTextSql(QStringLiteral("KalaGroup.Active")) +
                QStringLiteral(" FROM ShopKalaGroup LEFT JOIN KalaGroup ON ShopKalaGroup.KalaGroup_Code = "
                               "KalaGroup.KalaGroup_Code WHERE ShopKalaGroup.ShopId = :ShopId"),
            {{QStringLiteral(":ShopId"), shopId}},
            QStringLiteral("KalaGroup_Code")};
}

QString alreadyChosenText()
{
    return QStringLiteral("این گروه قبلا انتخاب شده است");
}

SaveOutcome addShopGroup(qint64 shopId, qint64 groupCode, const QObject *form)
{
    return writeGoods(
        form, QStringLiteral("اطلاعات ذخیره نشد"),
        [&](db::Database &d) {
            insertShopGroup(d, shopId, groupCode);
            return groupCode;
        },
        [](const db::DbError &e) {
            // Two workstations can both pass the look-up in insertShopGroup() before either has
            // inserted. The later insert then breaks the unique key, and this gives the user the
            // same text as the look-up does.
            return e.kind() == db::ErrorKind::UniqueViolation ? alreadyChosenText() : QString();
        });
}

void insertShopGroup(db::Database &d, qint64 shopId, qint64 groupCode)
{
    // Looks first, so that an ordinary duplicate is refused before the insert is tried.
    if (d.scalar(QStringLiteral("SELECT 1 FROM ShopKalaGroup WHERE ShopId = ? AND KalaGroup_Code = ?"),
                 {shopId, groupCode})
            .isValid())
        throw Refusal(alreadyChosenText());
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (?, ?)"), {shopId, groupCode});
}

SaveOutcome removeShopGroup(qint64 shopId, qint64 groupCode, const QObject *form)
{
    return writeGoods(form, QStringLiteral("امکان حذف ردیف مورد نظر وجود ندارد."), [&](db::Database &d) {
        return deleteListedRow(d, QStringLiteral("DELETE FROM ShopKalaGroup WHERE ShopId = ? AND KalaGroup_Code = ?"),
                               {shopId, groupCode})
                   ? groupCode
                   : qint64(0);
    });
}

// Filters by group alone, so shops sharing a group see the same goods. Number is the kept stock as
// stored, without the recount that keptStock() falls back on when it is NULL.
ListQuery shopGoods(qint64 groupCode)
{
    return {QStringLiteral("SELECT Kala.Kala_Code, Kala.Text, Kala.Details, Kala.Price, Kala.Number, "
                           "Kala.LastSalePrice, ") +
                activeTextSql(QStringLiteral("Kala.Active")) +
                QStringLiteral(", KalaGroup.KalaGroupName, Kala.KalaGroup_Code FROM Kala INNER JOIN KalaGroup ON "
                               "Kala.KalaGroup_Code = KalaGroup.KalaGroup_Code "
                               "WHERE Kala.KalaGroup_Code = :KalaGroup_Code"),
            {{QStringLiteral(":KalaGroup_Code"), groupCode}},
            QStringLiteral("Kala_Code")};
}

} // namespace goods::ShopGoodsData
