#pragma once
// One SELECT for a list, written by the data class, with its values bound by placeholder name
// (":FolderId" -> value), and its key column when the query names it (else the list's own).
// The list widget (ListGrid) runs it.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <QVariantMap>

namespace foundation {

struct ListQuery
{
    QString sql;
    QVariantMap params;
    QString keyField;
};

} // namespace foundation
