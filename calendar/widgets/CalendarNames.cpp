/*
 * Looks up the month and weekday names and the fixed texts of the date controls, in Persian for
 * dkSolar and in English otherwise. Each lookup checks its number before indexing a constant table
 * and returns an empty string when it is out of range. Months count from 1 and columns from 0, and
 * the two calendars start their weeks on different days, so the same column names different
 * weekdays.
 */
#include "calendar/widgets/CalendarNames.h"

namespace calendar {

namespace CalendarNames {

namespace {

const QString SolarShort[12] = {QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
                                QStringLiteral("تير"),     QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
                                QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                                QStringLiteral("دي"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
// Each entry is the short name followed by the word for month, in the same order as SolarShort.
const QString SolarLong[12] = {
    QStringLiteral("فروردين ماه"), QStringLiteral("ارديبهشت ماه"), QStringLiteral("خرداد ماه"),
    QStringLiteral("تير ماه"),     QStringLiteral("مرداد ماه"),    QStringLiteral("شهريور ماه"),
    QStringLiteral("مهر ماه"),     QStringLiteral("آبان ماه"),     QStringLiteral("آذر ماه"),
    QStringLiteral("دي ماه"),      QStringLiteral("بهمن ماه"),     QStringLiteral("اسفند ماه")};
// Serves both the short and the long lookup, so the two give the same text for a Gregorian month.
const QString GregorianMonths[12] = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                     QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                     QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                     QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
// Saturday .. Friday: the solar grid's columns 0..6.
const QString SolarDays[7] = {QStringLiteral("شنبه"),    QStringLiteral("يکشنبه"),   QStringLiteral("دوشنبه"),
                              QStringLiteral("سه شنبه"), QStringLiteral("چهارشنبه"), QStringLiteral("پنج شنبه"),
                              QStringLiteral("جمعه")};
// Sunday to Thursday drop the ending they share in SolarDays; Saturday and Friday keep their full
// names.
const QString SolarCaptions[7] = {QStringLiteral("شنبه"), QStringLiteral("يک"),   QStringLiteral("دو"),
                                  QStringLiteral("سه"),   QStringLiteral("چهار"), QStringLiteral("پنج"),
                                  QStringLiteral("جمعه")};
// Sunday .. Saturday: the Gregorian grid's columns 0..6.
const QString GregorianDays[7] = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                  QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                  QStringLiteral("Sat")};

// Guards the month - 1 index of the tables: 0 or 13 would otherwise read outside their 12 entries.
bool validMonth(int month)
{
    return month >= 1 && month <= 12;
}

} // namespace

QString monthShortName(TDateKind kind, int month)
{
    if (!validMonth(month))
        return {};
    return kind == dkSolar ? SolarShort[month - 1] : GregorianMonths[month - 1];
}

QString monthLongName(TDateKind kind, int month)
{
    if (!validMonth(month))
        return {};
    return kind == dkSolar ? SolarLong[month - 1] : GregorianMonths[month - 1];
}

QString columnDayName(TDateKind kind, int column)
{
    if (column < 0 || column > 6)
        return {};
    // Column 0 is Saturday in the solar table and Sunday in the Gregorian one.
    return kind == dkSolar ? SolarDays[column] : GregorianDays[column];
}

QString weekdayName(TDateKind kind, int platformWeekday)
{
    if (platformWeekday < 1 || platformWeekday > 7)
        return {};
    if (kind == dkGregorian)
        return GregorianDays[platformWeekday - 1];
    // The remainder turns the Sunday-based number into a solar column: Sunday 1 stays 1, Friday 6
    // stays 6 and 7 wraps to 0.
    return SolarDays[platformWeekday % 7]; // Saturday (7) is the solar week's first day
}

QString columnCaption(TDateKind kind, int column)
{
    if (column < 0 || column > 6)
        return {};
    // The Gregorian names are already three letters long, so they double as captions.
    return kind == dkSolar ? SolarCaptions[column] : GregorianDays[column];
}

QString toDayText(TDateKind kind, const QString &today)
{
    return kind == dkSolar ? QStringLiteral("امروز : ") + today : QStringLiteral("Today : %1").arg(today);
}

QString defaultInvalidDateMessage(TDateKind kind)
{
    // The full stop is stored before the first Persian letter; in a left-to-right paragraph it is
    // drawn at the left, where the sentence ends.
    return kind == dkSolar ? QStringLiteral(".تاريخ وارد شده معتبر نميباشد، لطفاً تاريخ صحيح را وارد نمائيد")
                           : QStringLiteral("Invalid date, Enter correct date please.");
}

} // namespace CalendarNames

} // namespace calendar
