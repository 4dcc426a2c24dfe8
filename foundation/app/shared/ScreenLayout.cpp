/*
 * Builds the grid that keeps a screen's content centred, and on top of it a white screen with a
 * framed panel in the middle cell.
 */
#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/Look.h"

#include <QFrame>
#include <QGridLayout>

namespace foundation {

namespace ScreenLayout {

QGridLayout *threeByThree(QWidget *screen)
{
    auto *grid = new QGridLayout(screen);
    // Row and column 1 keep stretch 0, so spare room is split evenly around the content.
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
    // The name selector keeps the border off frames and labels placed inside the panel.
    panel->setStyleSheet(QLatin1Char('#') + panelName +
                         QStringLiteral(" { background: %1; border: 1px solid %2; }")
                             .arg(Look::css(Look::kPanel), Look::css(Look::kPanelBorder)));
    threeByThree(screen)->addWidget(panel, 1, 1);
    return panel;
}

} // namespace ScreenLayout

} // namespace foundation
