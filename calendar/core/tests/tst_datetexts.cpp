/*
 * Pins how date texts are taken apart, put together and converted between the solar and the
 * Gregorian calendar. The functions differ mainly in how they treat bad input: some zero the
 * parts, some leave the outputs alone, some return an empty text, false or -1, and others raise
 * EConvertError. They also differ in the layout they accept, since some split at the separators
 * and others read fixed positions. Most tests are table-driven, with a data function feeding the
 * test that shares its name, and outputs are often preset to marker values to show what a call
 * wrote.
 */
#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/core/SolarUtl.h"

#include <QTest>

using namespace calendar;

// Reading, writing and converting date texts.
class TestDateTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void separateYMD_data();
    void separateYMD();
    void resetYMD();
    void separateParts();
    void concatenateDate_data();
    void concatenateDate();
    void concatenateImpossibleGregorianRaises();
    void textConversions_data();
    void textConversions();
    void dateTimeToSolarStr_data();
    void dateTimeToSolarStr();
    void splitSolarDate_data();
    void splitSolarDate();
    void solarDaysBetween_data();
    void solarDaysBetween();
    void fixedPositionConversions();
    void fixedPositionErrors_data();
    void fixedPositionErrors();
    void isDigits_data();
    void isDigits();
    void monthValidityCheck_data();
    void monthValidityCheck();
    void smallTextHelpers();
};

void TestDateTexts::separateYMD_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ymd");
    QTest::newRow("short parts") << int(dkSolar) << "1403/1/5" << QList<int>{1403, 1, 5};
    // A solar part out of range becomes 0 on its own while the others are kept. Years below 1000
    // count as out of range, with or without a leading zero.
    QTest::newRow("year below 1000") << int(dkSolar) << "999/01/01" << QList<int>{0, 1, 1};
    QTest::newRow("padded small year") << int(dkSolar) << "0999/01/01" << QList<int>{0, 1, 1};
    QTest::newRow("month 13") << int(dkSolar) << "1403/13/01" << QList<int>{1403, 0, 1};
    QTest::newRow("day 32") << int(dkSolar) << "1403/01/32" << QList<int>{1403, 1, 0};
    QTest::newRow("empty") << int(dkSolar) << "" << QList<int>{0, 0, 0};
    QTest::newRow("blanks") << int(dkSolar) << "  \t" << QList<int>{0, 0, 0};
    // Without separators nothing can be split off, so all three parts are 0 even though the digits
    // would form a date.
    QTest::newRow("no separators") << int(dkSolar) << "14030101" << QList<int>{0, 0, 0};
    QTest::newRow("letter") << int(dkSolar) << "1403/O1/05" << QList<int>{1403, 0, 5};
    QTest::newRow("gregorian") << int(dkGregorian) << "2024/03/20" << QList<int>{2024, 3, 20};
    QTest::newRow("gregorian short parts") << int(dkGregorian) << "2024/3/5" << QList<int>{2024, 3, 5};
    QTest::newRow("gregorian fixed") << int(dkGregorian) << "2024-03-20" << QList<int>{2024, 3, 20};
    // Not a date: read at fixed positions, and 31 February is kept as read.
    QTest::newRow("gregorian impossible") << int(dkGregorian) << "2024/02/31" << QList<int>{2024, 2, 31};
    // The month is unreadable, so reading ends after the year; month and day keep the 7 that
    // separateYMD() put there and are not zeroed as in the solar case.
    QTest::newRow("gregorian stops") << int(dkGregorian) << "2024/xx/20" << QList<int>{2024, 7, 7};
}

void TestDateTexts::separateYMD()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, ymd);
    // The 7s are markers: a 7 in the result means that the call never wrote that part.
    Word y = 7, m = 7, d = 7;
    TPublicUtils::SeparateYMD(text, y, m, d, TDateKind(kind));
    QCOMPARE(QList<int>({y, m, d}), ymd);
}

