/*
 * Converts colours between RGB and hue, luminance and saturation in whole numbers, and uses the
 * pair to push two colours apart in brightness. ChangeColor unpacks both colours, adjusts only the
 * luminances and packs the rebuilt channels again. The scaling divisions round by adding half the
 * divisor first, except for greys in hlsToRgb.
 */
#include "calendar/core/ColorHls.h"
#include "calendar/core/SolarCalendarPackage.h"

#include <algorithm>

namespace calendar {

namespace ColorHls {

namespace {

constexpr int HlsMax = 240;
constexpr int RgbMax = 255;

// Follows one channel round the hue circle: it rises from n1 to n2 over the first sixth, holds n2
// up to the half, falls back by two thirds and then stays at n1. One wrap each way is enough for a
// hue within 0..240, because hlsToRgb shifts it by at most 80.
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

} // namespace

void rgbToHls(int r, int g, int b, int &hue, int &lum, int &sat)
{
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    lum = ((cMax + cMin) * HlsMax + RgbMax) / (2 * RgbMax);
    if (cMax == cMin) {
        // Zero saturation makes hlsToRgb ignore the hue, so a grey stays grey at whatever
        // luminance ChangeColor reaches.
        sat = 0;
        hue = HlsMax * 2 / 3; // undefined hue, as the platform reports it
        return;
    }
    const int delta = cMax - cMin;
    if (lum <= HlsMax / 2)
        sat = (delta * HlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        sat = (delta * HlsMax + (2 * RgbMax - cMax - cMin) / 2) / (2 * RgbMax - cMax - cMin);
    // Each distance from the largest channel is scaled so that delta counts as 40, a sixth of the
    // circle. Pure green gives 40, 0 and 40, hence hue 80 + 40 - 40 = 80.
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

void hlsToRgb(int hue, int lum, int sat, int &r, int &g, int &b)
{
    if (sat == 0) {
        r = g = b = std::clamp(lum * RgbMax / HlsMax, 0, 255);
        return;
    }
    const int magic2 = lum <= HlsMax / 2 ? (lum * (HlsMax + sat) + HlsMax / 2) / HlsMax
                                         : lum + sat - (lum * sat + HlsMax / 2) / HlsMax;
    const int magic1 = 2 * lum - magic2;
    auto channel = [&](int h) {
        return std::clamp((hueToRgb(magic1, magic2, h) * RgbMax + HlsMax / 2) / HlsMax, 0, 255);
    };
    r = channel(hue + HlsMax / 3);
    g = channel(hue);
    b = channel(hue - HlsMax / 3);
}

} // namespace ColorHls

// Spreads the luminances to at least 80 apart: the brighter rises while it can, then the
// darker falls. Each colour keeps its own hue, saturation and alpha.
void TPublicUtils::ChangeColor(TColor &Color1, TColor &Color2)
{
    auto channels = [](TColor c, int &r, int &g, int &b) {
        r = int((c >> 16) & 0xff);
        g = int((c >> 8) & 0xff);
        b = int(c & 0xff);
    };
    int r1, g1, b1, r2, g2, b2, h1, l1, s1, h2, l2, s2;
    channels(Color1, r1, g1, b1);
    channels(Color2, r2, g2, b2);
    ColorHls::rgbToHls(r1, g1, b1, h1, l1, s1);
    ColorHls::rgbToHls(r2, g2, b2, h2, l2, s2);
    // References, so the loop changes l1 and l2 themselves. Luminances 200 and 190 end at 240 and
    // 160; the darker is never lowered below 160.
    int &high = l1 >= l2 ? l1 : l2;
    int &low = l1 >= l2 ? l2 : l1;
    while (high - low < 80) {
        if (high < 240)
            ++high;
        else
            --low;
    }
    auto rebuild = [](TColor original, int h, int l, int s) {
        int r, g, b;
        ColorHls::hlsToRgb(h, l, s, r, g, b);
        return (original & 0xff000000u) | TColor(r) << 16 | TColor(g) << 8 | TColor(b);
    };
    Color1 = rebuild(Color1, h1, l1, s1);
    Color2 = rebuild(Color2, h2, l2, s2);
}

} // namespace calendar
