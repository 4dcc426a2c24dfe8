#pragma once
// Inputs and results of the text-message screens opened by other libraries.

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

} // namespace messaging