// ResetYMD is all or nothing. For 1403/13/01 SeparateYMD gives 1403, 0, 1, whereas here one bad
// part clears the other two as well.
void TestDateTexts::resetYMD()
{
    Word y = 7, m = 7, d = 7;
    TPublicUtils::ResetYMD(QStringLiteral("1403/13/01"), y, m, d, dkSolar);
    QCOMPARE(QList<int>({y, m, d}), QList<int>({0, 0, 0}));
    TPublicUtils::ResetYMD(QStringLiteral("1403/12/01"), y, m, d, dkSolar);
    QCOMPARE(QList<int>({y, m, d}), QList<int>({1403, 12, 1}));
}

// The calls share y, m and d on purpose, so their order matters. A text with short parts leaves
// the outputs as they were: first the marker letters, later the values of the preceding solar
// call. A Gregorian text in full layout that names no real day raises instead.
void TestDateTexts::separateParts()
{
    QString y = QStringLiteral("y"), m = QStringLiteral("m"), d = QStringLiteral("d");
    TPublicUtils::SeparateParts(QStringLiteral("1403/1/5"), y, m, d, dkSolar);
    QCOMPARE(QStringList({y, m, d}), QStringList({"y", "m", "d"}));
    TPublicUtils::SeparateParts(QStringLiteral("1403/01/05"), y, m, d, dkSolar);
    QCOMPARE(QStringList({y, m, d}), QStringList({"1403", "01", "05"}));
    TPublicUtils::SeparateParts(QStringLiteral("2024/3/5 xx"), y, m, d, dkGregorian);
    QCOMPARE(QStringList({y, m, d}), QStringList({"1403", "01", "05"}));
    TPublicUtils::SeparateParts(QStringLiteral("2024/03/05"), y, m, d, dkGregorian);
    QCOMPARE(QStringList({y, m, d}), QStringList({"2024", "03", "05"}));
    QVERIFY_THROWS_EXCEPTION(EConvertError,
                             TPublicUtils::SeparateParts(QStringLiteral("2024/02/30"), y, m, d, dkGregorian));
}

void TestDateTexts::concatenateDate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("ymd");
    QTest::addColumn<QString>("text");
    QTest::newRow("solar") << int(dkSolar) << QList<int>{1403, 1, 5} << "1403/01/05";
    // Solar years are written without padding, while the Gregorian row for year 622 expects four
    // digits.
    QTest::newRow("solar short year") << int(dkSolar) << QList<int>{999, 1, 1} << "999/01/01";
    // The Gregorian day is capped at the true length of the month, leap years included: 29
    // February stays in 2024 and becomes 28 in 2023. This differs from the month steps, which cap
    // at 28 in either case.
    QTest::newRow("leap day kept") << int(dkGregorian) << QList<int>{2024, 2, 29} << "2024/02/29";
    QTest::newRow("capped common feb") << int(dkGregorian) << QList<int>{2023, 2, 29} << "2023/02/28";
    QTest::newRow("capped april") << int(dkGregorian) << QList<int>{2024, 4, 31} << "2024/04/30";
    QTest::newRow("gregorian padded") << int(dkGregorian) << QList<int>{622, 3, 22} << "0622/03/22";
}

void TestDateTexts::concatenateDate()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, ymd);
    QFETCH(QString, text);
    QCOMPARE(TPublicUtils::ConcatenateDate(Word(ymd[0]), Word(ymd[1]), Word(ymd[2]), TDateKind(kind)), text);
}

// Capping only lowers a day that is too large. Year 0, month 13 and day 0 cannot be mended that
// way and raise.
void TestDateTexts::concatenateImpossibleGregorianRaises()
{
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::ConcatenateDate(0, 1, 1, dkGregorian));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::ConcatenateDate(2024, 13, 1, dkGregorian));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TPublicUtils::ConcatenateDate(2024, 1, 0, dkGregorian));
}

