#pragma once
// A screen's typed id: its form name (the registry's key) bound to the input type it takes.
// Registering, opening (TLib::show, TLib::ShowDialog, FormRegistry::create) and the main menu's
// presets take the id, so a misspelled screen or a wrong input type does not compile. Each
// library declares its screens once, in its screen-id header (casefiles/forms/CaseFileScreenIds.h);
// it may declare a later library's screen too, to open it without linking that library. The
// form name is spelled only there.
//
//   inline constexpr ScreenId<ClientFolderInput> ClientFolder{"ClientFolderForm"};
//   TLib::ShowDialog(screens::ClientFolder, ClientFolderInput{folderId});

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenInputs.h"

#include <QString>
#include <type_traits>

namespace foundation {

template <typename In> struct ScreenId
{
    using Input = In;
    const char *formName; // Latin-1, without "_"

    QString name() const { return QString::fromLatin1(formName); }
};

// For the static assertions of the typed openers: Given must be the screen's own input type.
template <typename In, typename Given>
inline constexpr bool screenTakes = std::is_same_v<std::remove_cvref_t<Given>, In>;

} // namespace foundation
