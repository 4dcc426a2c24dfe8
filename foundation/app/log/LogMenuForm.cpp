#include "foundation/app/log/LogMenuForm.h"
#include "foundation/ui/Look.h"

#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TLogMenuForm::TLogMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LogMenuForm"));
    setWindowTitle(QStringLiteral("عملکرد کاربران"));

    // The menu replaces itself in the tab; TLib::show releases it once the handler returns.
    QAction *online =
        TLib::addScreenAction(this, QStringLiteral("aLogOnline"), QStringLiteral("نمایش زنده عملکرد کاربران"), {},
                              [] { TLib::show(QStringLiteral("LogOnlineForm")); });
    QAction *full = TLib::addScreenAction(this, QStringLiteral("aLog"), QStringLiteral("مشاهده کامل عملکرد کاربران"),
                                          {}, [] { TLib::show(QStringLiteral("LogForm")); });
    QAction *back = TLib::addReturnAction(this, QStringLiteral("MainMenuForm"));

    auto *column = new QVBoxLayout;
    const auto addButton = [this, column](QAction *action) {
        QPushButton *b = TLib::actionButton(action, this);
        b->setMinimumSize(Look::kMenuButtonWidth, Look::kMenuButtonHeight);
        column->addWidget(b);
    };
    addButton(online);
    addButton(full);
    column->addSpacing(24);
    addButton(back);
    ScreenLayout::threeByThree(this)->addLayout(column, 1, 1);
}
