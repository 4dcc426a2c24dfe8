#pragma once
// The main window's statements: the accounting-link values and the general case file from
// Setting, the close-question switch, and the logout's Login update.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <optional>

namespace foundation {

namespace MainFormData {

// Reads every Setting row and fills the accounting-link values and GeneralFolderId of the
// session; values whose row is absent stay as they were.
void readSettingValues();

// The value of the Setting row ShowGetBackupDialog, or nothing when the row is absent.
std::optional<QString> ShowGetBackupDialog();

// Marks the user's Login rows as no longer valid.
void invalidateLogin(qint64 userId);

} // namespace MainFormData

} // namespace foundation
