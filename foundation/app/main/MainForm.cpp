/*
 * Builds the main window and runs it from first showing to close. The constructor creates the
 * widgets in their logged-out state and gives TLib the tab that hosts screens; the first show
 * event then queues FormShow, which fills in the texts and opens the login or home screen. Menu
 * actions come from a table and are kept in two maps, by name and by table entry; triggering one
 * leads to openEntry. Login and logout both take the panel and menu state from the shared Session.
 * Closing may offer a backup first, then logs the user out.
 */
#include "foundation/app/main/MainForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/main/CloseBackup.h"
#include "foundation/app/main/ConnectionGuard.h"
#include "foundation/app/main/MainFormData.h"
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/app/main/MenuPresets.h"
#include "foundation/app/main/VelnoraApplication.h"
#include "foundation/app/shared/Pictures.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/sys/Shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace foundation {

namespace {

// Panel texts for the logged-out state. kNoUser is written with the Arabic kaf and yeh, while the
// status bar's text for the same state uses the Persian letters, so the two strings do not compare
// equal.
const QString kNoUser = QStringLiteral("كاربري وارد نشده است");
const QString kNoGroup = QStringLiteral("نامشخص");

// Base folder for Setting.ini, the backups and the second place to look for Tools. An empty
// ProgramFolder means the executable's own folder. The setting is read on each call, so a changed
// value applies from the next path built.
QString programFolder()
{
    return programSettings().ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                     : programSettings().ProgramFolder;
}

// The button starts disabled because the window is built with nobody logged in; showLoggedIn
// enables the panel's three buttons and showLoggedOutPanel disables them again.
QToolButton *panelButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(caption);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setEnabled(false);
    return b;
}

} // namespace

const QString TMainForm::MsgReconnected = QStringLiteral("اتصال دوباره برقرار شد");

// The order of the steps matters: showLoggedOutPanel writes to labels and buttons made by
// buildRightPanel, and TLib::setHost is given the tab control and sheet, so both come after the
// widgets exist. Whether a user is already logged in is looked at later, in FormShow.
TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::kMainWindow);
    setPalette(pal);
    setAutoFillBackground(true);

    // The Arabic-letter switch of this workstation, on unless "Setting.ini" says otherwise.
    QSettings ini(QDir(programFolder()).filePath(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    programSettings().KafoYeFlag = SettingsIni::readBool(ini.value(QStringLiteral("Program/KafoYe")).toString(), true);

    buildMenu();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBand());

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("MainSplitter"));
    // The user panel sits on the leading (right-hand, right to left) side.
    splitter->addWidget(buildRightPanel());
    m_mainControl = new QTabWidget(splitter);
    m_mainControl->setObjectName(QStringLiteral("MainControl"));
    m_tabSheet1 = new QWidget(m_mainControl);
    m_tabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *hostLayout = new QVBoxLayout(m_tabSheet1);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_mainControl->addTab(m_tabSheet1, QStringLiteral("فرم اصلی"));
    m_mainControl->addTab(buildBrowserTab(), QStringLiteral("مرورگر"));
    splitter->addWidget(m_mainControl);
    // With stretch 0 the user panel keeps its width when the window grows, and the tabs take the
    // extra space. The tabs cannot be dragged shut, while the panel still can.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setCollapsible(1, false);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    buildStatusBar();
    showLoggedOutPanel();
    TLib::setMainWindow(this);
    TLib::setHost(m_mainControl, m_tabSheet1);
    // The error boxes go through the application's one-box-at-a-time guard rather than TLib's
    // plain display.
    VelnoraApplication::installErrorDisplay();
    TLib::installKafoYe(this);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TMainForm::~TMainForm() = default;

