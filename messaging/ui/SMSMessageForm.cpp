#include "messaging/ui/SMSMessageForm.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSMSMessageForm::TSMSMessageForm(const SMSMessageInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SMSMessageForm"));
    setWindowTitle(QStringLiteral("ارسال پیامک"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MessageMemo"));
    m_text->setPlainText(input.SMSMessageText);
    m_text->setMinimumSize(360, 160);
    TLib::limitMemo(m_text, 1000);

    QAction *accept =
        ListKit::action(this, "aAccept", QStringLiteral("ارسال منتظر تایید"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *back = ListKit::action(this, "aReturn", QStringLiteral("بازگشت"), QKeySequence(Qt::Key_Escape));
    connect(accept, &QAction::triggered, this, [this] { aAcceptExecute(); });
    connect(back, &QAction::triggered, this, [this] {
        m_result = {};
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ListKit::button(accept, this));
    buttons->addStretch();
    buttons->addWidget(ListKit::button(back, this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("متن پیامک"), this));
    layout->addWidget(m_text);
    layout->addLayout(buttons);
}

void TSMSMessageForm::aAcceptExecute()
{
    // Queued only: the outbox approves and sends, at once (no schedule from here).
    m_result = {};
    m_result.SMSMessageText = m_text->toPlainText();
    accept();
}

std::optional<SMSMessageResult> TSMSMessageForm::formResult() const
{
    if (m_result.SMSMessageText.isEmpty())
        return std::nullopt;
    return m_result;
}
