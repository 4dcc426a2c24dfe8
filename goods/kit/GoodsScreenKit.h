#pragma once
// What the goods screens share: the warehouse-mode refusal, the status texts, the delete question.

#include <QString>

class QAction;
class QLabel;
class QWidget;
struct SaveOutcome;

namespace goods {

// With the warehouse switch on (read at each call) shows "در حالت ارتباط با حسابداری این گزینه
// قابل استفاده نیست." and returns true: the command does nothing else.
bool refusedInWarehouseMode();

void showSaved(QLabel *status);                        // "اطلاعات ذخیره شد." green, 1000 ms
void showDeleted(QLabel *status);                      // "یک ردیف حذف شد." green, 1000 ms
void showRefused(QLabel *status, const QString &text); // red, 3000 ms
// "آیا از حذف مطمئن هستید؟" (Warning, Yes/No); true on Yes.
bool askDelete();
// A delete's outcome on the status line: deleted in green, refused in red.
bool showDeleteOutcome(QLabel *status, const SaveOutcome &outcome);

// The Delete key in `list` triggers `action` (while it is enabled).
void deleteKeyRuns(QWidget *list, QAction *action);

} // namespace goods
