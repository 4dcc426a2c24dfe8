#pragma once
// The programs' font mapping: the Persian fonts screens and designs name ("B Lotus", "B Nazanin",
// "B Titr", "B Zar", Tahoma ...) are drawn with the Noto Arabic fonts installed with the program.
// Safe to call more than once; the report engine calls it itself.

namespace fonts {

void installFontSubstitutions();

} // namespace fonts
