/*
 * Shows a centred column of buttons that lead to the live log, the full log or back to the main
 * menu. Each button stands for a screen action, and the two log actions open their screen through
 * TLib::show.
 */
#include "foundation/app/log/LogMenuForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

TLogMenuForm::TLogMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::LogMenu.name());
    setWindowTitle(QStringLiteral("عملکرد کاربران"));

    // The menu replaces itself in the tab; TLib::show releases it once the handler returns.
    QAction *online =
        TLib::addScreenAction(this, QStringLiteral("aLogOnline"), QStringLiteral("نمایش زنده عملکرد کاربران"), {},
                              [] { TLib::show(foundation::screens::LogOnline); });
    QAction *full = TLib::addScreenAction(this, QStringLiteral("aLog"), QStringLiteral("مشاهده کامل عملکرد کاربران"),
                                          {}, [] { TLib::show(foundation::screens::Log); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());

    auto *column = new QVBoxLayout;
    // The size is a minimum, so a longer caption can still widen its button. The calls below fix
    // the order from top to bottom.
    const auto addButton = [this, column](QAction *action) {
        QPushButton *b = TLib::actionButton(action, this);
        b->setMinimumSize(Look::kMenuButtonWidth, Look::kMenuButtonHeight);
        column->addWidget(b);
    };
    addButton(online);
    addButton(full);
    column->addSpacing(24);
    addButton(back);
    // Cell (1, 1) is the middle of the three by three grid, counting from 0. Adding the column
    // there also hands its ownership to the grid layout.
    ScreenLayout::threeByThree(this)->addLayout(column, 1, 1);
}

} // namespace foundation
