#pragma once
// Shared by the shop tests and benchmarks: sales and purchases with their lines, written
// straight into the tables, and a bulk shop for the benchmarks.

#include "goods/data/ShopLib.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <utility>

namespace shoptest {

struct Line
{
    qint64 code = 0;
    double count = 0;
    qint64 unitPrice = 0;
};

// A sale of shop 1 on case file `folderId` (or, with a national code, a person without one) in
// `state`, its total the sum of its lines. Lines are stored as given; the stock is not moved.
inline void addSale(db::Database &d, qint64 saleNo, qint64 folderId, int state, const QList<Line> &lines,
                    const QString &nationalCode = {}, const QString &date = QStringLiteral("1403/05/10"), int shop = 1)
{
    qint64 sum = 0;
    for (const Line &l : lines)
        sum += qint64(l.count * double(l.unitPrice));
    d.exec(
        QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, SumFaktor, "
                       "PayFaktor, Cmnt, ShopId) VALUES (?, 0, ?, ?, ?, 1403, ?, ?, 0, ?, ?)"),
        {saleNo, date, folderId, nationalCode.isNull() ? QStringLiteral("") : nationalCode, state, sum,
         QString(QStringLiteral("فاکتور شماره ") + QString::number(saleNo) + QStringLiteral(" فروش فروشگاه ")), shop});
    int row = 1;
    for (const Line &l : lines)
        d.exec(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {saleNo, l.code, l.count, l.unitPrice, qint64(l.count * double(l.unitPrice)), row++});
}

inline void addPurchase(db::Database &d, qint64 buyNo, int state, const QList<Line> &lines, int shop = 1)
{
    qint64 sum = 0;
    for (const Line &l : lines)
        sum += qint64(l.count * double(l.unitPrice));
    d.exec(QStringLiteral("INSERT INTO Buy (BuyNo, BuyDate, Year, BuyStateId, SumFaktor, ShopId, Cmnt) "
                          "VALUES (?, '1403/05/01', 1403, ?, ?, ?, ?)"),
           {buyNo, state, sum, shop,
            QString(QStringLiteral("فاکتور شماره ") + QString::number(buyNo) + QStringLiteral(" خرید فروشگاه "))});
    int row = 1;
    for (const Line &l : lines)
        d.exec(QStringLiteral("INSERT INTO BuyDetails (BuyNo, Kala_Code, RowNo, Number, UnitPrice, SumPrice) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {buyNo, l.code, row++, l.count, l.unitPrice, qint64(l.count * double(l.unitPrice))});
}

inline void addGood(db::Database &d, qint64 code, qint64 group, const QString &name, qint64 price,
                    const QVariant &number = QVariant())
{
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, Number) VALUES (?, ?, ?, ?, ?)"),
           {code, name, group, price, number.isValid() ? number : QVariant(QMetaType::fromType<double>())});
}

inline double stock(db::Database &d, qint64 code)
{
    return d.scalar(QStringLiteral("SELECT Number FROM Kala WHERE Kala_Code = ?"), {code}).toDouble();
}

// The goods whose stored stock differs from their recount, as "code: stock != recount"; empty
// when every stock is right.
inline QStringList offRecount(db::Database &d)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Kala_Code, COALESCE(Number, 0) FROM Kala ORDER BY Kala_Code"));
    QList<std::pair<qint64, double>> goods;
    while (q.next())
        goods.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    q.finish();
    QStringList off;
    for (const auto &[code, number] : goods)
        if (const qint64 recount = goods::TShopLib::GetMtrCount(d, code); number != double(recount))
            off << QStringLiteral("%1: %2 != %3").arg(code).arg(number).arg(recount);
    return off;
}

inline int saleState(db::Database &d, qint64 saleNo)
{
    return d.scalar(QStringLiteral("SELECT SaleStateId FROM Sale WHERE SaleNo = ?"), {saleNo}).toInt();
}

