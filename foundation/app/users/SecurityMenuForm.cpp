/*
 * Builds the users menu as a column of buttons, each but the return button with an explanation
 * beside it. The constructor creates three actions that open other screens through TLib::show and
 * one that returns to the main menu, borrows the log action from the main window, and lays them
 * all out with one running row counter. The form keeps no fields; its work is done in the handlers
 * of the actions.
 */
#include "foundation/app/users/SecurityMenuForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace foundation {

namespace {

// A disabled stand-in when no main window holds the log action (the screen opened on its own).
QAction *mainWindowLogAction(QWidget *screen)
{
    // With no main window, or one without aLogMenu, the search gives nullptr and the disabled
    // action below takes its place, so the caller can build its button without a null check.
    QWidget *main = TLib::mainWindow();
    QAction *log = main ? main->findChild<QAction *>(QStringLiteral("aLogMenu")) : nullptr;
    if (log)
        return log;
    // Parented to the screen, so it is deleted with it; an action that was found stays with its
    // own parent.
    log = new QAction(QStringLiteral("عملکرد کاربران"), screen);
    log->setEnabled(false);
    return log;
}

} // namespace

TSecurityMenuForm::TSecurityMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::SecurityMenu.name());
    setWindowTitle(QStringLiteral("امور کاربران"));

    // The menu replaces itself in the tab; TLib::show releases it once the handler returns.
    QAction *users = TLib::addScreenAction(this, QStringLiteral("aUser"), QStringLiteral("کاربران برنامه"), {},
                                           [] { TLib::show(foundation::screens::User); });
    QAction *groups = TLib::addScreenAction(this, QStringLiteral("aGroupUser"), QStringLiteral("گروههای کاربری"), {},
                                            [] { TLib::show(foundation::screens::GroupUser); });
    QAction *permissions = TLib::addScreenAction(this, QStringLiteral("aPermission"), QStringLiteral("دسترسی کاربران"),
                                                 {}, [] { TLib::show(foundation::screens::Permission); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int row = 0;
    // Moves row on by reference after each call, so the order of the calls is the order on screen.
    const auto addRow = [this, grid, &row](QAction *action, const QString &explanation) {
        QPushButton *b = TLib::actionButton(action, this);
        b->setMinimumSize(Look::kMenuRowButtonWidth, Look::kMenuRowButtonHeight);
        grid->addWidget(b, row, 0);
        auto *text = new QLabel(explanation, this);
        text->setWordWrap(true);
        text->setMinimumWidth(480);
        grid->addWidget(text, row, 1);
        ++row;
    };
    addRow(users, QStringLiteral("در این قسمت کاربران نرم افزار تعریف می شوند."));
    addRow(groups, QStringLiteral("در این قسمت نقش و نوع کاربران تعریف می شوند."));
    addRow(permissions,
           QStringLiteral("در این قسمت دستری گروه های کاربری به فرم ها و کلید های هر فرم تنظیم می گردد ."));
    addRow(mainWindowLogAction(this), QStringLiteral("در این قسمت عملکرد کاربران در نرم افزار مشاهده می شود."));
    // The four rows above took 0 to 3: row 4 becomes an empty gap and row 5 holds the return
    // button.
    grid->setRowMinimumHeight(row++, 16);
    QPushButton *backButton = TLib::actionButton(back, this);
    backButton->setMinimumSize(Look::kMenuRowButtonWidth, Look::kMenuRowButtonHeight);
    grid->addWidget(backButton, row, 0);
    ScreenLayout::threeByThree(this)->addLayout(grid, 1, 1);
}

} // namespace foundation
