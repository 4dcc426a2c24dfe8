#pragma once
// The outside accounting program's yearly database for tests: a SQLite file "db_1403.db" standing
// in for its server (ParsianLink::setDriver("QSQLITE") makes the link open it).

#include "foundation/core/session/AccountingLink.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

using namespace foundation;

// The four tables the program reads and writes, with every column it names.
inline QStringList outsideAccountingTables()
{
    return {
        QStringLiteral("CREATE TABLE tbl_GoodsGroup (Code INTEGER, CName TEXT)"),
        QStringLiteral("CREATE TABLE tbl_Goods (Code INTEGER, CName TEXT, GroupCode INTEGER, IsActive INTEGER)"),
        QStringLiteral(
            "CREATE TABLE tbl_Factor (Factor_Num INTEGER, Factor_Date TEXT, TitleCode INTEGER, [I/O] INTEGER, "
            "FactorKind INTEGER, [Number] INTEGER, Sanad_Num INTEGER, Acc_K INTEGER, Acc_M INTEGER, Acc_T INTEGER, "
            "Taraf_K INTEGER, Taraf_M INTEGER, Taraf_T INTEGER, Dealer_K INTEGER, Dealer_M INTEGER, Dealer_T INTEGER, "
            "DealerPercent INTEGER, Driver_K INTEGER, Driver_M INTEGER, Driver_T INTEGER, TruckNum INTEGER, "
            "StrhCode INTEGER, StrhCodeDest INTEGER, GoodsCode INTEGER, Tedad REAL, Price INTEGER, Pocket INTEGER, "
            "Discont INTEGER, FactorComment TEXT, GoodsComment TEXT, F1 TEXT, F2 TEXT, F3 TEXT, F4 TEXT, F5 TEXT, "
            "F6 TEXT, F7 TEXT, F8 TEXT, F9 TEXT, F10 TEXT, IsHesab INTEGER, Remain INTEGER, Bed INTEGER, "
            "SarResid_Date TEXT, ConsumFkCode INTEGER, GoodsDiscont INTEGER)"),
        QStringLiteral("CREATE TABLE tbl_Document (Sanad_Num INTEGER, SanadDate TEXT, KolCode INTEGER, "
                       "MoeenCode INTEGER, TafsiliCode INTEGER, Comment TEXT, Bed INTEGER, Bes INTEGER, "
                       "IsNote INTEGER, Factor_Num INTEGER, Remain INTEGER, Tick INTEGER, SanadComment TEXT, "
                       "ChkNum TEXT, IsRecPayChk INTEGER, CostCenterCode INTEGER)"),
    };
}

// Makes the database in `folder` from `statements`; false (with the failing statement in
// *failed) when one fails.
inline bool makeOutsideDatabase(const QString &folder, const QStringList &statements, QString *failed = nullptr)
{
    const QString conn = QStringLiteral("make_outside");
    bool ok = true;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        d.setDatabaseName(folder + QStringLiteral("/db_1403.db"));
        ok = d.open();
        QSqlQuery q(d);
        for (const QString &sql : statements) {
            if (!ok)
                break;
            ok = q.exec(sql);
            if (!ok && failed)
                *failed = sql + QStringLiteral(": ") + q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

// Points the accounting link at the database in `folder` and sets the warehouse switch.
inline void useOutsideDatabase(const QString &folder, bool warehouseOn)
{
    accountingLink().ParsianInstanceName = folder;
    accountingLink().ParsianDBName = QStringLiteral("db_1403");
    accountingLink().ParsianAnbarActive = warehouseOn;
}
