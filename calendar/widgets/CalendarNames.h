#pragma once

#include "calendar/core/CalendarTypes.h"

#include <QString>

namespace calendar {

// Names and fixed texts of the date controls.
namespace CalendarNames {

// Month 1..12: the chooser's short name, and the long name of the caption and of MonthName
// (the same English name for both in the Gregorian calendar). Empty outside 1..12.
QString monthShortName(TDateKind kind, int month);
QString monthLongName(TDateKind kind, int month);

// Name of a grid column's weekday (solar columns start at Saturday, Gregorian at Sunday).
QString columnDayName(TDateKind kind, int column);
// Weekday name of a platform weekday, Sunday 1 .. Saturday 7.
QString weekdayName(TDateKind kind, int platformWeekday);
// Weekday caption above a column.
QString columnCaption(TDateKind kind, int column);

// "امروز : " before today's solar date, "Today : %s" in the Gregorian calendar.
QString toDayText(TDateKind kind, const QString &today);
// The default wording of the invalid-date message.
QString defaultInvalidDateMessage(TDateKind kind);

} // namespace CalendarNames

} // namespace calendar
