/*
 * Lists the user groups in a grid and runs the new, edit and delete actions on them. New and edit
 * open the same editor dialog and differ in the id they hand over, 0 or that of the current row.
 * Each then refreshes the grid, whatever the dialog's result was. Delete works without the editor:
 * it asks first, deletes by the current row's id, and refreshes when that succeeds.
 */
#include "foundation/app/users/GroupUserForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/users/GroupUserEditForm.h"
#include "foundation/app/users/UsersData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

TGroupUserForm::TGroupUserForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::GroupUser.name());
    setWindowTitle(QStringLiteral("لیست گروه هاي كاربري"));

    // The edit and delete actions read the row's id by the column name GroupUserId, so renaming it
    // here means renaming it there.
    m_grid = new ListGrid({{QStringLiteral("GroupUserId"), QStringLiteral("شماره"), 80},
                           {QStringLiteral("GroupName"), QStringLiteral("گروه کاربری"), 220},
                           {QStringLiteral("Comment"), QStringLiteral("شرح مسئولیت"), 360}},
                          QStringLiteral("GroupUserId"), this);
    m_grid->setRowCountVisible(true);
    m_grid->setRowCountPrefix(QStringLiteral("تعداد کاربران : "));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    TLib::keepButtonsInPlace(m_status);
    m_status->hide();

    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::SecurityMenu.name(), TLib::kReturnKey);

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    // Stretch 1 hands the spare width to the status label and puts the return button at the far
    // end of the row.
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    m_grid->Run(UsersData::groupList());
}

void TGroupUserForm::aNewExecute()
{
    TGroupUserEditForm editor(GroupUserEditInput{0});
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

void TGroupUserForm::aEditExecute()
{
    // Without a current row there is no id to edit, and an id of 0 would open the editor for a new
    // group.
    if (m_grid->currentRow() < 0)
        return;
    TGroupUserEditForm editor(GroupUserEditInput{m_grid->currentValue(QStringLiteral("GroupUserId")).toLongLong()});
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

void TGroupUserForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    if (!TLib::Message(QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    try {
        UsersData::deleteGroup(m_grid->currentValue(QStringLiteral("GroupUserId")).toLongLong());
    } catch (const std::exception &e) {
        // The exception is handled here because Qt does not support one leaving a slot through its
        // event loop. Returning at once skips the refresh, so the list stays as it was beside the
        // message.
        FailureReport(this, QStringLiteral("گروه کاربری "), FailureShown::BoxAndStatus, m_status).reportError(e);
        return;
    }
    m_grid->Refresh();
}

} // namespace foundation
