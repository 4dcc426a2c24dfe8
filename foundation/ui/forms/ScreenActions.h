#pragma once
// A screen's actions, made in one line each. The action's object name is the one the permission
// rows use (table Action), so it is added to the screen where TLib::SecureForm finds it; its
// button is TLib::actionButton (enabled exactly while the action is).
//
//   QAction *save = TLib::addScreenAction(this, "aSave", "ذخیره", QKeySequence(Qt::CTRL | Qt::Key_S),
//                                         [this] { aSaveExecute(); });
//   TLib::addReturnAction(this, QStringLiteral("MainMenuForm"));

#include "foundation/text/FoundationNamespace.h"

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace foundation::TLib {

// Shortcuts shared by the editing screens.
inline const QKeySequence kNewKey{Qt::CTRL | Qt::Key_N};
inline const QKeySequence kEditKey{Qt::CTRL | Qt::Key_E};
inline const QKeySequence kSaveKey{Qt::CTRL | Qt::Key_S};
inline const QKeySequence kDeleteKey{Qt::CTRL | Qt::Key_Delete};
inline const QKeySequence kCancelKey{Qt::ALT | Qt::Key_Backspace};
inline const QKeySequence kReturnKey{Qt::Key_Escape};

// A new action of `screen`, named, captioned, with an optional shortcut (active while the
// screen has focus) and its handler.
QAction *addScreenAction(QWidget *screen, const QString &name, const QString &caption, const QKeySequence &shortcut,
                         const std::function<void()> &handler);

// The shared "بازگشت" (aReturn): hosts `backTo` in the main tab.
QAction *addReturnAction(QWidget *screen, const QString &backTo, const QKeySequence &shortcut = {});

// Called by SecureForm: the group's permission for the action, which also sets its state (an
// action the screen has made unavailable stays off).
void setActionPermitted(QAction *action, bool permitted);
bool isActionPermitted(const QAction *action);
// Enables the action when `available` and the group may use it; disables it otherwise.
void setActionAvailable(QAction *action, bool available);

} // namespace foundation::TLib
