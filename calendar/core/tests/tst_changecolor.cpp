// The hover colour spread of the calendar header, on plain 0xAARRGGBB values.
#include "calendar/core/SolarCalendarPackage.h"

#include <QTest>

using namespace calendar;

class TestChangeColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spread_data();
    void spread();
};

// The rows expect a lightness gap of at least 0x55, with lightness as the mean of the highest and
// lowest channel. Gray 0xc8 is only 0x37 below white, so it falls to 0xaa.
void TestChangeColor::spread_data()
{
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("second");
    QTest::addColumn<uint>("expectedFirst");
    QTest::addColumn<uint>("expectedSecond");
    // White cannot get brighter, so the darker colour falls.
    QTest::newRow("white-gray header") << 0xffc8c8c8u << 0xffffffffu << 0xffaaaaaau << 0xffffffffu;
    // The mean of 0xff and 0x55 is 0xaa, again 0x55 below white; the red channel stays at full
    // strength.
    QTest::newRow("pink header keeps its hue") << 0xffffffffu << 0xffffc1c1u << 0xffffffffu << 0xffff5555u;
    // Two blacks: the first rises.
    QTest::newRow("black pair") << 0xff000000u << 0xff000000u << 0xff555555u << 0xff000000u;
    QTest::newRow("already apart") << 0xff000000u << 0xffffffffu << 0xff000000u << 0xffffffffu;
    QTest::newRow("alpha kept") << 0x80000000u << 0x40000000u << 0x80555555u << 0x40000000u;
}

void TestChangeColor::spread()
{
    QFETCH(uint, first);
    QFETCH(uint, second);
    QFETCH(uint, expectedFirst);
    QFETCH(uint, expectedSecond);
    // ChangeColor writes its results into its arguments, hence the copies.
    TColor a = first, b = second;
    TPublicUtils::ChangeColor(a, b);
    // Compared as hex text so that a failure shows readable channels.
    QCOMPARE(QString::number(a, 16), QString::number(expectedFirst, 16));
    QCOMPARE(QString::number(b, 16), QString::number(expectedSecond, 16));
}

QTEST_GUILESS_MAIN(TestChangeColor)
#include "tst_changecolor.moc"
