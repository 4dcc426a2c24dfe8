#include "foundation/ui/widgets/DimmerWindow.h"

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"

#include <QEvent>
#include <QPainter>
#include <QWindow>

namespace foundation {

TDimmerForm::TDimmerForm(QWidget *mainWindow) : QWidget(mainWindow)
{
    setObjectName(QStringLiteral("DimmerForm"));
    hide();
    if (mainWindow)
        mainWindow->installEventFilter(this);
}

void TDimmerForm::Display()
{
    if (QWidget *main = parentWidget())
        setGeometry(main->rect());
    raise();
    show();
}

void TDimmerForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), veil());
}

bool TDimmerForm::eventFilter(QObject *watched, QEvent *event)
{
    // Follows the main window's size; stays above children the window gains meanwhile.
    if (watched == parentWidget() && isVisible()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return false;
}

ModalWatcher::ModalWatcher(TDimmerForm *dimmer, QObject *parent) : QObject(parent), m_dimmer(dimmer) {}

namespace {

// A modal window without an owner would be a free top-level window: without a window manager it
// may open anywhere in the stacking order. Made transient for the main window before it is
// mapped, it stays above it.
void keepAbove(QWidget *modal, QWidget *main)
{
    if (!main || modal == main || !main->isVisible() || !main->windowHandle())
        return;
    if (QWindow *w = modal->windowHandle(); w && !w->transientParent())
        w->setTransientParent(main->windowHandle());
}

} // namespace

bool ModalWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::Destroy)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !w->isWindow())
        return false;
    if (t == QEvent::Show && w->isModal()) {
        keepAbove(w, m_dimmer ? m_dimmer->parentWidget() : nullptr);
        m_open.insert(w);
        update();
    } else if (t != QEvent::Show && m_open.remove(w)) {
        update();
    }
    return false;
}

void ModalWatcher::update()
{
    if (!m_dimmer)
        return;
    // Visible while any modal window is open, so an inner box closing leaves the outer one dimmed.
    if (!m_open.isEmpty() && programSettings().UseDimmer)
        m_dimmer->Display();
    else
        m_dimmer->hide();
}

} // namespace foundation
