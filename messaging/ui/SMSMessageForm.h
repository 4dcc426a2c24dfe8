#pragma once
// The message composer: the user types the text and asks for it to be queued for approval.
// Hands back the text with no send time; "بازگشت" hands back nothing.

#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/forms/MessagingInputs.h"

#include <QDialog>

class QPlainTextEdit;

class TSMSMessageForm : public QDialog, public FormResult<SMSMessageResult>
{
    Q_OBJECT
public:
    explicit TSMSMessageForm(const SMSMessageInput &input = {}, QWidget *parent = nullptr);
    std::optional<SMSMessageResult> formResult() const override;
    QPlainTextEdit *MessageEdit() const { return m_text; }
    void aAcceptExecute();

private:
    SMSMessageResult m_result;
    QPlainTextEdit *m_text = nullptr;
};
