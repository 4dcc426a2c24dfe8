/*
 * Decides whether a standing order can run, what kind of row it books and which of its periods are
 * still open, from the column values alone. reasonOf() is the gate: pending() and nextDue() both
 * go through walk(), which uses dates that reasonOf() has already found readable, so they may be
 * called only after it returned empty. Dates are compared as text; this gives calendar order
 * because year, month and day are zero-padded to a fixed width.
 */
#include "foundation/core/services/OrderSchedule.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

namespace OrderSchedule {

namespace {

// NULL and text that is no number both become 0, a code that no order type, payment or period
// check below accepts.
int code(const QVariant &v)
{
    bool ok = false;
    const int c = v.isNull() ? 0 : v.toInt(&ok);
    return ok ? c : 0;
}

// Year and month of a periodic start or end ("yyyy/mm..."), as months since year 0.
std::optional<int> monthIndex(const QVariant &date)
{
    const QString t = date.toString().trimmed();
    if (t.size() < 7 || t.at(4) != QLatin1Char('/'))
        return std::nullopt;
    const QString y = t.left(4), m = t.mid(5, 2);
    if (!SolarUtl::IsDigits(y) || !SolarUtl::IsDigits(m))
        return std::nullopt;
    const int year = y.toInt(), month = m.toInt();
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;
    // The month is counted from 0 so that adding a step carries into the next year: "1403/11"
    // gives 1403 * 12 + 10 = 16846, and firstOfMonth() turns 16846 + 3 into "1404/02/01".
    return year * 12 + month - 1;
}

QString firstOfMonth(int index)
{
    return QStringLiteral("%1/%2/01")
        .arg(index / 12, 4, 10, QLatin1Char('0'))
        .arg(index % 12 + 1, 2, 10, QLatin1Char('0'));
}

// A valid solar date in its stored form, or empty.
QString solarDate(const QVariant &v)
{
    Word y = 0, m = 0, d = 0;
    if (!SolarUtl::TrySplitSolarDate(v.toString().trimmed(), y, m, d))
        return {};
    return SolarUtl::SolarDateToStr(dkSolar, y, m, d);
}

// Whether the period has been processed: a one-off order once run is never run again, even if
// its date is edited; after a periodic order's run, "due on or before the last run" means done,
// whatever was edited since.
bool processed(const Order &o, const Period &p)
{
    const int runNo = o.runNo.isNull() ? 0 : o.runNo.toInt();
    if (!p.periodic)
        return runNo != 0;
    // Until a last run date exists the run count decides: with runNo 2, periods 1 and 2 are done.
    // After that the date alone decides, so renumbering the periods by a new start or interval
    // reopens none due by then.
    const QString lastRun = o.lastRunDate.toString().trimmed();
    return lastRun.isEmpty() ? p.number <= runNo : p.due <= lastRun;
}

// The order's periods, ascending, until `until` returns true for one.
template <typename Until> void walk(const Order &o, Until until)
{
    if (code(o.periodTypeId) == 1) {
        until(Period{1, 1, solarDate(o.runDate), false});
        return;
    }
    const int first = *monthIndex(o.startDate), last = *monthIndex(o.endDate), step = intervalMonths(o.dorehTypeId);
    // The end month counts only when a step lands on it: 1403/01 to 1403/12 with step 3 gives 11 /
    // 3 + 1 = 4 periods, due in months 1, 4, 7 and 10. A start after the end gives no period.
    const int count = first > last ? 0 : (last - first) / step + 1;
    for (int k = 1; k <= count; ++k)
        if (until(Period{k, count, firstOfMonth(first + (k - 1) * step), true}))
            return;
}

} // namespace

std::optional<Booking> bookingOf(const Order &o)
{
    const int pay = code(o.paymentTypeId), kind = code(o.creditOrHavaleh), havaleh = code(o.havalehTypeId);
    if (pay == 1 && kind == 1 && havaleh >= 1 && havaleh <= 3)
        return Booking::Havaleh;
    if (pay == 1 && kind == 2)
        return Booking::Variz;
    if ((pay == 1 || pay == 2) && kind == 3)
        return Booking::DirectPayment;
    if (pay == 2 && kind == 1 && havaleh == 4)
        return Booking::Havaleh;
    return std::nullopt;
}

bool isGoods(const Order &o)
{
    return code(o.paymentTypeId) == 2 && code(o.creditOrHavaleh) == 1 && code(o.havalehTypeId) == 4;
}

int intervalMonths(const QVariant &dorehTypeId)
{
    // Unknown and missing codes fall to one month, so the step is never 0 and walk() can divide by
    // it.
    switch (code(dorehTypeId)) {
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 6;
    case 5:
        return 12;
    default:
        return 1;
    }
}

bool yearInRange(int year)
{
    return year >= FirstYear && year <= LastYear;
}

QString reasonOf(const Order &o)
{
    const int type = code(o.orderTypeId);
    if (type != 1 && type != 2)
        return ReasonType;
    if (!bookingOf(o))
        return ReasonPayment;
    if (o.amount.isNull() || o.amount.toLongLong() <= 0)
        return ReasonAmount;
    if (!o.serviceAndAccountExist)
        return ReasonServiceAccount;
    if (isGoods(o) && (o.kalaCode.isNull() || o.kalaCount.isNull() || o.kalaCount.toLongLong() < 1))
        return ReasonGoods;
    if (type == 1 && !o.personExists)
        return ReasonPerson;
    const int period = code(o.periodTypeId);
    if (period == 1 && solarDate(o.runDate).isEmpty())
        return ReasonDates;
    if (period == 2 && (!monthIndex(o.startDate) || !monthIndex(o.endDate)))
        return ReasonDates;
    if (period != 1 && period != 2)
        return ReasonDates;
    // Unreadable dates have returned above, so both month indexes hold a value here; dividing one
    // by 12 gives back its year.
    const bool inRange = period == 1
                             ? yearInRange(solarDate(o.runDate).left(4).toInt())
                             : yearInRange(*monthIndex(o.startDate) / 12) && yearInRange(*monthIndex(o.endDate) / 12);
    if (!inRange)
        return ReasonYears;
    return {};
}

QList<Period> pending(const Order &o, const QString &today)
{
    QList<Period> periods;
    walk(o, [&](const Period &p) {
        // Due dates ascend, so the first one after today ends the walk.
        if (p.due > today)
            return true;
        if (!processed(o, p))
            periods.append(p);
        return false;
    });
    return periods;
}

QString nextDue(const Order &o)
{
    QString next;
    walk(o, [&](const Period &p) {
        if (processed(o, p))
            return false;
        next = p.due;
        return true;
    });
    return next;
}

QString notRunnable(qint64 orderId, const QString &reason)
{
    return QStringLiteral("دستور شماره ") + QString::number(orderId) + QStringLiteral(" قابل اجرا نیست: ") + reason;
}

} // namespace OrderSchedule

} // namespace foundation
