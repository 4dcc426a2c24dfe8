#include "goods/data/ShopLib.h"

#include "goods/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <cmath>

namespace goods::TShopLib {

namespace {

// Final purchases minus final and paid sales of the good k.Kala_Code.
const QString kRemain =
    QStringLiteral("COALESCE((SELECT SUM(bd.Number) FROM BuyDetails bd JOIN Buy b ON b.BuyNo = bd.BuyNo "
                   "WHERE bd.Kala_Code = k.Kala_Code AND b.BuyStateId = 2), 0) - "
                   "COALESCE((SELECT SUM(sd.Number) FROM SaleDetails sd JOIN Sale s ON s.SaleNo = sd.SaleNo "
                   "WHERE sd.Kala_Code = k.Kala_Code AND s.SaleStateId IN (2, 4)), 0)");

qint64 whole(const QVariant &v)
{
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble()));
}

// Moves the stock of every line of `lines` (SaleDetails or BuyDetails of `key`) by sign * Number.
void move(db::Database &d, const QString &lines, const QString &keyColumn, qint64 key, int sign, bool lastPrice)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Kala_Code, Number, UnitPrice FROM %1 WHERE %2 = ? ORDER BY Kala_Code")
                             .arg(lines, keyColumn),
                         {key});
    struct Line
    {
        qint64 code;
        double count;
        QVariant price;
    };
    QList<Line> all;
    while (q.next())
        all.append({q.value(0).toLongLong(), q.value(1).isNull() ? 0.0 : q.value(1).toDouble(), q.value(2)});
    const QString sql = lastPrice
                            ? QStringLiteral("UPDATE Kala SET Number = COALESCE(Number, 0) + ?, LastSalePrice = ? "
                                             "WHERE Kala_Code = ?")
                            : QStringLiteral("UPDATE Kala SET Number = COALESCE(Number, 0) + ? WHERE Kala_Code = ?");
    for (const Line &l : all) {
        if (lastPrice)
            d.exec(sql, {sign * l.count, l.price, l.code});
        else
            d.exec(sql, {sign * l.count, l.code});
    }
}

// Final purchases minus final and paid sales of the goods of `where` (on Kala g), each side
// summed over its invoices in one pass: a group's lines are read once, not good by good. %3 joins
// the invoices to their lines; SQLite is told to walk the invoices first (CROSS JOIN), reading
// each invoice's lines together, where it would look every line's invoice up one by one.
const QString kRemainOf = QStringLiteral(
    "SELECT k.Kala_Code, k.Text, k.Number, COALESCE(bin.n, 0) - COALESCE(sout.n, 0) FROM Kala k "
    "LEFT JOIN (SELECT bd.Kala_Code, SUM(bd.Number) AS n FROM Buy b %3 BuyDetails bd ON bd.BuyNo = b.BuyNo "
    "JOIN Kala g ON g.Kala_Code = bd.Kala_Code WHERE b.BuyStateId = 2 AND %1 GROUP BY bd.Kala_Code) bin "
    "ON bin.Kala_Code = k.Kala_Code "
    "LEFT JOIN (SELECT sd.Kala_Code, SUM(sd.Number) AS n FROM Sale s %3 SaleDetails sd ON sd.SaleNo = s.SaleNo "
    "JOIN Kala g ON g.Kala_Code = sd.Kala_Code WHERE s.SaleStateId IN (2, 4) AND %1 GROUP BY sd.Kala_Code) sout "
    "ON sout.Kala_Code = k.Kala_Code "
    "WHERE %2 ORDER BY k.Kala_Code");

QList<Recounted> recount(db::Database &d, const QString &column, qint64 value)
{
    db::Transaction t(d);
    // Lock first, then sum: a movement that commits meanwhile is seen by the sums below, and one
    // still waiting for these rows is applied on top of the rewritten figure.
    if (d.engine() == db::Engine::PostgreSQL)
        d.exec(QStringLiteral("SELECT Kala_Code FROM Kala WHERE %1 = ? ORDER BY Kala_Code FOR UPDATE").arg(column),
               {value});
    const bool one = column == QLatin1String("Kala_Code");
    const QString join =
        d.engine() == db::Engine::SQLite && !one ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
    QSqlQuery q = d.exec(kRemainOf.arg(QStringLiteral("g.") + column + QStringLiteral(" = ?"),
                                       QStringLiteral("k.") + column + QStringLiteral(" = ?"), join),
                         {value, value, value});
    QList<Recounted> changed;
    while (q.next()) {
        const QVariant before = q.value(2);
        const qint64 after = whole(q.value(3));
        if (before.isNull() || before.toDouble() != double(after))
            changed.append({q.value(0).toLongLong(), q.value(1).toString(), before, after});
    }
    for (const Recounted &r : changed)
        d.exec(QStringLiteral("UPDATE Kala SET Number = ? WHERE Kala_Code = ?"), {double(r.after), r.Kala_Code});
    t.commit();
    return changed;
}

} // namespace

qint64 GetMtrPrice(db::Database &d, qint64 MtrNo)
{
    return whole(d.scalar(QStringLiteral("SELECT Price FROM Kala WHERE Kala_Code = ?"), {MtrNo}));
}

qint64 GetMtrCount(db::Database &d, qint64 MtrNo)
{
    return whole(
        d.scalar(QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS INTEGER) AS Kala_Code) k").arg(kRemain), {MtrNo}));
}

qint64 keptStock(db::Database &d, qint64 code)
{
    return keptStockAndPrice(d, code).stock;
}

StockAndPrice keptStockAndPrice(db::Database &d, qint64 code)
{
    // One row by its key, where the recount reads every line the good ever had.
    QSqlQuery q = d.execPrepared(QStringLiteral("SELECT Number, Price FROM Kala WHERE Kala_Code = ?"), {code});
    if (!q.next())
        return {};
    const QVariant kept = q.value(0);
    const qint64 price = whole(q.value(1));
    q.finish(); // read whole before the recount runs
    return {kept.isNull() ? GetMtrCount(d, code) : whole(kept), price};
}

void takeSaleOut(db::Database &d, qint64 saleNo)
{
    move(d, QStringLiteral("SaleDetails"), QStringLiteral("SaleNo"), saleNo, -1, false);
}

void putSaleBack(db::Database &d, qint64 saleNo)
{
    move(d, QStringLiteral("SaleDetails"), QStringLiteral("SaleNo"), saleNo, +1, false);
}

void takePurchaseIn(db::Database &d, qint64 buyNo)
{
    move(d, QStringLiteral("BuyDetails"), QStringLiteral("BuyNo"), buyNo, +1, true);
}

void takePurchaseBack(db::Database &d, qint64 buyNo)
{
    move(d, QStringLiteral("BuyDetails"), QStringLiteral("BuyNo"), buyNo, -1, false);
}

QList<Recounted> recountGroup(db::Database &d, qint64 groupCode)
{
    return recount(d, QStringLiteral("KalaGroup_Code"), groupCode);
}

QList<Recounted> recountGood(db::Database &d, qint64 code)
{
    return recount(d, QStringLiteral("Kala_Code"), code);
}

} // namespace goods::TShopLib
