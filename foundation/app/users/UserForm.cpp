/*
 * Lists the users of one group, or of all groups above 0, and starts new, edit and delete from the
 * list. The group box is the only filter: a change in it makes loadList run a new query, while the
 * three actions refresh the query already in the grid. New and edit hand over to TUserEditForm,
 * which does its own saving; delete goes straight to UsersData after a confirmation.
 */
#include "foundation/app/users/UserForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/users/UserEditForm.h"
#include "foundation/app/users/UsersData.h"
#include "foundation/core/session/Session.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

TUserForm::TUserForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::User.name());
    setWindowTitle(QStringLiteral("لیست کاربران"));

    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbGroupUser"));
    m_group->setMinimumWidth(220);
    // The blank first entry stands for no filter: its data converts to 0 in chosenGroup, and
    // userList then returns every group above 0.
    m_group->addItem(QString(), QString());
    TLib::CreateUserGroupList(m_group);

    m_grid = new ListGrid({{QStringLiteral("UserId"), QStringLiteral("شماره"), 80},
                           {QStringLiteral("Name"), QStringLiteral("نام"), 160},
                           {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 200},
                           {QStringLiteral("GroupName"), QStringLiteral("گروه کاربری"), 180},
                           {QStringLiteral("UserName"), QStringLiteral("نام کاربری"), 160}},
                          QStringLiteral("UserId"), this);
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

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("گروه کاربری :"), this));
    top->addWidget(m_group);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    // The actions sit at one end and the return button at the other, with the status label
    // stretching between them.
    for (QAction *a : {aNew, aEdit, aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Connected after the box is filled, so adding the entries does not run the query; the call
    // below loads the list once.
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { loadList(); });
    loadList();
}

// Gives 0 when the entry's data is no number or nothing is selected, which userList treats as no
// filter.
qint64 TUserForm::chosenGroup() const
{
    return m_group->currentData().toLongLong();
}

void TUserForm::loadList()
{
    m_grid->Run(UsersData::userList(chosenGroup()));
}

void TUserForm::aNewExecute()
{
    // A new user starts in the group being viewed; with no filter that is 0, so no group is
    // preselected.
    TUserEditForm editor(UserEditInput{0, chosenGroup()});
    TLib::ShowDialog(&editor);
    // Refreshed without asking how the dialog ended, because a new user may already be stored when
    // it is closed at the picture step.
    m_grid->Refresh();
}

void TUserForm::aEditExecute()
{
    // The row is -1 when nothing is selected, and there is no user to open.
    if (m_grid->currentRow() < 0)
        return;
    // The group is left at 0 because the editor reads it only for a new user; an existing one
    // brings the stored group.
    TUserEditForm editor(UserEditInput{m_grid->currentValue(QStringLiteral("UserId")).toLongLong(), 0});
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

void TUserForm::aDeleteExecute()
{
    // Order matters below: a row must be selected, it must not be the logged-in user, and only
    // then is the question asked.
    if (m_grid->currentRow() < 0)
        return;
    const qint64 userId = m_grid->currentValue(QStringLiteral("UserId")).toLongLong();
    // Deleting oneself would end the session's user mid-work and could leave nobody to log in.
    if (userId == session().CurrentUserId) {
        TLib::showStatus(m_status, TLib::Status::Refused, QStringLiteral("کاربری که با آن وارد شده اید حذف نمی شود."));
        return;
    }
    if (!TLib::Message(QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    try {
        UsersData::deleteUser(userId);
    } catch (const std::exception &e) {
        // deleteUser reports failure by throwing. The error is shown in a box and in the status
        // line, and the grid keeps its rows.
        FailureReport(this, QStringLiteral("شماره کاربری"), FailureShown::BoxAndStatus, m_status).reportError(e);
        return;
    }
    m_grid->Refresh();
}

} // namespace foundation
