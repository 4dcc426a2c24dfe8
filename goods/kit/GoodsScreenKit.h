#pragma once
// What the goods screens share: the warehouse-mode refusal, the status texts, the delete question.

#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/grid/GridTypes.h"

#include <QList>
#include <QString>

class QAction;
class QBoxLayout;
class QLabel;
class QWidget;
namespace foundation {
class FailureReport;
class FieldChecks;
struct SaveOutcome;
} // namespace foundation

namespace goods {

// With the warehouse switch on (read at each call) shows "در حالت ارتباط با حسابداری این گزینه
// قابل استفاده نیست." and returns true: the command does nothing else.
bool refusedInWarehouseMode();

void showSaved(QLabel *status);   // "اطلاعات ذخیره شد." green, 1000 ms
void showDeleted(QLabel *status); // "یک ردیف حذف شد." green, 1000 ms
// A write that failed, told through the screen's `failures` (and its status line): the program's
// own refusal `refusalInBox` in a box; a failure written to the error log (it has the database's
// words, SaveOutcome::detail) in the error box with those words and red on the status line; any
// other refusal red on the status line.
void showSaveFailure(const FailureReport &failures, const SaveOutcome &outcome, const QString &refusalInBox = {});
// An editor's fields checked before its save: while one is red, "اطلاعات ورودی دارای اشکال است"
// in a box and false.
bool fieldsPass(FieldChecks *checks, QLabel *status);
// "آیا از حذف مطمئن هستید؟" (Warning, Yes/No); true on Yes.
bool askDelete();
// A delete that found its row gone (deleted at another workstation meanwhile; a goods delete's
// outcome ok with key 0): alreadyDeletedText() in a box.
void tellAlreadyDeleted();
// A delete's outcome: deleted in green on the status line, gone as tellAlreadyDeleted, else as
// showSaveFailure. True when the list is to be read again.
bool showDeleteOutcome(const FailureReport &failures, const SaveOutcome &outcome);

// The stock column "موجودی" (a stock below zero red, minus sign and all).
// A column with its footer; `money` shows "#,##0".
GridColumn column(const char *field, const char *caption, int width, FooterKind footer = FooterKind::None,
                  bool money = false);
GridColumn stockColumn(int width = 80);

// The status line of a screen (hidden until a text is shown), in a row of buttons.
QLabel *statusLabel(QWidget *parent);
// A hosted screen's frame: the title line, the two lists side by side (the second wider), then
// the buttons of `actions` (returned in their order), the status line and `back` at the far end.
QList<QWidget *> layOutListScreen(QWidget *screen, QWidget *master, QWidget *detail, const QList<QAction *> &actions,
                                  QAction *back, QLabel *status);

// The Delete key in `list` triggers `action` (while it is enabled).
void deleteKeyRuns(QWidget *list, QAction *action);

} // namespace goods
