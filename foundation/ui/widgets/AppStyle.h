#pragma once
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

// The program's widget style: the platform's own, with two hints of the desktop the program was
// made for. Buttons of Qt's boxes carry no icons: beside a right-to-left caption the pair is
// drawn off-centre and the caption's last letter lands on the border. Mnemonic underlines stay
// hidden: under joined Persian letters they read as stray strokes. A combo box laid out left to
// right draws its text left to right. A read-only memo is drawn on the window's colour.

namespace AppStyle {

// Installs the style on the running application (the application takes ownership).
void install();

} // namespace AppStyle

} // namespace foundation
