#include "foundation/ui/forms/ScreenActions.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace foundation {

namespace {
const char *const kDeniedProperty = "velnoraDenied";
const char *const kUnavailableProperty = "velnoraUnavailable";

// A screen's Escape shortcut also matches while one of its drop-down lists is open; the user
// pressing Escape there means the list, so the list takes the key and the screen stays.
class PopupKeepsEscape : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        if (static_cast<QKeyEvent *>(event)->keyCombination() != TLib::kReturnKey[0])
            return false;
        event->accept();
        return true;
    }
};

void keepEscapeForPopups()
{
    static PopupKeepsEscape *filter = nullptr;
    if (!filter && qApp) {
        filter = new PopupKeepsEscape(qApp);
        qApp->installEventFilter(filter);
    }
}
} // namespace

} // namespace foundation

namespace foundation::TLib {

QAction *addScreenAction(QWidget *screen, const QString &name, const QString &caption, const QKeySequence &shortcut,
                         const std::function<void()> &handler)
{
    auto *action = new QAction(caption, screen);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (shortcut == kReturnKey)
            keepEscapeForPopups();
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
    // Its buttons show why it is off (actionButton follows the tooltip of a denied action).
    action->setToolTip(permitted ? QString()
                                 : QStringLiteral("این دکمه برای گروه کاربری شما بسته است؛ مدیر سیستم آن را در "
                                                  "«امکانات»، «امور كاربران»، دسترسی گروه باز می کند."));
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

} // namespace foundation::TLib
