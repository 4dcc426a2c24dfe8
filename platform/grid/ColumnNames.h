#pragma once
// A list's column names and their look-up by name, as SQL reads names: case aside, the first
// column of a name is the one found. Lists look their columns up by name over and over, so the
// look-up is kept with the names, and a list read again with the same columns keeps it.

#include <QHash>
#include <QStringList>

class ColumnNames
{
public:
    // Takes the names; the same names again keep what was worked out for them.
    void assign(const QStringList &names);
    const QStringList &names() const { return m_names; }
    QString name(int column) const { return m_names.value(column); }
    QString lowerName(int column) const { return m_lower.value(column); }
    int indexOf(const QString &name) const;

private:
    QStringList m_names;
    QStringList m_lower;
    QHash<QString, int> m_exact;  // a first column's name as written
    QHash<QString, int> m_folded; // lower-case name → its first column
};
