#pragma once
// What the sale view and its print read of one sale, and its comment. Values are bound.

#include "foundation/core/data/ListQuery.h"
#include "goods/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace goods {

struct SaleView
{
    qint64 SaleNo = 0;
    qint64 ID = 0; // the dowry file in the dowry shop
    QString SaleDate;
    qint64 FolderId = 0;
    QString NationalCode;
    int SaleStateId = 0;
    QString SaleStateName;
    qint64 SumFaktor = 0;
    qint64 PayFaktor = 0;
    QString Cmnt;
    int ShopId = 0;
    bool folderActive = false;
    // The boxes: the case file's number and name, or for a person without a case file the
    // national code and that person's name.
    QString numberText;
    QString nameText;
    qint64 offSum = 0; // the discounts
    qint64 payable() const { return SumFaktor - offSum; }
    // The header for the print: the sale's columns with SaleStateName, ActiveStr, FolderNameStr
    // and FolderIdStr.
    QVariantMap printRow;
};

namespace SaleViewData {

// The sale; nullopt when there is none. generalFolderId: the general case file.
std::optional<SaleView> read(db::Database &d, qint64 saleNo, qint64 generalFolderId);
// The discounts. Columns: SaleOffId, Amount, OffTypeName, RefrenceId, OffTypeId.
ListQuery discounts(qint64 saleNo);
// The discounts for the print, in that order.
QList<QVariantList> discountRows(db::Database &d, qint64 saleNo);
// The lines for the print: SaleDetails' columns with the good's name Text.
QStringList lineFields();
QList<QVariantList> lineRows(db::Database &d, qint64 saleNo);
// Stores the comment box (cut to its 150 characters).
void saveComment(db::Database &d, qint64 saleNo, const QString &cmnt);

// A good's movement, every state and shop: purchases (Kala_Code, Text, Number, UnitPrice,
// SumPrice, BuyNo, BuyDate) and sales (Kala_Code, Text, SaleNo, Number, UnitPrice, SumPrice,
// SaleDate); a side without lines is one row with the code and name only.
QStringList purchaseMovementFields();
QList<QVariantList> purchaseMovement(db::Database &d, qint64 code);
QStringList saleMovementFields();
QList<QVariantList> saleMovement(db::Database &d, qint64 code);

} // namespace SaleViewData

} // namespace goods
