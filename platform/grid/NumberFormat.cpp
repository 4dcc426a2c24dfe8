/*
 * Turns a double into text by a pattern: formatNumber() picks the section that suits the value's
 * sign and formatSection() lays out the digits. The latter works on the absolute value, so the
 * sign is left to formatNumber() or to a negative section's own text.
 */
#include "platform/grid/NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace {

bool isPatternChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

QString formatSection(double value, const QString &section)
{
    int first = 0;
    while (first < section.size() && !isPatternChar(section[first]))
        ++first;
    int last = first;
    while (last < section.size() && isPatternChar(section[last]))
        ++last;
    const QString prefix = section.left(first);
    const QString digits = section.mid(first, last - first);
    const QString suffix = section.mid(last);
    // A section without digit places replaces the number: "0;-0;none" shows zero as none.
    if (digits.isEmpty())
        return section;

    const int dot = digits.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? digits : digits.left(dot);
    const QString fracPart = dot < 0 ? QString() : digits.mid(dot + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = intPart.count(QLatin1Char('0'));
    const int maxFrac = fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#'));
    const int minFrac = fracPart.count(QLatin1Char('0'));

    // Rounds to the most places allowed; optional zeros are then cut, so 2.5 under "0.0#" goes
    // from 2.50 to 2.5.
    QString text = QString::number(std::fabs(value), 'f', maxFrac);
    QString whole = text, frac;
    if (maxFrac > 0) {
        whole = text.section(QLatin1Char('.'), 0, 0);
        frac = text.section(QLatin1Char('.'), 1);
        while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
    }
    // Under "#.##", 0.5 becomes .5, while 0 leaves nothing and falls back to "0" below.
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    // Going from the right keeps the remaining positions valid: 1234567 gets commas at 4, then 1.
    if (grouping)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString body = frac.isEmpty() ? whole : whole + QLatin1Char('.') + frac;
    if (body.isEmpty())
        body = QStringLiteral("0");
    return prefix + body + suffix;
}

bool hasNonZeroDigit(const QString &text)
{
    for (const QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

} // namespace

QString formatNumber(double value, const QString &pattern)
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    const bool negative = value < 0;
    if (value == 0 && sections.size() > 2)
        return formatSection(0, sections[2]);
    // No minus is added here: -5 under "0;(0)" gives (5).
    if (negative && sections.size() > 1)
        return formatSection(value, sections[1]);
    QString out = formatSection(value, sections[0]);
    // A value that rounds to zero shows no minus sign.
    if (negative && hasNonZeroDigit(out))
        out.prepend(QLatin1Char('-'));
    return out;
}
