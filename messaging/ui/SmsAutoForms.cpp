/*
 * Builds three SMS screens and runs their actions. TSMSAutoForm lists message templates, hands a
 * changed state, text or line to SmsSetupData and reloads its grid only after a successful write.
 * TSMSSettingForm gives RecordEditor its field table and supplies the store step for the signature
 * and birthday text. TsmsTestForm first queues a typed message in the outbox and then tries to
 * send that queued entry by its id, so the request is on record before sending is attempted.
 * Dialogs opened here live on the stack, so their result is read before the method returns.
 */
#include "messaging/ui/SmsAutoForms.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsOutboxData.h"
#include "messaging/data/SmsSetupData.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/ui/SMSMessageForm.h"
#include "messaging/ui/SmsDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace messaging {

// ---- templates --------------------------------------------------------------------------------

TSMSAutoForm::TSMSAutoForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::SMSAuto.name());
    setWindowTitle(QStringLiteral("پیامک های اتوماتیک"));
    // currentId() reads the SMSAutoId column by name, so renaming it here or in the template query
    // means changing that method too.
    m_grid = new ListGrid({{QStringLiteral("SMSAutoId"), QStringLiteral("شماره"), 60},
                           {QStringLiteral("Cmnt"), QStringLiteral("زمان اجرا"), 200},
                           {QStringLiteral("Message"), QStringLiteral("متن پیام"), 520},
                           {QStringLiteral("SMSLine"), QStringLiteral("خط"), 130},
                           {QStringLiteral("StateMark"), QStringLiteral("وضعیت"), 60}},
                          QStringLiteral("SMSAutoId"), this);
    m_grid->setObjectName(QStringLiteral("TemplateGrid"));
    QAction *state = TLib::addScreenAction(this, QStringLiteral("aChangeState"), QStringLiteral("تغییر وضعیت"), {},
                                           [this] { aChangeStateExecute(); });
    QAction *text = TLib::addScreenAction(this, QStringLiteral("aEditMessage"), QStringLiteral("اصلاح متن پیامک"), {},
                                          [this] { aEditMessageExecute(); });
    QAction *line = TLib::addScreenAction(this, QStringLiteral("aChangeLine"), QStringLiteral("تغییر خط ارسال"), {},
                                          [this] { aChangeLineExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    // This row has no parent when it is made; addLayout() below hands it to the main layout, which
    // belongs to the form.
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {state, text, line})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("پیامک های اتوماتیک"), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    m_grid->Run(SmsSetupData::templates());
}

// Gives the id of the selected template, with 0 standing for no selection. The row is tested first
// because the actions take 0 as their signal to do nothing.
qint64 TSMSAutoForm::currentId() const
{
    return m_grid->currentRow() < 0 ? 0 : m_grid->currentValue(QStringLiteral("SMSAutoId")).toLongLong();
}

// Turns the outcome of a write into a bool, so that a caller can put the write and the grid reload
// into one condition. By the time it returns false the failure has been reported, and callers need
// no message of their own.
bool TSMSAutoForm::stored(const SaveOutcome &out) const
{
    if (!out.ok())
        m_failure.reportFailure(out);
    return out.ok();
}

void TSMSAutoForm::aChangeStateExecute()
{
    // The order of the && matters: with id 0 no write is attempted, and stored() sees an outcome
    // only when toggleTemplate has run.
    if (const qint64 id = currentId(); id != 0 && stored(SmsSetupData::toggleTemplate(SQLConn(), id, this)))
        m_grid->Refresh();
}

// Reads the template again by its id instead of taking the text from the grid row, so the composer
// starts from what is stored now. If nothing is selected, or the template can no longer be read,
// the method ends without a message.
void TSMSAutoForm::aEditMessageExecute()
{
    const qint64 id = currentId();
    const std::optional<SmsSetupData::Template> t = id ? SmsSetupData::readTemplate(SQLConn(), id) : std::nullopt;
    if (!t)
        return;
    // The template's own part and object names go to the composer along with the text; the
    // birthday text in aEditTextExecute passes fixed names in the same places.
    TSMSMessageForm composer(SMSMessageInput{t->message, t->partName, t->objectName, true}, this);
    TLib::ShowDialog(&composer);
    // An empty result is a return without confirming: the template stays.
    const std::optional<SMSMessageResult> r = composer.formResult();
    if (r && stored(SmsSetupData::setTemplateMessage(SQLConn(), id, r->SMSMessageText, this)))
        m_grid->Refresh();
}

// Lets the user pick a line and writes it to the selected template. The selection is checked
// before the picker opens, so nobody chooses a line that has no template to go to.
void TSMSAutoForm::aChangeLineExecute()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    TSMSLineSelectForm picker({}, this);
    TLib::ShowDialog(&picker);
    const std::optional<SMSLineSelectResult> r = picker.formResult();
    // Leaving the picker without selecting gives no result, and the template then keeps its line.
    if (r && stored(SmsSetupData::setTemplateLine(SQLConn(), id, r->SMSSelectedLine, this)))
        m_grid->Refresh();
}

