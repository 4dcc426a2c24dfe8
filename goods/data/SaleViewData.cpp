/*
 * Reads one sale for the view and its print, its discounts and lines, and the purchases and sales
 * of a single good; the only write is the sale's comment. read() fetches the header with one
 * statement and fills from that row both the typed fields and a map of named values for the print.
 * discounts() returns a query for a list, while the Rows and Movement functions run theirs and
 * return bare value lists, whose column names come from the matching Fields functions and must
 * keep the same order.
 */
#include "goods/data/SaleViewData.h"

#include "goods/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"

#include <QSqlQuery>

namespace goods::SaleViewData {

std::optional<SaleView> read(db::Database &d, qint64 saleNo, qint64 generalFolderId)
{
    // The values are read below by position, so a column put in the middle of this SELECT shifts
    // every number after it. The first seventeen, 0 to 16, also have to match the names in
    // `columns`; the joined names, the active flag and the discount sum follow as 17 to 22.
    QSqlQuery q = d.exec(
        QStringLiteral("SELECT s.SaleNo, s.ID, s.SaleDate, s.FolderId, s.NationalCode, s.Year, s.SaleStateId, "
                       "st.SaleStateName, s.UserId, s.SumFaktor, s.PayFaktor, s.PardakhtTypeId, s.VosoolUserId, "
                       "s.Cmnt, s.CreateInfo, s.EditInfo, s.ShopId, f.Name, f.Family, f.Active, o.Name, o.Family, "
                       "(SELECT SUM(x.Amount) FROM SaleOff x WHERE x.SaleNo = s.SaleNo) "
                       "FROM Sale s LEFT JOIN SaleState st ON st.SaleStateId = s.SaleStateId "
                       "LEFT JOIN Folder f ON f.FolderId = s.FolderId "
                       "LEFT JOIN OtherPerson o ON o.NationalCode = s.NationalCode AND s.NationalCode <> '' "
                       "WHERE s.SaleNo = ?"),
        {saleNo});
    if (!q.next())
        return std::nullopt;
    SaleView v;
    v.SaleNo = q.value(0).toLongLong();
    v.ID = q.value(1).toLongLong();
    v.SaleDate = q.value(2).toString();
    v.FolderId = q.value(3).toLongLong();
    v.NationalCode = q.value(4).toString();
    v.SaleStateId = q.value(6).toInt();
    v.SaleStateName = q.value(7).toString();
    v.SumFaktor = q.value(9).toLongLong();
    v.PayFaktor = q.value(10).toLongLong();
    v.Cmnt = q.value(13).toString();
    v.ShopId = q.value(16).toInt();
    const QString folderName = q.value(17).toString() + QLatin1Char(' ') + q.value(18).toString();
    // When no case file is joined the value is NULL, which converts to 0, so the sale shows as
    // inactive.
    v.folderActive = q.value(19).toInt() != 0;
    // The left join gives NULLs when no person matches. One filled name part is enough to count as
    // found; with neither, the name stays empty and is not a lone space.
    const bool otherFound = !q.value(20).isNull() || !q.value(21).isNull();
    const QString otherName =
        otherFound ? q.value(20).toString() + QLatin1Char(' ') + q.value(21).toString() : QString();
    // The sum is NULL for a sale without discounts and converts to 0, so payable() is then the
    // full total. With a total of 900 and discounts of 60 and 40, offSum is 100 and payable()
    // gives 800.
    v.offSum = q.value(22).toLongLong();
    // The boxes go by whether the sale has a national code; the print's FolderNameStr and
    // FolderIdStr further down go by whether it is on the general case file.
    if (!v.NationalCode.isEmpty()) {
        v.numberText = v.NationalCode;
        v.nameText = otherName;
    } else {
        v.numberText = QString::number(v.FolderId);
        v.nameText = folderName;
    }
    static const QStringList columns{QStringLiteral("SaleNo"),       QStringLiteral("ID"),
                                     QStringLiteral("SaleDate"),     QStringLiteral("FolderId"),
                                     QStringLiteral("NationalCode"), QStringLiteral("Year"),
                                     QStringLiteral("SaleStateId"),  QStringLiteral("SaleStateName"),
                                     QStringLiteral("UserId"),       QStringLiteral("SumFaktor"),
                                     QStringLiteral("PayFaktor"),    QStringLiteral("PardakhtTypeId"),
                                     QStringLiteral("VosoolUserId"), QStringLiteral("Cmnt"),
                                     QStringLiteral("CreateInfo"),   QStringLiteral("EditInfo"),
                                     QStringLiteral("ShopId")};
    // Copies values 0 to 16 under their column names, including ones SaleView has no field for,
    // such as Year, UserId and CreateInfo.
    for (int i = 0; i < columns.size(); ++i)
        v.printRow.insert(columns.at(i), q.value(i));
    v.printRow.insert(QStringLiteral("Name"), q.value(17));
    v.printRow.insert(QStringLiteral("Family"), q.value(18));
    v.printRow.insert(QStringLiteral("ActiveStr"), v.folderActive ? QStringLiteral("فعال") : QStringLiteral("غیرفعال"));
    const bool general = v.FolderId == generalFolderId;
    v.printRow.insert(QStringLiteral("FolderNameStr"), general ? otherName : folderName);
    v.printRow.insert(QStringLiteral("FolderIdStr"), general ? v.NationalCode : QString::number(v.FolderId));
    return v;
}

ListQuery discounts(qint64 saleNo)
{
    return {QStringLiteral("SELECT o.SaleOffId, o.Amount, t.OffTypeName, o.RefrenceId, o.OffTypeId FROM SaleOff o "
                           "LEFT JOIN OffType t ON t.OffTypeId = o.OffTypeId WHERE o.SaleNo = :sale"),
            {{QStringLiteral(":sale"), saleNo}},
            QStringLiteral("SaleOffId")};
}

// Selects the same columns in the same order as discounts(), so a change to one belongs in the
// other. Sorting by SaleOffId fixes the order of the rows.
QList<QVariantList> discountRows(db::Database &d, qint64 saleNo)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT o.SaleOffId, o.Amount, t.OffTypeName, o.RefrenceId, o.OffTypeId "
                                        "FROM SaleOff o LEFT JOIN OffType t ON t.OffTypeId = o.OffTypeId "
                                        "WHERE o.SaleNo = ? ORDER BY o.SaleOffId"),
                         {saleNo});
    return db::readRows(q);
}

