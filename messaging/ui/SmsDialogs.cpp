/*
 * Shows the connection and credit state for the messaging screens and implements the message
 * viewer and the line picker. showConnection() returns what it displayed, and refreshing uses that
 * to decide whether showCredit() should ask the provider at all. The picker fills its combo box
 * while it is constructed; if that yields no line, a flag makes showEvent() close it again. A
 * choice travels through m_selected, which formResult() turns into an optional for the caller.
 */
#include "messaging/ui/SmsDialogs.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsSetupData.h"
#include "messaging/sms/SmsProviderClient.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/ui/SMSMessageForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace messaging {

bool showConnection(QLabel *status)
{
    const bool connected = TLib::CheckInternetConnection();
    TLib::InformationLabel(status,
                           connected ? QStringLiteral("اتصال به اینترنت") : QStringLiteral("عدم اتصال به اینترنت"),
                           connected ? TLib::clGreen : TLib::clRed, false);
    return connected;
}

// Chooses the label text from the kind of answer. A good answer shows its amount; a failure other
// than NotConfigured counts as no reply; NotConfigured is split by its text into an incomplete
// account and a missing address. The combo box must carry the line number as item data, as both
// dialogs with a line list do.
void showCredit(QComboBox *lines, QLabel *credit)
{
    // With nothing selected there is no line to ask about, and the label keeps its text.
    if (lines->currentIndex() < 0)
        return;
    const SmsAnswer a = Tprojehsms::lineCredit(lines->currentData().toLongLong());
    if (a.ok())
        credit->setText(QStringLiteral("موجودی: ") + a.text + QStringLiteral(" ریال"));
    else if (a.kind != SmsAnswer::Kind::NotConfigured)
        credit->setText(kCreditUnknown);
    else if (a.text == Tprojehsms::kIncompleteAccount)
        credit->setText(kCreditNoAccount);
    else // no address for the provider; which key of which file is empty, when pointed at
        credit->setText(kCreditNoAddress);
    // Set on every answer, so that the reason of an earlier line does not linger on the label once
    // another line answers.
    credit->setToolTip(a.kind == SmsAnswer::Kind::NotConfigured ? a.text : QString());
}

TsmsShowForm::TsmsShowForm(const SmsShowInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::SmsShow.name());
    setWindowTitle(QStringLiteral("نمایش متن پیامک"));
    setLayoutDirection(Qt::RightToLeft);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MessageMemo"));
    // Read-only stops the user's typing but not setPlainText(), so the text can still be filled in
    // below.
    m_text->setReadOnly(true);
    m_text->setMinimumSize(420, 160);
    m_counter = TSMSMessageForm::addCounter(m_text, this);
    if (!input.SMSShowText.isEmpty())
        m_text->setPlainText(input.SMSShowText);
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_counter);
    layout->addLayout(buttons);
}

// The input is left unnamed because the list depends on the signed-in user alone.
TSMSLineSelectForm::TSMSLineSelectForm(const SMSLineSelectInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::SMSLineSelect.name());
    setWindowTitle(QStringLiteral("انتخاب خط ارسال"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_lines = new QComboBox(this);
    m_lines->setObjectName(QStringLiteral("LineCombo"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setFont(Look::headingFont(11));
    m_credit = new QLabel(QStringLiteral("موجودی: "), this);
    m_credit->setObjectName(QStringLiteral("lblCredit"));
    for (const qint64 line : SmsSetupData::sendableLines(SQLConn(), session().CurrentUserId))
        m_lines->addItem(QString::number(line), line);

    QAction *refresh = TLib::addScreenAction(this, QStringLiteral("Refresh"), QStringLiteral("بروزرسانی"),
                                             QKeySequence(Qt::Key_F5), [this] { RefreshExecute(); });
    QAction *select = TLib::addScreenAction(this, QStringLiteral("aSelect"), QStringLiteral("انتخاب"), TLib::kSaveKey,
                                            [this] { aSelectExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("خط ارسال :"), m_lines);
    form->addRow(m_status);
    form->addRow(m_credit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(select, this));
    buttons->addWidget(TLib::actionButton(refresh, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    if (m_lines->count() == 0) {
        // The flag makes showEvent() close the dialog. The return below leaves the signal
        // unconnected, and with no selection formResult() stays empty.
        m_canOpen = false;
        // a new office has no line at all: that is no missing right
        if (SmsSetupData::lineNumbers(SQLConn()).isEmpty())
            tellEmptyList(FreshList::SmsLines);
        else
            TLib::Message(QStringLiteral("شما برای ارسال پیامک دسترسی ندارید"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    m_lines->setCurrentIndex(0);
    // The first line is shown by this direct call, since the signal is connected only afterwards.
    // Later changes ask for the credit without testing the connection again.
    RefreshExecute();
    connect(m_lines, &QComboBox::currentIndexChanged, this, [this] { showCredit(m_lines, m_credit); });
}

// The reject is queued so that it runs from the event loop after the show event, not while the
// dialog is still being shown.
void TSMSLineSelectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_canOpen)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TSMSLineSelectForm::RefreshExecute()
{
    if (showConnection(m_status))
        showCredit(m_lines, m_credit);
}

// Stores the number before accept(), so that formResult() is ready as soon as the modal call
// returns.
void TSMSLineSelectForm::aSelectExecute()
{
    if (m_lines->currentIndex() < 0)
        return;
    m_selected = m_lines->currentData().toLongLong();
    accept();
}

// 0 means that nothing was chosen, which is the state after the return action. This relies on 0
// not being a real line number; the line editor refuses to save one.
std::optional<SMSLineSelectResult> TSMSLineSelectForm::formResult() const
{
    if (m_selected == 0)
        return std::nullopt;
    return SMSLineSelectResult{m_selected};
}

} // namespace messaging
