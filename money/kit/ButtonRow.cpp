/*
 * Places one button per action in list order, then a stretch that takes the spare width, so a
 * given return button ends at the far edge.
 */
#include "money/kit/ButtonRow.h"

#include "foundation/ui/lib/TLibUi.h"
#include "money/data/FoundationNamespaces.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace money {

QHBoxLayout *buttonRow(QWidget *form, const QList<QAction *> &actions, QAction *back)
{
    auto *row = new QHBoxLayout;
    for (QAction *a : actions)
        row->addWidget(TLib::actionButton(a, form));
    row->addStretch();
    if (back)
        row->addWidget(TLib::actionButton(back, form));
    return row;
}

} // namespace money
