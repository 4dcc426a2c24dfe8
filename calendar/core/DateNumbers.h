#pragma once

#include "calendar/core/CalendarTypes.h"

namespace calendar {

// Calendar numbers of a date control's text, as the picker and the month calendar give them:
// -1 when the text is blank or not a valid date, where TPublicUtils would raise.
namespace DateNumbers {

int weekRemainDays(const QString &date, TDateKind kind);
int DayOfWeek(const QString &date, TDateKind kind);
// Counted with the month's real length: 30 Esfand of a leap year has 0 days left.
int monthRemainDay(const QString &date, TDateKind kind);
int yearRemainDays(const QString &date, TDateKind kind);
int WeekOfTheYear(const QString &date, TDateKind kind);
// -1 unless both are given; an empty now stands for the control's own date (current).
int DaysBetween(const QString &now, const QString &then, const QString &current, TDateKind kind);

} // namespace DateNumbers

} // namespace calendar
