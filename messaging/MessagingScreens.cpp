#include "messaging/MessagingScreens.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/forms/MessagingScreenIds.h"
#include "messaging/ui/SMSMessageForm.h"

namespace messaging {

void registerMessagingScreens()
{
    FormRegistry::addForm<TSMSMessageForm>(screens::SMSMessage);
}

} // namespace messaging
