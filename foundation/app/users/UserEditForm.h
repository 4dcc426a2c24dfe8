#pragma once
// The user editor ("مشخصات کاربر"): a new user (UserEditUserId 0, preselected group
// UserEditGroupId) or an existing one. The password is never loaded: left empty it keeps the
// stored one, typed it replaces it. The picture can be stored once the user exists.

#include "foundation/app/users/UsersData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/RecordEditor.h"

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

namespace foundation {

struct UserEditInput
{
    qint64 UserEditUserId = 0;
    qint64 UserEditGroupId = 0;
};

class TUserEditForm : public RecordEditor<UsersData::User>
{
public:
    explicit TUserEditForm(const UserEditInput &input, QWidget *parent = nullptr);

    // The user being edited (0 while a new one is not yet stored).
    qint64 userId() const { return m_userId; }

    QLineEdit *edtUserId() const { return edit(&UsersData::User::UserId); }
    QLineEdit *edtName() const { return edit(&UsersData::User::Name); }
    QLineEdit *edtFamily() const { return edit(&UsersData::User::Family); }
    QLineEdit *edtUserName() const { return edit(&UsersData::User::UserName); }
    QLineEdit *edtPassword() const { return edit(&UsersData::User::Password); }
    QComboBox *cmbGroup() const { return combo(&UsersData::User::GroupUserId); }
    QLabel *picture() const { return m_picture; }

    void aLoadPicExecute();
    void aDeletePicExecute();

    // How "بارگزاری" asks for the picture file (tests install their own); {} restores the dialog.
    static void setPictureChooser(std::function<QString(QWidget *parent)> chooser);

protected:
    bool readyToSave() override;
    SaveOutcome store(const UsersData::User &user) override;
    void saved(const SaveOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool idIsDuplicate();
    bool userNameIsDuplicate();
    void setPictureActions();
    void enablePictureActions();

    qint64 m_userId = 0;
    QString m_loadedUserName;
    QLabel *m_picture = nullptr;
    QAction *m_aLoadPic = nullptr;
    QAction *m_aDeletePic = nullptr;
    bool m_passwordRequired = true;
};

} // namespace foundation
