#include "calendar/widgets/CalendarLook.h"

#include <algorithm>

namespace CalendarLook {

namespace {

constexpr int HlsMax = 240;
constexpr int RgbMax = 255;

int hueToRgb(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += HlsMax;
    if (hue > HlsMax)
        hue -= HlsMax;
    if (hue < HlsMax / 6)
        return n1 + (((n2 - n1) * hue + HlsMax / 12) / (HlsMax / 6));
    if (hue < HlsMax / 2)
        return n2;
    if (hue < HlsMax * 2 / 3)
        return n1 + (((n2 - n1) * (HlsMax * 2 / 3 - hue) + HlsMax / 12) / (HlsMax / 6));
    return n1;
}

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);

TCalendarColors whiteTheme(const QColor &captionStart, const QColor &selection)
{
    return {captionStart, White, White, White, Black, selection, Grey, Red, Black};
}

} // namespace

void ColorRGBToHLS(const QColor &color, int &hue, int &lum, int &sat)
{
    const int r = color.red(), g = color.green(), b = color.blue();
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    lum = ((cMax + cMin) * HlsMax + RgbMax) / (2 * RgbMax);
    if (cMax == cMin) {
        sat = 0;
        hue = HlsMax * 2 / 3; // undefined hue, as the platform reports it
        return;
    }
    const int delta = cMax - cMin;
    if (lum <= HlsMax / 2)
        sat = (delta * HlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        sat = (delta * HlsMax + (2 * RgbMax - cMax - cMin) / 2) / (2 * RgbMax - cMax - cMin);
    const int rDelta = ((cMax - r) * (HlsMax / 6) + delta / 2) / delta;
    const int gDelta = ((cMax - g) * (HlsMax / 6) + delta / 2) / delta;
    const int bDelta = ((cMax - b) * (HlsMax / 6) + delta / 2) / delta;
    if (r == cMax)
        hue = bDelta - gDelta;
    else if (g == cMax)
        hue = HlsMax / 3 + rDelta - bDelta;
    else
        hue = HlsMax * 2 / 3 + gDelta - rDelta;
    if (hue < 0)
        hue += HlsMax;
    if (hue > HlsMax)
        hue -= HlsMax;
}

QColor ColorHLSToRGB(int hue, int lum, int sat)
{
    if (sat == 0) {
        const int v = std::clamp(lum * RgbMax / HlsMax, 0, 255);
        return QColor(v, v, v);
    }
    const int magic2 = lum <= HlsMax / 2 ? (lum * (HlsMax + sat) + HlsMax / 2) / HlsMax
                                         : lum + sat - (lum * sat + HlsMax / 2) / HlsMax;
    const int magic1 = 2 * lum - magic2;
    auto channel = [&](int h) {
        return std::clamp((hueToRgb(magic1, magic2, h) * RgbMax + HlsMax / 2) / HlsMax, 0, 255);
    };
    return QColor(channel(hue + HlsMax / 3), channel(hue), channel(hue - HlsMax / 3));
}

void ChangeColor(QColor &color1, QColor &color2)
{
    int h1, l1, s1, h2, l2, s2;
    ColorRGBToHLS(color1, h1, l1, s1);
    ColorRGBToHLS(color2, h2, l2, s2);
    int &high = l1 >= l2 ? l1 : l2;
    int &low = l1 >= l2 ? l2 : l1;
    while (high - low < 80) {
        if (high < HlsMax)
            ++high;
        else
            --low;
    }
    color1 = ColorHLSToRGB(h1, l1, s1);
    color2 = ColorHLSToRGB(h2, l2, s2);
}

bool ColorsOfStyle(TColorStyle style, TCalendarColors &colors)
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
        colors = {White, blue, White, blue, ColorHLSToRGB(0, 90, 240), ColorHLSToRGB(140, 200, 140), Grey,
                  QColor(0, 0, 255), Black};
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
        colors = {Black, Black, White, White, Black, QColor(255, 209, 187), Grey, Red, Black};
        return true;
    }
    return false;
}

TCalendarColors DefaultColors()
{
    TCalendarColors colors;
    ColorsOfStyle(TColorStyle::csWhiteGray, colors);
    return colors;
}

int CornerRadius(TButtonStyle style)
{
    return style == TButtonStyle::bsRound ? 8 : 0;
}

} // namespace CalendarLook
