#pragma once
// The dimmer (TDimmerForm): a light-grey veil, alpha 200 of 255, painted over the whole main
// window while a modal window is open. It is a child of the main window rather than a window of
// its own: a translucent fill inside the same window needs neither a compositor nor a window
// manager, and cannot end up above the dialog it dims for. ModalWatcher shows and hides it for
// every modal window of the application (dialogs, message boxes, Qt's own boxes) once
// programSettings().UseDimmer is on, and makes each of them transient for the main window.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/Look.h"
#include <QColor>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace foundation {

class TDimmerForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDimmerForm(QWidget *mainWindow);

    // The veil's colour: light grey (217, 217, 225) at alpha 200.
    static QColor veil() { return Look::kVeil; }

    // Covers the main window (its whole client area, menu and status bar included) and shows.
    void Display();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class ModalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ModalWatcher(TDimmerForm *dimmer, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<TDimmerForm> m_dimmer;
    QSet<QWidget *> m_open;
};

} // namespace foundation
