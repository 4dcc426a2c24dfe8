/*
 * Writes a sale as paid in one step, either by completing a draft (settle) or by inserting a new
 * row (writePaid). Both check the typed figures before opening a transaction, then require a main
 * person, turn the goods into lines and totals, and share one routine that writes the lines, moves
 * the stock and books the aid. Refusals are thrown, so control leaves before the commit and the
 * caller must catch them. The remaining functions are lookups and the draft handling around this
 * path.
 */
#include "goods/data/FastSaleData.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/SaleEditData.h"
#include "goods/data/ShopLib.h"
#include "money/data/DirectPaymentData.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <cmath>

namespace goods::FastSaleData {

namespace {

// Rounds to the nearest whole amount, halves away from zero: 2.5 × 333 = 832.5 becomes 833.
qint64 times(double count, qint64 price)
{
    return qint64(std::llround(count * double(price)));
}

// Called before the first write in both settle and writePaid, so a case file without a main person
// is refused before a sale row or number is touched.
void requireMainPerson(db::Database &d, qint64 folderId)
{
    const QVariant main = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folderId});
    if (main.isNull())
        throw Refusal(DirectPaymentDiscount::noMainPersonText());
}

// What a sale is settled with: its total is the sum of the lines written, which for a package
// follows the goods' prices at the save, whatever the screen showed. The household pays what
// was typed, never more than that total; the charity's share is the rest.
struct Settled
{
    QList<FastLine> lines;
    qint64 total = 0;
    qint64 payFaktor = 0;
    qint64 share = 0;
};

// Example: lines of 300 and 200 make a total of 500; 120 typed leaves a share of 380. If a package
// was shown at 500 with 500 typed and its goods now cost 450, the payment is cut to 450 and the
// share is 0, never negative.
Settled settledOf(db::Database &d, const FastSale &sale)
{
    Settled s;
    s.lines = linesOf(d, sale.goods);
    // No lines means a code or count not above zero, an unknown good, or a package without goods.
    // Stopping here also guarantees book a non-empty list, without which its INSERT would end at
    // VALUES.
    if (s.lines.isEmpty())
        throw Refusal(incompleteText());
    for (const FastLine &l : s.lines)
        s.total += l.SumPrice;
    s.payFaktor = std::min(sale.payFaktor, s.total);
    s.share = s.total - s.payFaktor;
    return s;
}

// The lines, their stock movement, the aid and its discount row of sale `saleNo`.
void book(db::Database &d, qint64 saleNo, const FastSale &sale, const Settled &settled)
{
    const QList<FastLine> &all = settled.lines;
    // A draft may already hold lines; they are replaced, so SaleDetails adds up to the SumFaktor
    // the callers store.
    d.exec(QStringLiteral("DELETE FROM SaleDetails WHERE SaleNo = ?"), {saleNo});
    // all lines in one statement: a group sale writes a thousand of these
    QString values;
    // Text and binds must grow in step: each line adds five placeholders and five values, while
    // RowNo is a literal 1. Two lines give two groups and ten binds.
    QVariantList binds;
    for (const FastLine &l : all) {
        values += (values.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("(?, ?, ?, ?, ?, 1)");
        binds << saleNo << l.Kala_Code << l.Number << l.UnitPrice << l.SumPrice;
    }
    d.exec(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) VALUES ") +
               values,
           binds);
    // Gets only the sale number, so the lines have to be in SaleDetails by now.
    TShopLib::takeSaleOut(d, saleNo);
    // Booked before the discount row because its key goes into RefrenceId below. Nothing here
    // branches on the share, so a fully paid sale also gets a payment and a discount row, both of
    // 0.
    const qint64 payment = money::DirectPaymentData::bookFixed(
        d, money::DirectPaymentData::FixedKind::ShopDiscount, sale.FolderId, settled.share,
        DirectPaymentDiscount::title(saleNo), sale.cmnt, sale.NationalCode);
    db::insertWithNewKey(d, QStringLiteral("SaleOffId"), QStringLiteral("SaleOff"), [&](qint64 key) {
        d.exec(QStringLiteral(
                   "INSERT INTO SaleOff (SaleOffId, SaleNo, Amount, OffTypeId, RefrenceId) VALUES (?, ?, ?, ?, ?)"),
               {key, saleNo, settled.share, int(OffDirectPayment), payment});
    });
}

