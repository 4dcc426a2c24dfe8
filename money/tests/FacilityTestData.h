#pragma once
// Shared by the facility tests: an allocation on a facility row of month 5 of 1403.

#include "money/data/FacilityData.h"

#include <QString>

inline money::AllocationRequest allocationRequest(qint64 tashilatId, qint64 cost, qint64 discount)
{
    money::AllocationRequest r;
    r.tashilatId = tashilatId;
    r.sickName = QStringLiteral("علی");
    r.sickFamily = QStringLiteral("احمدی");
    r.month = 5;
    r.today = QStringLiteral("1403/05/10");
    r.sumPrice = cost;
    r.takhfif = discount;
    return r;
}
