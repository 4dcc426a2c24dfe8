#pragma once

#include "platform/grid/DBGrid.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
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

// Keeps what a grid hands the style to draw: each cell's option (as the grid's delegate made it)
// and each plain text (titles, the footer).
class DrawnTexts : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *cell = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            cell && element == CE_ItemViewItem)
            cells.append(*cell);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        itemTexts.append(text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    mutable QList<QStyleOptionViewItem> cells;
    mutable QStringList itemTexts;
};

} // namespace gridtest
