#pragma once
// The password dialog ("تغییر کلمه عبور"): a user changes his own password, giving the old one.

#include "foundation/app/users/UsersData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "foundation/ui/forms/ScreenInputs.h"

class QLineEdit;

namespace foundation {

class TPasswordForm : public RecordEditor<UsersData::PasswordEntry>
{
public:
    explicit TPasswordForm(const PasswordInput &input, QWidget *parent = nullptr);

    QLineEdit *edtOldPassword() const { return edit(&UsersData::PasswordEntry::OldPassword); }
    QLineEdit *edtNewPassword() const { return edit(&UsersData::PasswordEntry::NewPassword); }
    QLineEdit *edtRepeatPassword() const { return edit(&UsersData::PasswordEntry::RepeatPassword); }

protected:
    // The old password, the repetition and an empty new one, each refused in its own box.
    bool readyToSave() override;
    SaveOutcome store(const UsersData::PasswordEntry &entry) override;
    void saved(const SaveOutcome &outcome) override;

private:
    qint64 m_userId = 0;
};

} // namespace foundation
