#pragma once
// The message composer: the user types a message or a template, inserting the placeholders of
// its part and object kind by double-clicking their labels, and sees how many messages the text
// takes. Send mode offers "ارسال منتظر تایید" (queue for approval), template mode "تایید";
// "بازگشت" hands back nothing.

#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QWidget;
namespace foundation {
class FlowLayout;
} // namespace foundation

namespace messaging {

class TSMSMessageForm : public QDialog, public FormResult<SMSMessageResult>
{
    Q_OBJECT
public:
    explicit TSMSMessageForm(const SMSMessageInput &input = {}, QWidget *parent = nullptr);
    std::optional<SMSMessageResult> formResult() const override;
    QPlainTextEdit *MessageEdit() const { return m_text; }
    QLabel *CounterLabel() const { return m_counter; }
    QWidget *FieldPanel() const { return m_fields; }
    void aAcceptExecute();
    void aOkExecute();

    // Puts `caption` at the caret of `edit`, with a space before it unless the caret is at the
    // start of its line or after a space, and one after it unless at the line's end or before a space.
    static void insertPlaceholder(QPlainTextEdit *edit, const QString &caption);
    // The counter for a text of `length` characters: one message holds 70, a longer text goes
    // in parts of 67; "left" is what the last part has left.
    static QString counterText(int length);
    // A counter label under `memo`, kept up to date as the memo changes.
    static QLabel *addCounter(QPlainTextEdit *memo, QWidget *parent);
    inline static const QString kCounterAtOpen =
        QStringLiteral("تعداد پیامک : 1    تعداد کاراکتر : 0  کاراکتر باقی مانده :70");

private:
    // The placeholders of the part and object kind, once when the dialog opens.
    void loadFields(const QString &partName, const QString &objectName);
    void finish(bool keepText);

    SMSMessageResult m_result;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_counter = nullptr;
    QWidget *m_fields = nullptr;
    FlowLayout *m_flow = nullptr;
};

} // namespace messaging
