#pragma once
// A typed record's fields as the values bound for their columns, and back: a key or number is a
// std::optional, a text is trimmed; none, or an empty text, is stored as no value.

#include "casefiles/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace casefiles {

namespace ColumnValue {

// A key or number to bind: null when none.
inline QVariant orNull(const std::optional<qint64> &value)
{
    return value ? QVariant(qlonglong(*value)) : QVariant();
}
// A text to bind, trimmed: null when empty.
inline QVariant textOrNull(const QString &value)
{
    const QString t = value.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}
// A key read from a row: none when null or empty.
inline std::optional<qint64> keyOf(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

} // namespace ColumnValue

} // namespace casefiles
