#pragma once
// A failure a money screen tells under a heading of its own, as it always told it: the heading
// leads, the recorded sentence and the database's words follow as the detail.

#include "foundation/core/data/RecordSave.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>

namespace money {

inline SaveOutcome underHeading(SaveOutcome out, const QString &heading)
{
    out.detail = out.detail.isEmpty() ? out.errorText : out.errorText + QLatin1Char('\n') + out.detail;
    out.errorText = heading;
    return out;
}

} // namespace money
