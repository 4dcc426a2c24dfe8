/*
 * Declares two forms that edit stored SMS data and a dialog that sends. The template tab and the
 * sending dialog each hold a FailureReport of their own, while the options form takes its
 * reporting and saving from RecordEditor and overrides only store(). The accessors hand out
 * pointers to widgets that belong to the form, so they must not outlive it.
 */
#pragma once
// The message templates (tab), the SMS options (signature and birthday text) and the dialog
// that sends one message typed by hand.

#include "foundation/ui/forms/RecordEditor.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"

#include <QDialog>
#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace messaging {

class TSMSAutoForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSMSAutoForm(QWidget *parent = nullptr);
    ListGrid *Grid() const { return m_grid; }
    void aChangeStateExecute();
    void aEditMessageExecute();
    void aChangeLineExecute();

private:
    // 0 when no row is selected.
    qint64 currentId() const;
    // A changed template told when its write failed; true when stored.
    bool stored(const SaveOutcome &out) const;

    ListGrid *m_grid = nullptr;
    // stored() is const and reports through this member, so reportFailure has to stay callable on
    // a const object.
    FailureReport m_failure{this, QStringLiteral("پیامک اتوماتیک"), FailureShown::MessageBox};
};

// The options' fields: the signature and the birthday greeting.
struct SMSSettingFields
{
    // Filled by position when the stored options are shown, so the order of the two matters.
    QString signature, birthday;
};

class TSMSSettingForm : public RecordEditor<SMSSettingFields>
{
public:
    explicit TSMSSettingForm(QWidget *parent = nullptr);
    QLineEdit *SignatureEdit() const { return edit(&SMSSettingFields::signature); }
    QPlainTextEdit *BirthdayMemo() const { return memo(&SMSSettingFields::birthday); }
    void aEditTextExecute();

protected:
    // Receives the values collected from the fields, not the ones last loaded.
    SaveOutcome store(const SMSSettingFields &fields) override;
};

class TsmsTestForm : public QDialog
{
    Q_OBJECT
public:
    explicit TsmsTestForm(QWidget *parent = nullptr);
    QLineEdit *MobileEdit() const { return m_mobile; }
    QPlainTextEdit *MessageMemo() const { return m_text; }
    QLabel *CounterLabel() const { return m_counter; }
    QComboBox *LineCombo() const { return m_lines; }
    QLabel *InternetLabel() const { return m_internet; }
    QLabel *CreditLabel() const { return m_credit; }
    QAction *SendAction() const { return m_aSend; }
    void RefreshExecute();
    void aSendExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lineChanged();

    QLineEdit *m_mobile = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_counter = nullptr;
    QComboBox *m_lines = nullptr;
    QLabel *m_internet = nullptr;
    QLabel *m_credit = nullptr;
    // Kept as a member because lineChanged() switches it whenever another line is chosen.
    QAction *m_aSend = nullptr;
    // Cleared by the constructor when no line is defined; showEvent() then closes the dialog.
    bool m_canOpen = true;
    FailureReport m_failure{this, QStringLiteral("پیامک"), FailureShown::MessageBox};
};

} // namespace messaging
