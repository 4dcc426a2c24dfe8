/*
 * Paints a row of texts under a table view, reading column geometry from the view's horizontal
 * header at each paint. The header and horizontal scroll bar signals merely schedule a repaint, so
 * no position is stored that could go stale. paintEvent() asks cellRect() for each column's place
 * and takes the text and alignment last given to setCells().
 */
#include "platform/grid/GridFooter.h"

#include "platform/bidi/Bidi.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

GridFooter::GridFooter(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    QHeaderView *header = view->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // Fixed vertically, so a layout keeps the height that sizeHint() derives from the font.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Both lists may be shorter than the column count: a missing text leaves its cell blank, and a
// missing alignment falls back to leading.
void GridFooter::setCells(const QStringList &texts, const QList<Qt::Alignment> &alignments)
{
    m_texts = texts;
    m_alignments = alignments;
    update();
}

QRect GridFooter::cellRect(int column) const
{
    const QHeaderView *header = m_view->horizontalHeader();
    // The empty rectangle for a hidden or unknown column is what makes paintEvent() skip it.
    if (column < 0 || column >= header->count() || header->isSectionHidden(column))
        return {};
    // The header knows where each section lies, mirrored for right to left.
    const int x = header->sectionViewportPosition(column);
    // Header viewport and footer are separate widgets, so the position goes through global
    // coordinates: a section at 40 in a viewport starting 30 pixels right of the footer's edge
    // lands at 70.
    const QPoint origin = mapFromGlobal(header->viewport()->mapToGlobal(QPoint(x, 0)));
    return QRect(origin.x(), 0, header->sectionSize(column), height());
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    painter.fillRect(rect(), palette().button());
    const QHeaderView *header = m_view->horizontalHeader();
    const QWidget *viewport = header->viewport();
    const QPoint topLeft = mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0)));
    const QRect band(topLeft.x(), 0, viewport->width(), height());
    // Without the clip, a column scrolled halfway out would paint beside the header's viewport,
    // for instance under the row numbers.
    painter.setClipRect(band);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(band.topLeft(), band.topRight());
    for (int column = 0; column < header->count(); ++column) {
        const QRect cell = cellRect(column);
        if (cell.isEmpty() || !cell.intersects(band))
            continue;
        painter.setPen(palette().color(QPalette::Mid));
        // The separator sits on the trailing side, which is the left one in a right-to-left
        // layout.
        const int edge = isRightToLeft() ? cell.left() : cell.right();
        painter.drawLine(edge, 0, edge, height());
        const QString text = m_texts.value(column);
        if (text.isEmpty())
            continue;
        const Qt::Alignment align =
            QStyle::visualAlignment(layoutDirection(), m_alignments.value(column, Qt::AlignLeading | Qt::AlignVCenter));
        // Sums and counts read left to right, so a negative total keeps its minus on the left.
        style()->drawItemText(&painter, cell.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter), palette(), true,
                              text.isRightToLeft() ? text : Bidi::ltr(text), QPalette::ButtonText);
    }
}
