#include "foundation/ui/widgets/AppStyle.h"
#include "foundation/text/FoundationNamespace.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextEdit>

namespace foundation {

namespace {

bool isReadOnlyMemo(const QWidget *w, bool *readOnly)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w)) {
        *readOnly = plain->isReadOnly();
        return true;
    }
    if (const auto *rich = qobject_cast<const QTextEdit *>(w)) {
        *readOnly = rich->isReadOnly();
        return true;
    }
    return false;
}

// A memo the user may not change is drawn on the window's colour, so it does not invite typing;
// it follows the memo when a screen switches it later.
void showMemoState(QWidget *memo, bool readOnly)
{
    static const char kOwnBase[] = "velnoraEditableBase";
    QPalette pal = memo->palette();
    const QVariant own = memo->property(kOwnBase);
    if (readOnly) {
        if (!own.isValid())
            memo->setProperty(kOwnBase, pal.color(QPalette::Base));
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    } else {
        if (!own.isValid())
            return;
        pal.setColor(QPalette::Base, own.value<QColor>());
        memo->setProperty(kOwnBase, QVariant());
    }
    memo->setPalette(pal);
}

class MemoWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ReadOnlyChange) {
            auto *w = static_cast<QWidget *>(watched);
            bool readOnly = false;
            if (isReadOnlyMemo(w, &readOnly))
                showMemoState(w, readOnly);
        }
        return false;
    }
};

class ProgramStyle : public QProxyStyle
{
public:
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        bool readOnly = false;
        if (!isReadOnlyMemo(widget, &readOnly))
            return;
        widget->removeEventFilter(&m_memos);
        widget->installEventFilter(&m_memos);
        showMemoState(widget, readOnly);
    }
    using QProxyStyle::polish;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // A painter starts in the program's direction: a combo box laid out left to right (the
        // file dialog's folder box) drew its path mirrored, the slash at the far end.
        if (element != CE_ComboBoxLabel || painter->layoutDirection() == option->direction) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }

private:
    MemoWatcher m_memos;
};

} // namespace

namespace AppStyle {

void install()
{
    if (dynamic_cast<ProgramStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new ProgramStyle);
}

} // namespace AppStyle

} // namespace foundation