void TestDateTexts::textConversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // The kind names the calendar of the input, and the year and month columns belong to the
    // converted date.
    QTest::newRow("solar") << "1403/12/30" << int(dkSolar) << "2025/03/20" << 2025 << 3;
    QTest::newRow("gregorian") << "2026/03/21" << int(dkGregorian) << "1405/01/01" << 1405 << 1;
    QTest::newRow("gregorian dashes") << "2024-03-20" << int(dkGregorian) << "1403/01/01" << 1403 << 1;
    // An impossible or empty text yields an empty text and zeros here, not an exception.
    QTest::newRow("invalid solar") << "1404/12/30" << int(dkSolar) << "" << 0 << 0;
    QTest::newRow("empty solar") << "" << int(dkSolar) << "" << 0 << 0;
    QTest::newRow("invalid gregorian") << "2023/02/29" << int(dkGregorian) << "" << 0 << 0;
}

void TestDateTexts::textConversions()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, converted);
    QFETCH(int, year);
    QFETCH(int, month);
    QCOMPARE(TPublicUtils::ConvertDate(text, TDateKind(kind)), converted);
    QCOMPARE(TPublicUtils::ConvertYear(text, TDateKind(kind)), year);
    QCOMPARE(TPublicUtils::ConvertMonth(text, TDateKind(kind)), month);
    // The direct functions must agree with ConvertDate for bad input too, so they run on the same
    // rows.
    const QString direct =
        kind == dkSolar ? TPublicUtils::SolarToGregorian(text) : TPublicUtils::GregorianToSolar(text);
    QCOMPARE(direct, converted);
}

void TestDateTexts::dateTimeToSolarStr_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("2024-03-20") << QDate(2024, 3, 20) << "1403/01/01";
    QTest::newRow("year padded") << QDate(1000, 1, 1) << "0378/10/11";
    // 21 March 622 is the first day that has a solar date. Earlier days and a null QDate give an
    // empty text.
    QTest::newRow("first solar day") << QDate(622, 3, 21) << "0001/01/01";
    QTest::newRow("before year 1") << QDate(622, 3, 20) << "";
    QTest::newRow("before 622") << QDate(600, 6, 1) << "";
    QTest::newRow("invalid") << QDate() << "";
}

void TestDateTexts::dateTimeToSolarStr()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(SolarUtl::DateTimeToSolarStr(date), text);
    // The two functions pad the year differently. The expected text is split and joined again
    // through ConcatenateDate, which turns 0378/10/11 into 378/10/11.
    QCOMPARE(TPublicUtils::GregorianToSolar(date),
             text.isEmpty() ? QString()
                            : TPublicUtils::ConcatenateDate(Word(text.left(4).toInt()), Word(text.mid(5, 2).toInt()),
                                                            Word(text.mid(8, 2).toInt()), dkSolar));
}

void TestDateTexts::splitSolarDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("short parts") << "1403/1/5" << true;
    QTest::newRow("padded") << "1403/01/05" << true;
    QTest::newRow("leap day") << "1403/12/30" << true;
    // 1404 is a common year whose last month has 29 days, so splitting also checks that the date
    // exists.
    QTest::newRow("common year esfand 30") << "1404/12/30" << false;
    QTest::newRow("dashes") << "1403-01-05" << false;
    QTest::newRow("three separators") << "1403/01/05/" << false;
    QTest::newRow("letter") << "1403/O1/05" << false;
    QTest::newRow("empty middle") << "1403//05" << false;
    QTest::newRow("leading separator") << "/1403/01" << false;
    QTest::newRow("trailing separator") << "1403/01/" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("year 10000") << "10000/01/01" << false;
    // 65541 is 65536 + 5, so cutting it to 16 bits would leave a valid day 5. The range has to be
    // checked before the value is narrowed.
    QTest::newRow("wrapping day") << "1403/01/65541" << false;
    // QString::toInt() skips blanks around a number, so a plain conversion would accept this part.
    QTest::newRow("blank") << "1403/01/ 5" << false;
}

