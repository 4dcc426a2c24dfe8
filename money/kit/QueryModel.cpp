/*
 * Runs a list query into a memory model that the caller then owns; a failed load goes to the
 * connection's raise() together with its SQL.
 */
#include "money/kit/QueryModel.h"

#include "foundation/core/data/ConnectionForm.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/grid/MemoryTableModel.h"

namespace money {

std::unique_ptr<MemoryTableModel> rowsOf(const ListQuery &q)
{
    auto model = std::make_unique<MemoryTableModel>();
    if (!model->loadQuery(SQLConn().connectionName(), q.sql, q.params))
        SQLConn().raise(model->lastError(), q.sql);
    return model;
}

} // namespace money
