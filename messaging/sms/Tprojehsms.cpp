#include "messaging/sms/Tprojehsms.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "messaging/data/SmsData.h"

#include <algorithm>

bool Tprojehsms::checkLinesSecurity()
{
    return SmsData::hasPermittedLine(SQLConn(), session().CurrentUserId);
}

QString Tprojehsms::checkmobile(const QString &mobile)
{
    const bool digits = !mobile.isEmpty() &&
                        std::all_of(mobile.cbegin(), mobile.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits && mobile.size() == 10)
        return QLatin1Char('0') + mobile;
    if (digits && mobile.size() == 11)
        return mobile;
    return QStringLiteral("error");
}

qint64 Tprojehsms::Requestsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                              qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute)
{
    db::Database &d = SQLConn();
    SmsData::WaitingMessage m;
    m.folderId = SmsData::folderOfObject(d, objectName, objectId);
    m.mobile = checkmobile(m.folderId != 0 ? SmsData::folderMobile(d, m.folderId) : QString());
    if (m.mobile == u"error")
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
    // The column holds 100 characters; a full name may be longer.
    m.requestUser = QString(session().CurrentUserFirstName + QLatin1Char(' ') + session().CurrentUserFamily).left(100);
    m.solarDate = todayDate().ShamsiToday;
    return SmsData::queue(d, m, programSettings().BranchCode);
}
