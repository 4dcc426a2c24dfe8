#include "foundation/app/login/LoginForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/login/LoginData.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/shared/Pictures.h"
#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/DatabaseFile.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/DailyRunOrder.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/Session.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace foundation {

const QString TLoginForm::MsgWelcome =
    QStringLiteral("برای ورود به برنامه از نام كاربری و رمز عبور معتبر استفاده كنيد .");
const QString TLoginForm::MsgWrong = QStringLiteral("نام كاربري يا كلمه عبور درست وارد نشده است !!!");
const QString TLoginForm::MsgSkippedOrders = QStringLiteral("این دستورها اجرا نشدند و تا اصلاح نشوند اجرا نخواهند شد:");

QString TLoginForm::skippedOrdersText(const QList<SkippedOrder> &skipped)
{
    constexpr int shown = 10;
    QStringList lines{MsgSkippedOrders};
    for (int i = 0; i < skipped.size() && i < shown; ++i)
        lines << skipped.at(i).message;
    if (skipped.size() > shown)
        lines << QStringLiteral("و %1 دستور دیگر").arg(skipped.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

TLoginForm::TLoginForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::Login.name());
    setWindowTitle(QStringLiteral("ورود كاربر"));
    QFrame *cell = ScreenLayout::middlePanel(this, QStringLiteral("LoginPanel"));

    m_message = new QLabel(MsgWelcome, cell);
    m_message->setObjectName(QStringLiteral("lblMassage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // A fixed room for the message: the panel keeps its size when the text changes.
    m_message->setFixedWidth(260);
    m_message->setMinimumHeight(2 * m_message->fontMetrics().lineSpacing());
    auto *title = new QLabel(QStringLiteral("ورود كاربران"), cell);
    title->setFont(Look::headingFont(16));
    title->setAlignment(Qt::AlignCenter);
    auto *logo = new QLabel(cell);
    logo->setPixmap(AppPictures::logo(64));
    auto *user = new QLabel(cell);
    user->setPixmap(AppPictures::noUser(64));

    m_userName = new QLineEdit(cell);
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    m_userName->setLayoutDirection(Qt::LeftToRight);
    m_password = new QLineEdit(cell);
    m_password->setObjectName(QStringLiteral("txtPassWord"));
    m_password->setLayoutDirection(Qt::LeftToRight);
    m_password->setEchoMode(QLineEdit::Password);

    m_aLogin =
        TLib::addScreenAction(this, QStringLiteral("aLogin"), QStringLiteral("ورود"), {}, [this] { aLoginExecute(); });
    m_login = TLib::actionButton(m_aLogin, cell);
    m_login->setObjectName(QStringLiteral("btnLogin"));
    m_login->setMinimumWidth(100);
    // Enter moves on: name, password, then the login itself.
    connect(m_userName, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, m_aLogin, &QAction::trigger);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام کاربری :"), m_userName);
    fields->addRow(QStringLiteral("کلمه عبور :"), m_password);
    fields->addRow(QString(), m_login);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(logo, 0, Qt::AlignCenter);
    pictures->addWidget(user, 0, Qt::AlignCenter);

    auto *inner = new QVBoxLayout(cell);
    inner->setContentsMargins(24, 16, 24, 16);
    inner->addWidget(title);
    inner->addLayout(pictures);
    inner->addWidget(m_message);
    inner->addLayout(fields);
}

void TLoginForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (auto *main = qobject_cast<TMainForm *>(TLib::mainWindow()))
        main->setGroupBarEnabled(false);
    m_userName->setFocus();
}

bool TLoginForm::aLoginExecute()
{
    Session &s = session();
    s.CurrentUserName.clear();
    s.CurrentUserFirstName.clear();
    s.CurrentUserFamily.clear();
    s.CurrentUserId = 0;

    const std::optional<LoginUser> user = LoginData::Check(m_userName->text(), m_password->text());
    if (!user) {
        m_message->setText(MsgWrong);
        m_userName->setFocus();
        return false;
    }

    s.CurrentUserId = user->UserId;
    s.CurrentUserName = user->UserName;
    s.CurrentUserFirstName = user->Name;
    s.CurrentUserFamily = user->Family;
    s.CurrentUserGroupId = user->GroupUserId;
    s.CurrentUserGroupName = user->GroupName;
    s.CurrentUserDisplayName = user->Name + QStringLiteral("  ") + user->Family;

    // A failing daily run is shown and logged but locks nobody out: it wrote nothing, and the
    // next login runs it again (it brings every order up to date, however many days it missed).
    // An order it could not run (a year out of range, a payee gone) books nothing: the office is
    // told which, at every login until the order is mended.
    QList<SkippedOrder> skipped;
    try {
        ServiceContext ctx = ServiceContext::current();
        skipped = DailyRunOrder(ctx).orders.skipped;
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    if (!skipped.isEmpty())
        TLib::Message(skippedOrdersText(skipped), IMsgType::Warning, IMsgButton::Ok);

    // A database file too large to check at start is checked now, without holding up the user.
    if (SQLConn().engine() == db::Engine::SQLite)
        DatabaseFile::checkAfterLogin(SQLConn().params().databaseFile, TLib::mainWindow(),
                                      [](const QString &m) { TLib::Message(m, IMsgType::Error, IMsgButton::Ok); });

    // A picture that cannot be read shows the placeholder.
    const QImage picture = QImage::fromData(user->Pic);
    if (auto *main = qobject_cast<TMainForm *>(TLib::mainWindow()))
        main->showLoggedIn(picture);
    TLib::show(foundation::screens::MainMenu);
    return true;
}

} // namespace foundation
