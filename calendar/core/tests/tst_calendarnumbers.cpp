/*
 * Checks the numeric date rules of TPublicUtils and SolarUtl with Qt Test, in several tests by
 * feeding both the same rows. A function ending in "_data" fills a table, and Qt Test runs the
 * function of the same name without that ending once for each row. The two differ in their last
 * year, 65535 against 9999, so the range test carries separate expectations. Many expected values
 * sit at year ends and leap days, where a slip of one day would show.
 */
#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/core/SolarUtl.h"

#include <QTest>

using namespace calendar;

// The numeric rules of both faces: leap years, validity, conversions and day numbers.
class TestCalendarNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leapYears_data();
    void leapYears();
    void daysOfMonth_data();
    void daysOfMonth();
    void validityRanges_data();
    void validityRanges();
    void dateOfDay_data();
    void dateOfDay();
    void gregorianToSolar_data();
    void gregorianToSolar();
    void solarToGregorian_data();
    void solarToGregorian();
    void invalidConversionLeavesValues();
    void solarDayNumber_data();
    void solarDayNumber();
    void dateToSolar();
};

void TestCalendarNumbers::leapYears_data()
{
    // The calendar kind travels as an int and is cast back to TDateKind in the test. Names and
    // types here must match the QFETCH lines, and the values of a row follow the order of the
    // columns.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    // The official calendar: 1399 and 1403 are leap, 1404 is not.
    QTest::newRow("1395") << int(dkSolar) << 1395 << true;
    QTest::newRow("1399") << int(dkSolar) << 1399 << true;
    QTest::newRow("1400") << int(dkSolar) << 1400 << false;
    QTest::newRow("1402") << int(dkSolar) << 1402 << false;
    QTest::newRow("1403") << int(dkSolar) << 1403 << true;
    QTest::newRow("1404") << int(dkSolar) << 1404 << false;
    // Five years after 1403, not four: a plain four-year rule would take 1407 instead.
    QTest::newRow("1408") << int(dkSolar) << 1408 << true;
    QTest::newRow("g2024") << int(dkGregorian) << 2024 << true;
    QTest::newRow("g1900") << int(dkGregorian) << 1900 << false;
    QTest::newRow("g2000") << int(dkGregorian) << 2000 << true;
    QTest::newRow("g2023") << int(dkGregorian) << 2023 << false;
}

void TestCalendarNumbers::leapYears()
{
    QFETCH(int, kind);
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(TPublicUtils::IsLeapYear(TDateKind(kind), Word(year)), leap);
    QCOMPARE(SolarUtl::IsLeapYear(TDateKind(kind), Word(year)), leap);
}

void TestCalendarNumbers::daysOfMonth_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("esfand leap") << int(dkSolar) << 1403 << 12 << 30;
    QTest::newRow("esfand common") << int(dkSolar) << 1404 << 12 << 29;
    QTest::newRow("mehr") << int(dkSolar) << 1404 << 7 << 30;
    QTest::newRow("farvardin") << int(dkSolar) << 1404 << 1 << 31;
    QTest::newRow("february leap") << int(dkGregorian) << 2024 << 2 << 29;
    QTest::newRow("february common") << int(dkGregorian) << 2023 << 2 << 28;
    // Length 0 marks a year or month out of range; ConcatenateDate counts on it to leave the day
    // uncapped and raise.
    QTest::newRow("year 0") << int(dkSolar) << 0 << 1 << 0;
    QTest::newRow("month 0") << int(dkSolar) << 1403 << 0 << 0;
    QTest::newRow("month 13") << int(dkGregorian) << 2024 << 13 << 0;
}

void TestCalendarNumbers::daysOfMonth()
{
    QFETCH(int, kind);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(int(TPublicUtils::DaysOfMonth(TDateKind(kind), Word(year), Word(month))), days);
    QCOMPARE(int(SolarUtl::DaysOfMonth(TDateKind(kind), Word(year), Word(month))), days);
}

