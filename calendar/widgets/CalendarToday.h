#pragma once

#include "calendar/core/CalendarTypes.h"

#include <QDate>

#include <functional>

namespace calendar {

// Today's date as the date controls see it. The program points this at the database's date at
// start-up; until then (and in tests that set nothing) it is the local clock.
namespace CalendarToday {

void setSource(std::function<QDate()> source);
// Back to the local clock.
void resetSource();
QDate Today();
// Today as a date text of the kind ("1403/09/21", "2024/12/11").
QString todayText(TDateKind kind);

} // namespace CalendarToday

} // namespace calendar
