#pragma once
// Shared by the goods tests: a small catalogue and a list's column.

#include "platform/db/Database.h"
#include "testsupport/ListRows.h"

namespace goodstest {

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
