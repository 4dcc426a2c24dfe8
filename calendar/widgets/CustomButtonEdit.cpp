/*
 * Keeps the embedded button and the text margin in step with the edit's size, frame and direction.
 * Construction, resizing and changes of style or direction all end in placeButton(), which works
 * out both from the current geometry.
 */
#include "calendar/widgets/CustomButtonEdit.h"

#include <QEvent>
#include <QStyle>
#include <QToolButton>

namespace calendar {

TCustomButtonEdit::TCustomButtonEdit(QWidget *parent) : QLineEdit(parent), m_Button(new QToolButton(this))
{
    m_Button->setFocusPolicy(Qt::NoFocus);
    m_Button->setCursor(Qt::ArrowCursor);
    m_Button->setAutoRaise(false);
    // The lambda defers the virtual call to the click, when the derived class's override is in
    // place.
    connect(m_Button, &QToolButton::clicked, this, [this] { buttonClick(); });
    placeButton();
}

void TCustomButtonEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TCustomButtonEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::StyleChange)
        placeButton();
}

void TCustomButtonEdit::placeButton()
{
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const int h = qMax(0, height() - 2 * frame);
    // With height 24 and frame 2, h is 20 and w is 22.
    const int w = h + 2;
    // The button sits at the trailing end; visualRect mirrors it for right to left.
    const QRect logical(width() - w - frame, frame, w, h);
    m_Button->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
    m_Button->setIconSize(QSize(qMax(8, h - 6), qMax(8, h - 6)));
    QMargins margins = textMargins();
    if (layoutDirection() == Qt::RightToLeft)
        margins = QMargins(w, 0, 0, 0);
    else
        margins = QMargins(0, 0, w, 0);
    // Replaces all four margins, but only on a difference, so an unchanged layout sets nothing.
    if (margins != textMargins())
        setTextMargins(margins);
}

} // namespace calendar
