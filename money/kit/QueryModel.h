#pragma once
// The rows of a data class's query held in memory, for a print to read: a failure is raised as
// the database's error.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <memory>

class MemoryTableModel;

namespace money {

std::unique_ptr<MemoryTableModel> rowsOf(const ListQuery &q);

} // namespace money
