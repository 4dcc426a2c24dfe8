#include "goods/kit/GoodsScreenKit.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QKeyEvent>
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

void showRefused(QLabel *status, const QString &text)
{
    TLib::InformationLabel(status, text, TLib::clRed, 3000);
}

bool askDelete()
{
    return TLib::Message(QStringLiteral("آیا از حذف مطمئن هستید؟"), IMsgType::Warning, IMsgButton::YesNo);
}

bool showDeleteOutcome(QLabel *status, const SaveOutcome &outcome)
{
    if (!outcome.ok()) {
        showRefused(status, outcome.errorText);
        return false;
    }
    showDeleted(status);
    return true;
}

namespace {

class DeleteKey : public QObject
{
public:
    DeleteKey(QWidget *list, QAction *action) : QObject(list), m_action(action) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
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
    new DeleteKey(list, action);
}

} // namespace goods
