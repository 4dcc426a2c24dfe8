#pragma once
// The one gate every way into a screen passes: the main menu, a window's buttons and tabs, a
// screen hosted by name (TLib::show) or opened as a dialog (TLib::ShowDialog, by name or as a
// made widget). A screen is refused when the group's SecurityForm row says 0, or when the main
// window's entries that open it are all denied to the group: a group kept out of an entry is
// kept out of its screen wherever else a button leads to it.
//
// The rule for a missing row is the same here, in the screens' actions and in the permission
// editor: a screen without a row is open; a securable action without a row is closed; an action
// that is not securable keeps the state its screen gives it. The first group (-1), which the
// editor does not list, keeps everything: its rows are seeded, and an action a later update
// seeds without a row for it is still its own.

#include "foundation/text/FoundationNamespace.h"

#include <QMultiHash>
#include <QString>
#include <optional>

namespace foundation {

namespace Permissions {

// `security`: the group's stored value, nullopt when there is no row.
inline bool screenAllowed(std::optional<int> security)
{
    return !security || *security == 1;
}

inline constexpr qint64 FirstGroup = -1;

// nullopt: the action is not securable and keeps its design state.
inline std::optional<bool> actionAllowed(bool securable, std::optional<int> security, qint64 group)
{
    if (!securable)
        return std::nullopt;
    if (!security)
        return group == FirstGroup;
    return *security == 1;
}

} // namespace Permissions

namespace ScreenGate {

// The main window's entries by the screen they open: form name -> the entry's action name.
// Installed once at start-up by the main window's owner; empty, only the screen rows count.
void setMenuOpeners(const QMultiHash<QString, QString> &openers);
const QMultiHash<QString, QString> &menuOpeners();

// True when the group may open the screen (see above). An empty or non-numeric group is nobody:
// refused where the screen has a Form row; the menu's entries, still as designed before a login,
// do not count for it. Database errors throw.
bool mayOpen(const QString &formName, const QString &GroupUserId);

// mayOpen for the logged-in group; refused, shows "دسترسي به اين فرم بسته شده است" and returns
// false, so the caller opens nothing.
bool admit(const QString &formName);

// The group id as a number; nullopt for an empty or non-numeric id (nobody logged in).
std::optional<qint64> groupNumber(const QString &GroupUserId);

inline const QString MsgRefused = QStringLiteral("دسترسي به اين فرم بسته شده است");

} // namespace ScreenGate

} // namespace foundation