// ---- options ----------------------------------------------------------------------------------

namespace {

// Ties each field to a member of SMSSettingFields by a member pointer; SignatureEdit() and
// BirthdayMemo() look their widgets up by the same pointers. The list is a local static built on
// the first call, so the returned reference stays valid afterwards.
const QList<EditorField<SMSSettingFields>> &settingFields()
{
    using F = SMSSettingFields;
    static const QList<EditorField<F>> fields{
        {"متن امضای پیامک : ", "SignatureEdit", FieldControl::Edit, 0, IMEditType::AllText, kNever, &F::signature},
        {"متن تبریک تولد :", "BirthdayMemo", FieldControl::Memo, 0, IMEditType::AllText, kNever, &F::birthday},
    };
    return fields;
}

} // namespace

// The field table goes to RecordEditor in the initializer, before the body runs, which is why the
// body can already reach both fields through their accessors.
TSMSSettingForm::TSMSSettingForm(QWidget *parent)
    : RecordEditor({.formName = screens::SMSSetting.name(),
                    .caption = QStringLiteral("تنظیمات اولیه"),
                    .primaryText = QStringLiteral("تنظیمات پیامک"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("تنظیمات اولیه"),
                    .memoHeight = 120},
                   settingFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    db::Database &d = SQLConn();
    const QString signature = SmsSetupData::settingOrBlank(d, SmsSetupData::kSignature);
    // The values are matched by position, signature first. Both are strings, so swapping them
    // would compile and show each text in the other's field.
    showRecord({signature, SmsSetupData::settingOrBlank(d, SmsSetupData::kBirthdayText)});
    // Shown as stored, the blank of a row just made included.
    SignatureEdit()->setText(signature);

    QAction *editText = TLib::addScreenAction(this, QStringLiteral("aEditText"), QStringLiteral("اصلاح "), {},
                                              [this] { aEditTextExecute(); });
    QPushButton *editButton = TLib::actionButton(editText, this);
    // In a dialog, Enter can press an auto-default button; switching that off keeps Enter in
    // another field from opening the composer.
    editButton->setAutoDefault(false);
    addBeside(BirthdayMemo(), editButton);
    setMinimumWidth(520);
}

// Opens the composer on the text now in the memo, unsaved edits included, and puts the result back
// into the memo only. Nothing reaches the database until the form is saved through store().
void TSMSSettingForm::aEditTextExecute()
{
    TSMSMessageForm composer(
        SMSMessageInput{BirthdayMemo()->toPlainText(), QStringLiteral("All"), QStringLiteral("Person"), true}, this);
    TLib::ShowDialog(&composer);
    if (const std::optional<SMSMessageResult> r = composer.formResult())
        BirthdayMemo()->setPlainText(r->SMSMessageText);
}

SaveOutcome TSMSSettingForm::store(const SMSSettingFields &fields)
{
    return SmsSetupData::saveSettings(SQLConn(), fields.signature, fields.birthday, this);
}

// ---- one message typed by hand ----------------------------------------------------------------

TsmsTestForm::TsmsTestForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::SmsTest.name());
    setWindowTitle(QStringLiteral("تست ارسال پیامک"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_mobile = new QLineEdit(this);
    m_mobile->setObjectName(QStringLiteral("MobileEdit"));
    m_mobile->setMaxLength(20);
    // textEdited follows the user's typing and not setText(), so NumberEdit may rewrite the field
    // from this handler without setting it off again.
    connect(m_mobile, &QLineEdit::textEdited, this, [this] { TLib::NumberEdit(m_mobile); });
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MessageMemo"));
    m_text->setMinimumHeight(120);
    TLib::limitMemo(m_text, 1000);
    m_counter = TSMSMessageForm::addCounter(m_text, this);
    m_lines = new QComboBox(this);
    m_lines->setObjectName(QStringLiteral("LineCombo"));
    m_internet = new QLabel(QStringLiteral("وضعیت اینترنت "), this);
    m_internet->setObjectName(QStringLiteral("lblInternet"));
    m_credit = new QLabel(QStringLiteral("موجودی : 0 ریال"), this);
    m_credit->setObjectName(QStringLiteral("lblCredit"));

    QAction *refresh = TLib::addScreenAction(this, QStringLiteral("Refresh"), QStringLiteral("refresh"),
                                             QKeySequence(Qt::Key_F5), [this] { RefreshExecute(); });
    m_aSend = TLib::addScreenAction(this, QStringLiteral("aSend"), QStringLiteral("ارسال"), TLib::kSaveKey,
                                    [this] { aSendExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ش موبایل :"), m_mobile);
    form->addRow(m_text);
    form->addRow(m_counter);
    form->addRow(QStringLiteral("خط ارسال :"), m_lines);
    auto *state = new QHBoxLayout;
    state->addWidget(m_internet);
    state->addStretch();
    state->addWidget(m_credit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(m_aSend, this));
    buttons->addWidget(TLib::actionButton(refresh, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("تست ارسال پیامک"), this));
    layout->addLayout(form);
    layout->addLayout(state);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // The lines are read after all widgets exist, because the first lineChanged() below writes to
    // the labels and switches the send action.
    const QList<qint64> lines = SmsSetupData::lineNumbers(SQLConn());
    if (lines.isEmpty()) {
        // A constructor cannot close the dialog, so the flag leaves that to showEvent(). The early
        // return also skips the first credit query, which would have no line to ask about.
        m_canOpen = false;
        m_aSend->setEnabled(false);
        TLib::Message(QStringLiteral("هنوز هیچ خطی تعریف نشده است"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // Each entry holds the number twice: as the text shown and as a qint64 in the item data, which
    // is what the credit query, the permission check and the sending read.
    for (const qint64 line : lines)
        m_lines->addItem(QString::number(line), line);
    m_lines->setCurrentIndex(0);
    // Adding the first item to an empty combo box already makes it current, so setCurrentIndex(0)
    // emits no signal and the first line needs this direct call. Connecting afterwards keeps the
    // filling from starting credit queries.
    lineChanged();
    connect(m_lines, &QComboBox::currentIndexChanged, this, [this] { lineChanged(); });
}

// Closes a dialog that has no line to send on. The reject is queued so that it runs from the event
// loop, once the show event has been dealt with, and not in the middle of showing.
void TsmsTestForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_canOpen)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Brings the labels and the send action in step with the chosen line. The right is checked per
// line, so sending may be available on one line and greyed on the next.
void TsmsTestForm::lineChanged()
{
    RefreshExecute();
    TLib::setActionAvailable(m_aSend, m_lines->currentIndex() >= 0 &&
                                          Tprojehsms::checkDirectSendSecurity(m_lines->currentData().toLongLong()));
}

// Asks for the credit only when connected; without a connection the last credit text stays. F5
// comes here directly and so does not check the sending right again.
void TsmsTestForm::RefreshExecute()
{
    if (showConnection(m_internet))
        showCredit(m_lines, m_credit);
}

// Checks the input, queues the message, then tries to send it. Each stage that fails returns with
// its own message, and from the queueing on the entry has an id that sending refers to.
void TsmsTestForm::aSendExecute()
{
    const QString mobile = m_mobile->text();
    // The right was checked when the line was chosen; here only the number, the text and the
    // presence of a line are tested. One message covers all three.
    if (Tprojehsms::checkmobile(mobile) == u"error" || m_text->toPlainText().isEmpty() || m_lines->currentIndex() < 0) {
        TLib::Message(QStringLiteral("اطلاعات ورودی اشکال دارد"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    const qint64 line = m_lines->currentData().toLongLong();
    // First and family name are joined by a space and cut to 100 characters: names of 70 and 40
    // make 111, of which the last 11 are dropped.
    const QString user =
        QString(session().CurrentUserFirstName + QLatin1Char(' ') + session().CurrentUserFamily).left(100);
    qint64 id = 0;
    // queueTyped reports trouble by throwing. Returning here matters, since id would still be 0
    // and there would be no queued message to send.
    try {
        id = SmsOutboxData::queueTyped(SQLConn(), mobile, m_text->toPlainText(), line, user, todayDate().ShamsiToday,
                                       programSettings().BranchCode);
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    // Without settings for the line no sending is tried; the message is already queued, so the
    // user is told that the request was registered.
    if (!Tprojehsms::GetSetting(line)) {
        TLib::Message(QStringLiteral("درخواست ارسال ثبت شد"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    // Says what happened: only an accepted message is reported sent.
    const SmsSendResult r = Tprojehsms::send(id, 0);
    QString text;
    // Every outcome gets its own wording. A Sent result with code 12, for example, shows the sent
    // text with 12 on the line below.
    switch (r.outcome) {
    case SmsOutcome::Sent:
        text = QStringLiteral("ارسال شد") + QLatin1Char('\n') + QString::number(r.code);
        break;
    case SmsOutcome::NoPermission:
        text = QStringLiteral("ارسال نشد: شما مجوز ارسال مستقیم با این خط را ندارید") +
               QStringLiteral("\nدرخواست ارسال ثبت شد");
        break;
    // Without an answer the message may or may not have gone out, so the text claims neither and
    // does not say that it is still waiting.
    case SmsOutcome::Unconfirmed:
        text = QStringLiteral("پاسخ سامانه نرسید؛ ارسال پیامک تایید نشده است");
        break;
    // Any other outcome counts as not sent. The reason is put on its own line only if there is
    // one, which avoids an empty line in the message.
    default:
        text = QStringLiteral("ارسال نشد") + (r.text.isEmpty() ? QString() : QLatin1Char('\n') + r.text) +
               QStringLiteral("\nپیامک در صف انتظار ماند");
        break;
    }
    TLib::Message(text, IMsgType::Warning, IMsgButton::Ok);
}

} // namespace messaging
