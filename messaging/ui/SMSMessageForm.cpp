/*
 * Edits the text of an SMS in a dialog, either as a template to be confirmed or as a message to be
 * queued, depending on the input. Placeholder labels read from the database put their captions
 * into the memo on a double-click, and each change of the memo refreshes a counter of parts and
 * characters. Both confirming actions and the return action end in finish(), which sets the stored
 * result before it closes the dialog. The caller then reads it through formResult(), where no text
 * means no result.
 */
#include "messaging/ui/SMSMessageForm.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/FlowLayout.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsData.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// A placeholder's label: its caption goes into the message on a double-click.
class FieldLabel : public QLabel
{
public:
    // The insert callback is passed in, so the label knows nothing of the memo it writes to and
    // needs no signal of its own.
    FieldLabel(const QString &caption, std::function<void(const QString &)> insert, QWidget *parent)
        : QLabel(caption, parent), m_insert(std::move(insert))
    {
        setMargin(5);
        setStyleSheet(QStringLiteral("color: %1;").arg(foundation::Look::css(foundation::Look::kGreen)));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The shown caption is itself the inserted text, so changing what the label displays also
    // changes what goes into the message.
    void mouseDoubleClickEvent(QMouseEvent *) override { m_insert(text()); }

private:
    std::function<void(const QString &)> m_insert;
};

constexpr int kOnePart = 70;  // characters of a message sent whole
constexpr int kLongPart = 67; // characters of each part of a longer one

} // namespace

namespace messaging {

TSMSMessageForm::TSMSMessageForm(const SMSMessageInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::SMSMessage.name());
    setWindowTitle(QStringLiteral("ارسال پیامک"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_fields = new QFrame(this);
    m_fields->setObjectName(QStringLiteral("FieldPanel"));
    m_fields->setLayoutDirection(Qt::RightToLeft);
    m_flow = new FlowLayout(m_fields, 2);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MessageMemo"));
    m_text->setMinimumSize(420, 160);
    TLib::limitMemo(m_text, 1000);
    // Connected before the initial text is set below, so that setting it already updates the
    // counter.
    m_counter = addCounter(m_text, this);

    loadFields(input.SMSPartName, input.SMSObjectName);
    // An empty input leaves the memo untouched, and the counter keeps its opening text.
    if (!input.SMSMessageText.isEmpty())
        m_text->setPlainText(input.SMSMessageText);

    QAction *ok = TLib::addScreenAction(this, QStringLiteral("aOk"), QStringLiteral("تایید"),
                                        QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aOkExecute(); });
    QAction *accept = TLib::addScreenAction(this, QStringLiteral("aAccept"), QStringLiteral("ارسال منتظر تایید"),
                                            TLib::kSaveKey, [this] { aAcceptExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { finish(false); });
    // Template mode offers only "تایید", send mode only "ارسال منتظر تایید".
    ok->setVisible(input.SMSAcceptOnly);
    ok->setEnabled(input.SMSAcceptOnly);
    accept->setVisible(!input.SMSAcceptOnly);
    accept->setEnabled(!input.SMSAcceptOnly);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {ok, accept}) {
        QPushButton *b = ListKit::button(a, this);
        // The button takes its visibility from its action, so only the one that fits the mode
        // appears.
        b->setVisible(a->isVisible());
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(ListKit::button(back, this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("متن پیامک"), this));
    layout->addWidget(m_fields);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_counter);
    layout->addLayout(buttons);
}

// The panel stays hidden unless both names are given and the query finds at least one field, so no
// empty frame takes up space.
void TSMSMessageForm::loadFields(const QString &partName, const QString &objectName)
{
    m_fields->setVisible(false);
    if (partName.isEmpty() || objectName.isEmpty())
        return;
    const QList<SmsData::Field> fields = SmsData::fields(SQLConn(), partName, objectName);
    for (const SmsData::Field &f : fields) {
        // The object name is built from the field's id, for example "SMSField12" for id 12, and
        // stays the same when the caption changes.
        const QString name = QStringLiteral("SMSField") + QString::number(f.id);
        auto *label = new FieldLabel(
            f.name, [this](const QString &c) { insertPlaceholder(m_text, c); }, m_fields);
        label->setObjectName(name);
        m_flow->addWidget(label);
    }
    m_fields->setVisible(!fields.isEmpty());
}

// Puts the caption at the cursor and adds a space only where it would touch other text. In "Hi
// there" with the cursor after "Hi", a space goes in front, but none behind because one is already
// there. At the start or end of a line the outer side gets none.
void TSMSMessageForm::insertPlaceholder(QPlainTextEdit *edit, const QString &caption)
{
    QTextCursor c = edit->textCursor();
    const QString line = c.block().text();
    const int at = c.positionInBlock();
    QString piece = caption;
    if (at > 0 && line.at(at - 1) != QLatin1Char(' '))
        piece.prepend(QLatin1Char(' '));
    if (at < line.size() && line.at(at) != QLatin1Char(' '))
        piece.append(QLatin1Char(' '));
    c.insertText(piece);
    // textCursor() returns a copy, so the moved cursor has to be set back; a second double-click
    // then continues after the first placeholder.
    edit->setTextCursor(c);
    edit->setFocus();
}

// Up to 70 characters fit one part. Beyond that each part holds 67, rounded up: 71 gives (71 + 66)
// / 67 = 2 parts with 134 - 71 = 63 left, and 135 gives 3 parts with 66 left. An empty text counts
// as one part with 70 left.
QString TSMSMessageForm::counterText(int length)
{
    const int parts = length <= kOnePart ? 1 : (length + kLongPart - 1) / kLongPart;
    const int left = length <= kOnePart ? kOnePart - length : parts * kLongPart - length;
    return QStringLiteral("تعداد پیامک :") + QString::number(parts) + QStringLiteral("   تعداد کاراکتر: ") +
           QString::number(length) + QStringLiteral("   کاراکتر باقی مانده: ") + QString::number(left);
}

QLabel *TSMSMessageForm::addCounter(QPlainTextEdit *memo, QWidget *parent)
{
    auto *counter = new QLabel(kCounterAtOpen, parent);
    counter->setObjectName(QStringLiteral("CounterLabel"));
    // The label is the connection's context, so the link ends with it. The length is QString's
    // size in UTF-16 units, so an emoji outside the basic plane counts as two.
    QObject::connect(memo, &QPlainTextEdit::textChanged, counter,
                     [memo, counter] { counter->setText(counterText(int(memo->toPlainText().size()))); });
    return counter;
}

void TSMSMessageForm::finish(bool keepText)
{
    // Cleared first, so a return without keeping leaves no text behind for formResult(). It is
    // filled before accept(), because a caller may read it as soon as the dialog ends.
    m_result = {};
    if (keepText)
        m_result.SMSMessageText = m_text->toPlainText();
    keepText ? accept() : reject();
}

void TSMSMessageForm::aAcceptExecute()
{
    // Queued only: the outbox approves and sends, at once (no send time from here).
    finish(true);
}

void TSMSMessageForm::aOkExecute()
{
    finish(true);
}

// Confirming an empty memo gives the same answer as going back, so callers cannot tell the two
// apart here. A text of spaces alone still counts as a result.
std::optional<SMSMessageResult> TSMSMessageForm::formResult() const
{
    if (m_result.SMSMessageText.isEmpty())
        return std::nullopt;
    return m_result;
}

} // namespace messaging
