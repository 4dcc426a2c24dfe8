#pragma once

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

// A whole amount of up to 15 digits in Persian words: "صفر" for zero, empty for an empty
// text, a refusal text for anything longer or not made of the digits 0-9. Words of a number
// whose last three digits are not all zero end with one blank (callers rely on it).
QString NumberToWords(const QString &Number);

} // namespace foundation
