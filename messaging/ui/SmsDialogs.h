#pragma once
// Two small dialogs the messaging screens share: the viewer of one stored message with its
// counter, and the line picker, which offers the active lines the user may send on with the
// chosen line's credit. A picker without such a line warns and closes as soon as it is shown.

#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace messaging {

// The internet connection's state told in `status`; true when connected.
bool showConnection(QLabel *status);
// The credit of the line `lines` shows, asked of its provider, in `credit`.
void showCredit(QComboBox *lines, QLabel *credit);
inline const QString kCreditUnknown = QStringLiteral("موجودی: نامعلوم، سامانه پیامک پاسخ نداد");
inline const QString kCreditNoAccount = QStringLiteral("موجودی: نامعلوم، حساب این خط کامل نیست");
inline const QString kCreditNoAddress = QStringLiteral("موجودی: نامعلوم، نشانی سامانه پیامک تنظیم نشده است");

class TsmsShowForm : public QDialog
{
    Q_OBJECT
public:
    explicit TsmsShowForm(const SmsShowInput &input = {}, QWidget *parent = nullptr);
    QPlainTextEdit *MessageMemo() const { return m_text; }
    QLabel *CounterLabel() const { return m_counter; }

private:
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_counter = nullptr;
};

class TSMSLineSelectForm : public QDialog, public FormResult<SMSLineSelectResult>
{
    Q_OBJECT
public:
    explicit TSMSLineSelectForm(const SMSLineSelectInput &input = {}, QWidget *parent = nullptr);
    std::optional<SMSLineSelectResult> formResult() const override;

    QComboBox *LineCombo() const { return m_lines; }
    QLabel *StatusLabel() const { return m_status; }
    QLabel *CreditLabel() const { return m_credit; }
    // The connection's state and the selected line's credit; without a connection the credit stays.
    void RefreshExecute();
    void aSelectExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *m_lines = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_credit = nullptr;
    qint64 m_selected = 0;
    bool m_canOpen = true;
};

} // namespace messaging
