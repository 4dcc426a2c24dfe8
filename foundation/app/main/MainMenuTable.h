#pragma once
// The main window's menu as data: one row per entry, in menu order. The main window builds its
// menus and actions from this table; nothing else about an entry lives in code.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <cstddef>
#include <span>

namespace foundation {

enum class MenuOpen {
    Tab,            // hosted in the main tab
    Dialog,         // modal dialog, the host sets its frame
    DialogOwnFrame, // modal dialog keeping its own frame and caption
    Shell,          // an outside program or web address
};

namespace MenuFlag {
inline constexpr unsigned SeparatorBefore = 1;
inline constexpr unsigned EnabledAtDesign = 2;
} // namespace MenuFlag

struct MainMenuEntry
{
    const char *menu;       // top menu, or "top > submenu" (UTF-8)
    const char *caption;    // UTF-8
    const char *actionName; // the action's component name, used by the permission rows
    const char *formName;   // registry name of the screen it opens; empty for shell entries
    MenuOpen how;           // with no input, unless the screen's library contributed one (MenuPresets.h)
    unsigned flags;
};

// Every entry of the main menu, in order.
std::span<const MainMenuEntry> mainMenuEntries();

// The log menu's action: in the action list and under permissions, but without a menu entry.
const MainMenuEntry &logMenuEntry();

// What a choice list still empty says: `list` is empty, and the menu entry of `actionName` that
// fills it ("از منوی «اطلاعات اولیه»، «نحوه پرداخت» ...").
QString emptyListText(const QString &list, const char *actionName);

} // namespace foundation
