#pragma once
// Shared by the dowry tests and benchmark: dowry files and the rows kept against them, written
// straight into the tables.

#include "goods/data/DowryData.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>

namespace dowrytest {

// Goods group 7 "لوازم" with its good 70 "یخچال" at `price`.
inline void addAppliances(db::Database &d, qint64 price = 1000)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (7, 'لوازم', 1)"));
    shoptest::addGood(d, 70, 7, QStringLiteral("یخچال"), price);
}

// The appliances and the contracted shop "نور" delivering them.
inline void addShop(db::Database &d, qint64 price = 1000)
{
    addAppliances(d, price);
    goods::DowryData::saveShop(d, {std::nullopt, QStringLiteral("نور"), {}, {}, {}, 7}, nullptr);
}

// A dowry file in `state` on `folderId` with the bride's names and national code.
inline void addFile(db::Database &d, qint64 id, qint64 folderId, const QString &code = {}, int state = 1,
                    const QString &family = QStringLiteral("احمدی"), const QString &name = QStringLiteral("زهرا"))
{
    d.exec(QStringLiteral("INSERT INTO Jahizieh (JahiziehId, FolderId, AroosName, AroosFamily, AroosFatherName, "
                          "AroosSayyed, AroosNationalCode, SarparastName, SarparastFamily, SarparastSayyed, "
                          "JahiziehStateId) VALUES (?, ?, ?, ?, 'حسن', 1, ?, 'حسن', ?, 0, ?)"),
           {id, folderId, name, family, code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code),
            family, state});
}

// A ledger row: BedOrBes 1 for a debit (amount stored as given, negative), TableName as given.
inline qint64 addLedger(db::Database &d, qint64 id, qint64 fileId, qint64 amount, bool debit,
                        const QString &tableName = {}, qint64 tableId = 0)
{
    d.exec(QStringLiteral("INSERT INTO JahiziehAcc (JahiziehAccId, JahiziehId, Title, Date, Amount, BedOrBes, Year, "
                          "TableID, TableName) VALUES (?, ?, ?, '1403/05/10', ?, ?, 1403, ?, ?)"),
           {id, fileId, debit ? QStringLiteral("تحویل حواله خارجی") : QStringLiteral("اعتبار تحویل جهیزیه"), amount,
            debit ? 1 : 0, tableId ? QVariant(tableId) : QVariant(QMetaType::fromType<qlonglong>()),
            tableName.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(tableName)});
    return id;
}

inline void addPledge(db::Database &d, qint64 id, qint64 fileId, qint64 hamyId, qint64 amount)
{
    d.exec(QStringLiteral("INSERT INTO JahiziehHamy (JahiziehHamyId, JahiziehId, HamyId, Date, Price, Amount) "
                          "VALUES (?, ?, ?, '1403/05/10', 1, ?)"),
           {id, fileId, hamyId, amount});
}

inline void addTransfer(db::Database &d, qint64 id, qint64 fileId, qint64 shopId, qint64 kalaCode, int number,
                        qint64 amount, qint64 etebar)
{
    d.exec(
        QStringLiteral("INSERT INTO JahiziehHavaleh (JahiziehHavalehId, JahiziehId, JahiziehShopId, Kala_Code, "
                       "Number, Amount, EtebarAmount, PayAmount, Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1403/05/12')"),
        {id, fileId, shopId, kalaCode, number, amount, etebar, amount - etebar});
}

// A file as the editor fills it: the required fields of the bride, groom and guardian.
inline goods::DowryData::DowryFile typedFile(qint64 folderId, const QString &code)
{
    goods::DowryData::DowryFile f;
    f.FolderId = folderId;
    f.AroosName = QStringLiteral("مریم");
    f.AroosFamily = QStringLiteral("رضایی");
    f.AroosFatherName = QStringLiteral("علی");
    f.AroosSayyed = 1;
    f.AroosYatim = 0;
    f.AroosBirthDate = QStringLiteral("1380/01/01");
    f.AroosNationalCode = code;
    f.AroosMobile = QStringLiteral("09121234567");
    f.DamadName = QStringLiteral("رضا");
    f.DamadFamily = QStringLiteral("کریمی");
    f.DamadFatherName = QStringLiteral("حسین");
    f.DamadSayyed = 0;
    f.GhabalehSerial = QStringLiteral("12345");
    f.AghdDate = QStringLiteral("1403/01/01");
    f.SarparastName = QStringLiteral("علی");
    f.SarparastFamily = QStringLiteral("رضایی");
    f.SarparastSayyed = 1;
    f.FamilyTypeId = 1;
    return f;
}

} // namespace dowrytest
