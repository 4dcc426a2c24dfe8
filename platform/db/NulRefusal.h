#pragma once
// The refusal of a text holding the NUL character, which PostgreSQL cannot hold: every statement
// with one is refused with this text, alike on both engines (Database, and the lists' own reads).

#include <QString>

namespace db {

QString nulRefusedText();

} // namespace db