void TestCalendarNumbers::validityRanges_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("publicValid");
    QTest::addColumn<bool>("utlValid");
    QTest::newRow("1403/12/30") << 1403 << 12 << 30 << true << true;
    QTest::newRow("1404/12/30") << 1404 << 12 << 30 << false << false;
    QTest::newRow("year 0") << 0 << 1 << 1 << false << false;
    QTest::newRow("year 9999") << 9999 << 1 << 1 << true << true;
    // Years 10000 and 65535 pass in TPublicUtils and fail in SolarUtl, whose last year is 9999.
    QTest::newRow("year 10000") << 10000 << 1 << 1 << true << false;
    QTest::newRow("year 65535") << 65535 << 1 << 1 << true << false;
    QTest::newRow("day 0") << 1403 << 1 << 0 << false << false;
    QTest::newRow("day 32") << 1403 << 1 << 32 << false << false;
    QTest::newRow("mehr 31") << 1403 << 7 << 31 << false << false;
}

void TestCalendarNumbers::validityRanges()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, publicValid);
    QFETCH(bool, utlValid);
    QCOMPARE(TPublicUtils::IsDateValid(dkSolar, Word(year), Word(month), Word(day)), publicValid);
    QCOMPARE(SolarUtl::IsDateValid(dkSolar, Word(year), Word(month), Word(day)), utlValid);
    // DaysToDate must give 0 for exactly the dates that IsDateValid refuses;
    // SolarUtl::SolarDayNumber relies on this.
    QCOMPARE(TPublicUtils::DaysToDate(dkSolar, Word(year), Word(month), Word(day)) != 0, publicValid);
    QCOMPARE(SolarUtl::DaysToDate(dkSolar, Word(year), Word(month), Word(day)) != 0, utlValid);
}

void TestCalendarNumbers::dateOfDay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("first") << int(dkSolar) << 1403 << 1 << true << 1 << 1;
    // Six months of 31 days make 186, so day 187 is 1 Mehr.
    QTest::newRow("mehr 1") << int(dkSolar) << 1403 << 187 << true << 7 << 1;
    // 186 days, five months of 30 and a 30-day Esfand: 186 + 150 + 30 = 366.
    QTest::newRow("leap last") << int(dkSolar) << 1403 << 366 << true << 12 << 30;
    // A failure still writes month and day: 0 and 0 for a day past the year's end, 1 and 0 for day
    // 0.
    QTest::newRow("common 366") << int(dkSolar) << 1404 << 366 << false << 0 << 0;
    QTest::newRow("zero") << int(dkSolar) << 1404 << 0 << false << 1 << 0;
    QTest::newRow("feb 29") << int(dkGregorian) << 2024 << 60 << true << 2 << 29;
    QTest::newRow("mar 1 leap") << int(dkGregorian) << 2024 << 61 << true << 3 << 1;
    QTest::newRow("mar 1 common") << int(dkGregorian) << 2023 << 60 << true << 3 << 1;
    QTest::newRow("dec 31 leap") << int(dkGregorian) << 2024 << 366 << true << 12 << 31;
}

void TestCalendarNumbers::dateOfDay()
{
    QFETCH(int, kind);
    QFETCH(int, year);
    QFETCH(int, days);
    QFETCH(bool, ok);
    QFETCH(int, month);
    QFETCH(int, day);
    // 99 is no real month or day, so a failing row that left the values alone would show up in the
    // compares.
    Word m = 99, d = 99;
    QCOMPARE(TPublicUtils::DateOfDay(TDateKind(kind), Word(days), Word(year), m, d), ok);
    QCOMPARE(int(m), month);
    QCOMPARE(int(d), day);
    if (ok)
        QCOMPARE(int(TPublicUtils::DaysToDate(TDateKind(kind), Word(year), m, d)), days);
}

