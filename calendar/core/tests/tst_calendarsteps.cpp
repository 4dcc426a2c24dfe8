/*
 * Checks arithmetic on date texts written as year/month/day, in the solar and the Gregorian
 * calendar. A data function supplies named rows, and the test of the same name without _data runs
 * once per row and fetches its columns by name. Year moves work on the text's parts and can yield
 * a day the new year lacks, while day steps, weekdays and distances need a real date and raise
 * EConvertError for an impossible one. The class holds no state, so rows and tests can run in any
 * order.
 */
#include "calendar/core/SolarCalendarPackage.h"

#include <QTest>

using namespace calendar;

// Stepping date texts and the calendar numbers of a date text.
class TestCalendarSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepping_data();
    void stepping();
    void dayStepsRaiseForInvalidDates();
    void weekdays_data();
    void weekdays();
    void remainingDays_data();
    void remainingDays();
    void weekOfTheYear_data();
    void weekOfTheYear();
    void daysBetween();
};

using Step = QString (*)(const QString &, TDateKind, int);

void TestCalendarSteps::stepping_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");
    // The kind travels as int because a streamed value must match the column type exactly;
    // stepping() casts it back to TDateKind.
    const int s = dkSolar;
    const int g = dkGregorian;
    QTest::newRow("back two months") << "1403/01/15" << s << "DecMonth" << 2 << "1402/11/15";
    // A month step keeps the day unless the target month is shorter. The cap ignores leap years:
    // 1403 and 2024 both have the extra day, yet the steps land on 12/29 and 02/28.
    QTest::newRow("into esfand capped") << "1403/11/30" << s << "IncMonth" << 1 << "1403/12/29";
    QTest::newRow("over the year end") << "1403/11/05" << s << "IncMonth" << 3 << "1404/02/05";
    QTest::newRow("thirteen months") << "1403/05/31" << s << "IncMonth" << 13 << "1404/06/31";
    // Two months back from month 2 of 1403 reach month 12 of 1402, twelve more reach month 12 of
    // 1401, and day 31 drops to 29 there.
    QTest::newRow("back over year") << "1403/02/31" << s << "DecMonth" << 14 << "1401/12/29";
    QTest::newRow("into february capped") << "2024/01/31" << g << "IncMonth" << 1 << "2024/02/28";
    // 1399 is a leap year and 1400 is not, so 1400/12/30 names no real day; the year part changes
    // and the rest is carried over as it stands.
    QTest::newRow("year not validated") << "1399/12/30" << s << "IncYear" << 1 << "1400/12/30";
    QTest::newRow("back a year") << "1403/12/30" << s << "DecYear" << 1 << "1402/12/30";
    QTest::newRow("next day new year eve") << "1403/10/11" << s << "IncDay" << 1 << "1403/10/12";
    QTest::newRow("leap day") << "1403/12/29" << s << "IncDay" << 1 << "1403/12/30";
    QTest::newRow("after leap day") << "1403/12/30" << s << "IncDay" << 1 << "1404/01/01";
    QTest::newRow("common year end") << "1404/12/29" << s << "IncDay" << 1 << "1405/01/01";
    QTest::newRow("back a day") << "1404/01/01" << s << "DecDay" << 1 << "1403/12/30";
    QTest::newRow("negative count") << "1404/01/01" << s << "IncDay" << -366 << "1403/01/01";
    // 1403 takes 366 days and 1404 takes 365, which leaves 269 from 1405/01/01. That is day 270 of
    // the year: 186 in the first six months, 60 in the next two, so day 24 of month 9.
    QTest::newRow("a thousand days") << "1403/01/01" << s << "IncDay" << 1000 << "1405/09/24";
    QTest::newRow("gregorian leap day") << "2024/02/28" << g << "IncDay" << 1 << "2024/02/29";
    QTest::newRow("gregorian back") << "2024/03/01" << g << "DecDay" << 1 << "2024/02/29";
    QTest::newRow("goto year") << "1403/12/30" << s << "GotoYear" << 1404 << "1404/12/30";
    QTest::newRow("goto month") << "1403/01/31" << s << "GotoMonth" << 7 << "1403/07/31";
    // An out-of-range target gives the date back unchanged instead of raising. Day 30 of month 12
    // counts as out of range even in leap year 1403, the same fixed limit of 29 as for month
    // steps.
    QTest::newRow("goto month 13") << "1403/01/31" << s << "GotoMonth" << 13 << "1403/01/31";
    QTest::newRow("goto day") << "1403/12/01" << s << "GotoDay" << 29 << "1403/12/29";
    QTest::newRow("goto day beyond cap") << "1403/12/01" << s << "GotoDay" << 30 << "1403/12/01";
    QTest::newRow("goto day 0") << "1403/12/01" << s << "GotoDay" << 0 << "1403/12/01";
}

