#pragma once
// The user editor ("مشخصات کاربر"): a new user (UserEditUserId 0, preselected group
// UserEditGroupId) or an existing one. The password is never loaded: left empty it keeps the
// stored one, typed it replaces it. The picture can be stored once the user exists.

#include <QDialog>
#include <functional>

class FieldChecks;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

struct UserEditInput
{
    qint64 UserEditUserId = 0;
    qint64 UserEditGroupId = 0;
};

class TUserEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUserEditForm(const UserEditInput &input, QWidget *parent = nullptr);

    // The user being edited (0 while a new one is not yet stored).
    qint64 userId() const { return m_userId; }

    QLineEdit *edtUserId() const { return m_id; }
    QLineEdit *edtName() const { return m_name; }
    QLineEdit *edtFamily() const { return m_family; }
    QLineEdit *edtUserName() const { return m_userName; }
    QLineEdit *edtPassword() const { return m_password; }
    QComboBox *cmbGroup() const { return m_group; }
    QLabel *picture() const { return m_picture; }
    QLabel *status() const { return m_status; }

    void aSaveExecute();
    void aLoadPicExecute();
    void aDeletePicExecute();

    // How "بارگزاری" asks for the picture file (tests install their own); {} restores the dialog.
    static void setPictureChooser(std::function<QString(QWidget *parent)> chooser);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load();
    bool idIsDuplicate();
    bool userNameIsDuplicate();
    void setPictureActions();
    void enablePictureActions();

    qint64 m_userId = 0;
    qint64 m_groupPreset = 0;
    QString m_loadedUserName;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_family = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QComboBox *m_group = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    QAction *m_aLoadPic = nullptr;
    QAction *m_aDeletePic = nullptr;
    FieldChecks *m_checks = nullptr;
    bool m_passwordRequired = true;
};
