#pragma once

#include <QLineEdit>

class QToolButton;

namespace calendar {

// A single-line edit with a push button embedded at its trailing end (left in a right-to-left
// edit); the button never takes the focus and the text never runs under it.
class TCustomButtonEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCustomButtonEdit(QWidget *parent = nullptr);

    QToolButton *Button() const { return m_Button; }

    bool VisibleLayoutSwitch() const { return m_VisibleLayoutSwitch; }
    void setVisibleLayoutSwitch(bool value) { m_VisibleLayoutSwitch = value; }

protected:
    // What a click on the embedded button does.
    virtual void buttonClick() = 0;

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeButton();

    QToolButton *m_Button = nullptr;
    bool m_VisibleLayoutSwitch = true;
};

} // namespace calendar
