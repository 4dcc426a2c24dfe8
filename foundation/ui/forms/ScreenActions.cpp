#include "foundation/ui/forms/ScreenActions.h"

#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QWidget>

namespace {
const char *const kDeniedProperty = "velnoraDenied";
const char *const kUnavailableProperty = "velnoraUnavailable";
} // namespace

namespace TLib {

QAction *addScreenAction(QWidget *screen, const QString &name, const QString &caption, const QKeySequence &shortcut,
                         const std::function<void()> &handler)
{
    auto *action = new QAction(caption, screen);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    screen->addAction(action);
    if (handler)
        QObject::connect(action, &QAction::triggered, screen, handler);
    return action;
}

QAction *addReturnAction(QWidget *screen, const QString &backTo, const QKeySequence &shortcut)
{
    // TLib::show releases the screen once this handler has returned.
    return addScreenAction(screen, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), shortcut,
                           [backTo] { TLib::show(backTo); });
}

void setActionPermitted(QAction *action, bool permitted)
{
    action->setProperty(kDeniedProperty, !permitted);
    // A permission never switches on an action the screen has switched off for now.
    action->setEnabled(permitted && !action->property(kUnavailableProperty).toBool());
}

bool isActionPermitted(const QAction *action)
{
    return !action->property(kDeniedProperty).toBool();
}

void setActionAvailable(QAction *action, bool available)
{
    action->setProperty(kUnavailableProperty, !available);
    action->setEnabled(available && isActionPermitted(action));
}

} // namespace TLib
