#include "foundation/app/startup/FirstPasswordForm.h"
#include "foundation/ui/Look.h"

#include "foundation/core/session/Product.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

const QString TFirstPasswordForm::MsgEmpty = QStringLiteral("رمز عبور نمی تواند خالی باشد.");
const QString TFirstPasswordForm::MsgMismatch =
    QStringLiteral("رمز عبور و تکرار آن یکسان نیستند؛ هر دو را دوباره وارد کنید.");

TFirstPasswordForm::TFirstPasswordForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FirstPasswordForm"));
    setWindowTitle(prjVars::ProductNameFa);
    setLayoutDirection(Qt::RightToLeft);

    auto *intro =
        new QLabel(QStringLiteral("پایگاه داده برنامه ساخته می شود. برای کاربر admin رمز عبور تعیین کنید."), this);
    intro->setWordWrap(true);

    auto passwordEdit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setMinimumWidth(180);
        return e;
    };
    m_password = passwordEdit("PasswordEdit");
    m_repeat = passwordEdit("RepeatEdit");

    // The line is always there, so a message appearing does not move the buttons.
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(Look::css(Look::kNotice)));
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing());

    m_ok = new QPushButton(QStringLiteral("تأیید"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("انصراف"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &TFirstPasswordForm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from the password to its repetition, and confirms from there.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (!m_password->text().isEmpty() && m_repeat->text().isEmpty())
            m_repeat->setFocus();
        else
            accept();
    });
    connect(m_repeat, &QLineEdit::returnPressed, this, &TFirstPasswordForm::accept);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("رمز عبور کاربر admin :"), m_password);
    fields->addRow(QStringLiteral("تکرار رمز عبور :"), m_repeat);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    setFixedWidth(440);
    m_password->setFocus();
}

void TFirstPasswordForm::placeBelow(const QWidget *above, int keepVisible)
{
    const QScreen *screen = above ? above->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    adjustSize();
    // Before the first showing the window manager's frame is unknown; room for a title bar.
    const int frameHeight = height() + 32;
    QPoint topLeft(area.center().x() - width() / 2, area.center().y() - frameHeight / 2);
    if (above) {
        const QRect splash = above->frameGeometry();
        topLeft.setX(splash.center().x() - width() / 2);
        topLeft.setY(std::max(std::min(splash.bottom() + 8, area.bottom() - frameHeight), splash.top() + keepVisible));
    }
    move(topLeft);
}

void TFirstPasswordForm::refuse(const QString &why)
{
    m_message->setText(why);
    m_password->clear();
    m_repeat->clear();
    m_password->setFocus();
}

void TFirstPasswordForm::accept()
{
    if (m_password->text().isEmpty()) {
        refuse(MsgEmpty);
        return;
    }
    if (m_password->text() != m_repeat->text()) {
        refuse(MsgMismatch);
        return;
    }
    m_accepted = m_password->text();
    QDialog::accept();
}
