#pragma once

#include <QColor>

namespace calendar {

// Colour themes and corner styles of the popup calendar, shared by the picker and the calendar.

enum class TColorStyle {
    csCustom,
    csPinkPink,
    csBlueBlue,
    csWhiteGray,
    csWhiteOrange,
    csWhiteRed,
    csWhiteWhite,
    csWhiteBlack
};
enum class TButtonStyle { bsRound, bsRectangular };

struct TCalendarColors
{
    QColor ColorCaptionStart;
    QColor ColorCaptionStop;
    QColor ColorBodyStart;
    QColor ColorBodyStop;
    QColor ColorTodayLine;
    QColor ColorSelectBrush;
    QColor ColorDisableMonth;
    QColor ColorVacationDay;
    QColor ColorNormalDay;

    bool operator==(const TCalendarColors &) const = default;
};

namespace CalendarLook {

// The nine colours of a theme; csCustom has none and returns false leaving colors alone.
bool colorsOfStyle(TColorStyle style, TCalendarColors &colors);
TCalendarColors defaultColors(); // csWhiteGray, the program's look

// Corner radius of header buttons and of the selected day.
int cornerRadius(TButtonStyle style);

// Hue, luminance and saturation on the 0..240 scale of the Windows colour dialog.
void ColorRGBToHLS(const QColor &color, int &hue, int &lum, int &sat);
QColor ColorHLSToRGB(int hue, int lum, int sat);

// TPublicUtils::ChangeColor on QColor values: spreads two colours apart until their
// luminances differ by at least 80 (hover look).
void ChangeColor(QColor &color1, QColor &color2);

} // namespace CalendarLook

} // namespace calendar
