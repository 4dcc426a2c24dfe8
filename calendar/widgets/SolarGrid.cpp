/*
 * Draws the month's day cells and turns mouse and keyboard input on them into calls on the owning
 * calendar. Day texts are set from outside through setCellText(), while colours, calendar kind and
 * the today and neighbour-month tests are asked of the calendar at each paint. placeCells()
 * computes one rectangle per cell, which painting and hit-testing share, so it must run again
 * after a change of kind or width. A double click or Enter leaves as a signal instead.
 */
#include "calendar/widgets/SolarGrid.h"

#include "calendar/widgets/SolarCalendar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace calendar {

TSolarGrid::TSolarGrid(TCustomSolarCalendar *calendar) : QWidget(calendar), m_pCalendar(calendar)
{
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(Qt::LeftToRight);
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            m_Cells[c][r].cl_Col = c;
            m_Cells[c][r].cl_Row = r;
        }
    placeCells();
}

void TSolarGrid::placeCells()
{
    const bool solar = m_pCalendar->DateKind() == dkSolar;
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            // Solar columns are counted from the right edge. In a grid 218 wide, column 0 starts
            // at 218 - 30 - 4 = 184 and column 6 at 4; in the Gregorian layout column 0 starts at
            // 4.
            const int left = solar ? width() - (c + 1) * ColWidth - 4 : c * ColWidth + 4;
            m_Cells[c][r].Rect = QRect(left, r * RowHeight, ColWidth, RowHeight);
        }
    update();
}

void TSolarGrid::setCellText(int col, int row, const QString &text)
{
    m_Cells[col][row].Fcl_Text = text;
    update();
}

void TSolarGrid::clearCells()
{
    for (auto &column : m_Cells)
        for (auto &cell : column)
            cell.Fcl_Text.clear();
    update();
}

QPoint TSolarGrid::cellAt(const QPoint &pos) const
{
    // Hit-testing uses the drawn rectangles, so a click always lands on the cell it shows.
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r)
            if (m_Cells[c][r].Rect.contains(pos))
                return {c, r};
    return {-1, -1};
}

// Any pair is stored unchecked; (-1, -1) matches no cell in paintEvent(), which is how
// clearSelection() removes the highlight.
void TSolarGrid::selectCell(int col, int row)
{
    m_Col = col;
    m_Row = row;
    update();
}

void TSolarGrid::paintEvent(QPaintEvent *)
{
    const TCalendarColors &colors = m_pCalendar->colors();
    const bool solar = m_pCalendar->DateKind() == dkSolar;
    // Solar column 0 is Saturday, so Friday is column 6; Gregorian column 0 is Sunday itself.
    const int holiday = solar ? 6 : 0;
    const qreal radius = CalendarLook::cornerRadius(m_pCalendar->ButtonStyle()) / 2.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, colors.ColorBodyStart);
    body.setColorAt(1, colors.ColorBodyStop);
    p.fillRect(rect(), body);

    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const TSolarCell &cell = m_Cells[c][r];
            QColor text = colors.ColorNormalDay;
            if (m_pCalendar->isNeighbourCell(c, r))
                text = colors.ColorDisableMonth;
            if (c == holiday && r <= 4)
                text = colors.ColorVacationDay;
            if (c == m_Col && r == m_Row) {
                p.setPen(Qt::NoPen);
                p.setBrush(colors.ColorSelectBrush);
                p.drawRoundedRect(QRectF(cell.Rect).adjusted(1, 1, 0, 0), radius, radius);
            }
            // The number is drawn after the selection fill, which would otherwise cover it.
            p.setPen(text);
            p.drawText(cell.Rect, Qt::AlignCenter, cell.Fcl_Text);
            if (!cell.Fcl_Text.isEmpty() && m_pCalendar->isTodayCell(c, r)) {
                p.setPen(QPen(colors.ColorTodayLine, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(QRectF(cell.Rect).adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
            }
        }
}

void TSolarGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() >= 0)
        m_pCalendar->dayClick(cell.x(), cell.y());
    Q_EMIT m_pCalendar->OnDayClick();
}

// QWidget's own version would call mousePressEvent() again, so this override also keeps the second
// press from choosing the day twice.
void TSolarGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(event->position().toPoint());
    // The first press already chose the day; only a day of the grid is handed on.
    if (cell.x() >= 0 && columnEnabled(m_pCalendar->EnabledDays(), cell.x()))
        Q_EMIT dayDoubleClicked();
}

void TSolarGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed();
        return;
    }
    // Keys the calendar does not use go to the base class, which ignores them so that they can
    // travel on to the parent widget.
    if (m_pCalendar->gridKey(event->key(), event->modifiers()))
        return;
    QWidget::keyPressEvent(event);
}

void TSolarGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_pCalendar->MonthObject() == TMonthObject::moPopupMenu && m_pCalendar->monthMenu())
        m_pCalendar->monthMenu()->popup(event->globalPos());
}

} // namespace calendar
