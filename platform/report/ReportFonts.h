#pragma once
// The program's font mapping: the Persian fonts designs name ("B Lotus", "B Nazanin", "B Titr",
// "B Zar", Tahoma ...) are drawn with the Noto Arabic fonts installed with the program.
// Safe to call more than once; Report calls it itself.

namespace rpt {

void installFontSubstitutions();

} // namespace rpt