void TestCalendarNumbers::gregorianToSolar_data()
{
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("solar");
    QTest::newRow("2024-03-19") << QDate(2024, 3, 19) << "1402/12/29";
    QTest::newRow("2024-03-20") << QDate(2024, 3, 20) << "1403/01/01";
    // 1403 is leap, so its 30 Esfand takes 20 March 2025 and 1404 starts on 21 March.
    QTest::newRow("2025-03-20") << QDate(2025, 3, 20) << "1403/12/30";
    QTest::newRow("2025-03-21") << QDate(2025, 3, 21) << "1404/01/01";
    QTest::newRow("2021-03-20") << QDate(2021, 3, 20) << "1399/12/30";
    QTest::newRow("2021-03-21") << QDate(2021, 3, 21) << "1400/01/01";
    QTest::newRow("2020-03-20") << QDate(2020, 3, 20) << "1399/01/01";
    // 19 days before 19 March 2024, which is 1402/12/29: 29 - 19 = 10.
    QTest::newRow("2024-02-29") << QDate(2024, 2, 29) << "1402/12/10";
    QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << "1378/10/11";
    QTest::newRow("2026-03-20") << QDate(2026, 3, 20) << "1404/12/29";
    QTest::newRow("2026-03-21") << QDate(2026, 3, 21) << "1405/01/01";
    // Two neighbouring Gregorian days never share a solar date.
    QTest::newRow("2024-12-31") << QDate(2024, 12, 31) << "1403/10/11";
    // The old years in these pairs, 2024 and 1904, are leap years, so their 31 December is day
    // 366.
    QTest::newRow("2025-01-01") << QDate(2025, 1, 1) << "1403/10/12";
    QTest::newRow("1905-01-01") << QDate(1905, 1, 1) << "1283/10/11";
    QTest::newRow("1904-12-31") << QDate(1904, 12, 31) << "1283/10/10";
}

void TestCalendarNumbers::gregorianToSolar()
{
    QFETCH(QDate, gregorian);
    QFETCH(QString, solar);
    Word y = Word(gregorian.year()), m = Word(gregorian.month()), d = Word(gregorian.day());
    QVERIFY(TPublicUtils::GregorianToSolar(y, m, d));
    QCOMPARE(TPublicUtils::ConcatenateDate(y, m, d, dkSolar), solar);
    // The first conversion replaced y, m and d, so the Gregorian numbers are loaded again. The two
    // writers agree since these solar years have four digits; only SolarDateToStr pads the year.
    y = Word(gregorian.year()), m = Word(gregorian.month()), d = Word(gregorian.day());
    QVERIFY(SolarUtl::GregorianToSolar(y, m, d));
    QCOMPARE(SolarUtl::SolarDateToStr(dkSolar, y, m, d), solar);
}

void TestCalendarNumbers::solarToGregorian_data()
{
    QTest::addColumn<QString>("solar");
    QTest::addColumn<QDate>("gregorian");
    QTest::newRow("1403/01/01") << "1403/01/01" << QDate(2024, 3, 20);
    QTest::newRow("1404/01/01") << "1404/01/01" << QDate(2025, 3, 21);
    QTest::newRow("1399/12/30") << "1399/12/30" << QDate(2021, 3, 20);
    QTest::newRow("1400/01/01") << "1400/01/01" << QDate(2021, 3, 21);
    QTest::newRow("1403/10/11") << "1403/10/11" << QDate(2024, 12, 31);
    QTest::newRow("1403/10/12") << "1403/10/12" << QDate(2025, 1, 1);
    QTest::newRow("1403/12/30") << "1403/12/30" << QDate(2025, 3, 20);
    QTest::newRow("1404/12/29") << "1404/12/29" << QDate(2026, 3, 20);
    QTest::newRow("1404/12/30 invalid") << "1404/12/30" << QDate();
    // As numbers 1, 1, 1 is a valid solar date, but SeparateYMD turns a solar year below 1000 into
    // 0.
    QTest::newRow("1/01/01 invalid in texts") << "1/01/01" << QDate();
}

