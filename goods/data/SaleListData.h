#pragma once
// A shop's sale invoices for the sales list: its filter bound, the names and numbers shown
// and the discount read in the same statement (no lookup per row).

#include "foundation/core/data/ListQuery.h"
#include "goods/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Database;
}

namespace goods {

struct SaleListFilter
{
    int shopId = 1;
    qint64 userId = 0; // 0: every user
    QString fromDate;  // empty: no lower bound
    QString toDate;    // empty: no upper bound
};

namespace SaleListData {

// Every sale of the shop in any state, by date and number. Columns: SaleNo, ID, SaleDate,
// FolderId, NationalCode, SaleStateId, SaleStateName, PardakhtTypeName, UserName, VosoolUserName,
// SumFaktor, OffFaktor (the sale's discounts), PayFaktor, FolderIdStr, FolderNameStr (on the
// general case file the person's national code and name, empty when that person is unknown).
ListQuery list(const SaleListFilter &filter, qint64 generalFolderId);

// The goods handed out by the paid sales: per date, state, the two users, good and unit price,
// the count (SumNumber) and amount (SumPrice), by date and good. Columns as goodsOutFields().
QStringList goodsOutFields();
QList<QVariantList> goodsOut(db::Database &d, const SaleListFilter &filter);
// How many rows goodsOut would give, without reading them; a print of more than
// kGoodsOutAskAbove asks first.
qint64 goodsOutCount(db::Database &d, const SaleListFilter &filter);
inline constexpr qint64 kGoodsOutAskAbove = 100000;

// The paid sales, one row each, by case-file type, date and the Sayyed flags. SayyedStr: on the
// general case file "سید" or "عام" by the person's flag, else "سید" or "غیر سید" by the case
// file's; NatCodeStr the main person's national code (case files only); OffFaktor the discounts.
QStringList paidSaleFields();
QList<QVariantList> paidSales(db::Database &d, const SaleListFilter &filter, qint64 generalFolderId);
// The lines of the paid sales with the good's name and group and the same case-file columns,
// except that a case file without the Sayyed flag is "عام"; by the flags, type and date.
QStringList paidLineFields();
QList<QVariantList> paidLines(db::Database &d, const SaleListFilter &filter, qint64 generalFolderId);
// What the paid sales took in, per payment method and receiving user.
QStringList payByMethodFields();
QList<QVariantList> payByMethod(db::Database &d, const SaleListFilter &filter);

} // namespace SaleListData

} // namespace goods
