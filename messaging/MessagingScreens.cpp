/*
 * Enters the messaging form classes in FormRegistry under their screen ids, so that code opening a
 * screen needs its id and not the header of its class.
 */
#include "messaging/MessagingScreens.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingScreenIds.h"
#include "messaging/ui/EstelamForms.h"
#include "messaging/ui/SMSMessageForm.h"
#include "messaging/ui/SMSSendForm.h"
#include "messaging/ui/SmsAutoForms.h"
#include "messaging/ui/SmsDialogs.h"
#include "messaging/ui/SmsLineForms.h"

namespace messaging {

// Has to run before one of these screens is opened through the registry. A new messaging screen
// that is to be opened by id needs its own line here, and its header included above, since the
// class is passed as a template argument.
void registerMessagingScreens()
{
    FormRegistry::addForm<TSMSMessageForm>(screens::SMSMessage);
    FormRegistry::addForm<TsmsShowForm>(screens::SmsShow);
    FormRegistry::addForm<TSMSLineSelectForm>(screens::SMSLineSelect);
    FormRegistry::addForm<TSMSSendForm>(screens::SMSSend);
    FormRegistry::addForm<TSMSLineForm>(screens::SMSLine);
    FormRegistry::addForm<TSMSLineEditForm>(screens::SMSLineEdit);
    FormRegistry::addForm<TSMSSecurityForm>(screens::SMSSecurity);
    FormRegistry::addForm<TSMSAutoForm>(screens::SMSAuto);
    FormRegistry::addForm<TSMSSettingForm>(screens::SMSSetting);
    FormRegistry::addForm<TsmsTestForm>(screens::SmsTest);
    FormRegistry::addForm<TEstelamForm>(screens::Estelam);
    FormRegistry::addForm<TEstelamSettingForm>(screens::EstelamSetting);
    FormRegistry::addForm<TEstelamFolderAccDetailForm>(screens::EstelamFolderAccDetail);
    FormRegistry::addForm<TEstelamResearchDetailForm>(screens::EstelamResearchDetail);
}

} // namespace messaging
