#pragma once
// How the engine would run a list's statement, for tests that an index serves it: SQLite's
// EXPLAIN QUERY PLAN with the values bound, PostgreSQL's EXPLAIN with the values written in
// (EXPLAIN takes no bound values there) while a full scan or a sort is taken only where nothing
// else will do, so a small table still shows what its index can serve.

#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>

// `sql` with named placeholders from `params`; the plan's lines joined by new lines.
inline QString queryPlan(db::Database &d, QString sql, const QVariantMap &params)
{
    QSqlQuery q(d.handle());
    if (d.engine() == db::Engine::SQLite) {
        if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            return q.lastError().text();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(it.key(), it.value());
        if (!q.exec())
            return q.lastError().text();
        QStringList lines;
        while (q.next())
            lines << q.value(3).toString();
        return lines.join(QLatin1Char('\n'));
    }
    // The longest names first, so ":date" does not eat the start of ":dateTo".
    QStringList names = params.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : std::as_const(names)) {
        const QVariant v = params.value(name);
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Bool;
        sql.replace(name, v.isNull() ? QStringLiteral("NULL")
                          : number   ? v.toString()
                                   : QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                                         QLatin1Char('\''));
    }
    q.exec(QStringLiteral("SET enable_seqscan = off"));
    q.exec(QStringLiteral("SET enable_sort = off"));
    QStringList lines;
    if (q.exec(QStringLiteral("EXPLAIN ") + sql))
        while (q.next())
            lines << q.value(0).toString();
    else
        lines << q.lastError().text();
    q.exec(QStringLiteral("RESET enable_seqscan"));
    q.exec(QStringLiteral("RESET enable_sort"));
    return lines.join(QLatin1Char('\n'));
}
