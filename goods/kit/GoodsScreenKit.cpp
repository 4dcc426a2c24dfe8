/*
 * Small helpers that give the goods screens the same messages, columns, layout and keys. Outcomes
 * of a save or delete come in as a SaveOutcome and are sorted here into a box, the status line or
 * both, so a screen passes the outcome on and acts on the returned bool. The status label made by
 * statusLabel() starts hidden and is the one that the green messages and the failure report write
 * to when a screen hands it to them.
 */
#include "goods/kit/GoodsScreenKit.h"

#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/FieldChecks.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

namespace goods {

bool refusedInWarehouseMode()
{
    if (!accountingLink().ParsianAnbarActive)
        return false;
    TLib::Message(QStringLiteral("در حالت ارتباط با حسابداری این گزینه قابل استفاده نیست."), IMsgType::Information,
                  IMsgButton::Ok);
    return true;
}

void showSaved(QLabel *status)
{
    TLib::InformationLabel(status, QStringLiteral("اطلاعات ذخیره شد."), TLib::clGreen, 1000);
}

void showDeleted(QLabel *status)
{
    TLib::InformationLabel(status, QStringLiteral("یک ردیف حذف شد."), TLib::clGreen, 1000);
}

void showSaveFailure(const FailureReport &failures, const SaveOutcome &outcome, const QString &refusalInBox)
{
    // The empty check matters because refusalInBox is empty by default and would otherwise equal
    // an outcome without error text. Past this case, a non-empty detail selects box and status
    // line, an empty one the status line alone.
    if (!refusalInBox.isEmpty() && outcome.errorText == refusalInBox)
        TLib::Message(outcome.errorText, IMsgType::Error, IMsgButton::Ok);
    else
        failures.reportFailure(outcome, outcome.detail.isEmpty() ? FailureShown::Status : FailureShown::BoxAndStatus);
}

bool fieldsPass(FieldChecks *checks, QLabel *status)
{
    if (checks->passes(status))
        return true;
    TLib::Message(QStringLiteral("اطلاعات ورودی دارای اشکال است"), IMsgType::Information, IMsgButton::Ok);
    return false;
}

bool askDelete()
{
    return TLib::Message(QStringLiteral("آیا از حذف مطمئن هستید؟"), IMsgType::Warning, IMsgButton::YesNo);
}

void tellAlreadyDeleted()
{
    TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
}

bool showDeleteOutcome(const FailureReport &failures, const SaveOutcome &outcome)
{
    if (!outcome.ok()) {
        showSaveFailure(failures, outcome);
        return false;
    }
    // An ok outcome with key 0 means that the row was already gone. It still returns true, because
    // the list on screen holds a row that no longer exists and has to be read again.
    if (outcome.key == 0)
        tellAlreadyDeleted();
    else
        showDeleted(failures.status());
    return true;
}

QLabel *statusLabel(QWidget *parent)
{
    auto *status = new QLabel(parent);
    status->setObjectName(QStringLiteral("lblStatus"));
    status->hide();
    TLib::keepButtonsInPlace(status);
    return status;
}

GridColumn column(const char *field, const char *caption, int width, FooterKind footer, bool money)
{
    if (money)
        return moneyColumn(field, caption, width, footer);
    // Field names are plain Latin, while captions are Persian and have to be decoded as UTF-8.
    GridColumn c(QString::fromLatin1(field), QString::fromUtf8(caption), width);
    c.footer = footer;
    return c;
}

GridColumn stockColumn(int width)
{
    GridColumn c(QStringLiteral("Number"), QStringLiteral("موجودی"), width);
    c.negativeRed = true;
    return c;
}

QList<QWidget *> layOutListScreen(QWidget *screen, QWidget *master, QWidget *detail, const QList<QAction *> &actions,
                                  QAction *back, QLabel *status)
{
    auto *split = new QSplitter(Qt::Horizontal, screen);
    split->addWidget(master);
    split->addWidget(detail);
    // The first list keeps the default factor 0, so width gained when the window grows goes to the
    // second.
    split->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(screen);
    // The title is copied once from the window title, so the screen has to set that before this
    // call.
    auto *title = new QLabel(screen->windowTitle(), screen);
    title->setFont(Look::titleFont(14));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(split, 1);
    auto *row = new ButtonRow(screen, actions, back, status);
    layout->addLayout(row);
    return {row->buttons().begin(), row->buttons().end()};
}

namespace {

// Event filter that turns the Delete key in one list into an action. The list is its parent and so
// deletes it; the action is only borrowed and has to live as long as the list does.
class DeleteKey : public QObject
{
public:
    DeleteKey(QWidget *list, QAction *action) : QObject(list), m_action(action) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other events, and Delete while the action is disabled, return false and go on to the
        // list. Modifiers are not looked at, so Shift+Delete counts as well.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Delete ||
            !m_action->isEnabled())
            return false;
        m_action->trigger();
        return true;
    }

private:
    QAction *m_action;
};

} // namespace

void deleteKeyRuns(QWidget *list, QAction *action)
{
    // No pointer is kept, as the list owns the filter.
    new DeleteKey(list, action);
}

} // namespace goods
