#include "foundation/app/log/LogMenuForm.h"

#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TLogMenuForm::TLogMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LogMenuForm"));
    setWindowTitle(QStringLiteral("عملکرد کاربران"));

    auto *online = new QAction(QStringLiteral("نمایش زنده عملکرد کاربران"), this);
    online->setObjectName(QStringLiteral("aLogOnline"));
    auto *full = new QAction(QStringLiteral("مشاهده کامل عملکرد کاربران"), this);
    full->setObjectName(QStringLiteral("aLog"));
    auto *back = new QAction(QStringLiteral("بازگشت"), this);
    back->setObjectName(QStringLiteral("aReturn"));
    addActions({online, full, back});
    // The menu replaces itself in the tab; TLib::show releases it once the handler returns.
    connect(online, &QAction::triggered, this, [] { TLib::show(QStringLiteral("LogOnlineForm")); });
    connect(full, &QAction::triggered, this, [] { TLib::show(QStringLiteral("LogForm")); });
    connect(back, &QAction::triggered, this, [] { TLib::show(QStringLiteral("MainMenuForm")); });

    auto *column = new QVBoxLayout;
    const auto addButton = [this, column](QAction *action) {
        QPushButton *b = TLib::ActionButton(action, this);
        b->setMinimumSize(260, 48);
        column->addWidget(b);
    };
    addButton(online);
    addButton(full);
    column->addSpacing(24);
    addButton(back);
    ScreenLayout::threeByThree(this)->addLayout(column, 1, 1);
}
