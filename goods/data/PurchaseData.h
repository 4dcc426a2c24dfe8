#pragma once
// A shop's purchase invoices (Buy) and their lines (BuyDetails), one line per good. Every write
// runs in one transaction on the database it is given, with bound values, and changes only a
// draft: a purchase another workstation accepted or voided meanwhile is refused, so its lines
// stay what the stock was moved by. Each line change rewrites the total from the lines.

#include "foundation/core/data/ListQuery.h"
#include "goods/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {
class Database;
}

namespace goods {

struct PurchaseHeader
{
    qint64 BuyNo = 0;
    QString BuyDate;
    int Year = 0;
    int BuyStateId = 0;
    qint64 SumFaktor = 0;
    int ShopId = 0;
    QString Cmnt;
};

// What a new draft is written with: the day, its solar year, the user and the audit stamp.
struct PurchaseDraft
{
    int ShopId = 1;
    QString BuyDate;
    int Year = 0;
    qint64 UserId = 0;
    QString stamp;
};

namespace PurchaseData {

// The shop's purchases (the list orders them, newest date first). Columns: BuyNo, BuyDate, Year, BuyStateId, SumFaktor,
// EditInfo, CreateInfo, ShopId, UserId, Cmnt, BuyStateName.
ListQuery list(int shopId);

// "فاکتور شماره " + number + " خرید فروشگاه "
QString draftComment(qint64 buyNo);
// A new draft with a key of its own; returns its number.
qint64 createDraft(db::Database &d, const PurchaseDraft &draft);
std::optional<PurchaseHeader> read(db::Database &d, qint64 buyNo);

// The lines by good. Columns as lineFields(): RowNo, Kala_Code, KalaName, Number, UnitPrice,
// SumPrice.
QStringList lineFields();
QList<QVariantList> lines(db::Database &d, qint64 buyNo);

// The goods of the shop's groups, by group and code. Columns: Kala_Code, Text, KalaGroupName.
QList<QVariantList> shopGoods(db::Database &d, int shopId);

// Adds `count` of a good at `unitPrice`: a good already listed gets the new count added and the
// whole line re-priced. The total follows, the header keeps `cmnt`. Throws Refusal when the
// purchase is no longer a draft.
void addLine(db::Database &d, qint64 buyNo, qint64 kalaCode, double count, qint64 unitPrice, const QString &cmnt);
// Removes the good's line; the total follows. False when there was no such line.
bool removeLine(db::Database &d, qint64 buyNo, qint64 kalaCode);
// Stores the comment and the total of the lines.
void saveHeader(db::Database &d, qint64 buyNo, const QString &cmnt);
// Deletes a draft with its lines. False when it is gone (`gone` set, when given) or no longer a
// draft.
bool dropDraft(db::Database &d, qint64 buyNo, bool *gone = nullptr);

// "فقط فاکتورهایی که در وضعیت پیش نویس هستند قابل ویرایش هستند"
QString onlyDraftsText();

} // namespace PurchaseData

} // namespace goods
