#include "foundation/app/users/PasswordForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/app/users/UsersData.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *passwordField(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    e->setMinimumWidth(200);
    return e;
}

void errorBox(const QString &text)
{
    TLib::Message(text, IMsgType::Error, IMsgButton::Ok);
}

} // namespace

TPasswordForm::TPasswordForm(const PasswordInput &input, QWidget *parent)
    : QDialog(parent), m_userId(input.PasswordUserId)
{
    setObjectName(foundation::screens::Password.name());
    setWindowTitle(QStringLiteral("تغییر کلمه عبور"));
    m_old = passwordField(this, "edtOldPassword");
    m_new = passwordField(this, "edtNewPassword");
    m_repeat = passwordField(this, "edtRepeatPassword");

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {}, [this] { reject(); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("كلمه عبور قبلي :"), m_old);
    form->addRow(QStringLiteral("كلمه عبور جديد :"), m_new);
    form->addRow(QStringLiteral("تكرار كلمه عبور :"), m_repeat);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(save, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TPasswordForm::aSaveExecute()
{
    using C = UsersData::PasswordChange;
    C outcome = C::WrongOld;
    try {
        outcome = UsersData::changePassword(m_userId, m_old->text(), m_new->text(), m_repeat->text());
    } catch (const std::exception &e) {
        errorBox(QStringLiteral("!!!امكان ذخيره درست اطلاعات وجود ندارد") + QLatin1Char('\r') +
                 QString::fromUtf8(e.what()));
        return;
    }
    switch (outcome) {
    case C::WrongOld:
        errorBox(QStringLiteral("!!!كلمه عبور وارد شده صحيح نمي باشد"));
        return;
    case C::Mismatch:
        errorBox(QStringLiteral("!!!كلمه عبور جديد با تكرارش مطابقت ندارد"));
        return;
    case C::EmptyNew:
        errorBox(QStringLiteral("!!!كلمه عبور جديد نمي تواند خالي باشد"));
        return;
    case C::Saved:
        break;
    }
    TLib::Message(QStringLiteral("!!!كلمه عبور جديد ذخيره شد"), IMsgType::Information, IMsgButton::Ok);
    accept();
}
