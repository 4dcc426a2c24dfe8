#pragma once
// The main window: menu of every module, the host tab for top-level screens, the browser tab,
// the user panel on the trailing side and the status bar. Created by the program body before
// the splash; shown maximised once start-up has finished.

#include "foundation/text/FoundationNamespace.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QTabWidget;
class QToolButton;

namespace foundation {

struct MainMenuEntry;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The tab sheet that hosts the current top-level screen.
    QWidget *TabSheet1() const { return m_tabSheet1; }
    QTabWidget *MainControl() const { return m_mainControl; }
    // An action of the action list by its component name; nullptr when there is none.
    QAction *findAction(const QString &actionName) const { return m_actions.value(actionName); }
    QList<QAction *> actionList() const { return m_actions.values(); }
    // The new-version notice of the user panel (shown by the update check).
    QLabel *UpdateLabel() const { return m_updateLabel; }

    // First showing: caption, labels, the accounting-link values from Setting, then the login
    // screen (nobody logged in) or the home page. Runs once, from the first show event.
    void FormShow();

    // After a successful login: the user's name, group and picture in the panel and the status
    // bar, the panel's buttons enabled, the menu set from the group's permissions.
    void showLoggedIn(const QImage &userPicture);
    // "خروج كاربرفعال": the Login row invalidated, the session emptied, the panel reset, the menu
    // set for group "0" and (unless the window is closing) the login screen hosted.
    void Logout(bool hostLoginScreen = true);
    // "بازیابی کانکشن": closes the connection and opens it again; says so for a moment under the
    // button (MsgReconnected), or shows the error. False when it did not reopen.
    bool reconnect();
    static const QString MsgReconnected;
    // Disables or enables the user panel (the login screen disables it while shown).
    void setGroupBarEnabled(bool enabled);

    // Applies the group's permissions to the menu actions (login with the user's group, logout
    // with "0"), then keeps entries without a registered screen disabled.
    void applyMenuPermissions(const QString &groupUserId);
    // Disables the entries whose screen is not registered in the form registry.
    void applyAvailability();

    // Opens what a menu entry names (hosted, dialog, outside program, web address).
    void openEntry(const MainMenuEntry &entry);

    // "پشتیبانی از راه دور": starts Tools/AnyDesk beside the program, or says it is missing.
    void aRemoteExecute();

    // The close question (the class library's warning box with Yes, No and Cancel); the caller
    // owns it.
    static QMessageBox *closeQuestion(QWidget *parent);

    // Web addresses of the maker (the browser tab and the two help entries).
    static QString productPage();
    static QString homePage();
    static QString customerPortal();
    static QString WebSite();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    QWidget *buildTopBand();
    QWidget *buildBrowserTab();
    QWidget *buildRightPanel();
    void buildStatusBar();
    void showLoggedOutPanel();
    void navigate(const QString &address, bool record);
    bool askCloseQuestion(); // false: stay open

    QTabWidget *m_mainControl = nullptr;
    QWidget *m_tabSheet1 = nullptr;
    QLabel *m_softwareLabel = nullptr;
    QGroupBox *m_groupBar = nullptr;
    QLabel *m_userLable = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_updateLabel = nullptr;
    QToolButton *m_logoutButton = nullptr;
    QToolButton *m_passwordButton = nullptr;
    QToolButton *m_reconnectButton = nullptr;
    QLabel *m_reconnectLabel = nullptr;
    QLabel *m_clockPane = nullptr;
    QLabel *m_statusPane1 = nullptr;
    QLabel *m_statusPane2 = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QStringList m_history;
    int m_historyPos = -1;
    QHash<QString, QAction *> m_actions;
    QHash<QAction *, const MainMenuEntry *> m_entryOf;
    bool m_shown = false;
    bool m_closing = false;
};

} // namespace foundation
