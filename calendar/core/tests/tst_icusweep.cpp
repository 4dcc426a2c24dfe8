/*
 * Sweeps long ranges of dates to catch conversion errors that single examples would miss. One test
 * walks the Gregorian days of 1900 to 2099 and compares each with ICU, the other walks the solar
 * years 1300 to 1500 and converts each date there and back. Both also check that neighbouring days
 * stay neighbours, so a skipped or doubled day is found, and a final count shows that the whole
 * range was visited.
 */
#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/core/SolarUtl.h"

#include <QTest>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>

using namespace calendar;

// Every day against ICU's Persian calendar, and every solar date there and back.
class TestIcuSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithIcuEveryDay();
    void roundTripEverySolarDate();
};

void TestIcuSweep::agreesWithIcuEveryDay()
{
    UErrorCode status = U_ZERO_ERROR;
    // createInstance() takes ownership of the zone, so it gets a clone and not the shared GMT
    // object. With GMT, midnight in milliseconds falls exactly on the day boundary.
    std::unique_ptr<icu::Calendar> persian(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
    QVERIFY2(U_SUCCESS(status), u_errorName(status));
    QCOMPARE(QString::fromLatin1(persian->getType()), QStringLiteral("persian"));

    // Julian day of 1 January 1970, the zero point of ICU's time in milliseconds.
    constexpr qint64 unixEpochJulianDay = 2440588;
    const QDate last(2099, 12, 31);
    QString previous;
    int days = 0;
    for (QDate day(1900, 1, 1); day <= last; day = day.addDays(1), ++days) {
        persian->setTime(double(day.toJulianDay() - unixEpochJulianDay) * 86400000.0, status);
        const int year = persian->get(UCAL_EXTENDED_YEAR, status);
        // ICU counts months from 0.
        const int month = persian->get(UCAL_MONTH, status) + 1;
        const int dayOfMonth = persian->get(UCAL_DATE, status);
        // ICU calls do nothing once the status holds an error, so one check covers the four calls
        // above.
        QVERIFY2(U_SUCCESS(status), u_errorName(status));
        const QString expected = SolarUtl::SolarDateToStr(dkSolar, Word(year), Word(month), Word(dayOfMonth));

        const QString actual = SolarUtl::DateTimeToSolarStr(day);
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, ICU %3").arg(day.toString(Qt::ISODate), actual, expected)));

        // The conversions overwrite their arguments, so y, m and d go to solar and back to the
        // starting day.
        Word y = Word(day.year()), m = Word(day.month()), d = Word(day.day());
        QVERIFY(TPublicUtils::GregorianToSolar(y, m, d));
        QCOMPARE(QList<int>({y, m, d}), QList<int>({year, month, dayOfMonth}));
        QVERIFY(SolarUtl::SolarToGregorian(y, m, d));
        QCOMPARE(QDate(y, m, d), day);

        // Each Gregorian day has its own solar date, the day after the previous one.
        if (!previous.isEmpty())
            QCOMPARE(TPublicUtils::IncDay(previous, dkSolar, 1),
                     TPublicUtils::ConcatenateDate(Word(year), Word(month), Word(dayOfMonth), dkSolar));
        // Written by the same function as the text it is compared with on the next pass.
        previous = TPublicUtils::ConcatenateDate(Word(year), Word(month), Word(dayOfMonth), dkSolar);
    }
    // 200 years of 365 days plus 49 leap days; 1900 is not a leap year, 2000 is.
    QCOMPARE(days, 73049);
}

void TestIcuSweep::roundTripEverySolarDate()
{
    // 0 marks the first date, which has no predecessor to compare with.
    qint64 expectedJulianDay = 0;
    int dates = 0;
    for (Word year = 1300; year <= 1500; ++year) {
        for (Word month = 1; month <= 12; ++month) {
            const Word length = SolarUtl::DaysOfMonth(dkSolar, year, month);
            for (Word day = 1; day <= length; ++day, ++dates) {
                Word y = year, m = month, d = day;
                QVERIFY(SolarUtl::SolarToGregorian(y, m, d));
                const qint64 julianDay = QDate(y, m, d).toJulianDay();
                // Consecutive solar dates must fall on consecutive Julian days, also across month
                // and year ends.
                if (expectedJulianDay != 0)
                    QCOMPARE(julianDay, expectedJulianDay);
                expectedJulianDay = julianDay + 1;
                QVERIFY(SolarUtl::GregorianToSolar(y, m, d));
                if (y != year || m != month || d != day)
                    QFAIL(qPrintable(QStringLiteral("%1/%2/%3 came back as %4/%5/%6")
                                         .arg(year)
                                         .arg(month)
                                         .arg(day)
                                         .arg(y)
                                         .arg(m)
                                         .arg(d)));
                // The day number and the text step must agree on what the next day is: after
                // 1403/12/30 both have to reach 1404/01/01.
                QCOMPARE(SolarUtl::SolarDayNumber(year, month, day) + 1,
                         SolarUtl::SolarStrToDayNumber(
                             TPublicUtils::IncDay(SolarUtl::SolarDateToStr(dkSolar, year, month, day), dkSolar, 1)));
            }
        }
    }
    // 1 Farvardin 1300 was 21 March 1921; 1 Farvardin 1501 is 21 March 2122.
    QCOMPARE(dates, int(QDate(1921, 3, 21).daysTo(QDate(2122, 3, 21))));
}

QTEST_GUILESS_MAIN(TestIcuSweep)
#include "tst_icusweep.moc"
