#include "foundation/app/lists/ListScreenKit.h"

#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace ListKit {

QAction *action(QWidget *form, const char *objectName, const QString &caption, const QKeySequence &key,
                const QString &hint)
{
    QAction *a = TLib::addScreenAction(form, QString::fromLatin1(objectName), caption, key, {});
    // These screens are dialogs: the whole window answers the shortcut.
    a->setShortcutContext(Qt::WindowShortcut);
    if (!hint.isEmpty())
        a->setToolTip(hint);
    return a;
}

QPushButton *button(QAction *action, QWidget *parent)
{
    QPushButton *b = TLib::ActionButton(action, parent);
    b->setObjectName(QStringLiteral("btn_") + action->objectName());
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setToolTip(action->toolTip());
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

namespace {
class ShortcutKeeper : public QObject
{
public:
    ShortcutKeeper(const QKeySequence &key, QObject *parent) : QObject(parent), m_key(key) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (QKeySequence(key->keyCombination()) == m_key) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QKeySequence m_key;
};
} // namespace

void keepShortcut(QWidget *field, const QKeySequence &key)
{
    field->installEventFilter(new ShortcutKeeper(key, field));
}

void good(QLabel *status, const QString &text)
{
    TLib::InformationLabel(status, text, TLib::clGreen, 1000);
}

void bad(QLabel *status, const QString &text)
{
    TLib::InformationLabel(status, text, TLib::clRed, 3000);
}

bool askDelete()
{
    return TLib::Message(kAskDelete, IMsgType::Warning, IMsgButton::YesNo);
}

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("TitleLabel"));
    QFont font(QStringLiteral("B Titr"), 14);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace ListKit
