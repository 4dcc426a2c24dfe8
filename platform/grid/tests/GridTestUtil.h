#pragma once

#include "platform/grid/DBGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace gridtest {

// Clicks the title of `column` as a user would.
inline void clickTitle(DBGrid &grid, int column)
{
    QHeaderView *header = grid.view()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Values of `field` down the grid, as shown.
inline QVariantList columnValues(const DBGrid &grid, const QString &field)
{
    QVariantList out;
    for (int row = 0; row < grid.rowCount(); ++row)
        out.append(grid.value(row, field));
    return out;
}

} // namespace gridtest
