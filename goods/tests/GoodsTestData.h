#pragma once
// Shared by the goods tests: a small catalogue, and the rows of a list's query as their
// columns by lower-case name (PostgreSQL answers in lower case).

#include "foundation/core/data/ListQuery.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace goodstest {

// Rows of the list in `order` (default: its key).
inline QList<QVariantMap> listRows(db::Database &d, const ListQuery &query, const QString &order = {})
{
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT * FROM (%1) r ORDER BY %2")
                       .arg(query.sql, order.isEmpty() ? query.keyField : order)))
        qFatal("%s", qPrintable(q.lastError().text()));
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int c = 0; c < q.record().count(); ++c)
            row.insert(q.record().fieldName(c).toLower(), q.value(c));
        rows.append(row);
    }
    return rows;
}

inline QVariantList column(const QList<QVariantMap> &rows, const QString &name)
{
    QVariantList out;
    for (const QVariantMap &r : rows)
        out << r.value(name.toLower());
    return out;
}

inline qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Groups 1 "خوراکی" and 2 "پوشاک"; goods 11 "برنج" (stock -2), 12 "روغن" in group 1 and 21
// "کفش" in group 2.
inline void addCatalogue(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES "
                          "(1, 'خوراکی', 1), (2, 'پوشاک', 1)"));
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, Number) VALUES "
                          "(11, 'برنج', 1, 1250000, -2), (12, 'روغن', 1, 900000, 5), (21, 'کفش', 2, 4500000, NULL)"));
}

} // namespace goodstest
