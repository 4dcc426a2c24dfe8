#pragma once
// What a main-menu entry hands its screen, contributed by the library that owns the screen: the
// menu table (MainMenuTable.cpp) names only the screen, and a library registers, beside its
// screens, the input an entry opens it with, or the whole opening of an entry that does more
// than open one screen. An entry with nothing contributed opens its screen with no input.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenId.h"
#include "foundation/ui/lib/TLibUi.h"

#include <functional>

namespace foundation {

struct MainMenuEntry;

namespace MenuPresets {

// How an entry opens: hosted in the main tab, or as a dialog (autoSetting: the host sets its frame).
using Opener = std::function<void(bool hosted, bool autoSetting)>;

// Throws std::logic_error when no entry has `actionName`, or when the entry opens another screen
// than `screen` (empty: any).
void addOpener(const char *actionName, const QString &screen, Opener open);

// The entry `actionName` opens the screen `id` with `input` (TLib::show or TLib::ShowDialog).
template <typename In, typename Given = In> void add(const char *actionName, ScreenId<In> id, const Given &input)
{
    static_assert(screenTakes<In, Given>, "this screen takes another input type (see its ScreenId)");
    addOpener(actionName, id.name(), [id, in = static_cast<const In &>(input)](bool hosted, bool autoSetting) {
        if (hosted)
            TLib::show(id, in);
        else
            TLib::ShowDialog(id, in, autoSetting);
    });
}

// The contributed opening of `entry`; empty when nothing was contributed.
Opener find(const MainMenuEntry &entry);

// Forgets what was contributed for `actionName` (tests).
void remove(const char *actionName);

} // namespace MenuPresets

} // namespace foundation
