#include "foundation/ui/widgets/DimmerWindow.h"

#include "foundation/core/session/ProgramSettings.h"

#include <QEvent>

TDimmerForm::TDimmerForm(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("DimmerForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(217, 217, 225));
    setPalette(pal);
    setWindowOpacity(200.0 / 255.0);
}

void TDimmerForm::Display()
{
    if (m_mainWindow)
        setGeometry(m_mainWindow->frameGeometry());
    show();
}

ModalWatcher::ModalWatcher(TDimmerForm *dimmer, QObject *parent) : QObject(parent), m_dimmer(dimmer) {}

bool ModalWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::Destroy)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !w->isWindow() || w == m_dimmer)
        return false;
    if (t == QEvent::Show && w->isModal()) {
        m_open.insert(w);
        // Shown during the modal window's own show event, before its window appears, so the
        // modal window ends up above the dimmer.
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
