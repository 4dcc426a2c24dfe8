#pragma once
// One row of the table "Update": a database update script with its versions.

#include "scripteditor/data/FoundationNamespaces.h"

#include <QString>

namespace rostavel {

struct UpdateRow
{
    qint64 id = 0;
    double DBVer = 0;
    QString AppVer;
    QString Date;
    QString SqlText;
    QString Comment;

    bool operator==(const UpdateRow &) const = default;
};

} // namespace rostavel
