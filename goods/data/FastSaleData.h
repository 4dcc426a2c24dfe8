#pragma once
// One-step sales: goods or a ration package handed out and settled at once. The sale is written
// paid, its lines leave the stock, and the part the household does not pay is booked as aid (a
// direct payment of service 5 with a discount row of the same amount). Each sale is one
// transaction on the database it is given, with bound values: a failure leaves nothing of it.
//
// The sale's total is the sum of the lines written (a package's goods at their prices at the
// save); the household pays what was typed, at most that total, and the charity's share booked
// is the rest.
//
// A package's line of a good carries the package count times the good's number in the package
// (an empty number counts 1; a good listed twice makes one line), and its price is the sum of
// its goods' prices times their numbers, so the money and the stock agree with the lines.

#include "goods/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Database;
}

namespace goods {

// The goods of a one-step sale: one good of the shop (price and total as shown), or a package.
struct FastGoods
{
    bool package = false;
    qint64 code = 0; // the good, or the package (KalaListGroupId)
    double count = 0;
    qint64 unitPrice = 0; // one good: the unit price shown
    qint64 total = 0;     // one good: the total shown
};

// A line to be written.
struct FastLine
{
    qint64 Kala_Code = 0;
    double Number = 0;
    qint64 UnitPrice = 0;
    qint64 SumPrice = 0;
};

// One sale to settle: to a case file, or to a person without one (the general case file with
// the person's national code).
struct FastSale
{
    qint64 FolderId = 0;
    QString NationalCode;
    FastGoods goods;
    qint64 total = 0;     // as shown; SumFaktor is the sum of the lines written
    qint64 payFaktor = 0; // what the household pays
    qint64 share = 0;     // as shown; the share booked is SumFaktor minus the payment
    QString cmnt;
    QString saleDate;
    qint64 userId = 0; // the user writing (group: the one who registered the person)
};

// What a new draft of the dialog is written with.
struct FastSaleDraft
{
    int ShopId = 1;
    qint64 FolderId = 0;
    QString NationalCode;
    qint64 JahiziehId = 0;
    QString SaleDate;
    int Year = 0;
    qint64 UserId = 0;
    QString stamp;
};

// A case file as the group screen registers it: its main person's name (empty without one).
struct RegisteredFolder
{
    qint64 FolderId = 0;
    qint64 MainPersonId = 0; // 0: none
    QString Name;
    QString Family;
};

namespace FastSaleData {

// The shop's goods groups by code. Columns: KalaGroup_Code, KalaGroupName.
QList<QVariantList> shopGroups(db::Database &d, int shopId);
// A package's price: its goods' prices times their numbers.
qint64 packagePrice(db::Database &d, qint64 packageId);
// The lines the goods make, by good code; a package scaled by its count.
QList<FastLine> linesOf(db::Database &d, const FastGoods &goods);

// "فاکتور شماره " + number + " فروش فروشگاه "
QString draftComment(qint64 saleNo);
// A draft sale for the dialog, with a key of its own; returns its number.
qint64 createDraft(db::Database &d, const FastSaleDraft &draft);
// The draft and its lines, deleted together. False when it is gone (`gone` set, when given) or no
// longer a draft.
bool dropDraft(db::Database &d, qint64 saleNo, bool *gone = nullptr);
// Completes the dialog's draft to a paid sale. Throws Refusal: no main person (the case file's
// contact text), no goods, or the draft no longer a draft.
void settle(db::Database &d, qint64 saleNo, const FastSale &sale);
// Writes one person of the group as a paid sale of `shopId` (Year and stamps given); returns
// its number. Throws Refusal as settle().
qint64 writePaid(db::Database &d, const FastSale &sale, int shopId, int year, const QString &stamp);

// The case file and its main person; nullopt when there is no such case file.
std::optional<RegisteredFolder> folder(db::Database &d, qint64 folderId);
// "Name Family" of a person without a case file; empty when unknown.
std::optional<std::pair<QString, QString>> otherPersonName(db::Database &d, const QString &nationalCode);

// "لطفا اطلاعات را دقيق و كامل وارد كنيد"
QString incompleteText();
// "مبلغ وارد شده بیشتراز مجموع فاکتور است" : the household to pay more than the invoice comes to.
QString payAboveTotalText();

} // namespace FastSaleData

} // namespace goods
