// Colour themes, the hover colour spread and what the drawn month actually shows.
#include "calendar/widgets/CalendarLook.h"
#include "calendar/widgets/SolarCalendar.h"
#include "calendar/widgets/SolarGrid.h"

#include "PickerTestSupport.h"

#include <QImage>
#include <QTest>

using namespace calendar;

// Qt Test runs each private slot as a test; a slot ending in _data fills the table of rows for the
// test of the same name.
class TestCalendarLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whiteGrayTheme();
    void customStyleKeepsColours();
    void hls_data();
    void hls();
    void changeColor_data();
    void changeColor();
    void drawnMonth();

private:
    // Lives as long as the test object, so today stays the 21st of Azar 1403 when drawnMonth looks
    // for its frame.
    PickerTestEnvironment m_env;
};

void TestCalendarLook::whiteGrayTheme()
{
    const TCalendarColors c = CalendarLook::defaultColors();
    QCOMPARE(c.ColorCaptionStart, QColor(200, 200, 200));
    QCOMPARE(c.ColorCaptionStop, QColor(Qt::white));
    QCOMPARE(c.ColorBodyStart, QColor(Qt::white));
    QCOMPARE(c.ColorSelectBrush, QColor(220, 220, 220));
    QCOMPARE(c.ColorDisableMonth, QColor(128, 128, 128));
    QCOMPARE(c.ColorVacationDay, QColor(255, 0, 0));
    QCOMPARE(c.ColorNormalDay, QColor(Qt::black));
    QCOMPARE(CalendarLook::cornerRadius(TButtonStyle::bsRound), 8);
    QCOMPARE(CalendarLook::cornerRadius(TButtonStyle::bsRectangular), 0);
}

// colorsOfStyle returns false for csCustom and leaves the passed colours untouched. On the widget,
// setting own colours makes the style read csCustom, and choosing a named theme afterwards
// replaces those colours.
void TestCalendarLook::customStyleKeepsColours()
{
    TCalendarColors c = CalendarLook::defaultColors();
    QVERIFY(!CalendarLook::colorsOfStyle(TColorStyle::csCustom, c));
    QCOMPARE(c, CalendarLook::defaultColors());

    TCustomSolarCalendar cal;
    TCalendarColors own = c;
    own.ColorVacationDay = QColor(0, 0, 255);
    cal.setColors(own);
    QCOMPARE(cal.ColorStyle(), TColorStyle::csCustom);
    cal.setColorStyle(TColorStyle::csWhiteRed);
    QCOMPARE(cal.colors().ColorCaptionStart, QColor(255, 89, 89));
}

// Hue, luminance and saturation are on a scale up to 240, not 255 or 360. White and grey have no
// hue and are expected to report 160. Grey 127 gives 127 / 255 * 240 = 119.5, which must come out
// as 120.
void TestCalendarLook::hls_data()
{
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("lum");
    QTest::addColumn<int>("sat");

    QTest::newRow("red") << QColor(255, 0, 0) << 0 << 120 << 240;
    QTest::newRow("white") << QColor(255, 255, 255) << 160 << 240 << 0;
    QTest::newRow("grey") << QColor(127, 127, 127) << 160 << 120 << 0;
    QTest::newRow("blue") << QColor(0, 0, 255) << 160 << 120 << 240;
}

void TestCalendarLook::hls()
{
    QFETCH(QColor, rgb);
    int h, l, s;
    CalendarLook::ColorRGBToHLS(rgb, h, l, s);
    QTEST(h, "hue");
    QTEST(l, "lum");
    QTEST(s, "sat");
    // The way back starts from rounded integers, so a new row needs a colour that survives the
    // rounding exactly.
    QCOMPARE(CalendarLook::ColorHLSToRGB(h, l, s), rgb);
}

