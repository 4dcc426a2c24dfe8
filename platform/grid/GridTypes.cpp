#include "platform/grid/GridTypes.h"

#include <cmath>

QString gridFoldText(const QString& text)
{
    QString out = text.toLower();
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == 0x064A || u == 0x0649)
            c = QChar(0x06CC);                       // Arabic yeh, alef maksura -> Persian yeh
        else if (u == 0x0643)
            c = QChar(0x06A9);                       // Arabic kaf -> keheh
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));          // Persian digits
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));          // Arabic-Indic digits
    }
    return out;
}

bool isNumericVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString formatGridValue(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = isNumericVariant(value);
    double number = 0;
    if (ok)
        number = value.toDouble();
    else if (!format.isEmpty() && value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toDouble(&ok);   // SQLite may hand numbers back as text
    if (format.isEmpty() || !ok)
        return value.toString();

    const int dot = format.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    const bool grouped = format.contains(QLatin1Char(','));
    const bool negative = number < 0 && std::round(std::fabs(number) * std::pow(10.0, decimals)) != 0;
    const QString fixed = QString::number(std::fabs(number), 'f', decimals);
    const int point = fixed.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? fixed : fixed.left(point);
    if (grouped)
        whole = groupThousands(whole);
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (point >= 0)
        out += fixed.mid(point);
    return out;
}
