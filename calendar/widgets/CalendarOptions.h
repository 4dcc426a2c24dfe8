#pragma once

#include <QFlags>

namespace calendar {

// Options the picker hands to its popup calendar.

// How the calendar offers the twelve months.
enum class TMonthObject { moPopupMenu, moComboBox, moNone };

// Columns of the day grid that accept a click; member n is column n.
enum TMonthCaption {
    mcSaturday = 0x01,
    mcSunday = 0x02,
    mcMonday = 0x04,
    mcTuesday = 0x08,
    mcWednesday = 0x10,
    mcThursday = 0x20,
    mcFriday = 0x40,
};
Q_DECLARE_FLAGS(TMonthCaptionSet, TMonthCaption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMonthCaptionSet)

inline constexpr TMonthCaptionSet AllMonthCaptions = TMonthCaptionSet(0x7f);

inline bool columnEnabled(TMonthCaptionSet days, int column)
{
    return column >= 0 && column < 7 && (days.toInt() & (1 << column)) != 0;
}

// Calendar of a bound field's text.
enum class TDataFieldType { dftSolar, dftGregorian };

} // namespace calendar
