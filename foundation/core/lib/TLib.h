#pragma once
// TLib: the helper functions every screen calls. One namespace, split by area:
//   TLibData.h     SQL helpers, keys, audit log, error recorder
//   TLibSettings.h settings, logos, server date, environment, spreadsheet export
// and, in foundation/ui/lib: TLibUi.h (hosting, messages), TLibCheck.h (validation),
// TLibFiles.h (file store).
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/text/FoundationNamespace.h"
