#pragma once
// The first user's password, asked once when start-up creates a new database: the password and
// its repetition in one dialog. An empty password or two different entries are refused in the
// dialog itself, which says why and stays open; "انصراف" (or Escape) gives up the new database.
// The dialog stores nothing: the database being made takes the accepted password.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/RecordEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {

// The two entries as typed.
struct FirstPasswordEntry
{
    QString Password;
    QString Repeat;
};

class TFirstPasswordForm : public RecordEditor<FirstPasswordEntry>
{
    Q_OBJECT
public:
    explicit TFirstPasswordForm(QWidget *parent = nullptr);

    static const QString MsgEmpty;
    static const QString MsgMismatch;

    QLineEdit *passwordEdit() const { return edit(&FirstPasswordEntry::Password); }
    QLineEdit *repeatEdit() const { return edit(&FirstPasswordEntry::Repeat); }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *okButton() const { return saveButton(); }
    QPushButton *cancelButton() const { return returnButton(); }

    // The accepted password (empty until the dialog was accepted).
    QString password() const { return m_accepted; }

    // Places the dialog just below `above` (the splash); where the screen has no room below, as low
    // as it fits but never over the top `keepVisible` pixels of `above` (the splash's title).
    void placeBelow(const QWidget *above, int keepVisible);

protected:
    bool readyToSave() override;
    SaveOutcome store(const FirstPasswordEntry &) override { return {}; }
    void saved(const SaveOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(const QString &why);

    QLabel *m_message = nullptr;
    QString m_accepted;
};

} // namespace foundation
