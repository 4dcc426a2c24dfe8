#pragma once
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

// The SMS providers a line may be served by.

// SMS provider kind (values 0, 1, 2), read from SMSLine.SMSSamanehId by its name.
enum class TSamaneh { SMSMelli = 0, SMSZarvenk = 1, ArdinData = 2 };

} // namespace foundation
