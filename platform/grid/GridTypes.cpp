/*
 * Value helpers shared by the grid's models and views: deciding what counts as a number, adding up
 * a column and turning values into shown text. Type checks go through isNumericVariant(), which
 * both readNumber() and ColumnTotal::add() use.
 */
#include "platform/grid/GridTypes.h"

#include "platform/db/TextFold.h"
#include "platform/grid/NumberFormat.h"

const QString &gridSearchTooLongText()
{
    static const QString text = QStringLiteral("متن جستجو بیش از %1 نویسه است و جستجو نشد.").arg(kGridSearchMaxLength);
    return text;
}

QString gridFoldText(const QString &text)
{
    return db::foldText(text);
}

QList<GridColumn> plainOrdered(QList<GridColumn> columns, const QStringList &fields)
{
    // The list was taken by value, so the caller's columns stay untouched; a flag already set is
    // never cleared.
    for (GridColumn &column : columns)
        column.plainOrder = column.plainOrder || fields.contains(column.field, Qt::CaseInsensitive);
    return columns;
}

bool isNumericVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool ColumnTotal::add(const QVariant &value)
{
    if (value.isNull())
        return true;
    bool ok = false;
    // Doubles skip the whole-number path, since toLongLong() would lose their fraction. Adding 12
    // and then 0.5 leaves 12 in m_whole and 0.5 in m_real, and sum() gives 12.5.
    const qlonglong whole =
        value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ? 0 : value.toLongLong(&ok);
    bool overflow = false;
    if (ok) {
        overflow = __builtin_add_overflow(m_whole, whole, &m_whole);
    } else {
        const double d = value.toDouble(&ok);
        if (!ok)
            return false;
        m_real += d;
        m_fractional = true;
    }
    m_any = true;
    // A false result does not undo the addition: text "7" is already in the total. The caller
    // decides whether such a total may be used, and countFromPage() gives it up.
    return isNumericVariant(value) && !overflow;
}

QVariant ColumnTotal::sum() const
{
    // Tells a column of nulls, which has no sum, from one whose values add up to 0.
    if (!m_any)
        return {};
    return m_fractional ? QVariant(m_real + double(m_whole)) : QVariant(m_whole);
}

bool readNumber(const QVariant &value, double *number)
{
    if (isNumericVariant(value)) {
        *number = value.toDouble();
        return true;
    }
    if (value.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    const double parsed = value.toString().trimmed().toDouble(&ok); // SQLite may hand numbers back as text
    if (ok)
        *number = parsed;
    return ok;
}

QString formatGridValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    double number = 0;
    if (format.isEmpty() || !readNumber(value, &number))
        return value.toString();
    return formatNumber(number, format);
}
