/*
 * Turns a theme value into its set of nine colours and wraps the integer-based colour arithmetic
 * of ColorHls and TPublicUtils for QColor. The themes are built from shared constants, and those
 * on a white body mostly go through whiteTheme().
 */
#include "calendar/widgets/CalendarLook.h"

#include "calendar/core/ColorHls.h"
#include "calendar/core/SolarCalendarPackage.h"

namespace calendar {

namespace CalendarLook {

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);

// The initialiser is positional, so it must follow the field order of TCalendarColors; reordering
// the fields would silently swap colours.
TCalendarColors whiteTheme(const QColor &captionStart, const QColor &selection)
{
    return {captionStart, White, White, White, Black, selection, Grey, Red, Black};
}

} // namespace

void ColorRGBToHLS(const QColor &color, int &hue, int &lum, int &sat)
{
    ColorHls::rgbToHls(color.red(), color.green(), color.blue(), hue, lum, sat);
}

QColor ColorHLSToRGB(int hue, int lum, int sat)
{
    int r, g, b;
    ColorHls::hlsToRgb(hue, lum, sat, r, g, b);
    return QColor(r, g, b);
}

void ChangeColor(QColor &color1, QColor &color2)
{
    // The helper changes packed values in place, so both colours make a round trip through rgba()
    // and both arguments are overwritten.
    TColor c1 = color1.rgba(), c2 = color2.rgba();
    TPublicUtils::ChangeColor(c1, c2);
    color1 = QColor::fromRgba(c1);
    color2 = QColor::fromRgba(c2);
}

bool colorsOfStyle(TColorStyle style, TCalendarColors &colors)
{
    switch (style) {
    case TColorStyle::csCustom:
        return false;
    case TColorStyle::csPinkPink: {
        const QColor pink(255, 193, 193);
        colors = {White, pink, White, pink, Black, QColor(255, 155, 155), Grey, Red, Black};
        return true;
    }
    case TColorStyle::csBlueBlue: {
        const QColor blue(183, 232, 255);
        // Hue 0 at luminance 90, below the midpoint of 120, is a dark red for today's line; hue
        // 140 at luminance 200 is a light blue for the selection.
        colors = {
            White, blue, White, blue, ColorHLSToRGB(0, 90, 240), ColorHLSToRGB(140, 200, 140), Grey, QColor(0, 0, 255),
            Black};
        return true;
    }
    case TColorStyle::csWhiteGray:
        colors = whiteTheme(QColor(200, 200, 200), QColor(220, 220, 220));
        return true;
    case TColorStyle::csWhiteOrange:
        colors = whiteTheme(QColor(255, 174, 136), QColor(255, 209, 187));
        return true;
    case TColorStyle::csWhiteRed:
        colors = whiteTheme(QColor(255, 89, 89), QColor(255, 185, 185));
        return true;
    case TColorStyle::csWhiteWhite:
        colors = whiteTheme(White, QColor(220, 220, 220));
        return true;
    case TColorStyle::csWhiteBlack:
        // Both caption ends are black here, which whiteTheme() cannot express because it fixes the
        // second one to white.
        colors = {Black, Black, White, White, Black, QColor(255, 209, 187), Grey, Red, Black};
        return true;
    }
    return false;
}

TCalendarColors defaultColors()
{
    TCalendarColors colors;
    // The result can be ignored because csWhiteGray has a case that fills every field.
    colorsOfStyle(TColorStyle::csWhiteGray, colors);
    return colors;
}

int cornerRadius(TButtonStyle style)
{
    return style == TButtonStyle::bsRound ? 8 : 0;
}

} // namespace CalendarLook

} // namespace calendar
