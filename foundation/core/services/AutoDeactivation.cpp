#include "foundation/core/services/AutoDeactivation.h"
#include "calendar/core/SolarUtl.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QList>
#include <QRegularExpression>

namespace foundation {

namespace AutoDeactivation {

namespace {
struct Due
{
    qint64 folderId;
    bool active;
    QString date; // Gregorian
};
} // namespace

int run(ServiceContext &ctx)
{
    // The schedule is kept as a Gregorian text; "yyyy/mm/dd" texts compare as dates.
    const QString todayGregorian = SolarUtl::SolarStrToGregorianStr(ctx.today);
    static const QRegularExpression dateForm(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));

    db::Transaction tx(ctx.db);
    tx.lock(ServiceLocks::Deactivation);
    QList<Due> due;
    {
        QSqlQuery q = ctx.db.exec(QStringLiteral("SELECT FolderId, Active, AutoInactivateDate FROM Folder "
                                                 "WHERE AutoInactivate = 1 AND COALESCE(Hazf, 0) = 0 "
                                                 "ORDER BY FolderId"));
        while (q.next()) {
            const QString date = q.value(2).toString().trimmed();
            if (dateForm.match(date).hasMatch() && date <= todayGregorian)
                due.append(Due{q.value(0).toLongLong(), q.value(1).toInt() == 1, date});
        }
    }
    int switchedOff = 0;
    for (const Due &d : due) {
        if (d.active) {
            QString deactiveDate;
            try {
                deactiveDate = SolarUtl::GregorianStrToSolarStr(d.date);
            } catch (...) {
                deactiveDate = ctx.today;
            }
            // The schedule is consumed, so a case file activated by hand later stays active. The
            // register learns of the change through the upload mark.
            ctx.db.exec(QStringLiteral("UPDATE Folder SET Active = 0, DeactiveDate = ?, AutoInactivate = 0, "
                                       "SyncState = 2 WHERE FolderId = ?"),
                        {deactiveDate, d.folderId});
            // Logged also when the run at start-up comes before any login.
            LogData::writeUnattended(ctx.db, {.Work = QStringLiteral("غیرفعال شدن خودکار پرونده"),
                                              .Cmnt = QString::number(d.folderId),
                                              .TableName = QStringLiteral("Folder"),
                                              .TableIdName = QStringLiteral("FolderId"),
                                              .TableIdValue = d.folderId,
                                              .FormName = {},
                                              .ActionName = {}});
            ++switchedOff;
        } else {
            ctx.db.exec(QStringLiteral("UPDATE Folder SET AutoInactivate = 0 WHERE FolderId = ?"), {d.folderId});
        }
    }
    tx.commit();
    return switchedOff;
}

} // namespace AutoDeactivation

} // namespace foundation
