#pragma once
// What the messaging screens share: a failed write told in the error box.

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "messaging/data/FoundationNamespaces.h"

namespace messaging {

// True (and the failure shown, its sentence and the database's words) when `out` failed; the
// failure is already in the error log.
inline bool toldFailure(const SaveOutcome &out)
{
    if (out.ok())
        return false;
    TLib::showError({out.errorText, out.detail});
    return true;
}

} // namespace messaging
