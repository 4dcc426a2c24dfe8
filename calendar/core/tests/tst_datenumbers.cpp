/*
 * Checks the forgiving layer over the calendar numbers, which answers -1 where the date functions
 * of TPublicUtils raise EConvertError. One table runs a date through five queries at once, the
 * other measures the days between two dates with a third one standing in for a blank start. Zero
 * is a real answer in both, so callers have to test for -1 and not for a value that is merely not
 * positive.
 */
#include "calendar/core/DateNumbers.h"

#include <QTest>

using namespace calendar;

// The date controls' calendar numbers: -1 instead of an error for a blank or impossible text.
class TestDateNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void daysBetween_data();
    void daysBetween();
};

void TestDateNumbers::numbers_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<int>("weekRemain");
    QTest::addColumn<int>("monthRemain");
    QTest::addColumn<int>("yearRemain");
    QTest::addColumn<int>("week");
    // 1403/12/30 is a Thursday, the seventh day of the solar week, and nothing is left of its
    // week, month or year. Day 366 falls into week 365 / 7 + 1 = 53.
    QTest::newRow("last day of a leap year") << "1403/12/30" << int(dkSolar) << 7 << 0 << 0 << 0 << 53;
    QTest::newRow("blanks around") << " 1403/12/30 " << int(dkSolar) << 7 << 0 << 0 << 0 << 53;
    // 22 March is day 31 + 29 + 22 = 82 of a 366-day year, which leaves 284.
    QTest::newRow("gregorian friday") << "2024/03/22" << int(dkGregorian) << 6 << 1 << 9 << 284 << 12;
    QTest::newRow("empty") << "" << int(dkSolar) << -1 << -1 << -1 << -1 << -1;
    QTest::newRow("blanks") << "   " << int(dkGregorian) << -1 << -1 << -1 << -1 << -1;
    QTest::newRow("30 Esfand of a common year") << "1404/12/30" << int(dkSolar) << -1 << -1 << -1 << -1 << -1;
    QTest::newRow("not a date") << "abc" << int(dkGregorian) << -1 << -1 << -1 << -1 << -1;
}

void TestDateNumbers::numbers()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    const auto k = TDateKind(kind);
    // QTEST fetches the expected value from the named column, so the names must match those added
    // in numbers_data().
    QTEST(DateNumbers::DayOfWeek(date, k), "dayOfWeek");
    QTEST(DateNumbers::weekRemainDays(date, k), "weekRemain");
    QTEST(DateNumbers::monthRemainDay(date, k), "monthRemain");
    QTEST(DateNumbers::yearRemainDays(date, k), "yearRemain");
    QTEST(DateNumbers::WeekOfTheYear(date, k), "week");
}

void TestDateNumbers::daysBetween_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("days");
    QTest::newRow("both given") << "1403/01/01"
                                << "1403/01/08"
                                << "1400/01/01" << 7;
    // Only a blank start is replaced by the current date: 1403/12/30 to 1404/01/01 is one day.
    QTest::newRow("empty now takes current") << ""
                                             << "1404/01/01"
                                             << "1403/12/30" << 1;
    QTest::newRow("blank now takes current") << "  "
                                             << "1404/01/01"
                                             << " 1403/12/30 " << 1;
    QTest::newRow("no now, no current") << ""
                                        << "1404/01/01"
                                        << "" << -1;
    // A blank end is not replaced; taking the current date for it would give 0 here.
    QTest::newRow("no then") << "1403/01/01"
                             << " "
                             << "1403/01/01" << -1;
    QTest::newRow("impossible then") << ""
                                     << "1404/12/30"
                                     << "1403/12/30" << -1;
    // An impossible start does not fall back on the current date either, which would have given
    // 365.
    QTest::newRow("impossible now") << "1404/12/30"
                                    << "1403/12/30"
                                    << "1403/01/01" << -1;
}

void TestDateNumbers::daysBetween()
{
    QFETCH(QString, now);
    QFETCH(QString, then);
    QFETCH(QString, current);
    QTEST(DateNumbers::DaysBetween(now, then, current, dkSolar), "days");
}

QTEST_GUILESS_MAIN(TestDateNumbers)
#include "tst_datenumbers.moc"
