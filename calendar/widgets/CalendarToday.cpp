/*
 * Supplies the current date through one replaceable function, which Today() calls afresh on every
 * request, falling back to the local clock when none is set.
 */
#include "calendar/widgets/CalendarToday.h"

#include "calendar/core/SolarCalendarPackage.h"

namespace calendar {

namespace CalendarToday {

namespace {

std::function<QDate()> &source()
{
    // Built on first use, so it exists even for a call made during static initialisation.
    static std::function<QDate()> s;
    return s;
}

} // namespace

void setSource(std::function<QDate()> src)
{
    source() = std::move(src);
}

void resetSource()
{
    source() = nullptr;
}

QDate Today()
{
    const auto &s = source();
    return s ? s() : QDate::currentDate();
}

QString todayText(TDateKind kind)
{
    const QDate today = Today();
    return kind == dkSolar ? TPublicUtils::GregorianToSolar(today) : TPublicUtils::MiladiDate(today);
}

} // namespace CalendarToday

} // namespace calendar
