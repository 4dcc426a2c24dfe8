#pragma once
// The login screen, hosted in the main tab while nobody is logged in. A login either completes
// whole (session, panel, menu permissions, daily run, home page) or leaves everything as it was;
// only a failing daily run does not stop it (shown and logged, run again at the next login).

#include "foundation/core/services/OrderRun.h"
#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace foundation {

class TLoginForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLoginForm(QWidget *parent = nullptr);

    // "ورود": true when the user is now logged in and the home page hosted.
    bool aLoginExecute();

    QLineEdit *txtUserName() const { return m_userName; }
    QLineEdit *txtPassWord() const { return m_password; }
    QLabel *lblMassage() const { return m_message; }
    QPushButton *btnLogin() const { return m_login; }

    static const QString MsgWelcome;
    static const QString MsgWrong;
    // Heads the list of standing orders the daily run could not run, shown after the login.
    static const QString MsgSkippedOrders;
    // The warning for orders the daily run skipped: the heading, then one line each (the first
    // ten, then how many more).
    static QString skippedOrdersText(const QList<SkippedOrder> &skipped);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_login = nullptr;
    QAction *m_aLogin = nullptr;
};

} // namespace foundation
