#pragma once

#include <QIcon>

namespace calendar {

// Pictures of the picker's drop-down button, painted rather than loaded from resources.
enum class TGlyphType { gtBlackArrowDown, gtCalendar, gtBlueArrowDown, gtGreenArrowDown };

namespace PickerGlyphs {

// The icon carries its own greyed form for a disabled button (QIcon::Disabled).
QIcon glyphIcon(TGlyphType glyph);

} // namespace PickerGlyphs

} // namespace calendar
