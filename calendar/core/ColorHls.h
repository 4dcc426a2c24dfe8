#pragma once

namespace calendar {

// Hue, luminance and saturation on the 0..240 scale of the Windows colour dialog, on plain
// 0..255 channels, so the colour spread of the calendar header needs no GUI types.
namespace ColorHls {

void rgbToHls(int red, int green, int blue, int &hue, int &lum, int &sat);
void hlsToRgb(int hue, int lum, int sat, int &red, int &green, int &blue);

} // namespace ColorHls

} // namespace calendar
