#include "casefiles/data/ReportConditions.h"

#include "casefiles/data/FolderState.h"
#include "platform/db/Database.h"
#include "platform/db/TextFold.h"

#include <QRegularExpression>

ReportConditions::ReportConditions(const QString &base)
{
    if (!base.trimmed().isEmpty())
        m_clauses << base.trimmed();
}

QString ReportConditions::bind(const QVariant &value)
{
    const QString name = QStringLiteral(":c%1").arg(m_params.size() + 1);
    m_params.insert(name, value);
    return name;
}

void ReportConditions::requireColumn(const QString &column)
{
    for (const QString &part : column.split(QLatin1Char('.')))
        db::requireIdentifier(part);
}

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
    if (!value.isValid() || value.isNull())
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
    const QString t = text.trimmed();
    if (t.isEmpty())
        return *this;
    return add(column + QStringLiteral(" LIKE ?") + db::likeEscape(), {db::likeContains(t)});
}

QString ReportConditions::where() const
{
    if (m_clauses.isEmpty())
        return {};
    return QStringLiteral(" WHERE (") + m_clauses.join(QStringLiteral(") AND (")) + QLatin1Char(')');
}

ListQuery ReportConditions::query(const QString &select, const QString &tail, const QString &keyField) const
{
    return {select + where() + tail, m_params, keyField};
}
