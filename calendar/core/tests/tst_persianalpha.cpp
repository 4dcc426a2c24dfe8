/*
 * Pins down the exact Persian texts that TPublicUtils and DateScripts give for numbers, years,
 * months and days. Qt Test runs convertToPersianAlpha() once for each row added by
 * convertToPersianAlpha_data(), matching the two by name; the other slots compare fixed calls
 * directly. Comparison is exact, so doubled and trailing spaces in the expected texts count.
 */
#include "calendar/core/DateScripts.h"
#include "calendar/core/SolarCalendarPackage.h"

#include <QTest>

using namespace calendar;

// Numbers and dates in Persian words for the date controls.
class TestPersianAlpha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertToPersianAlpha_data();
    void convertToPersianAlpha();
    void fullDigitConvert();
    void scripts();
};

void TestPersianAlpha::convertToPersianAlpha_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    // Zero has no word here: it gives an empty text, as does the negative number in the last row.
    QTest::newRow("0") << 0 << QStringLiteral(u"");
    QTest::newRow("10") << 10 << QStringLiteral(u"ده");
    QTest::newRow("11") << 11 << QStringLiteral(u"يازده");
    QTest::newRow("15") << 15 << QStringLiteral(u"پانزده");
    QTest::newRow("20") << 20 << QStringLiteral(u"بيست");
    // Parts are joined by two spaces, the conjunction and one more space.
    QTest::newRow("21") << 21 << QStringLiteral(u"بيست  و يك");
    QTest::newRow("100") << 100 << QStringLiteral(u"صد");
    QTest::newRow("110") << 110 << QStringLiteral(u"صد  و ده");
    QTest::newRow("1000") << 1000 << QStringLiteral(u"يك هزار");
    QTest::newRow("1001") << 1001 << QStringLiteral(u"يك هزار  و يك");
    QTest::newRow("1010") << 1010 << QStringLiteral(u"يك هزار  و ده");
    QTest::newRow("1403") << 1403 << QStringLiteral(u"يك هزار  و چهارصد  و سه");
    QTest::newRow("10000") << 10000 << QStringLiteral(u"ده هزار");
    QTest::newRow("12000") << 12000 << QStringLiteral(u"دوازده هزار");
    QTest::newRow("2000000") << 2000000 << QStringLiteral(u"دو ميليون");
    QTest::newRow("1000000000") << 1000000000 << QStringLiteral(u"يك ميليارد");
    QTest::newRow("2000005") << 2000005 << QStringLiteral(u"دو ميليون  و پنج");
    QTest::newRow("999") << 999 << QStringLiteral(u"نهصد  و نود  و نه");
    QTest::newRow("-5") << -5 << QStringLiteral(u"");
}

void TestPersianAlpha::convertToPersianAlpha()
{
    QFETCH(int, number);
    QFETCH(QString, words);
    QCOMPARE(TPublicUtils::ConvertToPersianAlpha(number), words);
}

void TestPersianAlpha::fullDigitConvert()
{
    // Leading blanks go and the trailing run shrinks to one space; an empty text becomes a single
    // space.
    QCOMPARE(TPublicUtils::FullDigitConvert(QStringLiteral("  ab \t")), QStringLiteral("ab "));
    QCOMPARE(TPublicUtils::FullDigitConvert(QString()), QStringLiteral(" "));
}

void TestPersianAlpha::scripts()
{
    const QString year1403 = QStringLiteral(u"يك هزار  و چهارصد  و سه");
    // The short form of 1403 is just the word for 3, yet 999 below is spelled in full even with
    // fShort.
    QCOMPARE(DateScripts::YearScript(1403, fShort, 1399), QStringLiteral(u"سه"));
    // A zero year falls back to the last argument, spelled in full despite fShort.
    QCOMPARE(DateScripts::YearScript(0, fShort, 1403), year1403);
    QCOMPARE(DateScripts::YearScript(1403, fLong, 1399), year1403);
    QCOMPARE(DateScripts::YearScript(999, fShort, 1399), TPublicUtils::ConvertToPersianAlpha(999));
    QCOMPARE(DateScripts::MonthScript(7, 1), QStringLiteral(u"هفت"));
    // Zero takes the second argument, and this fallback ends in a space that DayScript's lacks.
    QCOMPARE(DateScripts::MonthScript(0, 7), QStringLiteral(u"هفت "));
    QCOMPARE(DateScripts::DayScript(0, 5), QStringLiteral(u"پنج"));
    QCOMPARE(DateScripts::DayScript(7, 5), QStringLiteral(u"هفت"));
    // The order is day, month, year, with a space after the day's word; mtNumeral spells month 1
    // as a number word, while mtAlphabet below uses the given name.
    QCOMPARE(DateScripts::YMDScript(mtNumeral, QStringLiteral("/"), true, 1403, 1, 5, QStringLiteral("Farvardin")),
             QStringLiteral(u"پنج /يك/") + year1403);
    QCOMPARE(DateScripts::YMDScript(mtAlphabet, QStringLiteral("-"), true, 1403, 1, 5, QStringLiteral("Farvardin")),
             QStringLiteral(u"پنج -Farvardin-") + year1403);
    QCOMPARE(DateScripts::YMDScript(mtAlphabet, QStringLiteral("-"), false, 1403, 1, 5, QStringLiteral("Farvardin")),
             QString());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestPersianAlpha)
#include "tst_persianalpha.moc"
