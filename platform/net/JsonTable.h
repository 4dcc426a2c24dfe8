#pragma once
// An in-memory table read from a JSON answer: an array of objects becomes rows, the union of
// the objects' member names becomes the columns (in order of first appearance).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class JsonTable
{
public:
    // Reads an array of objects (or one object, as one row). False with a reason in error when
    // the text is not JSON or holds something else.
    bool load(const QByteArray &json, QString *error = nullptr);

    bool isOpen() const { return m_open; }
    int rowCount() const { return int(m_rows.size()); }
    const QStringList &columns() const { return m_columns; }
    bool hasColumn(const QString &name) const { return m_columns.contains(name); }
    // The cell as JSON gave it (string, number, bool, null as an invalid QVariant).
    QVariant value(int row, const QString &column) const;

private:
    bool m_open = false;
    QStringList m_columns;
    QVector<QVariantMap> m_rows;
};
