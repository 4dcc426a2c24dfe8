#include "messaging/MessagingScreens.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/ui/SMSMessageForm.h"

void registerMessagingScreens()
{
    FormRegistry::addForm<TSMSMessageForm, SMSMessageInput>(QStringLiteral("SMSMessageForm"));
}