// The bulk shop: `goods` goods in group 1 (codes 1..goods, assigned to shop 1) and `lines` sale
// and purchase lines over sales and purchases of ten lines each (sales even, purchases odd
// numbers), in every state, on case files of Fixtures::bulkHouseholds (which it writes). The
// same seed gives the same rows; each good's stock is its recount.
inline void bulkShop(db::Database &d, int goods, qint64 lines, quint32 seed)
{
    const int households = 2000;
    const qint64 firstFolder = Fixtures::bulkHouseholds(d, households, 2, seed);
    QRandomGenerator rnd(seed);
    db::Transaction t(d);
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'ارزاق', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    db::BatchInsert good(d, QStringLiteral("Kala"),
                         {QStringLiteral("Kala_Code"), QStringLiteral("Text"), QStringLiteral("KalaGroup_Code"),
                          QStringLiteral("Price"), QStringLiteral("LastSalePrice"), QStringLiteral("Number"),
                          QStringLiteral("Active")});
    for (int i = 1; i <= goods; ++i)
        good.add({i, QString(QStringLiteral("کالای ") + QString::number(i)), 1, qint64(10000 + rnd.bounded(500) * 1000),
                  qint64(9000 + rnd.bounded(500) * 1000), 0.0, 1});
    good.flush();
    db::BatchInsert sale(d, QStringLiteral("Sale"),
                         {QStringLiteral("SaleNo"), QStringLiteral("ID"), QStringLiteral("SaleDate"),
                          QStringLiteral("FolderId"), QStringLiteral("NationalCode"), QStringLiteral("Year"),
                          QStringLiteral("SaleStateId"), QStringLiteral("SumFaktor"), QStringLiteral("PayFaktor"),
                          QStringLiteral("ShopId")});
    db::BatchInsert saleLine(d, QStringLiteral("SaleDetails"),
                             {QStringLiteral("SaleNo"), QStringLiteral("Kala_Code"), QStringLiteral("Number"),
                              QStringLiteral("UnitPrice"), QStringLiteral("SumPrice"), QStringLiteral("RowNo")},
                             &sale);
    db::BatchInsert buy(d, QStringLiteral("Buy"),
                        {QStringLiteral("BuyNo"), QStringLiteral("BuyDate"), QStringLiteral("Year"),
                         QStringLiteral("BuyStateId"), QStringLiteral("SumFaktor"), QStringLiteral("ShopId")});
    db::BatchInsert buyLine(d, QStringLiteral("BuyDetails"),
                            {QStringLiteral("BuyNo"), QStringLiteral("Kala_Code"), QStringLiteral("RowNo"),
                             QStringLiteral("Number"), QStringLiteral("UnitPrice"), QStringLiteral("SumPrice")},
                            &buy);
    const qint64 invoices = lines / 10;
    for (qint64 n = 1; n <= invoices; ++n) {
        const bool isSale = n % 2 == 0;
        const QString date = QStringLiteral("1403/%1/%2")
                                 .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
                                 .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0'));
        const int state = isSale ? 1 + int(rnd.bounded(4)) : 1 + int(rnd.bounded(3));
        const int start = int(rnd.bounded(goods));
        QList<std::pair<qint64, qint64>> rows; // ten different goods an invoice: code, count
        qint64 sum = 0;
        for (int r = 0; r < 10; ++r) {
            rows.append({1 + (start + r * (goods / 10)) % goods, 1 + rnd.bounded(5)});
            sum += rows.last().second * 100000;
        }
        // the invoice before its lines: a batch of lines stores the invoices it names first
        if (isSale)
            sale.add({n, 0, date, firstFolder + rnd.bounded(households), QStringLiteral(""), 1403, state, sum,
                      qint64(0), 1});
        else
            buy.add({n, date, 1403, state, sum, 1});
        int row = 1;
        for (const auto &[code, count] : rows) {
            if (isSale)
                saleLine.add({n, code, double(count), qint64(100000), count * 100000, row++});
            else
                buyLine.add({n, code, row++, double(count), qint64(100000), count * 100000});
        }
    }
    sale.flush();
    saleLine.flush();
    buy.flush();
    buyLine.flush();
    // Each good's stock as the recount finds it: each side summed once, then one write a good.
    QHash<qint64, double> stock;
    for (const QString &sql :
         {QStringLiteral("SELECT bd.Kala_Code, SUM(bd.Number) FROM BuyDetails bd JOIN Buy b ON b.BuyNo = bd.BuyNo "
                         "WHERE b.BuyStateId = 2 GROUP BY bd.Kala_Code"),
          QStringLiteral("SELECT sd.Kala_Code, -SUM(sd.Number) FROM SaleDetails sd JOIN Sale s ON s.SaleNo = sd.SaleNo "
                         "WHERE s.SaleStateId IN (2, 4) GROUP BY sd.Kala_Code")}) {
        QSqlQuery q = d.exec(sql);
        while (q.next())
            stock[q.value(0).toLongLong()] += q.value(1).toDouble();
    }
    for (auto it = stock.cbegin(); it != stock.cend(); ++it)
        d.exec(QStringLiteral("UPDATE Kala SET Number = ? WHERE Kala_Code = ?"), {it.value(), it.key()});
    t.commit();
}

} // namespace shoptest
