// The date operations of the picker: parts, names, stepping, conversions and words.
#include "calendar/widgets/SolarDatePicker.h"

#include "calendar/core/DateNumbers.h"
#include "calendar/core/DateScripts.h"
#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/widgets/CalendarNames.h"

namespace calendar {

// ResetYMD() fills all three parts through its output arguments and only one is kept. The text is
// parsed afresh on each call and m_CurrYear is not consulted, so the result follows the text as it
// stands now. Month() and Day() work the same way.
int TSolarDatePicker::Year() const
{
    Word y, m, d;
    TPublicUtils::ResetYMD(text(), y, m, d, m_DateKind);
    return y;
}

int TSolarDatePicker::Month() const
{
    Word y, m, d;
    TPublicUtils::ResetYMD(text(), y, m, d, m_DateKind);
    return m;
}

int TSolarDatePicker::Day() const
{
    Word y, m, d;
    TPublicUtils::ResetYMD(text(), y, m, d, m_DateKind);
    return d;
}

// Replaces one part, counted 0 for the year, 1 for the month and 2 for the day, and writes the
// whole date back. The other two parts are taken from the current text. The value is narrowed to
// Word, so callers must keep it within that type's range.
void TSolarDatePicker::setPart(int part, int value)
{
    Word parts[3];
    TPublicUtils::ResetYMD(text(), parts[0], parts[1], parts[2], m_DateKind);
    parts[part] = Word(value);
    try {
        // ConcatenateDate() is evaluated before setText() is entered, so when it throws, nothing
        // has been written yet.
        setText(TPublicUtils::ConcatenateDate(parts[0], parts[1], parts[2], m_DateKind));
    } catch (const EConvertError &) {
        // An impossible Gregorian date leaves the text as it was.
    }
}

void TSolarDatePicker::setYear(int value)
{
    setPart(0, value);
}
void TSolarDatePicker::setMonth(int value)
{
    setPart(1, value);
}
void TSolarDatePicker::setDay(int value)
{
    setPart(2, value);
}

QString TSolarDatePicker::MonthName() const
{
    if (text().trimmed().isEmpty())
        return {};
    // Only the blank test looks at the text; the month itself is the stored m_CurrMonth, so the
    // name is right only while that member is in step with the text.
    return CalendarNames::monthLongName(m_DateKind, m_CurrMonth);
}

QString TSolarDatePicker::DayName() const
{
    // The validity test has to come first: ConcatenateDate() can throw EConvertError, and nothing
    // here catches it.
    if (text().trimmed().isEmpty() || !TPublicUtils::IsDateValid(m_DateKind, m_CurrYear, m_CurrMonth, m_CurrDay))
        return {};
    const QString date = TPublicUtils::ConcatenateDate(m_CurrYear, m_CurrMonth, m_CurrDay, m_DateKind);
    int weekday = TPublicUtils::IntDayOfWeek(date, m_DateKind);
    // A Saturday arrives as 2 and (2 + 4) % 7 + 1 makes it 7; a Sunday arrives as 3 and becomes 1.
    if (m_DateKind == dkSolar)
        weekday = (weekday + 4) % 7 + 1; // Friday 1 .. Thursday 7 to Sunday 1 .. Saturday 7
    return CalendarNames::weekdayName(m_DateKind, weekday);
}

// Common last step of the Inc, Dec and Goto methods. It returns text() rather than its argument,
// so the caller gets what the field really holds after setText().
QString TSolarDatePicker::stepped(const QString &date)
{
    setText(date);
    return text();
}

QString TSolarDatePicker::IncYear(int count)
{
    // A blank text is returned without calling setText(), so an empty field is not written to at
    // all. The other year and month steps and the Goto methods follow the same pattern.
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::IncYear(text(), m_DateKind, count));
}

QString TSolarDatePicker::DecYear(int count)
{
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::DecYear(text(), m_DateKind, count));
}

QString TSolarDatePicker::IncMonth(int count)
{
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::IncMonth(text(), m_DateKind, count));
}

QString TSolarDatePicker::DecMonth(int count)
{
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::DecMonth(text(), m_DateKind, count));
}

