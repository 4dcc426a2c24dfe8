#include "platform/grid/GridTypes.h"

#include "platform/grid/NumberFormat.h"

#include <array>

const QList<GridFold> &gridFolds()
{
    static const QList<GridFold> folds = [] {
        QList<GridFold> f = {{0x064A, 0x06CC},
                             {0x0649, 0x06CC},  // Arabic yeh, alef maksura -> Persian yeh
                             {0x0643, 0x06A9}}; // Arabic kaf -> keheh
        for (char16_t d = 0; d < 10; ++d)
            f.append({char16_t(0x06F0 + d), char16_t(u'0' + d)}); // Persian digits
        for (char16_t d = 0; d < 10; ++d)
            f.append({char16_t(0x0660 + d), char16_t(u'0' + d)}); // Arabic-Indic digits
        return f;
    }();
    return folds;
}

QString gridFoldText(const QString &text)
{
    // Every folded form lies in the Arabic block, so one table over it does.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (const GridFold &f : gridFolds())
            t[f.stored - 0x0600] = f.folded;
        return t;
    }();
    QString out = text.toLower();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0600 && u < 0x0700 && table[u - 0x0600])
            c = QChar(table[u - 0x0600]);
    }
    return out;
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
