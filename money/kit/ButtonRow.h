#pragma once
// The row of buttons under a money list screen: its own actions from the right, the return
// button (when given) at the far left.

#include "money/data/FoundationNamespaces.h"

#include <QList>

class QAction;
class QHBoxLayout;
class QWidget;

namespace money {

QHBoxLayout *buttonRow(QWidget *form, const QList<QAction *> &actions, QAction *back);

} // namespace money
