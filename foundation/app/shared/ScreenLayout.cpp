#include "foundation/app/shared/ScreenLayout.h"

#include <QFrame>
#include <QGridLayout>

namespace ScreenLayout {

QGridLayout *threeByThree(QWidget *screen)
{
    auto *grid = new QGridLayout(screen);
    for (int i : {0, 2}) {
        grid->setRowStretch(i, 1);
        grid->setColumnStretch(i, 1);
    }
    return grid;
}

QFrame *middlePanel(QWidget *screen, const QString &panelName)
{
    screen->setAutoFillBackground(true);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, Qt::white);
    screen->setPalette(pal);

    auto *panel = new QFrame(screen);
    panel->setObjectName(panelName);
    panel->setStyleSheet(QLatin1Char('#') + panelName +
                         QStringLiteral(" { background: #f4f6f8; border: 1px solid #b8b8b8; }"));
    threeByThree(screen)->addWidget(panel, 1, 1);
    return panel;
}

} // namespace ScreenLayout
