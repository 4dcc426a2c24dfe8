#pragma once
// Today's date as the database server gave it at start-up, and the program's date and time
// format. Set once at start-up (and by tests); read by every screen that shows or stores a date.

#include "foundation/text/FoundationNamespace.h"

#include <QDateTime>
#include <QString>

namespace foundation {

// The program's own date and time format (ShortDateFormat, DateSeparator, LongTimeFormat, TimeSeparator).
struct TAppFormatSettings
{
    QString ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    QChar DateSeparator = QLatin1Char('/');
    QString LongTimeFormat = QStringLiteral("hh:nn");
    QChar TimeSeparator = QLatin1Char(':');
};

struct TodayDate
{
    QDateTime StartServerDateTime;
    QString ShamsiToday;
    QString ShamsiTodayText;
    QString ShamsiTodayLong;
    QString ShamsiYear;
    QString ShamsiMonth;
    QString ShamsiDay;
    TAppFormatSettings AppFormatSettings;

    // Sets ShamsiToday and the values derived from it from a solar date text "yyyy/mm/dd".
    void setToday(const QString &solarDate, const QString &longText);
};

TodayDate &todayDate();

} // namespace foundation
