#pragma once
// The four ways a list's filter compares a date or an amount, as the filter combos offer them:
// caption and the value the screen reads back (1 equal, 2 greater, 3 less, 4 from .. to).

#include "casefiles/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace casefiles {

inline const QList<std::pair<QString, QVariant>> &compareOperators()
{
    static const QList<std::pair<QString, QVariant>> items{{QStringLiteral("برابر"), 1},
                                                           {QStringLiteral("بزرگتر"), 2},
                                                           {QStringLiteral("كوچكتر"), 3},
                                                           {QStringLiteral("تا"), 4}};
    return items;
}

} // namespace casefiles