QString TSolarDatePicker::IncDay(int count)
{
    // Stepping by days asks for a fully valid date, while the year and month steps only ask for a
    // text that is not blank.
    if (text().trimmed().isEmpty() || !textIsValidDate())
        return text();
    return stepped(TPublicUtils::IncDay(text(), m_DateKind, count));
}

QString TSolarDatePicker::DecDay(int count)
{
    if (text().trimmed().isEmpty() || !textIsValidDate())
        return text();
    return stepped(TPublicUtils::DecDay(text(), m_DateKind, count));
}

QString TSolarDatePicker::GotoYear(int year)
{
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::GotoYear(text(), year, m_DateKind));
}

QString TSolarDatePicker::GotoMonth(int month)
{
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::GotoMonth(text(), quint8(month), m_DateKind));
}

QString TSolarDatePicker::GotoDay(int day)
{
    return text().trimmed().isEmpty() ? text() : stepped(TPublicUtils::GotoDay(text(), quint8(day), m_DateKind));
}

QString TSolarDatePicker::ConvertDate() const
{
    return TPublicUtils::ConvertDate(text().trimmed(), m_DateKind);
}

int TSolarDatePicker::ConvertYear() const
{
    return TPublicUtils::ConvertYear(text().trimmed(), m_DateKind);
}

int TSolarDatePicker::ConvertMonth() const
{
    return TPublicUtils::ConvertMonth(text().trimmed(), m_DateKind);
}

QString TSolarDatePicker::GetRawDate() const
{
    return TPublicUtils::IntGetRawDate(text());
}

QString TSolarDatePicker::GetDateWithDiv(const QString &divider) const
{
    return TPublicUtils::IntGetDateWithDiv(text(), divider);
}

int TSolarDatePicker::GetWeekRemainDays() const
{
    // The forms without arguments hand the field's text and kind to the overload below, so both
    // give the same answer for the same date.
    return GetWeekRemainDays(text(), m_DateKind);
}
int TSolarDatePicker::DayOfWeek() const
{
    return DayOfWeek(text(), m_DateKind);
}
int TSolarDatePicker::GetMonthRemainDay() const
{
    return GetMonthRemainDay(text(), m_DateKind);
}
int TSolarDatePicker::GetYearRemainDays() const
{
    return GetYearRemainDays(text(), m_DateKind);
}
int TSolarDatePicker::WeekOfTheYear() const
{
    return WeekOfTheYear(text(), m_DateKind);
}

// This overload and the four after it read no member, so they can be asked about a date that is
// not in the field.
int TSolarDatePicker::GetWeekRemainDays(const QString &date, TDateKind kind) const
{
    return DateNumbers::weekRemainDays(date, kind);
}

int TSolarDatePicker::DayOfWeek(const QString &date, TDateKind kind) const
{
    return DateNumbers::DayOfWeek(date, kind);
}

int TSolarDatePicker::GetMonthRemainDay(const QString &date, TDateKind kind) const
{
    return DateNumbers::monthRemainDay(date, kind);
}

int TSolarDatePicker::GetYearRemainDays(const QString &date, TDateKind kind) const
{
    return DateNumbers::yearRemainDays(date, kind);
}

int TSolarDatePicker::WeekOfTheYear(const QString &date, TDateKind kind) const
{
    return DateNumbers::WeekOfTheYear(date, kind);
}

int TSolarDatePicker::DaysBetween(const QString &now, const QString &then) const
{
    return DateNumbers::DaysBetween(now, then, text(), m_DateKind);
}

QString TSolarDatePicker::YearScript(int year, TFormat format) const
{
    return DateScripts::YearScript(year, format, m_CurrYear);
}

QString TSolarDatePicker::MonthScript(int month) const
{
    return DateScripts::MonthScript(month, m_CurrMonth);
}

QString TSolarDatePicker::DayScript(int day) const
{
    return DateScripts::DayScript(day, m_CurrDay);
}

QString TSolarDatePicker::YMDScript(TMonthType monthType, const QString &divider) const
{
    // The flag is worked out from the text, while the parts passed beside it are the stored ones,
    // so YMDScript() needs the flag to know whether they stand for a real date.
    const bool valid = !text().trimmed().isEmpty() && textIsValidDate();
    return DateScripts::YMDScript(monthType, divider, valid, m_CurrYear, m_CurrMonth, m_CurrDay, MonthName());
}

} // namespace calendar