void TestDateTexts::splitSolarDate()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    Word y = 0, m = 0, d = 0;
    QCOMPARE(SolarUtl::SplitSolarDate(text, y, m, d), ok);
    QCOMPARE(SolarUtl::TrySplitSolarDate(text, y, m, d), ok);
    // The parts are compared for accepted texts only; what a rejected text leaves in them is not
    // pinned.
    if (ok)
        QCOMPARE(QList<int>({y, m, d}), QList<int>({text.section(u'/', 0, 0).toInt(), text.section(u'/', 1, 1).toInt(),
                                                    text.section(u'/', 2, 2).toInt()}));
    // A day number is positive exactly when the text can be split, so 0 or less can serve as the
    // sign of a bad text.
    QCOMPARE(SolarUtl::SolarStrToDayNumber(text) > 0, ok);
}

void TestDateTexts::solarDaysBetween_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("days");
    QTest::newRow("a week") << "1403/01/01"
                            << "1403/01/08" << 7;
    // The distance has no sign, which leaves -1 free to mean that one of the texts is not a date.
    QTest::newRow("reversed") << "1403/01/08"
                              << "1403/01/01" << 7;
    QTest::newRow("same") << "1403/01/01"
                          << "1403/01/01" << 0;
    QTest::newRow("over new year") << "1403/12/30"
                                   << "1404/01/01" << 1;
    QTest::newRow("a leap year") << "1403/01/01"
                                 << "1404/01/01" << 366;
    // Two empty texts are equal but still give -1, not 0.
    QTest::newRow("both empty") << ""
                                << "" << -1;
    QTest::newRow("second empty") << "1403/01/01"
                                  << "" << -1;
    QTest::newRow("first invalid") << "0"
                                   << "1403/01/01" << -1;
    QTest::newRow("empty part") << "1403//05"
                                << "1403/01/01" << -1;
}

void TestDateTexts::solarDaysBetween()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, days);
    QCOMPARE(SolarUtl::SolarDaysBetween(first, second), days);
}

void TestDateTexts::fixedPositionConversions()
{
    QCOMPARE(SolarUtl::SolarStrToGregorianStr(QStringLiteral("1403/01/01")), QStringLiteral("2024/03/20"));
    QCOMPARE(SolarUtl::SolarStrToGregorianStr(QStringLiteral("1403/12/30")), QStringLiteral("2025/03/20"));
    QCOMPARE(SolarUtl::GregorianStrToSolarStr(QStringLiteral("2024-03-20")), QStringLiteral("1403/01/01"));
    QCOMPARE(SolarUtl::GregorianStrToSolarStr(QStringLiteral("2026/03/21")), QStringLiteral("1405/01/01"));
    // The result is the start of the day: a solar text carries no time.
    const QDateTime value = SolarUtl::SolarStrToDateTime(QStringLiteral("1403/01/01"));
    QCOMPARE(value.date(), QDate(2024, 3, 20));
    QCOMPARE(value.time(), QTime(0, 0));
}

void TestDateTexts::fixedPositionErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid date") << "1404/12/30";
    QTest::newRow("month 13") << "1403/13/01";
    QTest::newRow("letters") << "14o3/01/01";
    // SplitSolarDate accepts parts of one digit, but these functions read fixed positions and need
    // two digits for month and day.
    QTest::newRow("short") << "1403/1/1";
    QTest::newRow("empty") << "";
}