void TestCalendarNumbers::solarToGregorian()
{
    QFETCH(QString, solar);
    QFETCH(QDate, gregorian);
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(solar, y, m, d, dkSolar);
    QCOMPARE(TPublicUtils::SolarToGregorian(y, m, d), gregorian.isValid());
    // The call above converted y, m and d in place, so they are Gregorian here.
    if (gregorian.isValid())
        QCOMPARE(QDate(y, m, d), gregorian);
    QCOMPARE(TPublicUtils::SolarToGregorian(solar),
             gregorian.isValid() ? gregorian.toString(u"yyyy/MM/dd") : QString());
}

void TestCalendarNumbers::invalidConversionLeavesValues()
{
    Word y = 1404, m = 12, d = 30;
    QVERIFY(!SolarUtl::SolarToGregorian(y, m, d));
    QCOMPARE(QList<int>({y, m, d}), QList<int>({1404, 12, 30}));
    // Before the first solar year, and beyond SolarUtl's last year.
    y = 621, m = 6, d = 1;
    QVERIFY(!TPublicUtils::GregorianToSolar(y, m, d));
    QCOMPARE(QList<int>({y, m, d}), QList<int>({621, 6, 1}));
    y = 9999, m = 12, d = 29;
    // 9999/12/29 is itself in SolarUtl's range, but the result falls in Gregorian year 10621,
    // beyond 9999. The refusal leaves the values, so the next call starts from the same date.
    QVERIFY(!SolarUtl::SolarToGregorian(y, m, d));
    QVERIFY(TPublicUtils::SolarToGregorian(y, m, d));
    QCOMPARE(int(y), 10621);
    QVERIFY(TPublicUtils::GregorianToSolar(y, m, d));
    QCOMPARE(QList<int>({y, m, d}), QList<int>({9999, 12, 29}));
    // A solar year whose Gregorian year is beyond 65535.
    y = 65000, m = 1, d = 1;
    // 1 Farvardin 65000 falls in 65000 + 621 = 65621, which is more than 65535.
    QVERIFY(!TPublicUtils::SolarToGregorian(y, m, d));
    QCOMPARE(int(y), 65000);
}

void TestCalendarNumbers::solarDayNumber_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("number");
    QTest::newRow("1/01/01") << 1 << 1 << 1 << 1;
    QTest::newRow("1/12/29") << 1 << 12 << 29 << 365;
    // 1402 years lie before it: 1402 * 365 = 511730, with 340 leap days 512070, so the first day
    // of 1403 is 512071.
    QTest::newRow("1403/01/01") << 1403 << 1 << 1 << 512071;
    QTest::newRow("1403/01/08") << 1403 << 1 << 8 << 512078;
    QTest::newRow("invalid") << 1404 << 12 << 30 << -1;
    QTest::newRow("year 10000") << 10000 << 1 << 1 << -1;
}

void TestCalendarNumbers::solarDayNumber()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, number);
    QCOMPARE(SolarUtl::SolarDayNumber(Word(year), Word(month), Word(day)), number);
}

void TestCalendarNumbers::dateToSolar()
{
    Word y = 0, m = 0, d = 0;
    // One minute before midnight is still the same day, because only the date part is converted.
    QVERIFY(SolarUtl::DateToSolar(QDateTime(QDate(2024, 3, 20), QTime(23, 59)), y, m, d));
    QCOMPARE(QList<int>({y, m, d}), QList<int>({1403, 1, 1}));
    QVERIFY(!SolarUtl::DateToSolar(QDate(), y, m, d));
    // Year 600 is inside 1..9999, so it is the conversion that refuses it. Both failures must
    // leave the earlier result in place, as the last compare checks.
    QVERIFY(!SolarUtl::DateToSolar(QDate(600, 1, 1), y, m, d));
    QCOMPARE(QList<int>({y, m, d}), QList<int>({1403, 1, 1}));
}

QTEST_GUILESS_MAIN(TestCalendarNumbers)
#include "tst_calendarnumbers.moc"
