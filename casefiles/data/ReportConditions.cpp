/*
 * Builds the WHERE part of a report query from optional filters. Each filter method appends a
 * clause to m_clauses, with its values bound by name in m_params, and returns the object so calls
 * can be chained. Most filters go through add(), which turns question marks into named parameters;
 * blank input usually adds nothing, so an unfilled field does not restrict the report. query()
 * finally joins the clauses with AND and hands them over with the parameters.
 */
#include "casefiles/data/ReportConditions.h"

#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/TextFold.h"

#include <QRegularExpression>
#include <algorithm>

namespace casefiles {

// The base condition is taken as written and does not pass through add(), so a question mark in it
// would not be bound.
ReportConditions::ReportConditions(const QString &base, const QString &prefix) : m_prefix(prefix)
{
    if (!base.trimmed().isEmpty())
        m_clauses << base.trimmed();
}

namespace {

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

QString ReportConditions::bind(const QVariant &value)
{
    // The number comes from the parameters already stored: with prefix "p" the first two names are
    // :p1 and :p2. Entries must not be removed, or a later name would repeat one in use.
    const QString name = QLatin1Char(':') + m_prefix + QString::number(m_params.size() + 1);
    m_params.insert(name, value);
    return name;
}

// Column names cannot be bound as values, so each dot-separated part is checked before it is
// joined into the SQL: "f.Name" is checked as "f" and "Name".
void ReportConditions::requireColumn(const QString &column)
{
    for (const QString &part : column.split(QLatin1Char('.')))
        db::requireIdentifier(part);
}

// Values are used up from left to right, one for each question mark, and a mismatch either way
// throws std::invalid_argument. Every question mark counts, even one inside a quoted SQL literal,
// so such text has to be passed as a value.
ReportConditions &ReportConditions::add(const QString &sql, const QVariantList &values)
{
    QString text;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c != QLatin1Char('?')) {
            text += c;
            continue;
        }
        if (next >= values.size())
            throw std::invalid_argument("ReportConditions::add: more placeholders than values");
        text += bind(values.at(next++));
    }
    if (next != values.size())
        throw std::invalid_argument("ReportConditions::add: more values than placeholders");
    m_clauses << text;
    return *this;
}

ReportConditions &ReportConditions::equals(const QString &column, const QVariant &value)
{
    requireColumn(column);
    // A numeric 0 reads as the text "0", so it still filters; only invalid, null and empty values
    // are skipped.
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return *this;
    return add(column + QStringLiteral(" = ?"), {value});
}

ReportConditions &ReportConditions::folderState(const QVariant &stateCode, const QString &alias)
{
    if (!stateCode.isValid() || stateCode.isNull() || stateCode.toString().isEmpty())
        return *this;
    m_clauses << FolderState::condition(stateCode.toInt(), alias);
    return *this;
}

