#pragma once
// Who is logged in, shared by every screen (unit imvars' CurrentUser* variables). Today's date,
// the organisation, this workstation's settings and the links to other systems are in their own
// headers next to this one, so a new setting does not rebuild the screens that only need the
// user. Nothing here is saved; all reads and writes happen on the user-interface thread.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

struct Session
{
    qint64 CurrentUserId = 0;
    QString CurrentUserName;
    QString CurrentUserFirstName;
    QString CurrentUserFamily;
    QString CurrentUserGroupId;
    QString CurrentUserGroupName;
    QString CurrentUserDisplayName;
    // The case file the case-file window last showed (0: none).
    qint64 CurrentFolderId = 0;

    // Clears the logged-in user's variables (logout); the display name is kept.
    void clearUser();
};

// The one session of the program.
Session &session();

} // namespace foundation
