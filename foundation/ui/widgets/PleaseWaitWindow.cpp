/*
 * Shows a fixed-size notice above other windows without activating it. The constructor only builds
 * it; display() places, shows and paints it, and may be called again while it is visible.
 */
#include "foundation/ui/widgets/PleaseWaitWindow.h"
#include "foundation/text/FoundationNamespace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace foundation {

TPleasewaitForm::TPleasewaitForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PleasewaitForm"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(301, 127);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    for (const QString &line :
         {QStringLiteral("برنامه درحال پردازش اطلاعات است "), QStringLiteral("لطفا تا پایان عملیات منتظر بمانید")}) {
        auto *label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}

void TPleasewaitForm::display(QWidget *over)
{
    QRect area = over ? over->frameGeometry() : QRect();
    // Without a window to centre on, or with an empty frame, the primary screen's free area is
    // used.
    if (!area.isValid() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect r(QPoint(), size());
    r.moveCenter(area.center());
    move(r.topLeft());
    // A window shown anew comes up on top; one already shown may lie under another by now.
    const bool shown = isVisible();
    show();
    if (shown)
        raise();
    // Paints now; update() would wait for the event loop, which a long operation on this thread
    // holds up.
    repaint();
}

} // namespace foundation
