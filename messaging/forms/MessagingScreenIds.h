#pragma once
// The messaging screens, each declared once: its form name and the input it takes. Register and
// open them only through these ids (see foundation/ui/forms/ScreenId.h).

#include "foundation/ui/forms/ScreenId.h"
#include "messaging/forms/MessagingInputs.h"

namespace messaging::screens {

inline constexpr ScreenId<SMSMessageInput> SMSMessage{"SMSMessageForm"};

} // namespace messaging::screens
