/*
 * Holds the program's one session, built on first use, and empties its user at logout.
 */
#include "foundation/core/session/Session.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

Session &session()
{
    static Session s;
    return s;
}

// CurrentFolderId is not touched either.
void Session::clearUser()
{
    CurrentUserId = 0;
    CurrentUserName.clear();
    CurrentUserFirstName.clear();
    CurrentUserFamily.clear();
    CurrentUserGroupId.clear();
    CurrentUserGroupName.clear();
}

} // namespace foundation
