#include "foundation/app/log/LogMenuForm.h"

#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *actionButton(QAction *action, QWidget *parent)
{
    auto *b = new QPushButton(action->text(), parent);
    b->setMinimumSize(260, 48);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, b, &QPushButton::setEnabled);
    return b;
}

} // namespace

TLogMenuForm::TLogMenuForm(QWidget *parent)
    : QWidget(parent)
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
    column->addWidget(actionButton(online, this));
    column->addWidget(actionButton(full, this));
    column->addSpacing(24);
    column->addWidget(actionButton(back, this));
    auto *grid = new QGridLayout(this);
    grid->addLayout(column, 1, 1);
    for (int i : {0, 2}) {
        grid->setRowStretch(i, 1);
        grid->setColumnStretch(i, 1);
    }
}
