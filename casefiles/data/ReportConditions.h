#pragma once
// The WHERE clause of a report or list, composed from its filters: each condition adds its SQL
// text and binds its own values (named :c1, :c2, ...), so no typed text ever reaches the
// statement. A filter left empty adds nothing. Column names come from the program, never from
// the user; they must be plain identifiers, optionally qualified ("Folder.FolderTypeId").

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace casefiles {

class ReportConditions
{
public:
    // `base`: the condition every row meets (program text, e.g. "Request.Request_Code IS NOT NULL").
    // `prefix` names the bound values (:c1, :c2, ...): conditions joined into one statement, as
    // the parts of a union, each take their own.
    explicit ReportConditions(const QString &base = {}, const QString &prefix = QStringLiteral("c"));

    // A condition of program text whose every "?" is a placeholder for the next of `values`.
    ReportConditions &add(const QString &sql, const QVariantList &values = {});
    // column = value; an invalid, null or empty value (nothing chosen) adds nothing.
    ReportConditions &equals(const QString &column, const QVariant &value);
    // The case-file state clause (FolderState codes) on the case-file table named `alias`.
    // Nothing chosen (invalid or null) adds nothing, so rows without a case file stay; any
    // chosen state drops them.
    ReportConditions &folderState(const QVariant &stateCode, const QString &alias = QStringLiteral("Folder"));
    // Solar "yyyy/mm/dd" texts, both bounds inclusive, each only when given. "1402/1/5" is read
    // as "1402/01/05" so it compares with the stored texts.
    ReportConditions &dateRange(const QString &column, const QString &from, const QString &to);
    // The column contains `text` with its leading and trailing blanks removed; "%" and "_" are
    // taken literally, case and the letter forms of db::foldText are not. An empty text adds nothing.
    ReportConditions &contains(const QString &column, const QString &text);

    // ---- case-file lists, counts and birthdays ----
    // How a list of ids is matched: any one of them, or all of them.
    enum class ListMatch { Any, All };
    // The case file given by folderExpr (program SQL, e.g. "Folder.FolderId") has rows in
    // `table` (FolderTag, FolderGroup) whose idColumn (TagId, GroupId) match `ids` as `match`
    // says; `must` false leaves out the case files that match instead. An empty list adds nothing.
    ReportConditions &idList(const QString &folderExpr, const QString &table, const QString &idColumn,
                             const QList<qint64> &ids, ListMatch match, bool must);
    struct PropertyValue
    {
        qint64 propertyId = 0;
        QString value;
    };
    // For every entry, the case file has a FolderProperty row of that property whose value
    // contains the entry's text (as contains() compares).
    ReportConditions &properties(const QString &folderExpr, const QList<PropertyValue> &entries);
    // expr (program SQL, e.g. ActivePersons::countSql(...)) >= from and <= to, each when given;
    // a text that is no whole number selects nothing.
    ReportConditions &countRange(const QString &expr, const QString &from, const QString &to);
    // Birth dates from .. to (solar texts, each when given). ignoreYear compares "mm/dd" only: a
    // range whose start is after its end runs across the year end (start or later, or end or
    // earlier).
    ReportConditions &birthday(const QString &column, const QString &from, const QString &to, bool ignoreYear);

    // " WHERE (base) AND (...) ..." or "" when there is no condition at all.
    QString where() const;
    const QVariantMap &params() const { return m_params; }
    // `select` + where() + `tail` (an ORDER BY, say) with the bound values.
    ListQuery query(const QString &select, const QString &tail = {}, const QString &keyField = {}) const;

    // A solar date text as "yyyy/mm/dd" when it is digits y/m/d; otherwise the trimmed text.
    static QString solarDateText(const QString &text);

private:
    QString bind(const QVariant &value);
    static void requireColumn(const QString &column);

    QStringList m_clauses;
    QVariantMap m_params;
    QString m_prefix;
};

} // namespace casefiles
