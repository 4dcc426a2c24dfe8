#pragma once
// The main window's menu as data: one row per entry, in menu order. The main window builds its
// menus and actions from this table; nothing else about an entry lives in code.

#include "foundation/ui/forms/ScreenInputs.h"

#include <cstddef>
#include <span>
#include <variant>

enum class MenuOpen {
    Tab,            // hosted in the main tab
    Dialog,         // modal dialog, the host sets its frame
    DialogOwnFrame, // modal dialog keeping its own frame and caption
    Shell,          // an outside program or web address
    NewFolder,      // new case file, then its window when one was saved
};

namespace MenuFlag {
inline constexpr unsigned SeparatorBefore = 1;
inline constexpr unsigned EnabledAtDesign = 2;
} // namespace MenuFlag

// The input an entry hands its screen (NoInput: none).
using MenuPreset = std::variant<NoInput, ClientFolderInput, ShopKalaGroupInput, ShopKalaInput, ShopInListInput,
                                ShopOutListInput, JahiziehNewInput, OtherPersonEditInput>;

struct MainMenuEntry
{
    const char *menu;       // top menu, or "top > submenu" (UTF-8)
    const char *caption;    // UTF-8
    const char *actionName; // the action's component name, used by the permission rows
    const char *formName;   // registry name of the screen it opens; empty for shell entries
    MenuOpen how;
    MenuPreset preset;
    unsigned flags;
};

// Every entry of the main menu, in order.
std::span<const MainMenuEntry> mainMenuEntries();

// The log menu's action: in the action list and under permissions, but without a menu entry.
const MainMenuEntry &logMenuEntry();
