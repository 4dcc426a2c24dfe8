#pragma once
// What a money screen's delete says when its row was gone before it (deleted at another
// workstation meanwhile): nothing was deleted. The text is the foundation's, said alike by every
// library.

#include "foundation/core/data/RecordSave.h"

namespace money {

using foundation::alreadyDeletedText;

} // namespace money
