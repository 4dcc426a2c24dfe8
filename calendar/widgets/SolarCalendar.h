#pragma once

#include "calendar/core/CalendarTypes.h"
#include "calendar/widgets/CalendarLook.h"
#include "calendar/widgets/CalendarOptions.h"

#include <QPoint>
#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;

namespace calendar {

class TSolarGrid;
class TSolarTopPanel;

// The month calendar shown in the picker's drop-down: header, weekday captions, day grid,
// today link and month chooser, on a fixed 217 x 170 face.
class TCustomSolarCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomSolarCalendar(QWidget *parent = nullptr);

    static constexpr int CalendarWidth = 217;
    static constexpr int CalendarHeight = 170;

    // --- options, set by the picker before InDate ---
    TDateKind DateKind() const { return m_DateKind; }
    void setDateKind(TDateKind kind);
    bool ShowToDay() const { return m_ShowToDay; }
    void setShowToDay(bool value);
    TMonthObject MonthObject() const { return m_MonthObject; }
    void setMonthObject(TMonthObject value);
    bool VisibleLayoutSwitch() const { return m_VisibleLayoutSwitch; }
    void setVisibleLayoutSwitch(bool value);
    TMonthCaptionSet EnabledDays() const { return m_EnabledDays; }
    void setEnabledDays(TMonthCaptionSet days) { m_EnabledDays = days; }
    bool EnableYearButtons() const { return m_EnabledYearButton; }
    void setEnableYearButtons(bool value);
    bool EnableYearMonth() const { return m_EnabledMonthButton; }
    void setEnableYearMonth(bool value);

    // --- look ---
    const TCalendarColors &colors() const { return m_Colors; }
    // Setting the colours one by one makes the style csCustom.
    void setColors(const TCalendarColors &colors);
    TColorStyle ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(TColorStyle style);
    TButtonStyle ButtonStyle() const { return m_ButtonStyle; }
    void setButtonStyle(TButtonStyle style);

    // --- the date ---
    QString InDate() const { return m_InDate; }
    // Shows the date of a text of the calendar's kind; a blank text changes nothing.
    void setInDate(const QString &date);
    QString OutDate() const { return m_OutDate; }
    Word currYear() const { return m_CurrYear; }
    Word currMonth() const { return m_CurrMonth; }
    Word currDay() const { return m_CurrDay; }
    QString MonthName() const;
    QString DayName() const;

    // Stepping of the shown date; these apply the result and return OutDate.
    QString IncYear(int count = 1);
    QString DecYear(int count = 1);
    QString IncMonth(int count = 1);
    QString DecMonth(int count = 1);
    QString IncDay(int count = 1);
    QString DecDay(int count = 1);
    QString GotoYear(int year);
    QString GotoMonth(int month);
    QString GotoDay(int day);
    // Only the stepped text, the shown date stays.
    QString LIncYear(int count = 1) const;
    QString LIncMonth(int count = 1) const;
    QString LIncDay(int count = 1) const;
    QString LDecYear(int count = 1) const;
    QString LDecMonth(int count = 1) const;
    QString LDecDay(int count = 1) const;

    // The picker's date operations on OutDate; -1 for numbers of an invalid date.
    QString ConvertDate() const;
    int ConvertYear() const;
    int ConvertMonth() const;
    QString GetRawDate() const;
    QString GetDateWithDiv(const QString &divider) const;
    int GetWeekRemainDays() const;
    int DayOfWeek() const;
    int GetMonthRemainDay() const;
    int GetYearRemainDays() const;
    int WeekOfTheYear() const;
    // -1 unless both are given; an empty now stands for OutDate.
    int DaysBetween(const QString &now, const QString &then) const;
    QString YearScript(int year = 0, TFormat format = fLong) const;
    QString MonthScript(int month = 0) const;
    QString DayScript(int day = 0) const;
    // Unlike the picker's, built without checking the date.
    QString YMDScript(TMonthType monthType, const QString &divider) const;

    // --- parts, used by the header, the grid and tests ---
    TSolarTopPanel *topPanel() const { return m_TopPanel; }
    TSolarGrid *Grid() const { return m_Grid; }
    QComboBox *monthCombo() const { return m_MonthCombo; }
    QMenu *monthMenu() const { return m_Menu; }
    QLabel *toDayLink() const { return m_ToDay; }
    QLabel *monthCaption() const { return m_Month; }
    int firstCell() const { return m_FirstCell; }
    QPoint lastCell() const { return m_LastCell; }
    // Whether a cell shows today's date (today's month, not a neighbouring day).
    bool isTodayCell(int col, int row) const;
    // Whether a cell lies before the first or after the last day of the month.
    bool isNeighbourCell(int col, int row) const;

    // --- user actions ---
    void dayClick(int col, int row);
    // The grid's stepping keys; true when the key was one of them.
    bool gridKey(int key, Qt::KeyboardModifiers modifiers);
    void chooseMonth(int month);
    void toDayClick();
    void stepYear(int delta);
    void stepMonth(int delta);
    void goToYear(int year);
    void switchLayout();
    // Shows the invalid-date message of the calendar's kind.
    void showInvalidDate() const;

Q_SIGNALS:
    void OnDayClick();
    void OnNextClick();
    void OnPrevClick();
    void OnNextMonthClick();
    void OnPrevMonthClick();
    void OnLayoutClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void fillGrid();
    void rebuildChooser();
    void placeCaptions();
    void updateToDay();
    void applyStepped(const QString &date);
    void readParts(const QString &date);
    void updateYearCaption(bool numberFirst);
    void applyVacationColour();

    TDateKind m_DateKind = dkSolar;
    Word m_CurrYear = 0, m_CurrMonth = 0, m_CurrDay = 0;
    int m_PrevMenuItem = 0;
    QString m_InDate;
    QString m_OutDate;
    QString m_Miladi, m_Solar;
    int m_FirstCell = -1;
    QPoint m_LastCell{-1, -1};
    int m_LastCol = 0, m_LastRow = 0;

    TMonthObject m_MonthObject = TMonthObject::moPopupMenu;
    bool m_ShowToDay = true;
    bool m_VisibleLayoutSwitch = true;
    bool m_EnabledYearButton = true;
    bool m_EnabledMonthButton = true;
    TMonthCaptionSet m_EnabledDays = AllMonthCaptions;
    TColorStyle m_ColorStyle = TColorStyle::csWhiteGray;
    TButtonStyle m_ButtonStyle = TButtonStyle::bsRound;
    TCalendarColors m_Colors;

    TSolarTopPanel *m_TopPanel;
    TSolarGrid *m_Grid;
    QMenu *m_Menu;
    QComboBox *m_MonthCombo;
    QLabel *m_Month;
    QLabel *m_ToDay;
    QLabel *m_DayCaptions[7]; // left to right as placed: index 0 at left 2 (the holiday)
};

} // namespace calendar
