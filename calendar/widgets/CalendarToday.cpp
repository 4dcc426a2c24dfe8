#include "calendar/widgets/CalendarToday.h"

namespace CalendarToday {

namespace {

std::function<QDate()> &source()
{
    static std::function<QDate()> s;
    return s;
}

} // namespace

void SetSource(std::function<QDate()> src)
{
    source() = std::move(src);
}

void ResetSource()
{
    source() = nullptr;
}

QDate Today()
{
    const auto &s = source();
    return s ? s() : QDate::currentDate();
}

} // namespace CalendarToday
