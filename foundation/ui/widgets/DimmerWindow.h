#pragma once
// The dimmer (TDimmerForm): a borderless light-grey window, alpha 200 of 255, laid exactly over
// the main window while a modal window is open. ModalWatcher shows and hides it for every modal
// window of the application (dialogs, message boxes, Qt's own boxes) once programSettings().UseDimmer is on.

#include <QPointer>
#include <QSet>
#include <QWidget>

class TDimmerForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDimmerForm(QWidget *mainWindow);

    // Places itself over the main window (same position and size) and shows.
    void Display();

private:
    QPointer<QWidget> m_mainWindow;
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