// ---- building -------------------------------------------------------------------------------

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainTopMenu"));
    bar->setFont(Look::textFont(9));
    QHash<QString, QMenu *> menus;
    // Finds or creates the menu for a path, so entries with the same path share one menu. "A > B"
    // creates the top menu A if it is not there yet, stores it under "A" for later entries, and
    // adds B as its submenu. Only the first two parts of a path are used.
    auto menuFor = [&](const QString &path) {
        if (QMenu *m = menus.value(path))
            return m;
        const QStringList parts = path.split(QStringLiteral(" > "));
        QMenu *menu = nullptr;
        if (parts.size() == 1) {
            menu = bar->addMenu(parts[0]);
        } else {
            QMenu *top = menus.value(parts[0]);
            if (!top) {
                top = bar->addMenu(parts[0]);
                menus.insert(parts[0], top);
            }
            menu = top->addMenu(parts[1]);
        }
        menus.insert(path, menu);
        return menu;
    };

    auto makeAction = [this](const MainMenuEntry &e) {
        auto *a = new QAction(QString::fromUtf8(e.caption), this);
        a->setObjectName(QString::fromUtf8(e.actionName));
        // Screens open only once the group's permissions allow them; help, remote support and
        // a few entries are open to everyone.
        a->setEnabled(e.flags & MenuFlag::EnabledAtDesign);
        // The lambda and m_entryOf keep a reference and a pointer to the table entry, not a copy.
        // The entries from mainMenuEntries() and logMenuEntry() must therefore outlive this
        // window; a table returned by value would leave both dangling.
        connect(a, &QAction::triggered, this, [this, &e] { openEntry(e); });
        if (a->objectName() == QLatin1String("aSearch")) // the beneficiary search
            a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
        // Action names must be unique: a second entry with the same name would replace the first
        // here, and findAction would return only the later one.
        m_actions.insert(a->objectName(), a);
        m_entryOf.insert(a, &e);
        // The action also belongs to the window itself, so its shortcut, such as Alt+F for the
        // search, does not depend on the menu that holds it.
        addAction(a);
        return a;
    };

    for (const MainMenuEntry &e : mainMenuEntries()) {
        QMenu *menu = menuFor(QString::fromUtf8(e.menu));
        if (e.flags & MenuFlag::SeparatorBefore)
            menu->addSeparator();
        menu->addAction(makeAction(e));
    }
    // The log entry gets an action that findAction and applyAvailability can reach, but it is
    // placed in no menu here.
    makeAction(logMenuEntry());
}

// The banner is the label's own pixmap, stretched to the window's width at a fixed height of 64,
// and the logo and title are laid out on top as its children. The title stays empty until FormShow
// writes the version into it.
QWidget *TMainForm::buildTopBand()
{
    auto *band = new QLabel(this);
    band->setFixedHeight(64);
    band->setScaledContents(true);
    band->setPixmap(AppPictures::banner(QSize(1200, 64)));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 4);
    auto *logo = new QLabel(band);
    logo->setPixmap(AppPictures::logo(56));
    m_softwareLabel = new QLabel(band);
    m_softwareLabel->setObjectName(QStringLiteral("SoftwareLabel"));
    m_softwareLabel->setFont(Look::font(Look::kBannerFamily, 14, true));
    m_softwareLabel->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(logo);
    row->addWidget(m_softwareLabel);
    row->addStretch();
    return band;
}

QWidget *TMainForm::buildBrowserTab()
{
    // Pages open in the desktop's web browser; the tab keeps the address bar and its history.
    auto *tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("TabSheet2"));
    m_addressEdit = new QLineEdit(tab);
    m_addressEdit->setObjectName(QStringLiteral("AddressEdit"));
    m_addressEdit->setLayoutDirection(Qt::LeftToRight);
    auto button = [tab](const QString &caption, const QString &name) {
        auto *b = new QToolButton(tab);
        b->setText(caption);
        b->setObjectName(name + QStringLiteral("Button"));
        return b;
    };
    QToolButton *back = button(QStringLiteral("عقب"), QStringLiteral("Back"));
    QToolButton *forward = button(QStringLiteral("جلو"), QStringLiteral("Forward"));
    QToolButton *home = button(QStringLiteral("خانه"), QStringLiteral("Home"));
    QToolButton *refresh = button(QStringLiteral("بازخوانی"), QStringLiteral("Refresh"));
    QToolButton *go = button(QStringLiteral("برو"), QStringLiteral("go"));
    // Back and forward move m_historyPos first and then navigate with record set to false, so the
    // list itself stays as it is. With three pages and position 2, back opens page 1, and forward
    // then returns to page 2. At either end the click does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_historyPos > 0)
            navigate(m_history.at(--m_historyPos), false);
    });
    connect(forward, &QToolButton::clicked, this, [this] {
        if (m_historyPos + 1 < m_history.size())
            navigate(m_history.at(++m_historyPos), false);
    });
    connect(home, &QToolButton::clicked, this, [this] { navigate(homePage(), true); });
    // Position -1 means no page has been opened yet. The product address shown at the start is not
    // in the history, so refresh does nothing until the user has opened a page.
    connect(refresh, &QToolButton::clicked, this, [this] {
        if (m_historyPos >= 0)
            navigate(m_history.at(m_historyPos), false);
    });
    connect(go, &QToolButton::clicked, this, [this] { navigate(m_addressEdit->text(), true); });
    // Enter clicks the go button instead of calling navigate itself, so both ways of opening an
    // address stay the same.
    connect(m_addressEdit, &QLineEdit::returnPressed, go, &QToolButton::click);

    auto *bar = new QHBoxLayout;
    for (QToolButton *b : {back, forward, home, refresh})
        bar->addWidget(b);
    bar->addWidget(m_addressEdit, 1);
    bar->addWidget(go);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(bar);
    layout->addStretch();
    // Created with the product page in the address bar; it opens when the user asks.
    m_addressEdit->setText(productPage());
    return tab;
}