// An empty national code is stored as '' (the column takes no NULL).
QString codeOrEmpty(const QString &nationalCode)
{
    return nationalCode.isNull() ? QStringLiteral("") : nationalCode.trimmed();
}

// The first user's id is -1: only no user at all is stored empty.
QVariant userOrNull(qint64 userId)
{
    // The null variant keeps the qint64 type and is bound as SQL NULL.
    return userId != 0 ? QVariant(userId) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

QString incompleteText()
{
    return QStringLiteral("لطفا اطلاعات را دقيق و كامل وارد كنيد");
}

QString payAboveTotalText()
{
    return QStringLiteral("مبلغ وارد شده بیشتراز مجموع فاکتور است");
}

QList<QVariantList> shopGroups(db::Database &d, int shopId)
{
    // The IN subquery lists a group once even if ShopKalaGroup names it twice for the shop.
    QSqlQuery q = d.exec(QStringLiteral("SELECT KalaGroup_Code, KalaGroupName FROM KalaGroup WHERE KalaGroup_Code IN "
                                        "(SELECT KalaGroup_Code FROM ShopKalaGroup WHERE ShopId = ?) "
                                        "ORDER BY KalaGroup_Code"),
                         {shopId});
    return db::readRows(q);
}

qint64 packagePrice(db::Database &d, qint64 packageId)
{
    qint64 sum = 0;
    // The two zero prices are unused, since linesOf reads a package's prices from Kala. An unknown
    // package makes no lines and so costs 0.
    for (const FastLine &l : linesOf(d, FastGoods{true, packageId, 1, 0, 0}))
        sum += l.SumPrice;
    return sum;
}

QList<FastLine> linesOf(db::Database &d, const FastGoods &goods)
{
    if (goods.code <= 0 || goods.count <= 0)
        return {};
    if (!goods.package) {
        // A good that no longer exists yields no line, which settledOf turns into a refusal.
        if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM Kala WHERE Kala_Code = ?"), {goods.code}).toLongLong() == 0)
            return {};
        return {FastLine{goods.code, goods.count, goods.unitPrice, goods.total}};
    }
    // The join drops entries whose good is missing from Kala. Price is in the GROUP BY only
    // because it is selected; the rows still come one per good.
    QSqlQuery q = d.exec(QStringLiteral("SELECT k.Kala_Code, COALESCE(k.Price, 0), SUM(COALESCE(kl.Number, 1)) "
                                        "FROM KalaList kl JOIN Kala k ON k.Kala_Code = kl.KalaId "
                                        "WHERE kl.KalaListGroupId = ? GROUP BY k.Kala_Code, k.Price "
                                        "ORDER BY k.Kala_Code"),
                         {goods.code});
    QList<FastLine> lines;
    while (q.next()) {
        const qint64 price = q.value(1).toLongLong();
        // Scaled by the package count before rounding. A number of 0.5 at price 5 costs 3 in one
        // package but 5 in two, so a total can differ from packagePrice times the count.
        const double number = q.value(2).toDouble() * goods.count;
        lines.append({q.value(0).toLongLong(), number, price, times(number, price)});
    }
    return lines;
}

QString draftComment(qint64 saleNo)
{
    return QStringLiteral("فاکتور شماره ") + QString::number(saleNo) + QStringLiteral(" فروش فروشگاه ");
}

qint64 createDraft(db::Database &d, const FastSaleDraft &draft)
{
    db::Transaction t(d);
    // The key is known only inside the callback, so the comment that quotes the sale number is
    // built there. State 1 is what settle later looks for, and SumFaktor stays 0 until then.
    const qint64 no = db::insertWithNewKey(d, QStringLiteral("SaleNo"), QStringLiteral("Sale"), [&](qint64 key) {
        d.exec(QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, "
                              "UserId, SumFaktor, Cmnt, CreateInfo, EditInfo, ShopId) "
                              "VALUES (?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?)"),
               {key, draft.JahiziehId, draft.SaleDate, draft.FolderId, codeOrEmpty(draft.NationalCode), draft.Year,
                userOrNull(draft.UserId), draftComment(key), draft.stamp, draft.stamp, draft.ShopId});
    });
    t.commit();
    return no;
}

bool dropDraft(db::Database &d, qint64 saleNo, bool *gone)
{
    return SaleEditData::dropDraft(d, saleNo, gone);
}