// The pairs start closer in luminance than the spread demands: 200 grey and white are about 52
// apart on the 240 scale, white and pink about 29, the dark pair about 9 and the black pair 0.
void TestCalendarLook::changeColor_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");

    QTest::newRow("white-gray header") << QColor(200, 200, 200) << QColor(255, 255, 255);
    QTest::newRow("pink header") << QColor(255, 255, 255) << QColor(255, 193, 193);
    QTest::newRow("dark pair") << QColor(20, 20, 60) << QColor(30, 30, 70);
    QTest::newRow("black pair") << QColor(0, 0, 0) << QColor(0, 0, 0);
}

void TestCalendarLook::changeColor()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QColor a = first, b = second;
    // Both arguments are changed in place, so the fetched colours are copied first.
    CalendarLook::ChangeColor(a, b);
    int ha, la, sa, hb, lb, sb;
    CalendarLook::ColorRGBToHLS(a, ha, la, sa);
    CalendarLook::ColorRGBToHLS(b, hb, lb, sb);
    // The absolute difference lets either colour end up the lighter one.
    QVERIFY2(qAbs(la - lb) >= 79, qPrintable(QStringLiteral("%1 %2").arg(la).arg(lb))); // one step of rounding
    QVERIFY(a != b);
}

void TestCalendarLook::drawnMonth()
{
    // Azar 1403: starts on a Thursday, today (the 21st) is marked, the 5th is selected.
    TCustomSolarCalendar cal;
    cal.setInDate(QStringLiteral("1403/09/05"));
    cal.show();
    const QImage image = cal.grab().toImage();
    TSolarGrid *grid = cal.Grid();
    // cellRect is relative to the grid while the image covers the whole calendar, hence the shift
    // by the grid's position.
    auto cellImage = [&](int c, int r) { return image.copy(grid->cellRect(c, r).translated(grid->pos())); };
    // Text edges blend into the background, so the darkest pixel is the closest to the real ink
    // colour. A cell with nothing darker than white returns white.
    auto darkest = [](const QImage &img) {
        QColor best(Qt::white);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor px = img.pixelColor(x, y);
                if (px.lightness() < best.lightness())
                    best = px;
            }
        return best;
    };
    // The neighbour flag is needed because Aban and Azar both have 30 days, so the number 30 alone
    // does not tell which month a cell belongs to. No match gives (-1, -1).
    auto firstCell = [&](bool neighbour, const QString &text) {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) // column 6 is the holiday
                if (cal.isNeighbourCell(c, r) == neighbour && grid->cellText(c, r) == text)
                    return QPoint(c, r);
        return QPoint(-1, -1);
    };
    const QPoint grey = firstCell(true, QStringLiteral("30"));
    const QPoint normal = firstCell(false, QStringLiteral("8"));
    QVERIFY(grey.x() >= 0 && normal.x() >= 0);
    // Neighbour days are drawn in mid grey, lightness 128 in the default colours, and normal days
    // in black; the limits 100 and 60 leave room for blended edges.
    QVERIFY(darkest(cellImage(grey.x(), grey.y())).lightness() >= 100);
    QVERIFY(darkest(cellImage(normal.x(), normal.y())).lightness() < 60);
    // Friday's column is red.
    const QColor friday = darkest(cellImage(6, 1));
    QVERIFY(friday.red() > 150 && friday.green() < 100);
    // The selected day stands on the light grey brush.
    const QRect sel = grid->cellRect(grid->selectedCol(), grid->selectedRow()).translated(grid->pos());
    // The match is exact, so the sampled point must miss the digits; 8 pixels in also clears a
    // rounded corner of radius 8.
    QCOMPARE(image.pixelColor(sel.left() + 8, sel.top() + 3), QColor(220, 220, 220));
    // Today's cell has a dark frame at its middle left.
    const QPoint today = firstCell(false, QStringLiteral("21"));
    QVERIFY(cal.isTodayCell(today.x(), today.y()));
    const QRect t = grid->cellRect(today.x(), today.y()).translated(grid->pos());
    QVERIFY(image.pixelColor(t.left() + 1, t.center().y()).lightness() < 128);
    // The header runs from light grey to white.
    QVERIFY(image.pixelColor(110, 1).lightness() < image.pixelColor(110, 23).lightness());
}

// The macro supplies main with a QApplication, which the widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCalendarLook)
#include "tst_CalendarLook.moc"
