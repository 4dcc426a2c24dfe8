/*
 * Supplies the fixed values an order run starts from. The same day goes into the context's date
 * and the end of its user line, so the two agree.
 */
#pragma once
// Shared by the order-run tests: the day they run on, a context for it, and order columns.

#include "foundation/core/services/ServiceContext.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantMap>

using namespace foundation;

namespace {

const QString kToday = QStringLiteral("1403/05/10");

ServiceContext context(db::Database &d, const QString &today = kToday)
{
    return ServiceContext{d, today, QStringLiteral("مدیر | admin | UserId:1 | PC | ") + today};
}

QVariantMap periodic(const QString &start, const QString &end, int doreh = 1)
{
    // RunDate is given the start date, so both columns begin equal.
    return {{QStringLiteral("PaymentPeriodTypeID"), 2},
            {QStringLiteral("DorehTypeID"), doreh},
            {QStringLiteral("RunDate"), start},
            {QStringLiteral("StartDate"), start},
            {QStringLiteral("EndDate"), end}};
}

qint64 mainPerson(db::Database &d, qint64 folderId)
{
    // A missing folder or a NULL contact comes back as 0.
    return d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folderId}).toLongLong();
}

} // namespace
