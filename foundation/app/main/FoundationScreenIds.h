#pragma once
// The foundation's own screens, each declared once: its form name and the input it takes.
// Register and open them only through these ids (see foundation/ui/forms/ScreenId.h); the
// reference lists of ListForms.h keep their own table.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenId.h"

namespace foundation::screens {

inline constexpr ScreenId<NoInput> Login{"LoginForm"};
inline constexpr ScreenId<NoInput> MainMenu{"MainMenuForm"};
inline constexpr ScreenId<NoInput> LogMenu{"LogMenuForm"};
inline constexpr ScreenId<NoInput> LogOnline{"LogOnlineForm"};
inline constexpr ScreenId<NoInput> Log{"LogForm"};
inline constexpr ScreenId<ShowLogDataInput> ShowLogData{"ShowLogDataForm"};
inline constexpr ScreenId<NoInput> AboutSoftware{"AboutSoftwareForm"};
inline constexpr ScreenId<NoInput> About{"AboutForm"};
inline constexpr ScreenId<NoInput> Samaneh{"SamanehForm"};
inline constexpr ScreenId<NoInput> History{"HistoryForm"};
inline constexpr ScreenId<NoInput> SecurityMenu{"SecurityMenuForm"};
inline constexpr ScreenId<NoInput> User{"UserForm"};
inline constexpr ScreenId<NoInput> GroupUser{"GroupUserForm"};
inline constexpr ScreenId<NoInput> Permission{"PermissionForm"};
inline constexpr ScreenId<PasswordInput> Password{"PasswordForm"};
inline constexpr ScreenId<NoInput> Setting{"SettingForm"};
inline constexpr ScreenId<NoInput> BackUpRestore{"BackUpRestoreForm"};
inline constexpr ScreenId<NoInput> GroupList{"GroupListForm"};
inline constexpr ScreenId<GroupSelectInput> GroupSelect{"GroupSelectForm"};
inline constexpr ScreenId<TagSelectInput> TagSelect{"TagSelectForm"};
inline constexpr ScreenId<PropertySelectInput> PropertySelect{"PropertySelectForm"};
inline constexpr ScreenId<FolderTypeKhadamatGroupInput> FolderTypeKhadamatGroupEdit{"FolderTypeKhadamatGroupEditForm"};
inline constexpr ScreenId<NoInput> KhadamatTypeList{"KhadamatTypeListForm"};
inline constexpr ScreenId<NoInput> CheckUpdate{"CheckUpdateForm"};

} // namespace foundation::screens
