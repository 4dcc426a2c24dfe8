#include "foundation/app/lists/ListScreenKit.h"

#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace ListKit {

QAction *action(QWidget *form, const char *objectName, const QString &caption, const QKeySequence &key,
                const QString &hint)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(QString::fromLatin1(objectName));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    if (!hint.isEmpty())
        a->setToolTip(hint);
    form->addAction(a);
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
