#pragma once
// The goods commands the goods screen and a shop's goods screen share.

#include <QtGlobal>

class ListGrid;
class QAction;
class QLabel;
class QWidget;

namespace goods {

// Opens the good editor on `code` (0: a new good), then reads the list again.
void editGood(ListGrid *goods, qint64 code, QWidget *parent);
// Opens the editor on the good chosen in the list; nothing without one.
void editChosenGood(ListGrid *goods, QWidget *parent);
// Deletes the good chosen in the list: refused in warehouse mode, asked first, the outcome on the
// status line, the list read again after a delete.
void deleteChosenGood(ListGrid *goods, QLabel *status, QWidget *form, const QAction *deleteAction);

} // namespace goods
