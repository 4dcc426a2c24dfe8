#pragma once
#include "foundation/text/FoundationNamespace.h"
// Layouts shared by the full-tab screens that sit in the middle of the tab (login, home page,
// log menu).

class QFrame;
class QGridLayout;
class QString;
class QWidget;

namespace foundation {

namespace ScreenLayout {

// Lays `screen` out three by three, the outer rows and columns taking the spare room; the
// caller puts its content into cell (1, 1).
QGridLayout *threeByThree(QWidget *screen);

// A white screen laid out three by three with a light panel in a flat grey frame, named
// `panelName`, in the middle cell. Returns the panel for its content.
QFrame *middlePanel(QWidget *screen, const QString &panelName);

} // namespace ScreenLayout

} // namespace foundation
