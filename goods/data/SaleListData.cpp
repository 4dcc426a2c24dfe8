#include "goods/data/SaleListData.h"

namespace goods::SaleListData {

namespace {

// The filter's conditions after "WHERE", with their values.
QString conditions(const SaleListFilter &filter, QVariantMap &params)
{
    QString where = QStringLiteral("s.ShopId = :shop");
    params.insert(QStringLiteral(":shop"), filter.shopId);
    if (filter.userId != 0) {
        where += QStringLiteral(" AND s.UserId = :user");
        params.insert(QStringLiteral(":user"), filter.userId);
    }
    if (!filter.fromDate.trimmed().isEmpty()) {
        where += QStringLiteral(" AND s.SaleDate >= :fromDate");
        params.insert(QStringLiteral(":fromDate"), filter.fromDate.trimmed());
    }
    if (!filter.toDate.trimmed().isEmpty()) {
        where += QStringLiteral(" AND s.SaleDate <= :toDate");
        params.insert(QStringLiteral(":toDate"), filter.toDate.trimmed());
    }
    return where;
}

} // namespace

ListQuery list(const SaleListFilter &filter, qint64 generalFolderId)
{
    QVariantMap params;
    const QString where = conditions(filter, params);
    params.insert(QStringLiteral(":general1"), generalFolderId);
    params.insert(QStringLiteral(":general2"), generalFolderId);
    params.insert(QStringLiteral(":general3"), generalFolderId);
    // The discount is the sale's discount rows: total minus paid would count an unpaid sale's
    // whole total as a discount.
    return {QStringLiteral(
                "SELECT s.SaleNo, s.ID, s.SaleDate, s.FolderId, s.NationalCode, s.SaleStateId, st.SaleStateName, "
                "pt.PardakhtTypeName, COALESCE(u.Name, '') || ' ' || COALESCE(u.Family, '') AS UserName, "
                "CASE WHEN v.UserId IS NULL THEN NULL ELSE COALESCE(v.Name, '') || ' ' || COALESCE(v.Family, '') "
                "END AS VosoolUserName, s.SumFaktor, "
                "COALESCE((SELECT SUM(o.Amount) FROM SaleOff o WHERE o.SaleNo = s.SaleNo), 0) AS OffFaktor, "
                "s.PayFaktor, "
                "CASE WHEN s.FolderId = :general1 THEN s.NationalCode ELSE CAST(s.FolderId AS VARCHAR(20)) END "
                "AS FolderIdStr, "
                "CASE WHEN s.FolderId = :general2 THEN CASE WHEN op.NationalCode IS NULL THEN '' "
                "ELSE COALESCE(op.Name, '') || ' ' || COALESCE(op.Family, '') END "
                "ELSE COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '') END AS FolderNameStr "
                "FROM Sale s LEFT JOIN SaleState st ON st.SaleStateId = s.SaleStateId "
                "LEFT JOIN PardakhtType pt ON pt.PardakhtTypeId = s.PardakhtTypeId "
                "LEFT JOIN Users u ON u.UserId = s.UserId LEFT JOIN Users v ON v.UserId = s.VosoolUserId "
                "LEFT JOIN Folder f ON f.FolderId = s.FolderId "
                "LEFT JOIN OtherPerson op ON op.NationalCode = s.NationalCode AND s.FolderId = :general3 "
                "AND s.NationalCode <> '' WHERE ") +
                where,
            params, QStringLiteral("SaleNo")};
}

} // namespace goods::SaleListData
