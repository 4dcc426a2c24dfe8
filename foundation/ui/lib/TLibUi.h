#pragma once
// TLib, user-interface side: screen hosting, modal dialogs with the dimmer, the program's
// message box, status texts, the numeric input box, the please-wait window, and the group
// permissions of screens and actions. Everything runs on the user-interface thread.
//
// Start-up wiring (main window):
//   TLib::setMainWindow(this);          // dimmer, please-wait window, modal watcher
//   TLib::setHost(tabWidget, tabPage);  // where TLib::show puts the top-level screen
//   TLib::installUiHooks();             // error recorder boxes through TLib::Message
//   TLib::installKafoYe(this);          // Arabic-letter switch for everything in the window
//
// Permissions: table Form names a screen by its form name (the screen's objectName up to "_"),
// table Action its QActions by objectName ("aSave"); SecurityForm / SecurityAction hold per
// group 1 (allowed) or 0. The group id is a text holding a whole number; an empty or
// non-numeric group is no group, and no group is refused wherever rows exist. Every way into a
// screen (hosted, dialog, menu) passes ScreenGate, whose rule for a missing row holds here too.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/ImTypes.h"
#include "foundation/ui/widgets/ArabicLetters.h"

#include <QColor>
#include <QString>
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace foundation::TLib {

// ---- wiring ---------------------------------------------------------------------------------

// The main window: the dimmer covers it, the please-wait window centres on it, dialogs without a
// parent are centred on it, SecureMenu sets its actions. Creates the dimmer, the please-wait
// window and the modal-window watcher once. nullptr uninstalls (tests).
void setMainWindow(QWidget *mainWindow);
QWidget *mainWindow();

// The host of top-level screens: `page` (the tab sheet) receives the screen filling it;
// `tabs`, when given, gets the screen's windowTitle as the page's tab text.
void setHost(QTabWidget *tabs, QWidget *page);
// The screen now hosted (CurrentTabForm), or nullptr.
QWidget *currentTabForm();

// Installs the error recorder's display hook: errors show in TLib::Message (Error, Ok).
void installUiHooks();

// ---- hosting and dialogs --------------------------------------------------------------------

// Hosts a new instance of the registered screen `formName` in the host page. The group's screen
// permission is asked first: refused, the warning "دسترسي به اين فرم بسته شده است" is shown and
// the hosted screen stays. Then the instance is created and SecureForm applied (a second
// instance is refused and discarded). Only then is the old screen released (deleteLater, so a
// handler of the old screen that called show() returns safely) and the new one shown.
// Returns true when the new screen is hosted. Unregistered names return false.
bool show(const QString &formName);
// The same for a screen registered with input type In (FormRegistry); a wrong type throws at
// once, before any permission is asked.
template <typename In> bool show(const QString &formName, const In &input);

// The same through a screen's typed id (ScreenId.h): an input of another type does not compile.
template <typename In, typename Given = In> bool show(ScreenId<In> id, const Given &input);
bool show(ScreenId<NoInput> id);

// Shows `form` as a modal dialog; returns the dialog's result (QDialog::Accepted / Rejected;
// Rejected when refused). Turns programSettings().UseDimmer on. The screen's permission is asked
// first, as for show(): refused, "دسترسي به اين فرم بسته شده است" is shown and nothing opens.
// Then SecureForm sets its actions; a second instance is refused. AutoSetting: dialog border, no
// border icons, empty caption. The caller keeps ownership of `form` (read its results after this returns).
// A form that is no QDialog is shown application-modal until it is hidden or destroyed.
int ShowDialog(QWidget *form, bool AutoSetting = true);

// Creates the registered screen `formName` with `input` (parent: the main window), shows it as
// ShowDialog above and releases it. A wrong input type throws std::logic_error at once. When In
// names a Result, returns the screen's FormResult (nullopt: refused, or nothing handed back);
// otherwise returns the dialog's result as above.
template <typename In> auto ShowDialog(const QString &formName, const In &input, bool AutoSetting = true);
int ShowDialog(const QString &formName, bool AutoSetting = true);
// The same through a screen's typed id (ScreenId.h): an input of another type does not compile.
template <typename In, typename Given = In>
auto ShowDialog(ScreenId<In> id, const Given &input, bool AutoSetting = true);
int ShowDialog(ScreenId<NoInput> id, bool AutoSetting = true);

// A push button standing for `action`: its caption, a click triggers it, and it is enabled
// exactly while the action is (so a screen's permissions reach its buttons too).
QPushButton *actionButton(QAction *action, QWidget *parent);

// ---- messages -------------------------------------------------------------------------------

// The program's message box, right to left. True exactly when the user pressed Yes ("بلي") in
// a YesNo box; an Ok box always returns false. Escape answers No.
bool Message(const QString &Msg, IMsgType MsgType, IMsgButton MsgButton);

// Test and script hook: when set, Message shows nothing and returns hook(...) (forced false for
// Ok boxes). Pass {} to remove.
using MessageHook = std::function<bool(const QString &msg, IMsgType type, IMsgButton buttons)>;
void setMessageHook(MessageHook hook);

// Status text colours of the program (clRed 255, clGreen 32768, clBlack 0).
inline const QColor clRed = Look::kRed;
inline const QColor clGreen = Look::kGreen;
inline const QColor clBlack = Look::kBlack;

// Shows the label with the text in the colour; blinks while Blink is true; stays visible.
void InformationLabel(QLabel *ALabel, const QString &Text, const QColor &Color, bool Blink);
// Shows the text in the colour, then hides the label after ShowTime ms (each call after its own
// time, also when a later call has put another text meanwhile). Never blocks.
void InformationLabel(QLabel *ALabel, const QString &Text, const QColor &Colour, int ShowTime);
// A plain integer colour would be read as RGB, not as the program's colour value: refused.
template <typename C, typename T>
requires std::same_as<C, int>
void InformationLabel(QLabel *, const QString &, C, T) = delete;
// For a status label in a row of buttons: it takes the room the buttons leave, shown or hidden
// and whatever its text, so no button moves under the mouse when a text appears.
void keepButtonsInPlace(QLabel *status);

// Numeric input box: returns the typed whole number (0..2147483647) as text after "تاييد",
// ADefault after "انصراف" or Escape.
QString MyInputBox(const QString &ACaption, const QString &APrompt, const QString &ADefault);

// Shows the please-wait window over the main window and paints it at once; hides it.
void ShowPleaseWait();
void HidePleaseWait();

// ---- permissions ----------------------------------------------------------------------------

// True when the group may open the screen: ScreenGate::mayOpen (its own row, and the main
// window's entries that open it). Shows nothing. Database errors throw.
bool SecureFormShow(const QWidget *Form, const QString &GroupUserId);
bool SecureFormShow(const QString &formName, const QString &GroupUserId);

// False for a second instance (objectName holds "_"): shows "فرم تكراري ايجاد شده است" + line
// break + the instance name. Otherwise sets the screen's listed actions by the group's
// SecurityAction rows as ScreenGate.h rules (a securable action without a row is closed, except
// for the first group; an action that is not securable keeps its state; no group: securable
// actions closed) and returns true. Asks no screen permission (show and ShowDialog do). Database
// errors throw.
bool SecureForm(QWidget *Form, const QString &GroupUserId);

// Sets the main window's actions listed under "MainForm" by the same rule as SecureForm. Errors
// are shown in the message box; actions already set keep their state. `window` defaults to the
// installed main window.
void SecureMenu(const QString &GroupUserId, QWidget *window = nullptr);

// ---- typed opening (implementation) ---------------------------------------------------------

namespace detail {
using ScreenMaker = std::function<QWidget *(QWidget *parent, const QWidget *ignore)>;
bool showMade(const QString &formName, const ScreenMaker &make);
// Runs `form` as a dialog, lets `closed` read it (not when refused) and deletes it.
int runMade(QWidget *form, bool AutoSetting, const std::function<void(QWidget *)> &closed);
[[noreturn]] void throwNoResult(const QString &formName, const std::type_info &result);
} // namespace detail

template <typename In> bool show(const QString &formName, const In &input)
{
    FormRegistry::requireInput<In>(formName);
    return detail::showMade(formName, [&input, &formName](QWidget *parent, const QWidget *ignore) {
        return FormRegistry::create(formName, input, parent, ignore);
    });
}

template <typename In> auto ShowDialog(const QString &formName, const In &input, bool AutoSetting)
{
    QWidget *form = FormRegistry::create(formName, input, mainWindow());
    if constexpr (requires { typename In::Result; }) {
        using R = typename In::Result;
        std::optional<R> out;
        if (form && !dynamic_cast<const FormResult<R> *>(form)) {
            delete form;
            detail::throwNoResult(formName, typeid(R));
        }
        detail::runMade(form, AutoSetting,
                        [&out](QWidget *w) { out = dynamic_cast<const FormResult<R> *>(w)->formResult(); });
        return out;
    } else {
        return detail::runMade(form, AutoSetting, {});
    }
}

template <typename In, typename Given> bool show(ScreenId<In> id, const Given &input)
{
    static_assert(screenTakes<In, Given>, "this screen takes another input type (see its ScreenId)");
    return show(id.name(), static_cast<const In &>(input));
}

template <typename In, typename Given> auto ShowDialog(ScreenId<In> id, const Given &input, bool AutoSetting)
{
    static_assert(screenTakes<In, Given>, "this screen takes another input type (see its ScreenId)");
    return ShowDialog(id.name(), static_cast<const In &>(input), AutoSetting);
}

} // namespace foundation::TLib
