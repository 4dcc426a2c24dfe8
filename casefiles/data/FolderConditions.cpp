/*
 * Turns the case-file filters of a report into SQL conditions with bound values and adds them to
 * the caller's ReportConditions. Input left empty adds no condition. Table and column names cannot
 * be bound, so they are joined into the text after requireName(); countRange() instead takes a
 * whole SQL expression, which its caller must supply from program text.
 */
#include "casefiles/data/FolderConditions.h"

#include "platform/db/Database.h"
#include "platform/db/TextFold.h"

#include <QStringList>

namespace FolderConditions {

namespace {

// A qualified name is checked part by part: "Folder.FolderId" as "Folder" and then "FolderId".
void requireName(const QString &name)
{
    for (const QString &part : name.split(QLatin1Char('.')))
        db::requireIdentifier(part);
}

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

void idList(ReportConditions &c, const QString &folderExpr, const QString &table, const QString &idColumn,
            const QList<qint64> &ids, ListMatch match, bool must)
{
    if (ids.isEmpty())
        return;
    requireName(folderExpr);
    requireName(table);
    requireName(idColumn);
    // std::unique only drops neighbours, hence the sort first. Repeats would spoil the count for
    // All: 3, 3, 5 must ask for two rows, not three.
    QList<qint64> unique = ids;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    QVariantList values;
    for (const qint64 id : unique)
        values << id;
    QString sub = QStringLiteral("SELECT FolderId FROM ") + table + QStringLiteral(" WHERE ") + idColumn +
                  QStringLiteral(" IN (") + placeholders(unique.size()) + QLatin1Char(')');
    // COUNT(*) counts rows, so this relies on a case file holding each id at most once. A single
    // id needs no grouping.
    if (match == ListMatch::All && unique.size() > 1) {
        sub += QStringLiteral(" GROUP BY FolderId HAVING COUNT(*) = ?");
        values << qint64(unique.size());
    }
    c.add(folderExpr + (must ? QStringLiteral(" IN (") : QStringLiteral(" NOT IN (")) + sub + QLatin1Char(')'), values);
}

void properties(ReportConditions &c, const QString &folderExpr, const QList<PropertyValue> &entries)
{
    requireName(folderExpr);
    // Each entry gets its own EXISTS because one row carries one property; two entries must be met
    // by two different rows.
    for (const PropertyValue &e : entries) {
        c.add(QStringLiteral("EXISTS (SELECT 1 FROM FolderProperty fp WHERE fp.FolderId = ") + folderExpr +
                  QStringLiteral(" AND fp.PropertyId = ? AND fp.PropertyValue LIKE ?") + db::likeEscape() +
                  QLatin1Char(')'),
              {e.propertyId, db::likeContains(e.value)});
    }
}

void countRange(ReportConditions &c, const QString &expr, const QString &from, const QString &to)
{
    const auto bound = [&](const QString &typed, const QString &op) {
        const QString t = typed.trimmed();
        if (t.isEmpty())
            return;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok) {
            // An impossible condition makes the mistyped bound visible as an empty result instead
            // of dropping it silently.
            c.add(QStringLiteral("1 = 0"));
            return;
        }
        // The parentheses keep operators inside expr from mixing with the comparison.
        c.add(QLatin1Char('(') + expr + QStringLiteral(") ") + op + QStringLiteral(" ?"), {n});
    };
    bound(from, QStringLiteral(">="));
    bound(to, QStringLiteral("<="));
}

void birthday(ReportConditions &c, const QString &column, const QString &from, const QString &to, bool ignoreYear)
{
    if (!ignoreYear) {
        c.dateRange(column, from, to);
        return;
    }
    requireName(column);
    // Takes five characters from the sixth: "1380/02/15" gives "02/15". At this fixed width, text
    // order is calendar order.
    const QString md = QStringLiteral("substr(") + column + QStringLiteral(", 6, 5)");
    const QString f = from.trimmed().isEmpty() ? QString() : ReportConditions::solarDateText(from).right(5);
    const QString t = to.trimmed().isEmpty() ? QString() : ReportConditions::solarDateText(to).right(5);
    // From "12/20" to "01/10" the start is the greater, so "12/25" passes the first half and
    // "01/05" the second.
    if (!f.isEmpty() && !t.isEmpty() && f > t)
        c.add(md + QStringLiteral(" >= ? OR ") + md + QStringLiteral(" <= ?"), {f, t});
    else {
        if (!f.isEmpty())
            c.add(md + QStringLiteral(" >= ?"), {f});
        if (!t.isEmpty())
            c.add(md + QStringLiteral(" <= ?"), {t});
    }
}

} // namespace FolderConditions
