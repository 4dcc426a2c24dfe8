/*
 * Keeps column names with two hashes, one as written and one in lower case, so that a look-up by
 * name needs no scan.
 */
#include "platform/grid/ColumnNames.h"

void ColumnNames::assign(const QStringList &names)
{
    if (names == m_names && m_lower.size() == names.size())
        return;
    m_names = names;
    m_lower.clear();
    m_exact.clear();
    m_folded.clear();
    for (int i = 0; i < names.size(); ++i) {
        m_lower.append(names.at(i).toLower());
        // Of "Id" and "ID" only the first enters the hashes; a look-up of "ID" then goes through
        // the folded one and gives the first column.
        if (!m_folded.contains(m_lower.last())) {
            m_folded.insert(m_lower.last(), i);
            m_exact.insert(names.at(i), i);
        }
    }
}

int ColumnNames::indexOf(const QString &name) const
{
    // Most callers spell a name as the statement does: no lower-casing for those.
    if (const auto it = m_exact.constFind(name); it != m_exact.constEnd())
        return *it;
    return m_folded.value(name.toLower(), -1);
}
