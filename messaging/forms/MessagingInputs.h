#pragma once
// Inputs and results of the text-message screens opened by other libraries.

#include "messaging/data/FoundationNamespaces.h"

#include <QString>

namespace messaging {

// What the composer hands back: the text (empty = cancelled) and the requested send time
// (all 0 = at once).
struct SMSMessageResult
{
    QString SMSMessageText;
    int SMSSendYear = 0;
    int SMSSendMonth = 0;
    int SMSSendDay = 0;
    int SMSSendHour = 0;
    int SMSSendMinute = 0;
    bool SMSDirectSend = false;
    qint64 SMSLineId = 0; // never chosen here: the service then takes the message's line
};

struct SMSMessageInput // TSMSMessageForm
{
    using Result = SMSMessageResult;
    QString SMSMessageText;
    QString SMSPartName;
    QString SMSObjectName;
    bool SMSAcceptOnly = false; // template mode: only "تایید" is offered
};

// The message viewer: the text it shows.
struct SmsShowInput // TsmsShowForm
{
    QString SMSShowText;
};

// The line picker hands back the chosen line; nothing chosen gives no result.
struct SMSLineSelectResult
{
    qint64 SMSSelectedLine = 0;
};
struct SMSLineSelectInput // TSMSLineSelectForm
{
    using Result = SMSLineSelectResult;
};

struct SMSLineEditInput // TSMSLineEditForm
{
    bool SMSLineEditNew = true;
    qint64 SMSLineEditLine = 0; // the line to edit (0 for a new one)
};

struct SMSSecurityInput // TSMSSecurityForm
{
    bool SMSSecurityNew = true;
    qint64 SMSSecurityUserId = 0; // the row to edit (0 and 0 for a new one)
    qint64 SMSSecurityLine = 0;
};

// The detail dialogs of a register search result: the case file at the reporting charity.
struct EstelamFolderAccDetailInput // TEstelamFolderAccDetailForm
{
    qint64 EstelamFolderAccDetailFolderId = 0;
    qint64 EstelamFolderAccDetailKheiriehId = 0;
};
struct EstelamResearchDetailInput // TEstelamResearchDetailForm
{
    qint64 EstelamResearchDetailFolderId = 0;
    qint64 EstelamResearchDetailKheiriehId = 0;
};

} // namespace messaging
