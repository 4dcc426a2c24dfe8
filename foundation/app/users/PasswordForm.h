#pragma once
// The password dialog ("تغییر کلمه عبور"): a user changes his own password, giving the old one.

#include "foundation/ui/forms/ScreenInputs.h"

#include <QDialog>

class QLineEdit;

class TPasswordForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordForm(const PasswordInput &input, QWidget *parent = nullptr);

    QLineEdit *edtOldPassword() const { return m_old; }
    QLineEdit *edtNewPassword() const { return m_new; }
    QLineEdit *edtRepeatPassword() const { return m_repeat; }

    void aSaveExecute();

private:
    qint64 m_userId = 0;
    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_repeat = nullptr;
};