// The widgets of the panel are children of m_groupBar, so enabling or disabling that box acts on
// all of them together. Two labels start hidden: reconnect() uses the first for its result, and
// the update notice is reached from outside through UpdateLabel().
QWidget *TMainForm::buildRightPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("RightPanel"));
    panel->setMinimumWidth(Look::kPanelMinimumWidth);
    m_groupBar = new QGroupBox(QStringLiteral("اطلاعات كاربر"), panel);
    m_groupBar->setObjectName(QStringLiteral("RzGroupBar1"));

    m_userLable = new QLabel(m_groupBar);
    m_userLable->setObjectName(QStringLiteral("UserLable"));
    m_userLable->setAlignment(Qt::AlignCenter);
    m_userLable->setWordWrap(true);
    m_label3 = new QLabel(m_groupBar);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setAlignment(Qt::AlignCenter);
    m_image1 = new QLabel(m_groupBar);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->setFixedSize(Look::kUserPictureSize, Look::kUserPictureSize);

    m_logoutButton = panelButton(QStringLiteral("خروج كاربرفعال"), QStringLiteral("RzToolButton23"), m_groupBar);
    m_passwordButton = panelButton(QStringLiteral("تغيير كلمه عبور"), QStringLiteral("RzToolButton24"), m_groupBar);
    m_reconnectButton = panelButton(QStringLiteral("بازیابی کانکشن"), QStringLiteral("RzToolButton1"), m_groupBar);
    connect(m_logoutButton, &QToolButton::clicked, this, [this] { Logout(); });
    connect(m_passwordButton, &QToolButton::clicked, this, [] {
        // Read at the moment of the click, because the panel is built once and serves whichever
        // user is logged in by then.
        const qint64 userId = session().CurrentUserId;
        TLib::ShowDialog(foundation::screens::Password, PasswordInput{userId});
    });
    connect(m_reconnectButton, &QToolButton::clicked, this, [this] { reconnect(); });
    m_reconnectLabel = new QLabel(m_groupBar);
    m_reconnectLabel->setObjectName(QStringLiteral("ReconnectLabel"));
    m_reconnectLabel->setAlignment(Qt::AlignCenter);
    m_reconnectLabel->setWordWrap(true);
    m_reconnectLabel->hide();

    m_updateLabel = new QLabel(QStringLiteral("نسخه جدید نرم افزار\n آماده دانلود می باشد\nبــرای اطلاع از جزئیات\n "
                                              "نسخه جدید و بروزرسانی\n نرم افزار لطفا اینجا\nکلیک نمایید"),
                               m_groupBar);
    m_updateLabel->setObjectName(QStringLiteral("UpdateLabel"));
    m_updateLabel->setAlignment(Qt::AlignCenter);
    m_updateLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Look::css(Look::kNotice)));
    m_updateLabel->setCursor(Qt::PointingHandCursor);
    m_updateLabel->hide();
    // A QLabel has no clicked signal, so the click on the notice is caught in eventFilter.
    m_updateLabel->installEventFilter(this);

    auto *g = new QVBoxLayout(m_groupBar);
    g->addWidget(m_image1, 0, Qt::AlignHCenter);
    g->addWidget(m_userLable);
    g->addWidget(m_label3);
    g->addWidget(m_logoutButton);
    g->addWidget(m_passwordButton);
    g->addWidget(m_reconnectButton);
    g->addWidget(m_reconnectLabel);
    g->addWidget(m_updateLabel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_groupBar);
    layout->addStretch();
    return panel;
}

void TMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("RzStatusBar1"));
    m_clockPane = new QLabel(bar);
    m_statusPane2 = new QLabel(QStringLiteral("کاربری وارد نشده است"), bar);
    m_statusPane2->setObjectName(QStringLiteral("RzStatusPane2"));
    m_statusPane1 = new QLabel(bar);
    m_statusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    bar->addWidget(m_clockPane);
    bar->addWidget(m_statusPane2, 1);
    bar->addPermanentWidget(m_statusPane1);
    auto tick = [this] {
        m_clockPane->setText(QStringLiteral("ساعت : ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    };
    // Called once directly, because the timer first fires after a full second and the clock would
    // be blank until then.
    tick();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
}

// ---- states ---------------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt also sends a show event when a minimised window is restored. Without the flag FormShow
    // would run again and replace the user's current screen with the home or login screen.
    if (!m_shown) {
        m_shown = true;
        // After the show event has been handled, so the window is on screen behind the login.
        QTimer::singleShot(0, this, &TMainForm::FormShow);
    }
}

void TMainForm::FormShow()
{
    ProgramSettings &p = programSettings();
    TodayDate &t = todayDate();
    Session &s = session();
    m_softwareLabel->setText(QStringLiteral("نرم افزار يکپارچه Velnora  - نسخه ") + p.ProgramVersion);
    setWindowTitle(prjVars::ProductNameEn + QStringLiteral(" - Ver.") + p.ProgramVersion + QStringLiteral(" - ") +
                   p.BuildDate);
    m_statusPane1->setText(QStringLiteral(" امروز : ") + t.ShamsiTodayLong);
    // Without an open connection the query is skipped, and the accounting link and organisation
    // keep the values they have.
    if (SQLConn().isOpen())
        MainFormData::readSettingValues();
    // Only the top menus are direct children of the menu bar; submenus belong to their own menu
    // and are not touched. Single entries are handled by applyAvailability just below.
    for (QMenu *m : menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        m->setEnabled(true);
    applyAvailability();
    // A user id of 0 stands for nobody logged in; Logout and closeEvent test for the same value.
    TLib::show(s.CurrentUserId != 0 ? foundation::screens::MainMenu : foundation::screens::Login);
}

// Qt greys out the children of a disabled box, but enabling the box does not bring back a child
// that was disabled on its own. That is why the panel's buttons are switched separately as well.
void TMainForm::setGroupBarEnabled(bool enabled)
{
    m_groupBar->setEnabled(enabled);
}

// Leaves the status bar alone: at construction buildStatusBar has already set its text, and Logout
// sets it itself after calling this.
void TMainForm::showLoggedOutPanel()
{
    m_userLable->setText(kNoUser);
    m_label3->setText(kNoGroup);
    m_image1->setPixmap(AppPictures::noUser(m_image1->width()));
    for (QToolButton *b : {m_logoutButton, m_passwordButton, m_reconnectButton})
        b->setEnabled(false);
    setGroupBarEnabled(false);
}

// Only the picture is passed in; the names and the group id come from the Session, which must be
// filled before this is called. The picture is fitted into the square label with its proportions
// kept, so one of 200 by 100 fills the width and half the height.
void TMainForm::showLoggedIn(const QImage &userPicture)
{
    const Session &s = session();
    m_label3->setText(s.CurrentUserGroupName);
    m_userLable->setText(s.CurrentUserDisplayName);
    m_statusPane2->setText(QStringLiteral("کاربر فعال : ") + s.CurrentUserDisplayName);
    // A user without a picture gets the same silhouette as the logged-out panel.
    if (userPicture.isNull())
        m_image1->setPixmap(AppPictures::noUser(m_image1->width()));
    else
        m_image1->setPixmap(
            QPixmap::fromImage(userPicture.scaled(m_image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    for (QToolButton *b : {m_logoutButton, m_passwordButton, m_reconnectButton})
        b->setEnabled(true);
    setGroupBarEnabled(true);
    applyMenuPermissions(s.CurrentUserGroupId);
}

// The Login rows are updated before clearUser, because the update needs the user id that clearUser
// removes. The panel is reset after that, and the login screen comes last, once the old user's
// name and picture are gone.
void TMainForm::Logout(bool hostLoginScreen)
{
    Session &s = session();
    try {
        if (s.CurrentUserId != 0 && SQLConn().isOpen())
            MainFormData::invalidateLogin(s.CurrentUserId);
    } catch (const std::exception &) {
        // A lost connection must not keep the user logged in; the row is only bookkeeping.
    }
    s.clearUser();
    showLoggedOutPanel();
    m_statusPane2->setText(QStringLiteral("كاربری وارد نشده است"));
    if (SQLConn().isOpen())
        applyMenuPermissions(QStringLiteral("0"));
    if (hostLoginScreen)
        TLib::show(foundation::screens::Login);
}

void TMainForm::applyMenuPermissions(const QString &groupUserId)
{
    // Permissions come first and availability second. The second step can only disable, so it must
    // have the last word; the other way round, an entry that the group may use but that has no
    // registered form could end up enabled.
    TLib::SecureMenu(groupUserId, this);
    applyAvailability();
}

void TMainForm::applyAvailability()
{
    for (auto it = m_entryOf.cbegin(); it != m_entryOf.cend(); ++it) {
        const MainMenuEntry &e = *it.value();
        // This never enables anything, so it can be repeated without undoing what the permissions
        // took away. Shell entries start a program or a web page instead of a form, so they are
        // not looked up in the registry.
        if (e.how != MenuOpen::Shell && !FormRegistry::contains(QString::fromUtf8(e.formName)))
            it.key()->setEnabled(false);
    }
}

bool TMainForm::reconnect()
{
    QString why;
    if (ConnectionGuard::reconnect(&why)) {
        TLib::showStatus(m_reconnectLabel, TLib::Status::Done, MsgReconnected);
        return true;
    }
    TLib::Message(QStringLiteral("خطا رخ داد :") + why, IMsgType::Error, IMsgButton::Ok);
    return false;
}

// ---- menu entries ---------------------------------------------------------------------------

void TMainForm::openEntry(const MainMenuEntry &entry)
{
    const QString form = QString::fromUtf8(entry.formName);
    const QString action = QString::fromUtf8(entry.actionName);
    // The library owning the screen may have contributed its input or the whole opening.
    const MenuPresets::Opener contributed = MenuPresets::find(entry);
    // A contributed opener replaces the default opening for tabs and dialogs. Its first argument
    // tells a tab from a dialog, and for dialogs the second is the value ShowDialog would have
    // received: Tab passes (true, false), Dialog (false, true) and DialogOwnFrame (false, false).
    switch (entry.how) {
    case MenuOpen::Tab:
        if (contributed)
            contributed(true, false);
        else
            TLib::show(form);
        break;
    case MenuOpen::Dialog:
    case MenuOpen::DialogOwnFrame:
        if (contributed)
            contributed(false, entry.how == MenuOpen::Dialog);
        else
            TLib::ShowDialog(form, entry.how == MenuOpen::Dialog);
        break;
    case MenuOpen::Shell:
        // Shell entries are told apart by action name and ignore a contributed opener. A new one
        // needs its own branch here, since an unlisted name does nothing.
        if (action == QLatin1String("aRemote"))
            aRemoteExecute();
        else if (action == QLatin1String("aMySite"))
            TLib::openWebPage(customerPortal());
        else if (action == QLatin1String("WebSite"))
            TLib::openWebPage(WebSite());
        break;
    }
}

void TMainForm::aRemoteExecute()
{
    // The tool ships beside the program file; a portable install also has it in its data folder.
    QString tools = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tools"));
    // The choice depends on the Tools folder being there, not on the program inside it. If the
    // program is missing from the chosen folder, startProgram fails and the message shows the path
    // that was tried.
    if (!QFileInfo::exists(tools))
        tools = QDir(programFolder()).filePath(QStringLiteral("Tools"));
#ifdef Q_OS_WIN
    const QString program = QDir(tools).filePath(QStringLiteral("AnyDesk.exe"));
#else
    const QString program = QDir(tools).filePath(QStringLiteral("AnyDesk"));
#endif
    QString why;
    if (!Shell::startProgram(program, {}, &why))
        TLib::Message(QStringLiteral("برنامه پشتیبانی از راه دور پیدا نشد :") + QLatin1Char('\n') + program,
                      IMsgType::Error, IMsgButton::Ok);
}

void TMainForm::navigate(const QString &address, bool record)
{
    // Accepts what a user types, for example a bare host name, and completes it to a full address.
    // Input that cannot be turned into a valid address leaves the address bar and history
    // untouched.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return;
    m_addressEdit->setText(url.toString());
    if (record) {
        // Opening a new page drops the pages ahead of the current one. With A, B, C and position
        // 0, opening D removes C and B, leaving A, D and position 1. With an empty history and
        // position -1 nothing is removed and the page lands at position 0.
        while (m_history.size() > m_historyPos + 1)
            m_history.removeLast();
        m_history.append(url.toString());
        m_historyPos = m_history.size() - 1;
    }
    TLib::openWebPage(url.toString());
}

QString TMainForm::productPage()
{
    return QStringLiteral("https://dorvalin.example/velnora");
}

QString TMainForm::homePage()
{
    return QStringLiteral("https://dorvalin.example");
}

QString TMainForm::customerPortal()
{
    return QStringLiteral("https://portal.dorvalin.example");
}

QString TMainForm::WebSite()
{
    return QStringLiteral("https://www.dorvalin.example");
}

// ---- closing --------------------------------------------------------------------------------

QMessageBox *TMainForm::closeQuestion(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QString(),
                                QStringLiteral("آیا مایلید هنگام بستن نرم افزار از اطلاعات پشتیبان گیری شود؟"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Enter takes the backup. Escape or closing the box counts as Cancel, since the box has a
    // Cancel button, and the program then stays open.
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

// Returns false only when the user cancels. A backup that fails is reported, but the result is
// still true and the window closes.
bool TMainForm::askCloseQuestion()
{
    ProgramSettings &p = programSettings();
    if (!p.BackupOnClose)
        return true;
    if (SQLConn().isOpen()) {
        try {
            // The stored value works in reverse: "0" keeps the question, while another value turns
            // it off. When the row is missing, BackupOnClose keeps the value it had.
            if (const auto value = MainFormData::ShowGetBackupDialog())
                p.BackupOnClose = *value == QLatin1String("0");
        } catch (const std::exception &) {
            // Without the switch the question is asked as by default.
        }
    }
    // A backup that cannot run from this workstation is not offered.
    if (!p.BackupOnClose || !CloseBackup::available())
        return true;
    // Deletes the box on return. With the window as its only owner, each cancelled close would
    // leave one more hidden box behind.
    const std::unique_ptr<QMessageBox> question(closeQuestion(this));
    const auto answer = QMessageBox::StandardButton(question->exec());
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        TLib::ShowPleaseWait();
        // Run hands back its result directly, so closing waits here until the backup has finished
        // or failed.
        const CloseBackup::Result r = CloseBackup::Run(QDir(programFolder()).filePath(QStringLiteral("BackUp")));
        TLib::HidePleaseWait();
        if (r.ok)
            TLib::Message(QStringLiteral("پشتيبان گيري با موفقيت انجام شد !!!"), IMsgType::Information, IMsgButton::Ok);
        else
            TLib::Message(QStringLiteral("پشتيبان گيري انجام نشد !!!") + QLatin1Char('\n') + r.error, IMsgType::Error,
                          IMsgButton::Ok);
    }
    return true;
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the new-version notice runs "بروزرسانی نرمافزار".
    if (watched == m_updateLabel && event->type() == QEvent::MouseButtonRelease) {
        // Triggering the action takes the same route through openEntry as choosing it in the menu.
        // Returning true ends the event here, so the label does not process it.
        if (QAction *update = findAction(QStringLiteral("aCheckUpdate")))
            update->trigger();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Once closing has been agreed to, m_closing stays set and a further close event does not ask
    // again. A cancelled close leaves it false, so the next attempt asks anew.
    if (!m_closing && !askCloseQuestion()) {
        event->ignore();
        return;
    }
    m_closing = true;
    // The argument false keeps Logout from hosting the login screen in a window that is about to
    // close.
    if (session().CurrentUserId != 0)
        Logout(false);
    event->accept();
}

} // namespace foundation
