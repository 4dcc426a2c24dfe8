#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace calendar {

class TCustomSolarCalendar;
class TSolarGrid;

// One day cell: the number it shows and its rectangle in the grid.
struct TSolarCell
{
    QString Fcl_Text;
    int cl_Col = 0;
    int cl_Row = 0;
    QRect Rect;
};

// The 7 x 6 day grid of the month calendar. The solar layout runs right to left from Saturday,
// the Gregorian one left to right from Sunday, so each column stands under its caption.
class TSolarGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TSolarGrid(TCustomSolarCalendar *calendar);

    static constexpr int ColCount = 7;
    static constexpr int RowCount = 6;
    static constexpr int ColWidth = 30;
    static constexpr int RowHeight = 15;

    // Recomputes the cell rectangles for the calendar's kind.
    void placeCells();
    QString cellText(int col, int row) const { return m_Cells[col][row].Fcl_Text; }
    void setCellText(int col, int row, const QString &text);
    void clearCells();
    QRect cellRect(int col, int row) const { return m_Cells[col][row].Rect; }
    // The cell under a point, or (-1, -1).
    QPoint cellAt(const QPoint &pos) const;

    int selectedCol() const { return m_Col; }
    int selectedRow() const { return m_Row; }
    void selectCell(int col, int row);
    void clearSelection() { selectCell(-1, -1); }

Q_SIGNALS:
    // The picker takes the chosen date on these.
    void dayDoubleClicked();
    void enterPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TCustomSolarCalendar *m_pCalendar;
    TSolarCell m_Cells[ColCount][RowCount];
    int m_Col = -1;
    int m_Row = -1;
};

} // namespace calendar
