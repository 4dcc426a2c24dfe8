#include "calendar/widgets/PopupForm.h"

#include "calendar/widgets/SolarCalendar.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "calendar/widgets/SolarGrid.h"

#include <QKeyEvent>

namespace calendar {

namespace {

QPointer<TPopupForm> &current()
{
    static QPointer<TPopupForm> popup;
    return popup;
}

} // namespace

TSolarDatePicker *TPopupForm::Owner() const
{
    return m_pOwner;
}

TPopupForm::TPopupForm(TSolarDatePicker *owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), m_pOwner(owner), m_Calendar(new TCustomSolarCalendar(this))
{
    // The click that closes the popup only closes it: the focus goes back to the picker.
    setAttribute(Qt::WA_NoMouseReplay);
    setFixedSize(TCustomSolarCalendar::CalendarWidth, TCustomSolarCalendar::CalendarHeight);
    closeCurrent();
    current() = this;
}

TPopupForm::~TPopupForm()
{
    if (current() == this)
        current() = nullptr;
}

TPopupForm *TPopupForm::Current()
{
    return current();
}

void TPopupForm::closeCurrent()
{
    if (TPopupForm *popup = current()) {
        current() = nullptr;
        popup->hide();
        popup->deleteLater();
    }
}

void TPopupForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_Calendar->Grid()->setFocus(Qt::PopupFocusReason);
}

void TPopupForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_Closing)
        return;
    m_Closing = true;
    // However it was closed (outside click, Escape, a chosen date), the popup is released and
    // its picker takes the focus back with the text selected.
    if (current() == this)
        current() = nullptr;
    if (m_pOwner) {
        m_pOwner->setFocus(Qt::PopupFocusReason);
        m_pOwner->selectAll();
    }
    deleteLater();
}

void TPopupForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The grid hands the date over itself; from elsewhere Enter goes back to the grid.
        m_Calendar->Grid()->setFocus();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace calendar
