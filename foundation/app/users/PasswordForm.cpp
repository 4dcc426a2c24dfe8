/*
 * Runs the password change dialog for the user whose id it was given. The three typed values go to
 * checkPasswordChange first, and readyToSave turns its verdict into either a message box or
 * permission to save. store then passes on the new password alone, and saved confirms and closes
 * the dialog.
 */
#include "foundation/app/users/PasswordForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QLineEdit>

namespace foundation {

using UsersData::PasswordEntry;

namespace {

const QList<EditorField<PasswordEntry>> &passwordFields()
{
    using P = PasswordEntry;
    static const QList<EditorField<P>> fields{
        {"كلمه عبور قبلي :", "edtOldPassword", FieldControl::Password, 0, IMEditType::AllText, kNever, &P::OldPassword},
        {"كلمه عبور جديد :", "edtNewPassword", FieldControl::Password, 0, IMEditType::AllText, kNever, &P::NewPassword},
        {"تكرار كلمه عبور :", "edtRepeatPassword", FieldControl::Password, 0, IMEditType::AllText, kNever,
         &P::RepeatPassword},
    };
    return fields;
}

void errorBox(const QString &text)
{
    TLib::Message(text, IMsgType::Error, IMsgButton::Ok);
}

} // namespace

TPasswordForm::TPasswordForm(const PasswordInput &input, QWidget *parent)
    : RecordEditor({.formName = foundation::screens::Password.name(),
                    .caption = QStringLiteral("تغییر کلمه عبور"),
                    .failure = FailureShown::MessageBox,
                    .saveCaption = QStringLiteral("ذخيره"),
                    .checkFields = false},
                   passwordFields(), parent),
      m_userId(input.PasswordUserId)
{
    for (QLineEdit *e : {edtOldPassword(), edtNewPassword(), edtRepeatPassword()})
        e->setMinimumWidth(200);
}

bool TPasswordForm::readyToSave()
{
    using C = UsersData::PasswordChange;
    // Starts as a refusal, so nothing counts as allowed until the check has answered.
    C change = C::WrongOld;
    try {
        change = UsersData::checkPasswordChange(SQLConn(), m_userId, collect());
    } catch (const std::exception &e) {
        // A check that fails with an exception is reported and blocks the save, just like a
        // refused password.
        reportFailure(failureOf(e));
        return false;
    }
    // Each refusal returns false from its own case, and Allowed alone breaks out to the final
    // return true. A new PasswordChange value needs a case here, or it would reach that line and
    // let the save go on.
    switch (change) {
    case C::WrongOld:
        errorBox(QStringLiteral("!!!كلمه عبور وارد شده صحيح نمي باشد"));
        return false;
    case C::Mismatch:
        errorBox(QStringLiteral("!!!كلمه عبور جديد با تكرارش مطابقت ندارد"));
        return false;
    case C::EmptyNew:
        errorBox(QStringLiteral("!!!كلمه عبور جديد نمي تواند خالي باشد"));
        return false;
    case C::Allowed:
        break;
    }
    return true;
}

SaveOutcome TPasswordForm::store(const PasswordEntry &entry)
{
    // The old password and the repetition have done their work in readyToSave and are not handed
    // on.
    return UsersData::storePassword(SQLConn(), m_userId, entry.NewPassword, this);
}

void TPasswordForm::saved(const SaveOutcome &)
{
    // The box comes before accept, so the user confirms the message while the dialog is still
    // open.
    TLib::Message(QStringLiteral("!!!كلمه عبور جديد ذخيره شد"), IMsgType::Information, IMsgButton::Ok);
    accept();
}

} // namespace foundation
