#include "messaging/sms/Tprojehsms.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "messaging/data/SmsData.h"

bool Tprojehsms::checkLinesSecurity()
{
    return SmsData::hasPermittedLine(SQLConn(), session().CurrentUserId);
}

bool Tprojehsms::isValidMobile(const QString &mobile)
{
    return mobile.size() == 10 || mobile.size() == 11;
}

qint64 Tprojehsms::Requestsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                              qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute)
{
    db::Database &d = SQLConn();
    SmsData::WaitingMessage m;
    m.folderId = SmsData::folderOfObject(d, objectName, objectId);
    m.mobile = m.folderId != 0 ? SmsData::folderMobile(d, m.folderId) : QString();
    if (!isValidMobile(m.mobile))
        return -1;
    m.message = text;
    m.partName = partName;
    m.objectName = objectName;
    m.objectId = objectId;
    m.line = line;
    m.sendYear = sendYear;
    m.sendMonth = sendMonth;
    m.sendDay = sendDay;
    m.sendHour = sendHour;
    m.sendMinute = sendMinute;
    m.requestUser = session().CurrentUserFirstName + QLatin1Char(' ') + session().CurrentUserFamily;
    m.solarDate = todayDate().ShamsiToday;
    return SmsData::queue(d, m, programSettings().BranchCode);
}
