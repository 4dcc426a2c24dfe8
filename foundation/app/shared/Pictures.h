#pragma once
// The program's own design pictures (logo, banner, user placeholder), painted in code so no
// binary resource has to ship with the sources.

#include "foundation/text/FoundationNamespace.h"

#include <QPixmap>

namespace foundation {

namespace AppPictures {
QPixmap logo(int size);
QPixmap banner(const QSize &size);
QPixmap maker(int size);
// The person placeholder: nobody logged in, or a user without a picture.
QPixmap noUser(int size);
} // namespace AppPictures

} // namespace foundation
