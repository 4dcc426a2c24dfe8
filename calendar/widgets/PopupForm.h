#pragma once

#include <QPointer>
#include <QWidget>

namespace calendar {

class TCustomSolarCalendar;
class TSolarDatePicker;

// The borderless drop-down window that holds the month calendar. At most one exists in the
// program; a click outside it closes it, and closing hands the focus back to its picker with
// the whole text selected.
class TPopupForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPopupForm(TSolarDatePicker *owner);
    ~TPopupForm() override;

    static TPopupForm *Current();
    // Closes the open popup of any picker, if there is one.
    static void closeCurrent();

    TSolarDatePicker *Owner() const;
    TCustomSolarCalendar *Calendar() const { return m_Calendar; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<TSolarDatePicker> m_pOwner;
    TCustomSolarCalendar *m_Calendar;
    bool m_Closing = false;
};

} // namespace calendar
