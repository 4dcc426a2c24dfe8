/*
 * Proposes a share of an invoice from a percentage, and works a percentage back from a share, in
 * whole-number arithmetic. A missing invoice proposes 0, a missing percentage proposes nothing.
 */
#include "money/kit/ExpenseShares.h"
#include "money/data/FoundationNamespaces.h"

#include <cstdlib>

namespace money::ExpenseShares {

bool isZeltoEdition(const QString &organisationShortName)
{
    return organisationShortName == QLatin1String("dorvalin") || organisationShortName == QLatin1String("zelto");
}

std::optional<qint64> proposeShare(std::optional<qint64> invoice, std::optional<int> percent)
{
    if (!invoice)
        return 0;
    if (!percent)
        return std::nullopt;
    const qint64 f = *invoice;
    const qint64 s = f * *percent; // share × 100
    const QString digits = QString::number(std::llabs(f));
    // Invoices ending in 5000 round to 1000, others to 10000: 125000 at 50% gives 63000, 123000 at
    // 50% gives 60000.
    const qint64 step = digits.right(4) == QLatin1String("5000") ? 1000 : 10000;
    const qint64 unit = 100 * step;
    const qint64 half = unit / 2;
    const qint64 units = s >= 0 ? (s + half) / unit : -((-s + half) / unit);
    qint64 share = units * step;
    // Rounding up can pass the invoice: 18000 at 100% gives 20000, brought back to 10000.
    if (share > f)
        share -= 10000;
    return share;
}

std::optional<qint64> proposeZeltoShare(std::optional<qint64> invoice, std::optional<int> percent)
{
    if (!invoice)
        return 0;
    if (!percent)
        return std::nullopt;
    const qint64 x = *invoice * *percent / 100;
    // Cuts toward zero instead of rounding: 68000 becomes 60000.
    return x / 10000 * 10000;
}

std::optional<int> percentOf(qint64 share, std::optional<qint64> invoice)
{
    if (!invoice || *invoice == 0)
        return std::nullopt;
    qint64 num = share * 100, den = *invoice;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const qint64 a = std::llabs(num);
    qint64 q = a / den;
    const qint64 twice = 2 * (a % den);
    // An exact half goes to the even neighbour: 1 of 8 gives 12, 3 of 8 gives 38.
    if (twice > den || (twice == den && q % 2 == 1))
        ++q;
    return int(negative ? -q : q);
}

} // namespace money::ExpenseShares
