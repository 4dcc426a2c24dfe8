/*
 * Puts screens on show, either hosted in a page of the main window's tabs or as modal dialogs, and
 * provides the message box, input box, status labels and wait window around them. Both ways of
 * opening a screen ask ScreenGate first and then let SecureForm set the actions' permissions
 * before anything becomes visible. The main window, host page, current screen and helper windows
 * are held in one shared UiState. setHost has to be called before a hosted screen can be shown,
 * and setMainWindow before dimming works or windows can fall back on the main window as their
 * parent.
 */
#include "foundation/ui/lib/TLibUi.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/ScreenGate.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/widgets/DimmerWindow.h"
#include "foundation/ui/widgets/InputBoxDialog.h"
#include "foundation/ui/widgets/MessageDialog.h"
#include "foundation/ui/widgets/PleaseWaitWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace foundation {

namespace {

// The widgets are held by QPointer, which turns null when a widget is destroyed elsewhere, for
// instance together with its parent. Plain null checks are therefore enough before use.
struct UiState
{
    QPointer<QWidget> mainWindow;
    QPointer<TDimmerForm> dimmer;
    QPointer<ModalWatcher> watcher;
    QPointer<TPleasewaitForm> pleaseWait;
    QPointer<QTabWidget> tabs;
    QPointer<QWidget> page;
    QPointer<QWidget> current;
    TLib::MessageHook messageHook;
};

// Created on first use, so a message hook or the host can be set before there is a main window.
UiState &ui()
{
    static UiState s;
    return s;
}

// Gives the page a margin-free vertical layout when it has none. Returns null when the page
// already has a layout of another kind; showMade then shows the screen without placing it in a
// layout.
QVBoxLayout *hostLayout(QWidget *page)
{
    if (auto *l = qobject_cast<QVBoxLayout *>(page->layout()))
        return l;
    if (page->layout())
        return nullptr;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

void centreOn(QWidget *w, QWidget *owner)
{
    if (!owner)
        return;
    // A window never resized has Qt's default size until it is shown; showing lays it out at
    // its own size, so centre that one.
    if (w->isWindow() && !w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
    QRect r(QPoint(), w->size().expandedTo(w->minimumSizeHint()));
    // Centres on the frame of the owner's whole window, even when the owner is a small widget
    // inside it.
    r.moveCenter(owner->window()->frameGeometry().center());
    w->move(r.topLeft());
}

// Closes a modal window that is not a QDialog: returns from the local loop when it is hidden.
class HideWaiter : public QObject
{
public:
    explicit HideWaiter(QEventLoop *loop) : m_loop(loop) {}

protected:
    // Hide arrives both when the window is closed and when it is merely hidden, so either ends the
    // wait. Returning false lets the event go on to the window.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

// Shows a dialog modally; nullopt when SecureForm refused it.
std::optional<int> runDialog(QWidget *form, bool AutoSetting)
{
    programSettings().UseDimmer = true;
    const QString formName = FormRegistry::formNameOf(form);
    if (!formName.isEmpty())
        FormRegistry::nameScreen(form, formName);
    // The gate comes before SecureForm, so a screen that may not be opened is refused before its
    // actions are touched.
    if (!ScreenGate::admit(formName))
        return std::nullopt;
    if (!TLib::SecureForm(form, session().CurrentUserGroupId))
        return std::nullopt;

    // A plain child widget would be drawn inside its parent instead of opening as a window of its
    // own.
    if (!form->isWindow())
        form->setWindowFlags(form->windowFlags() | Qt::Dialog);
    if (AutoSetting) {
        // Replaces all earlier flags: CustomizeWindowHint turns off the default title bar buttons,
        // the close button included, and only an empty title bar is asked for.
        form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        form->setWindowTitle(QString());
    }
    QWidget *owner = form->parentWidget() ? form->parentWidget() : TLib::mainWindow();
    centreOn(form, owner);

    // The form may be deleted by its own handlers while it runs; the guard tells whether it can
    // still be touched afterwards.
    QPointer<QWidget> guard(form);
    if (auto *dialog = qobject_cast<QDialog *>(form))
        return dialog->exec();

    // Modality has to be set before show() to take effect. A widget that is no QDialog has no
    // result of its own, so this path ends in Rejected however the user left it.
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWaiter waiter(&loop);
    form->installEventFilter(&waiter);
    // Ends the loop as well when the form is deleted while open; otherwise the caller could wait
    // for a Hide that no longer comes.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        form->removeEventFilter(&waiter);
    return int(QDialog::Rejected);
}

} // namespace

} // namespace foundation

namespace foundation::TLib {

// Replaces the main window together with the dimmer, watcher and wait window made for the previous
// one. The watcher goes first because it was built on the dimmer and still receives the
// application's events. Null only tears down.
void setMainWindow(QWidget *mainWindow)
{
    UiState &s = ui();
    if (s.watcher) {
        qApp->removeEventFilter(s.watcher);
        delete s.watcher;
    }
    delete s.dimmer;
    delete s.pleaseWait;
    s.mainWindow = mainWindow;
    if (!mainWindow)
        return;
    s.dimmer = new TDimmerForm(mainWindow);
    s.watcher = new ModalWatcher(s.dimmer, mainWindow);
    qApp->installEventFilter(s.watcher);
    s.pleaseWait = new TPleasewaitForm(mainWindow);
}

QWidget *mainWindow()
{
    return ui().mainWindow;
}

// The page is what showMade needs; without `tabs` a screen is still shown, but no tab title is
// updated.
void setHost(QTabWidget *tabs, QWidget *page)
{
    ui().tabs = tabs;
    ui().page = page;
}

QWidget *currentTabForm()
{
    return ui().current;
}

void installUiHooks()
{
    setErrorDisplayHook([](const QString &text) { Message(text, IMsgType::Error, IMsgButton::Ok); });
}

bool show(const QString &formName)
{
    return show(formName, NoInput{});
}

namespace detail {

// Swaps the hosted screen. Each refusal (no page, unknown name, gate, maker returning null,
// SecureForm) returns false before the old screen is touched, so the user keeps what was there.
bool showMade(const QString &formName, const ScreenMaker &make)
{
    UiState &s = ui();
    QWidget *page = s.page;
    if (!page || !FormRegistry::contains(formName))
        return false;
    const QString group = session().CurrentUserGroupId;
    // Asked before anything is created or released: a refused screen leaves the hosted one.
    if (!ScreenGate::admit(formName))
        return false;
    QPointer<QWidget> old = s.current;
    // The maker also receives the screen still on show. Until release() the unique_ptr owns the
    // new one, so a refusal by SecureForm deletes it.
    std::unique_ptr<QWidget> fresh(make(page, old));
    if (!fresh)
        return false;
    fresh->hide();
    if (!SecureForm(fresh.get(), group))
        return false;

    QVBoxLayout *layout = hostLayout(page);
    if (old) {
        // The old screen may be running the handler that asked for this; release it later.
        old->setProperty("velnoraScreen", false);
        old->hide();
        if (layout)
            layout->removeWidget(old);
        old->deleteLater();
    }
    QWidget *w = fresh.release();
    // Turns a screen built as a window or dialog into an embedded widget. This must come before
    // show(), since changing the window flags hides a widget.
    w->setWindowFlags(Qt::Widget);
    if (layout)
        layout->addWidget(w);
    w->show();
    if (s.tabs) {
        const int index = s.tabs->indexOf(page);
        if (index >= 0)
            s.tabs->setTabText(index, w->windowTitle());
    }
    // Set after show(), so currentTabForm() does not yet return the new screen while its show
    // event runs.
    s.current = w;
    return true;
}

} // namespace detail

int ShowDialog(const QString &formName, bool AutoSetting)
{
    return ShowDialog(formName, NoInput{}, AutoSetting);
}

int ShowDialog(ScreenId<NoInput> id, bool AutoSetting)
{
    return ShowDialog(id.name(), NoInput{}, AutoSetting);
}

bool show(ScreenId<NoInput> id)
{
    return show(id.name());
}

// The form stays the caller's and is not deleted here. A null form or a refused screen gives
// Rejected, the same value as a dialog the user cancelled.
int ShowDialog(QWidget *form, bool AutoSetting)
{
    if (!form)
        return QDialog::Rejected;
    return runDialog(form, AutoSetting).value_or(int(QDialog::Rejected));
}

namespace detail {

// Takes over the made form and deletes it at the end, also when it was refused.
int runMade(QWidget *made, bool AutoSetting, const std::function<void(QWidget *)> &closed)
{
    QPointer<QWidget> form = made;
    if (!form)
        return QDialog::Rejected;
    // With delete-on-close the form could be gone before `closed` reads its values.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::optional<int> result = runDialog(form, AutoSetting);
    // Called for every result, Rejected included, but not when the screen was refused or the form
    // was destroyed while it ran.
    if (result && form && closed)
        closed(form);
    delete form;
    return result.value_or(int(QDialog::Rejected));
}

void throwNoResult(const QString &formName, const std::type_info &result)
{
    throw std::logic_error(
        QStringLiteral("Form \"%1\" hands back no %2").arg(formName, FormRegistry::typeName(result)).toStdString());
}

} // namespace detail

// Makes a button that follows the action. The state is copied once at the start because the
// signals report only later changes. The button is the context of the lambdas, so those
// connections end with it.
QPushButton *actionButton(QAction *action, QWidget *parent)
{
    auto *b = new QPushButton(action->text(), parent);
    b->setEnabled(action->isEnabled());
    // An explicit hide() keeps the button hidden when its parent is shown later. The visible case
    // needs no call, and showing a button without a parent would open it as a window.
    if (!action->isVisible()) // and shown only while the action is visible
        b->hide();
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, b, &QPushButton::setEnabled);
    QObject::connect(action, &QAction::visibleChanged, b, [b, action] { b->setVisible(action->isVisible()); });
    // A button closed by permission shows the action's tooltip; a permitted one shows none.
    const auto tellClosed = [b, action] { b->setToolTip(isActionPermitted(action) ? QString() : action->toolTip()); };
    tellClosed();
    QObject::connect(action, &QAction::changed, b, tellClosed);
    return b;
}

// Returns true only for a YesNo question that was accepted; an Ok message gives false however it
// was closed, so its result says nothing.
bool Message(const QString &shown, IMsgType MsgType, IMsgButton MsgButton)
{
    // Done before the branch, so an installed hook and the box get the same filtered text.
    const QString Msg = hideSecrets(shown);
    if (ui().messageHook) {
        const bool answer = ui().messageHook(Msg, MsgType, MsgButton);
        return MsgButton == IMsgButton::YesNo && answer;
    }
    // An open modal window is preferred as parent, so the box appears above it and not behind it.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = mainWindow();
    TAMessageDlgForm box(Msg, MsgType, MsgButton, parent);
    centreOn(&box, parent);
    const int result = box.exec();
    return MsgButton == IMsgButton::YesNo && result == QDialog::Accepted;
}

// An empty hook brings the real message box back.
void setMessageHook(MessageHook hook)
{
    ui().messageHook = std::move(hook);
}

namespace {

void setLabelColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Both InformationLabel forms call this first; a timer left from an earlier text would go on
// recolouring the new one. Deleting the null result when no timer exists does nothing.
void stopBlinking(QLabel *label)
{
    delete label->findChild<QTimer *>(QStringLiteral("velnoraBlink"), Qt::FindDirectChildrenOnly);
}

} // namespace

void InformationLabel(QLabel *ALabel, const QString &Text, const QColor &Color, bool Blink)
{
    if (!ALabel)
        return;
    stopBlinking(ALabel);
    ALabel->setText(Text);
    setLabelColour(ALabel, Color);
    ALabel->show();
    if (!Blink)
        return;
    // Blinks by fading the text, so the label keeps its place in the layout.
    auto *timer = new QTimer(ALabel);
    // stopBlinking finds the timer by this name among the label's direct children, so name and
    // parent must both stay.
    timer->setObjectName(QStringLiteral("velnoraBlink"));
    QObject::connect(timer, &QTimer::timeout, ALabel, [ALabel, Color] {
        // The current alpha is the blink state: a transparent text gets its colour back, any other
        // is faded out. At 500 ms per step one full blink takes a second.
        const bool shown = ALabel->palette().color(QPalette::WindowText).alpha() != 0;
        setLabelColour(ALabel, shown ? QColor(Qt::transparent) : Color);
    });
    timer->start(500);
}

void InformationLabel(QLabel *ALabel, const QString &Text, const QColor &Colour, int ShowTime)
{
    if (!ALabel)
        return;
    stopBlinking(ALabel);
    ALabel->setText(Text);
    setLabelColour(ALabel, Colour);
    // Hidden after the time, the label keeps its place, so the buttons beside it do not move
    // under the user's pointer.
    QSizePolicy policy = ALabel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ALabel->setSizePolicy(policy);
    ALabel->show();
    // A negative time counts as 0, which hides the label on the next pass of the event loop. With
    // the label as context, nothing runs if it is deleted earlier.
    QTimer::singleShot(qMax(0, ShowTime), ALabel, [ALabel] { ALabel->hide(); });
}

void keepButtonsInPlace(QLabel *status)
{
    // Ignored width keeps a long status text from widening the row and pushing the buttons aside;
    // the retained size does the same job while the label is hidden.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setRetainSizeWhenHidden(true);
    status->setSizePolicy(policy);
}

QString MyInputBox(const QString &ACaption, const QString &APrompt, const QString &ADefault)
{
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = mainWindow();
    TAInputBoxForm box(ACaption, APrompt, ADefault, parent);
    centreOn(&box, parent);
    if (box.exec() == QDialog::Accepted)
        return box.edit()->text();
    // Cancelling returns the default, so the caller cannot tell it from accepting the default
    // unchanged.
    return ADefault;
}

void ShowPleaseWait()
{
    // Made here when setMainWindow has not created one or the earlier one was destroyed.
    if (!ui().pleaseWait)
        ui().pleaseWait = new TPleasewaitForm(mainWindow());
    ui().pleaseWait->display(mainWindow());
}

void HidePleaseWait()
{
    if (ui().pleaseWait)
        ui().pleaseWait->hide();
}

} // namespace foundation::TLib