void TestCalendarSteps::stepping()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(QString, operation);
    QFETCH(int, count);
    QFETCH(QString, result);
    const TDateKind k = TDateKind(kind);
    // These six share one signature, so a row can pick them by name. The Goto functions take the
    // target before the kind and need their own branches. An operation used in a row must appear
    // in one of the two places, because value() returns a null pointer for an absent key.
    const QHash<QString, Step> steps = {
        {"IncYear", &TPublicUtils::IncYear},   {"DecYear", &TPublicUtils::DecYear},
        {"IncMonth", &TPublicUtils::IncMonth}, {"DecMonth", &TPublicUtils::DecMonth},
        {"IncDay", &TPublicUtils::IncDay},     {"DecDay", &TPublicUtils::DecDay},
    };
    QString actual;
    if (operation == QLatin1String("GotoYear"))
        actual = TPublicUtils::GotoYear(date, count, k);
    else if (operation == QLatin1String("GotoMonth"))
        actual = TPublicUtils::GotoMonth(date, quint8(count), k);
    else if (operation == QLatin1String("GotoDay"))
        actual = TPublicUtils::GotoDay(date, quint8(count), k);
    else
        actual = steps.value(operation)(date, k, count);
    QCOMPARE(actual, result);
}

// 1404 and 2023 are common years, so both texts name a day that does not exist, and an empty text
// counts as invalid too. The final check starts from a valid date: 400000 days are about 1095
// years, which leads from year 1000 to before year 1.
void TestCalendarSteps::dayStepsRaiseForInvalidDates()
{
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::IncDay(QStringLiteral("1404/12/30"), dkSolar, 1));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::DecDay(QString(), dkSolar, 1));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::IntDayOfWeek(QStringLiteral("2023/02/29"), dkGregorian));
    QVERIFY_THROWS_EXCEPTION(EConvertError,
                             TPublicUtils::DaysBetween(QStringLiteral("1403/01/01"), QString(), dkSolar));
    // Stepping off the last representable day.
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::DecDay(QStringLiteral("1000/01/01"), dkSolar, 400000));
}

void TestCalendarSteps::weekdays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("weekRemain");
    // 1403/01/01 was Wednesday 20 March 2024.
    QTest::newRow("wednesday") << "1403/01/01" << int(dkSolar) << 6 << 1;
    QTest::newRow("thursday") << "1403/01/02" << int(dkSolar) << 7 << 0;
    QTest::newRow("friday") << "1403/01/03" << int(dkSolar) << 1 << 6;
    QTest::newRow("saturday") << "1403/01/04" << int(dkSolar) << 2 << 5;
    QTest::newRow("sunday") << "1403/01/05" << int(dkSolar) << 3 << 4;
    QTest::newRow("g wednesday") << "2024/03/20" << int(dkGregorian) << 4 << 3;
    QTest::newRow("g saturday") << "2024/03/23" << int(dkGregorian) << 7 << 0;
    QTest::newRow("g sunday") << "2024/03/24" << int(dkGregorian) << 1 << 6;
}