// Pads a date so that comparing texts orders them as dates: "1402/3/5" becomes "1402/03/05", while
// unpadded it would sort after "1402/12/01". Text of another shape comes back merely trimmed, and
// month and day are not range-checked.
QString ReportConditions::solarDateText(const QString &text)
{
    static const QRegularExpression ymd(QStringLiteral("^(\\d{1,4})/(\\d{1,2})/(\\d{1,2})$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = ymd.match(t);
    if (!m.hasMatch())
        return t;
    return QStringLiteral("%1/%2/%3")
        .arg(m.captured(1).toInt(), 4, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3).toInt(), 2, 10, QLatin1Char('0'));
}

// Both ends are inclusive and either may be blank. The comparison is between texts, so it relies
// on the column holding zero-padded dates.
ReportConditions &ReportConditions::dateRange(const QString &column, const QString &from, const QString &to)
{
    requireColumn(column);
    if (!from.trimmed().isEmpty())
        add(column + QStringLiteral(" >= ?"), {solarDateText(from)});
    if (!to.trimmed().isEmpty())
        add(column + QStringLiteral(" <= ?"), {solarDateText(to)});
    return *this;
}

ReportConditions &ReportConditions::contains(const QString &column, const QString &text)
{
    requireColumn(column);
    const QString t = db::foldText(text.trimmed());
    if (t.isEmpty())
        return *this;
    // Folded on both sides: PostgreSQL's LIKE minds case where SQLite's does not.
    return add(db::foldSql(column, t) + QStringLiteral(" LIKE ?") + db::likeEscape(), {db::likeContains(t)});
}

ReportConditions &ReportConditions::idList(const QString &folderExpr, const QString &table, const QString &idColumn,
                                           const QList<qint64> &ids, ListMatch match, bool must)
{
    if (ids.isEmpty())
        return *this;
    requireColumn(folderExpr);
    requireColumn(table);
    requireColumn(idColumn);
    // Duplicates must go before counting: the ids 5, 5, 7 would otherwise demand a count of 3 from
    // two different ids.
    QList<qint64> unique = ids;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    QVariantList values;
    for (const qint64 id : unique)
        values << id;
    QString sub = QStringLiteral("SELECT FolderId FROM ") + table + QStringLiteral(" WHERE ") + idColumn +
                  QStringLiteral(" IN (") + placeholders(unique.size()) + QLatin1Char(')');
    // IN alone accepts a folder with one of the ids; the group count demands as many rows as there
    // are ids. With must false, NOT IN then excludes just the folders that reach that count.
    if (match == ListMatch::All && unique.size() > 1) {
        sub += QStringLiteral(" GROUP BY FolderId HAVING COUNT(*) = ?");
        values << qint64(unique.size());
    }
    return add(folderExpr + (must ? QStringLiteral(" IN (") : QStringLiteral(" NOT IN (")) + sub + QLatin1Char(')'),
               values);
}

ReportConditions &ReportConditions::properties(const QString &folderExpr, const QList<PropertyValue> &entries)
{
    requireColumn(folderExpr);
    // Each entry gets its own EXISTS, so different FolderProperty rows may satisfy different
    // entries, but a folder has to satisfy all of them.
    for (const PropertyValue &e : entries) {
        const QString value = db::foldText(e.value);
        add(QStringLiteral("EXISTS (SELECT 1 FROM FolderProperty fp WHERE fp.FolderId = ") + folderExpr +
                QStringLiteral(" AND fp.PropertyId = ? AND ") + db::foldSql(QStringLiteral("fp.PropertyValue"), value) +
                QStringLiteral(" LIKE ?") + db::likeEscape() + QLatin1Char(')'),
            {e.propertyId, db::likeContains(value)});
    }
    return *this;
}

ReportConditions &ReportConditions::countRange(const QString &expr, const QString &from, const QString &to)
{
    const auto bound = [&](const QString &typed, const QString &op) {
        const QString t = typed.trimmed();
        if (t.isEmpty())
            return;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok) {
            // A bound that is not a whole number makes the report empty instead of being silently
            // ignored.
            add(QStringLiteral("1 = 0"));
            return;
        }
        add(QLatin1Char('(') + expr + QStringLiteral(") ") + op + QStringLiteral(" ?"), {n});
    };
    bound(from, QStringLiteral(">="));
    bound(to, QStringLiteral("<="));
    return *this;
}

ReportConditions &ReportConditions::birthday(const QString &column, const QString &from, const QString &to,
                                             bool ignoreYear)
{
    if (!ignoreYear)
        return dateRange(column, from, to);
    requireColumn(column);
    // In a padded "1402/03/05" the five characters from position 6 are "03/05", the month and day.
    const QString md = QStringLiteral("substr(") + column + QStringLiteral(", 6, 5)");
    const QString f = from.trimmed().isEmpty() ? QString() : solarDateText(from).right(5);
    const QString t = to.trimmed().isEmpty() ? QString() : solarDateText(to).right(5);
    // A range that runs over the year's end needs OR: from 11/20 to 01/10 accepts 12/05 and 01/03,
    // which no single date could meet under AND.
    if (!f.isEmpty() && !t.isEmpty() && f > t)
        add(md + QStringLiteral(" >= ? OR ") + md + QStringLiteral(" <= ?"), {f, t});
    else {
        if (!f.isEmpty())
            add(md + QStringLiteral(" >= ?"), {f});
        if (!t.isEmpty())
            add(md + QStringLiteral(" <= ?"), {t});
    }
    return *this;
}

QString ReportConditions::where() const
{
    if (m_clauses.isEmpty())
        return {};
    // Each clause gets its own parentheses, so an OR inside one, as birthday() writes, cannot mix
    // with the ANDs between them.
    return QStringLiteral(" WHERE (") + m_clauses.join(QStringLiteral(") AND (")) + QLatin1Char(')');
}

ListQuery ReportConditions::query(const QString &select, const QString &tail, const QString &keyField) const
{
    // The tail follows the conditions directly, so it must bring its own leading blank.
    return {select + where() + tail, m_params, keyField};
}

} // namespace casefiles
