#pragma once
// Shared by the shop tests and benchmarks: sales and purchases with their lines, written
// straight into the tables, and a bulk shop for the benchmarks.

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"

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

inline int saleState(db::Database &d, qint64 saleNo)
{
    return d.scalar(QStringLiteral("SELECT SaleStateId FROM Sale WHERE SaleNo = ?"), {saleNo}).toInt();
}

// The bulk shop: `goods` goods in group 1 (codes 1..goods, assigned to shop 1) and `lines` sale
// and purchase lines over sales and purchases of ten lines each, in every state, on case files
// of Fixtures::bulkHouseholds (which it writes). The same seed gives the same rows; each good's
// stock is its recount. Returns the first sale number.
inline qint64 bulkShop(db::Database &d, int goods, qint64 lines, quint32 seed)
{
    const qint64 firstFolder = Fixtures::bulkHouseholds(d, 2000, 2, seed);
    QRandomGenerator rnd(seed);
    db::Transaction t(d);
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'ارزاق', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    QSqlQuery good(d.handle());
    good.prepare(
        QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, LastSalePrice, Number, Active) "
                       "VALUES (?, ?, 1, ?, ?, 0, 1)"));
    for (int i = 1; i <= goods; ++i) {
        good.addBindValue(i);
        good.addBindValue(QString(QStringLiteral("کالای ") + QString::number(i)));
        good.addBindValue(qint64(10000 + rnd.bounded(500) * 1000));
        good.addBindValue(qint64(9000 + rnd.bounded(500) * 1000));
        good.exec();
    }
    QSqlQuery sale(d.handle()), saleLine(d.handle()), buy(d.handle()), buyLine(d.handle());
    sale.prepare(QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, "
                                "SumFaktor, PayFaktor, ShopId) VALUES (?, 0, ?, ?, '', 1403, ?, ?, 0, 1)"));
    saleLine.prepare(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"));
    buy.prepare(QStringLiteral("INSERT INTO Buy (BuyNo, BuyDate, Year, BuyStateId, SumFaktor, ShopId) "
                               "VALUES (?, ?, 1403, ?, ?, 1)"));
    buyLine.prepare(QStringLiteral("INSERT INTO BuyDetails (BuyNo, Kala_Code, RowNo, Number, UnitPrice, SumPrice) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"));
    const qint64 invoices = lines / 10;
    for (qint64 n = 1; n <= invoices; ++n) {
        const bool isSale = n % 2 == 0;
        const qint64 no = n;
        const QString date = QStringLiteral("1403/%1/%2")
                                 .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
                                 .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0'));
        const int state = isSale ? 1 + int(rnd.bounded(4)) : 1 + int(rnd.bounded(3));
        const int start = 1 + int(rnd.bounded(goods));
        QList<std::pair<qint64, qint64>> rows; // code, count
        for (int r = 0; r < 10; ++r)
            rows.append({1 + (start + r * 37) % goods, 1 + rnd.bounded(5)});
        qint64 sum = 0;
        for (const auto &[code, count] : rows)
            sum += count * 100000;
        QSqlQuery &head = isSale ? sale : buy;
        head.addBindValue(no);
        head.addBindValue(date);
        if (isSale)
            head.addBindValue(firstFolder + rnd.bounded(2000));
        head.addBindValue(state);
        head.addBindValue(sum);
        head.exec();
        int row = 1;
        for (const auto &[code, count] : rows) {
            QSqlQuery &line = isSale ? saleLine : buyLine;
            line.addBindValue(no);
            line.addBindValue(code);
            if (isSale) {
                line.addBindValue(double(count));
                line.addBindValue(qint64(100000));
                line.addBindValue(count * 100000);
                line.addBindValue(row++);
            } else {
                line.addBindValue(row++);
                line.addBindValue(double(count));
                line.addBindValue(qint64(100000));
                line.addBindValue(count * 100000);
            }
            line.exec();
        }
    }
    // Each good's stock as the recount finds it.
    d.exec(QStringLiteral(
        "UPDATE Kala SET Number = COALESCE((SELECT SUM(bd.Number) FROM BuyDetails bd JOIN Buy b ON b.BuyNo = bd.BuyNo "
        "WHERE bd.Kala_Code = Kala.Kala_Code AND b.BuyStateId = 2), 0) - COALESCE((SELECT SUM(sd.Number) FROM "
        "SaleDetails sd JOIN Sale s ON s.SaleNo = sd.SaleNo WHERE sd.Kala_Code = Kala.Kala_Code AND s.SaleStateId IN "
        "(2, 4)), 0)"));
    t.commit();
    return 2;
}

} // namespace shoptest
