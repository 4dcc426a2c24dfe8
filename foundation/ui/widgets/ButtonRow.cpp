/*
 * Fills the row once, in the constructor; m_buttons records the action buttons as they are added,
 * so its order matches the layout's.
 */
#include "foundation/ui/widgets/ButtonRow.h"

#include "foundation/ui/lib/TLibUi.h"

#include <QLabel>
#include <QPushButton>

namespace foundation {

ButtonRow::ButtonRow(QWidget *owner, const QList<QAction *> &actions, QAction *back, QLabel *status)
{
    for (QAction *a : actions) {
        if (!a)
            continue;
        m_buttons << TLib::actionButton(a, owner);
        addWidget(m_buttons.last());
    }
    // Exactly one item takes the free width: the status line or an empty stretch.
    if (status)
        addWidget(status, 1);
    else
        addStretch();
    if (back)
        addWidget(TLib::actionButton(back, owner));
}

} // namespace foundation
