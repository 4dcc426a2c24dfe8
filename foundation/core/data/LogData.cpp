#include "foundation/core/data/LogData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "platform/db/Keys.h"

#include <QTime>

namespace LogData {

bool canWrite()
{
    const Session &s = session();
    return s.CurrentUserId != 0 && !s.CurrentUserDisplayName.isEmpty();
}

void write(db::Database &database, const QString &Work, const QString &Cmnt, const QString &TableName,
           const QString &TableIdName, qint64 TableIdValue, const QString &FormName, const QString &ActionName)
{
    if (!canWrite())
        return;
    const TodayDate &t = todayDate();
    const ProgramSettings &p = programSettings();
    const Session &s = session();
    const QString today = t.ShamsiToday;
    const QVariantList values{today.left(4),
                              today.mid(5, 2),
                              today.mid(8, 2),
                              QTime::currentTime().toString(QStringLiteral("hh:mm:ss")),
                              p.ThisComputerName.left(50),
                              s.CurrentUserId,
                              s.CurrentUserDisplayName.left(100),
                              FormName.left(100),
                              ActionName.left(100),
                              TableName.left(50),
                              TableIdName.left(50),
                              TableIdValue,
                              Work.left(100),
                              Cmnt.left(250)};
    db::insertWithNewKey(database, QStringLiteral("LogId"), QStringLiteral("Log"), [&](qint64 key) {
        QVariantList binds{key};
        binds += values;
        database.exec(QStringLiteral("INSERT INTO Log (LogId, Year, Mounth, Day, Time, PCName, UserId, Karbar, "
                                     "FormName, ActionName, TableName, TableIdName, TableIdValue, Work, Cmnt) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      binds);
    });
}

} // namespace LogData