QStringList lineFields()
{
    return {QStringLiteral("SaleNo"),    QStringLiteral("Kala_Code"), QStringLiteral("Number"),
            QStringLiteral("UnitPrice"), QStringLiteral("SumPrice"),  QStringLiteral("RowNo"),
            QStringLiteral("Text")};
}

// The inner join to Kala returns only lines whose good is found. Rows follow the line number, and
// the good's code decides between equal numbers.
QList<QVariantList> lineRows(db::Database &d, qint64 saleNo)
{
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT sd.SaleNo, sd.Kala_Code, sd.Number, sd.UnitPrice, sd.SumPrice, sd.RowNo, "
                              "k.Text FROM SaleDetails sd JOIN Kala k ON k.Kala_Code = sd.Kala_Code "
                              "WHERE sd.SaleNo = ? ORDER BY sd.RowNo, sd.Kala_Code"),
               {saleNo});
    return db::readRows(q);
}

void saveComment(db::Database &d, qint64 saleNo, const QString &cmnt)
{
    // left(150) keeps a shorter text whole and cuts a longer one, so of 200 characters the first
    // 150 are stored. The sale's state is not looked at, so a final or paid sale can have its
    // comment changed too.
    d.exec(QStringLiteral("UPDATE Sale SET Cmnt = ? WHERE SaleNo = ?"), {cmnt.left(150), saleNo});
}

namespace {

// The lines of every state of a good in `lines` joined to their invoices `head`, keyed by `key`,
// dated by `date`; a good without lines gives one row with its code and name only.
QList<QVariantList> movement(db::Database &d, qint64 code, const QString &columns, const QString &lines,
                             const QString &head, const QString &key, const QString &date)
{
    // Only the good's code is bound; table and column names cannot be, so they are spliced in and
    // must be fixed texts from the callers. `key` names the invoice number in both tables, hence
    // %4 on both sides of the join. For purchases this reads "LEFT JOIN BuyDetails l ... LEFT JOIN
    // Buy h ON h.BuyNo = l.BuyNo ... ORDER BY h.BuyDate, l.BuyNo". A code not in Kala gives no row
    // at all.
    QSqlQuery q = d.exec(QStringLiteral("SELECT %1 FROM Kala k LEFT JOIN %2 l ON l.Kala_Code = k.Kala_Code "
                                        "LEFT JOIN %3 h ON h.%4 = l.%4 WHERE k.Kala_Code = ? ORDER BY h.%5, l.%4")
                             .arg(columns, lines, head, key, date),
                         {code});
    return db::readRows(q);
}

} // namespace

QStringList purchaseMovementFields()
{
    return {QStringLiteral("Kala_Code"), QStringLiteral("Text"),  QStringLiteral("Number"), QStringLiteral("UnitPrice"),
            QStringLiteral("SumPrice"),  QStringLiteral("BuyNo"), QStringLiteral("BuyDate")};
}

QList<QVariantList> purchaseMovement(db::Database &d, qint64 code)
{
    // In `columns` the aliases are those of movement(): k the good, l the line, h the invoice. The
    // invoice number follows the amounts here, while saleMovement() puts it before them.
    return movement(
        d, code, QStringLiteral("k.Kala_Code, k.Text, l.Number, l.UnitPrice, l.SumPrice, l.BuyNo, h.BuyDate"),
        QStringLiteral("BuyDetails"), QStringLiteral("Buy"), QStringLiteral("BuyNo"), QStringLiteral("BuyDate"));
}

QStringList saleMovementFields()
{
    return {QStringLiteral("Kala_Code"), QStringLiteral("Text"),      QStringLiteral("SaleNo"),
            QStringLiteral("Number"),    QStringLiteral("UnitPrice"), QStringLiteral("SumPrice"),
            QStringLiteral("SaleDate")};
}

QList<QVariantList> saleMovement(db::Database &d, qint64 code)
{
    return movement(
        d, code, QStringLiteral("k.Kala_Code, k.Text, l.SaleNo, l.Number, l.UnitPrice, l.SumPrice, h.SaleDate"),
        QStringLiteral("SaleDetails"), QStringLiteral("Sale"), QStringLiteral("SaleNo"), QStringLiteral("SaleDate"));
}

} // namespace goods::SaleViewData