void TestCalendarSteps::weekdays()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(int, weekday);
    QFETCH(int, weekRemain);
    QCOMPARE(TPublicUtils::IntDayOfWeek(date, TDateKind(kind)), weekday);
    QCOMPARE(TPublicUtils::IntGetWeekRemainDays(date, TDateKind(kind)), weekRemain);
}

void TestCalendarSteps::remainingDays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("monthRemain");
    QTest::addColumn<int>("yearRemain");
    // The day itself is not counted, so a 366-day year starts with 365 left. Unlike the month
    // steps, these counts do know the leap day: 1403/12/29 still has one day to go.
    QTest::newRow("leap year start") << "1403/01/01" << int(dkSolar) << 30 << 365;
    QTest::newRow("common year start") << "1404/01/01" << int(dkSolar) << 30 << 364;
    QTest::newRow("leap day") << "1403/12/30" << int(dkSolar) << 0 << 0;
    QTest::newRow("leap esfand 29") << "1403/12/29" << int(dkSolar) << 1 << 1;
    QTest::newRow("common year end") << "1404/12/29" << int(dkSolar) << 0 << 0;
    // Day 15 of month 7 is day 186 + 15 = 201 of the year, and 365 - 201 = 164.
    QTest::newRow("mehr 15") << "1404/07/15" << int(dkSolar) << 15 << 164;
    QTest::newRow("g feb 28 leap") << "2024/02/28" << int(dkGregorian) << 1 << 307;
    QTest::newRow("g dec 31") << "2023/12/31" << int(dkGregorian) << 0 << 0;
}

void TestCalendarSteps::remainingDays()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(int, monthRemain);
    QFETCH(int, yearRemain);
    QCOMPARE(TPublicUtils::IntGetMonthRemainDay(date, TDateKind(kind)), monthRemain);
    QCOMPARE(TPublicUtils::IntGetYearRemainDays(date, TDateKind(kind)), yearRemain);
}

void TestCalendarSteps::weekOfTheYear_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("week");
    // Solar weeks are blocks of seven days from the first day of the year, whatever its weekday:
    // 1403/02/01 is day 32, and 31 / 7 + 1 gives 5. Gregorian weeks follow ISO 8601, where days
    // near New Year can belong to a week of the neighbouring year.
    QTest::newRow("first day") << "1403/01/01" << int(dkSolar) << 1;
    QTest::newRow("seventh day") << "1403/01/07" << int(dkSolar) << 1;
    QTest::newRow("eighth day") << "1403/01/08" << int(dkSolar) << 2;
    QTest::newRow("ordibehesht 1") << "1403/02/01" << int(dkSolar) << 5;
    QTest::newRow("leap day") << "1403/12/30" << int(dkSolar) << 53;
    QTest::newRow("iso week 1 in december") << "2024/12/30" << int(dkGregorian) << 1;
    QTest::newRow("iso week 53") << "2021/01/01" << int(dkGregorian) << 53;
}

void TestCalendarSteps::weekOfTheYear()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(int, week);
    QCOMPARE(int(TPublicUtils::GetWeekOfTheYear(date, TDateKind(kind))), week);
}

void TestCalendarSteps::daysBetween()
{
    // The later date comes first here and the result is still positive, so the order of the
    // arguments does not matter.
    QCOMPARE(TPublicUtils::DaysBetween(QStringLiteral("1404/01/01"), QStringLiteral("1403/01/01"), dkSolar), 366);
    QCOMPARE(TPublicUtils::DaysBetween(QStringLiteral("2024/12/31"), QStringLiteral("2025/01/01"), dkGregorian), 1);
    QCOMPARE(TPublicUtils::DaysBetween(QStringLiteral("1403/10/11"), QStringLiteral("1403/10/11"), dkSolar), 0);
}

QTEST_GUILESS_MAIN(TestCalendarSteps)
#include "tst_calendarsteps.moc"
