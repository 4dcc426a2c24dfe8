#pragma once
// Ration packages (table KalaListGroup) and their lines (KalaList): a good and a count each.
// Keys are maximum plus one, taken in the insert's transaction. No log rows are written.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/TPrjLib.h"
#include "goods/data/FoundationNamespaces.h"

#include <QVariant>
#include <optional>

namespace goods::PackageData {

// Columns: KalaListGroupId, Text.
ListQuery packages();
QList<LookupItem> packageRows();
SaveOutcome insertPackage(const QString &name, const QObject *form);
// The package and its lines, in one transaction. Key 0 when the package was gone already
// (deleted meanwhile); so deleteLine.
SaveOutcome deletePackage(qint64 packageId, const QObject *form);

struct Line
{
    qint64 id = 0; // 0: a new line
    std::optional<qint64> package;
    std::optional<qint64> group; // the good's group, shown, not stored
    std::optional<qint64> good;
    std::optional<qint64> count;
};

// The lines of a package, also those whose good is gone. Columns: KalaListId, KalaId, Text,
// KalaGroupName, Number.
ListQuery lines(qint64 packageId);
std::optional<Line> line(qint64 lineId);
// A new line (id 0) takes the next key; the outcome's key is the line's.
SaveOutcome saveLine(const Line &line, const QObject *form);
SaveOutcome deleteLine(qint64 lineId, const QObject *form);

// The groups sold by the rations shop (shop 2), by code.
QList<LookupItem> rationGroups();

} // namespace goods::PackageData
