#pragma once

#include <QLineEdit>
#include <QWidget>

class QLabel;

namespace calendar {

class TCustomSolarCalendar;
class TSolarTopPanel;

enum class TButtonType { btLeftYear, btRightYear, btLayout, btLeftMonth, btRightMonth };

// One of the five small header buttons; acts on a mouse press, hover spreads its colours.
class TSolarButton : public QWidget
{
    Q_OBJECT
public:
    TSolarButton(TSolarTopPanel *panel, TButtonType type);

    TButtonType Type() const { return m_Type; }
    bool hovered() const { return m_Enter; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawSymbol(QPainter &p) const;

    TSolarTopPanel *m_pPanel;
    TButtonType m_Type;
    bool m_Enter = false;
};

// The year box that replaces the year caption: digits only, Up/Down step, Enter goes, Escape reverts.
class TYearEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TYearEdit(TSolarTopPanel *panel);

    static constexpr int yMin = 1300;
    static constexpr int yMax = 9999;

    // The box's number, or 1340 when it does not hold one.
    int yInt() const;
    void setYInt(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TSolarTopPanel *m_pPanel;
};

// The header strip of the month calendar: year and month steps, the calendar switch and the year caption.
class TSolarTopPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TSolarTopPanel(TCustomSolarCalendar *calendar);

    TCustomSolarCalendar *Calendar() const { return m_pCalendar; }
    QLabel *yearCaption() const { return m_Year; }
    TYearEdit *YearEdit() const { return m_YearEdit; }

    // Places the panel and its children for the calendar's kind.
    void Panel_Set_Object_Mode();
    void SetYearButton(bool enabled);
    void SetMonthButton(bool enabled);
    void SetHint();
    void setYearCaption(const QString &text);

    void ClickNextBtn();
    void ClickPriorBtn();
    void ClickNextMonthBtn();
    void ClickPriorMonthBtn();
    void ClickLayout();
    void CaptionOnClick();
    void hideYearEdit();

    // Actions of the year box.
    void yearEditEnter();
    void yearEditEscape();

    TSolarButton *btnNextYear;
    TSolarButton *btnPriorYear;
    TSolarButton *btnNextMonth;
    TSolarButton *btnPriorMonth;
    TSolarButton *btnLayoutSwitch;

    static constexpr int PanelHeight = 25;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetBounds();
    void placeYearCaption();

    TCustomSolarCalendar *m_pCalendar;
    QLabel *m_Year;
    TYearEdit *m_YearEdit;
    int m_TempYear = 0; // the year when the box was opened
};

} // namespace calendar
