#pragma once
// The outside accounting program's yearly database for tests: a SQLite file "db_1403.db" standing
// in for its server (ParsianLink::setDriver("QSQLITE") makes the link open it).

#include "foundation/core/session/AccountingLink.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <initializer_list>

// Makes the database in `folder` from `statements`; false (with the failing statement in
// *failed) when one fails.
inline bool makeOutsideDatabase(const QString &folder, std::initializer_list<const char *> statements,
                                QString *failed = nullptr)
{
    const QString conn = QStringLiteral("make_outside");
    bool ok = true;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        d.setDatabaseName(folder + QStringLiteral("/db_1403.db"));
        ok = d.open();
        QSqlQuery q(d);
        for (const char *sql : statements) {
            if (!ok)
                break;
            ok = q.exec(QString::fromUtf8(sql));
            if (!ok && failed)
                *failed = QString::fromUtf8(sql) + QStringLiteral(": ") + q.lastError().text();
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
