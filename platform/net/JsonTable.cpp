/*
 * Turns a JSON text into rows of named cells. load() brings the two accepted shapes, an array of
 * objects and a lone object, to one array and copies it row by row, and value() reads the cells
 * back.
 */
#include "platform/net/JsonTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool JsonTable::load(const QByteArray &json, QString *error)
{
    // Reset before parsing, so a failed load leaves a closed, empty table instead of the previous
    // rows.
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        if (error)
            *error = pe.errorString();
        return false;
    }
    QJsonArray rows;
    if (doc.isArray()) {
        rows = doc.array();
    } else if (doc.isObject()) {
        rows.append(doc.object());
    } else {
        if (error)
            *error = QStringLiteral("not a JSON array or object");
        return false;
    }
    for (const QJsonValue &v : rows) {
        if (!v.isObject()) {
            if (error)
                *error = QStringLiteral("array element is not an object");
            // Earlier elements are already stored: in [{"a":1},2] row 0 and column a exist when 2
            // is met.
            m_columns.clear();
            m_rows.clear();
            return false;
        }
        const QJsonObject o = v.toObject();
        QVariantMap row;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!m_columns.contains(it.key()))
                m_columns.append(it.key());
            // Null is stored as an invalid QVariant, so value() gives the same for it as for an
            // absent member.
            row.insert(it.key(), it.value().isNull() ? QVariant() : it.value().toVariant());
        }
        m_rows.append(row);
    }
    m_open = true;
    return true;
}

QVariant JsonTable::value(int row, const QString &column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(column);
}
