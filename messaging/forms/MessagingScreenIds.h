#pragma once
// The messaging screens, each declared once: its form name and the input it takes. Register and
// open them only through these ids (see foundation/ui/forms/ScreenId.h).

#include "foundation/ui/forms/ScreenId.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"

namespace messaging::screens {

inline constexpr ScreenId<SMSMessageInput> SMSMessage{"SMSMessageForm"};
inline constexpr ScreenId<SmsShowInput> SmsShow{"smsShowForm"};
inline constexpr ScreenId<SMSLineSelectInput> SMSLineSelect{"SMSLineSelectForm"};
inline constexpr ScreenId<NoInput> SMSSend{"SMSSendForm"};
inline constexpr ScreenId<NoInput> SMSLine{"SMSLineForm"};
inline constexpr ScreenId<SMSLineEditInput> SMSLineEdit{"SMSLineEditForm"};
inline constexpr ScreenId<SMSSecurityInput> SMSSecurity{"SMSSecurityForm"};
inline constexpr ScreenId<NoInput> SMSAuto{"SMSAutoForm"};
inline constexpr ScreenId<NoInput> SMSSetting{"SMSSettingForm"};
inline constexpr ScreenId<NoInput> SmsTest{"smsTestForm"};
inline constexpr ScreenId<NoInput> Estelam{"EstelamForm"};
inline constexpr ScreenId<NoInput> EstelamSetting{"EstelamSettingForm"};
inline constexpr ScreenId<EstelamFolderAccDetailInput> EstelamFolderAccDetail{"EstelamFolderAccDetailForm"};
inline constexpr ScreenId<EstelamResearchDetailInput> EstelamResearchDetail{"EstelamResearchDetailForm"};

} // namespace messaging::screens