namespace {

// What the fast sale's panel takes: a whole count from 1, amounts from 0, and no more paid by
// the household than the invoice comes to.
void checkFigures(const FastSale &sale)
{
    // Zero is refused for the count but taken for the amounts below, where a sale may be wholly
    // paid or wholly given as aid.
    checkedCount(sale.goods.count);
    for (const qint64 amount : {sale.goods.unitPrice, sale.goods.total, sale.total, sale.payFaktor, sale.share})
        checkedAmount(amount, true);
    // Compares with the total shown on the screen; settledOf caps the payment again at the total
    // of the lines really written.
    if (sale.payFaktor > sale.total)
        throw Refusal(payAboveTotalText());
}

} // namespace

// The update below leaves the draft's FolderId and NationalCode as they are, while the aid is
// booked on those in `sale`, so both must name the same household.
void settle(db::Database &d, qint64 saleNo, const FastSale &sale)
{
    checkFigures(sale);
    db::Transaction t(d);
    requireMainPerson(d, sale.FolderId);
    // Assigning the state to itself changes nothing but takes the row's lock and proves the sale
    // is still a draft. A second settle of the same sale waits here, then finds state 4, matches
    // no row and is refused, so stock and aid are booked once.
    if (d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = SaleStateId WHERE SaleNo = ? AND SaleStateId = 1"),
               {saleNo})
            .numRowsAffected() != 1)
        throw Refusal(PurchaseData::onlyDraftsText());
    const Settled settled = settledOf(d, sale);
    book(d, saleNo, sale, settled);
    // An empty comment keeps the draft's own, hence cmnt is bound twice. PayFaktor plus the
    // SaleOff amount written by book equals SumFaktor.
    d.exec(QStringLiteral("UPDATE Sale SET SumFaktor = ?, SaleDate = ?, Cmnt = CASE WHEN ? = '' THEN Cmnt ELSE ? END, "
                          "PayFaktor = ?, PardakhtTypeId = 1, VosoolUserId = ?, SaleStateId = 4 WHERE SaleNo = ?"),
           {settled.total, sale.saleDate, sale.cmnt, sale.cmnt, settled.payFaktor, userOrNull(sale.userId), saleNo});
    t.commit();
}

qint64 writePaid(db::Database &d, const FastSale &sale, int shopId, int year, const QString &stamp)
{
    checkFigures(sale);
    db::Transaction t(d);
    requireMainPerson(d, sale.FolderId);
    const Settled settled = settledOf(d, sale);
    // Totals are worked out first because the row is inserted already paid, with no later update.
    // The same user is bound as UserId and VosoolUserId.
    const qint64 no = db::insertWithNewKey(d, QStringLiteral("SaleNo"), QStringLiteral("Sale"), [&](qint64 key) {
        d.exec(QStringLiteral("INSERT INTO Sale (SaleNo, SaleDate, FolderId, NationalCode, Year, SaleStateId, UserId, "
                              "SumFaktor, PayFaktor, PardakhtTypeId, VosoolUserId, Cmnt, CreateInfo, EditInfo, ShopId) "
                              "VALUES (?, ?, ?, ?, ?, 4, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
               {key, sale.saleDate, sale.FolderId, codeOrEmpty(sale.NationalCode), year, userOrNull(sale.userId),
                settled.total, settled.payFaktor, userOrNull(sale.userId), sale.cmnt, stamp, stamp, shopId});
    });
    // Needs the new sale number, and runs before the commit so that row, lines, stock and aid
    // stand or fall together.
    book(d, no, sale, settled);
    t.commit();
    return no;
}

std::optional<RegisteredFolder> folder(db::Database &d, qint64 folderId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT f.FolderId, f.MainPersonId, p.Name, p.Family FROM Folder f "
                                        "LEFT JOIN Person p ON p.Person_Code = f.MainPersonId WHERE f.FolderId = ?"),
                         {folderId});
    if (!q.next())
        return std::nullopt;
    // The LEFT JOIN keeps a case file without a main person: its NULL columns read as 0 and empty
    // names.
    return RegisteredFolder{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                            q.value(3).toString()};
}

std::optional<std::pair<QString, QString>> otherPersonName(db::Database &d, const QString &nationalCode)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Name, Family FROM OtherPerson WHERE NationalCode = ?"), {nationalCode});
    if (!q.next())
        return std::nullopt;
    // A person found with empty names still returns a pair; only a missing row gives nullopt.
    return std::pair{q.value(0).toString(), q.value(1).toString()};
}

} // namespace goods::FastSaleData
