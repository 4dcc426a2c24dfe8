#include "foundation/core/prj/Tfinancial.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/AccountingLink.h"
#include "platform/db/Rows.h"
#include "platform/db/TextOrder.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

bool warehouseOn()
{
    return accountingLink().ParsianAnbarActive;
}

QList<LookupItem> linkRows(const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q = TPrjLib::parsianQuery(sql, binds);
    QList<LookupItem> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

} // namespace

QList<LookupItem> Tfinancial::hesabRows()
{
    return lookupRows(QStringLiteral("SELECT HesabId, Text FROM Hesab ORDER BY HesabId"));
}

QList<LookupItem> Tfinancial::kalaGroupRows()
{
    if (!warehouseOn())
        return lookupRows(
            QStringLiteral("SELECT KalaGroup_Code, KalaGroupName FROM KalaGroup ORDER BY KalaGroup_Code"));
    SyncKalaGroupANDKalaWithParsian();
    return linkRows(QStringLiteral("SELECT Code, CName FROM tbl_GoodsGroup ORDER BY Code"));
}

QList<LookupItem> Tfinancial::kalaRows(const QString &kalaGroupCode)
{
    const bool all = kalaGroupCode.trimmed().isEmpty();
    const std::optional<qlonglong> group = idOf(kalaGroupCode);
    if (!all && !group)
        return {};
    const QVariantList binds = all ? QVariantList() : QVariantList{*group};
    if (warehouseOn()) {
        // The outside server orders by its own collation: put in Persian order here.
        QList<LookupItem> rows =
            linkRows(QStringLiteral("SELECT Code, CName FROM tbl_Goods") +
                         (all ? QString() : QStringLiteral(" WHERE GroupCode = ?")) + QStringLiteral(" ORDER BY Code"),
                     binds);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LookupItem &a, const LookupItem &b) { return db::compareText(a.text, b.text) < 0; });
        return rows;
    }
    return lookupRows(QStringLiteral("SELECT Kala_Code, Text FROM Kala") +
                          (all ? QString() : QStringLiteral(" WHERE KalaGroup_Code = ?")) +
                          QStringLiteral(" ORDER BY Text COLLATE persian"),
                      binds);
}

QList<LookupItem> Tfinancial::khadamatTypeRows(const QString &khadamatGroupId, std::optional<bool> cash)
{
    const std::optional<qlonglong> group = idOf(khadamatGroupId);
    if (!group)
        return {};
    QString sql =
        QStringLiteral("SELECT KhadamatTypeId, Text FROM KhadamatType WHERE Active = 1 AND KhadamatGroupID = ?");
    QVariantList binds{*group};
    if (cash) {
        sql += QStringLiteral(" AND Cash = ?");
        binds << (*cash ? 1 : 0);
    }
    return lookupRows(sql + QStringLiteral(" ORDER BY Text COLLATE persian"), binds);
}

QList<LookupItem> Tfinancial::khadamatGroupRows(int paymentType)
{
    return lookupRows(
        QStringLiteral("SELECT g.KhadamatGroupID, g.KhadamatGroup FROM KhadamatType t "
                       "JOIN KhadamatGroup g ON g.KhadamatGroupID = t.KhadamatGroupID "
                       "WHERE g.Active = 1 AND t.Active = 1 AND t.Cash = ? "
                       "GROUP BY g.KhadamatGroupID, g.KhadamatGroup ORDER BY g.KhadamatGroup COLLATE persian"),
        {paymentType == 1 ? 1 : 0});
}

QString Tfinancial::KhadamatTypeIDToKhadamatGroupID(const QString &khadamatTypeId)
{
    return idLookup(QStringLiteral("SELECT KhadamatGroupID FROM KhadamatType WHERE KhadamatTypeId = ?"),
                    khadamatTypeId);
}

QString Tfinancial::KalaIDToKalagroupID(const QString &kalaCode)
{
    return idLookup(QStringLiteral("SELECT KalaGroup_Code FROM Kala WHERE Kala_Code = ?"), kalaCode);
}

qint64 Tfinancial::GetKalaPrice(const QString &kalaCode)
{
    return idLookup(QStringLiteral("SELECT Price FROM Kala WHERE Kala_Code = ?"), kalaCode).toLongLong();
}

double Tfinancial::ParsianKalaRemain(const QString &kalaCode)
{
    const std::optional<qlonglong> code = idOf(kalaCode);
    if (!code)
        return 0;
    QSqlQuery q = parsianQuery(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN [I/O] = 1 THEN Tedad ELSE 0 END), 0) - "
                                              "COALESCE(SUM(CASE WHEN [I/O] = 2 THEN Tedad ELSE 0 END), 0) "
                                              "FROM tbl_Factor WHERE GoodsCode = ?"),
                               {*code});
    return q.next() ? q.value(0).toDouble() : 0;
}

void Tfinancial::SyncKalaGroupANDKalaWithParsian()
{
    // Read the outside catalogue first: the program's transaction is not held open while the
    // link answers.
    struct Goods
    {
        QVariant code, name, group, active;
    };
    QList<LookupItem> groups = linkRows(QStringLiteral("SELECT Code, CName FROM tbl_GoodsGroup ORDER BY Code"));
    QList<Goods> goods;
    {
        QSqlQuery q =
            parsianQuery(QStringLiteral("SELECT Code, CName, GroupCode, IsActive FROM tbl_Goods ORDER BY Code"));
        while (q.next())
            goods.append({q.value(0), q.value(1), q.value(2), q.value(3)});
    }
    db::Database &d = SQLConn();
    db::Transaction tx(d);
    QSet<qlonglong> haveGroups, haveGoods;
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT KalaGroup_Code FROM KalaGroup")); q.next();)
        haveGroups.insert(q.value(0).toLongLong());
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT Kala_Code FROM Kala")); q.next();)
        haveGoods.insert(q.value(0).toLongLong());
    // Many rows per statement: a first copy brings the whole outside catalogue.
    db::BatchInsert newGroups(d, QStringLiteral("KalaGroup"),
                              {QStringLiteral("KalaGroup_Code"), QStringLiteral("KalaGroupName"),
                               QStringLiteral("Active"), QStringLiteral("CreateInfo"), QStringLiteral("EditInfo")});
    db::BatchInsert newGoods(d, QStringLiteral("Kala"),
                             {QStringLiteral("Kala_Code"), QStringLiteral("Text"), QStringLiteral("KalaGroup_Code"),
                              QStringLiteral("Active"), QStringLiteral("CreateInfo"), QStringLiteral("EditInfo")},
                             &newGroups);
    const QString groupStamp = QStringLiteral("Sync"), goodsStamp = QStringLiteral("sync");
    for (const LookupItem &g : groups) {
        if (g.key.isNull() || haveGroups.contains(g.key.toLongLong()))
            continue;
        haveGroups.insert(g.key.toLongLong());
        newGroups.add({g.key.toLongLong(), g.text.left(100), 1, groupStamp, groupStamp});
    }
    for (const Goods &k : goods) {
        if (k.code.isNull() || haveGoods.contains(k.code.toLongLong()))
            continue;
        haveGoods.insert(k.code.toLongLong());
        newGoods.add({k.code.toLongLong(), k.name.toString().left(50),
                      k.group.isNull() ? QVariant() : QVariant(k.group.toLongLong()),
                      k.active.isNull() ? QVariant() : QVariant(k.active.toBool() ? 1 : 0), goodsStamp, goodsStamp});
    }
    newGroups.flush();
    newGoods.flush();
    tx.commit();
}