void TestDateTexts::fixedPositionErrors()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(EConvertError, SolarUtl::SolarStrToDateTime(text));
    QVERIFY_THROWS_EXCEPTION(EConvertError, SolarUtl::SolarStrToGregorianStr(text));
    // The rows hold solar texts, so the Gregorian direction gets an impossible date of its own, as
    // 2023 has no 29 February. Only the empty row is passed on as it is.
    QVERIFY_THROWS_EXCEPTION(EConvertError,
                             SolarUtl::GregorianStrToSolarStr(text.isEmpty() ? text : QStringLiteral("2023/02/29")));
}

void TestDateTexts::isDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    QTest::newRow("digits") << "1403" << true;
    // Blanks around the digits are ignored, but at least one digit must remain.
    QTest::newRow("blanks around") << " 12 " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("sign") << "-1" << false;
    // U+06F1 is a decimal digit to Unicode and QChar::isDigit() is true for it, so the check has
    // to be limited to 0 to 9.
    QTest::newRow("persian digit") << QString(QChar(0x06F1)) << false;
}

void TestDateTexts::isDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(SolarUtl::IsDigits(text), digits);
}

void TestDateTexts::monthValidityCheck_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("ok");
    // Incomplete input passes: nothing yet, or a lone 0 that can still become 01 to 09. 00 is
    // already two digits long and names no month.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("9") << "9" << true;
    QTest::newRow("09") << "09" << true;
    QTest::newRow("12") << "12" << true;
    QTest::newRow("13") << "13" << false;
    QTest::newRow("00") << "00" << false;
}

void TestDateTexts::monthValidityCheck()
{
    QFETCH(QString, month);
    QFETCH(bool, ok);
    QCOMPARE(TPublicUtils::MonthValidityCheck(month), ok);
}

void TestDateTexts::smallTextHelpers()
{
    QCOMPARE(TPublicUtils::IntGetRawDate(QStringLiteral("1403/01/05")), QStringLiteral("14030105"));
    QCOMPARE(TPublicUtils::IntGetRawDate(QStringLiteral("  ")), QString());
    QCOMPARE(TPublicUtils::IntGetDateWithDiv(QStringLiteral("1403/01/05"), QStringLiteral("-")),
             QStringLiteral("1403-01-05"));
    QCOMPARE(TPublicUtils::CountsSeparator(QStringLiteral("1403/01/")), 2);
    // The character looked at is the one just before the position: 5 finds the slash at index 4,
    // and 4 finds the 3. Position 0 has nothing before it and 6 lies past the end, so both must
    // give false without reading outside the text.
    QVERIFY(TPublicUtils::CheckPrevChar(QStringLiteral("1403/"), 5, QStringLiteral("/")));
    QVERIFY(!TPublicUtils::CheckPrevChar(QStringLiteral("1403/"), 4, QStringLiteral("/")));
    QVERIFY(!TPublicUtils::CheckPrevChar(QStringLiteral("1403/"), 6, QStringLiteral("/")));
    QVERIFY(!TPublicUtils::CheckPrevChar(QStringLiteral("1403/"), 0, QStringLiteral("/")));
    QCOMPARE(TPublicUtils::MiladiDate(QDate(2024, 3, 5)), QStringLiteral("2024/03/05"));
    QCOMPARE(QDate(2024, 3, 5).toString(TPublicUtils::MiladiFormat()), QStringLiteral("2024/03/05"));
    // FillDate gives today's date in the wanted calendar, so the expected texts are built from the
    // current date as well.
    QCOMPARE(TPublicUtils::FillDate(dkGregorian), TPublicUtils::MiladiDate(QDate::currentDate()));
    QCOMPARE(TPublicUtils::FillDate(dkSolar),
             TPublicUtils::GregorianToSolar(TPublicUtils::MiladiDate(QDate::currentDate())));
    QVERIFY(TPublicUtils::IsDateValid(dkSolar, QStringLiteral("1403/12/30")));
    QVERIFY(!TPublicUtils::IsDateValid(dkSolar, QStringLiteral("1404/12/30")));
}

QTEST_GUILESS_MAIN(TestDateTexts)
#include "tst_datetexts.moc"
