#pragma once
// The row of buttons under a list or a form: a button for each action from the leading edge, then
// the free width (taken by the status line when one is given), then the return button at the far
// end when one is given. Each button is TLib::actionButton, enabled exactly while its action is.
//
//   layout->addLayout(new ButtonRow(this, {aNew, aEdit, aDelete}, back));

#include "foundation/text/FoundationNamespace.h"

#include <QHBoxLayout>
#include <QList>

class QAction;
class QLabel;
class QPushButton;

namespace foundation {

class ButtonRow : public QHBoxLayout
{
public:
    // `owner` parents the buttons; a null action is left out.
    ButtonRow(QWidget *owner, const QList<QAction *> &actions, QAction *back = nullptr, QLabel *status = nullptr);

    // The buttons of the actions, in their order (the return button not among them).
    const QList<QPushButton *> &buttons() const { return m_buttons; }

private:
    QList<QPushButton *> m_buttons;
};

} // namespace foundation
