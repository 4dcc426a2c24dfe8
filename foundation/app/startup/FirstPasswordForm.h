#pragma once
// The first user's password, asked once when start-up creates a new database: the password and
// its repetition in one dialog. An empty password or two different entries are refused in the
// dialog itself, which says why and stays open; "انصراف" (or Escape) gives up the new database.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFirstPasswordForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFirstPasswordForm(QWidget *parent = nullptr);

    static const QString MsgEmpty;
    static const QString MsgMismatch;

    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *repeatEdit() const { return m_repeat; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The accepted password (empty until the dialog was accepted).
    QString password() const { return m_accepted; }

    // Places the dialog just below `above` (the splash); where the screen has no room below, as low
    // as it fits but never over the top `keepVisible` pixels of `above` (the splash's title).
    void placeBelow(const QWidget *above, int keepVisible);

    void accept() override;

private:
    void refuse(const QString &why);

    QLineEdit *m_password = nullptr;
    QLineEdit *m_repeat = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_accepted;
};
