/*
 * Manages the sending lines and the users' rights on them. TSMSLineForm shows both lists and opens
 * an editor for each; when an editor closes, the grids it can affect are reloaded whatever the
 * result. The line editor and the rights editor describe their fields in a table, and RecordEditor
 * collects the values for store(). The line editor also has three tests, each unlocking the next:
 * internet, then web service, then credit. The credit test saves the line first, so a line can be
 * stored without the save action being used.
 */
#include "messaging/ui/SmsLineForms.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/sms/SmsProviderClient.h"
#include "messaging/sms/Tprojehsms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace messaging {

namespace {

// Shown after deleting either a line or a right.
const QString kDeleted = QStringLiteral("اطلاعات با موفقیت حذف شد");

} // namespace

// ---- lines and rights -------------------------------------------------------------------------

TSMSLineForm::TSMSLineForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::SMSLine.name());
    setWindowTitle(QStringLiteral("تنظیمات خطوط"));
    m_lines = new ListGrid({{QStringLiteral("SMSLine"), QStringLiteral("خط پیامک"), 160},
                            {QStringLiteral("SMSUser"), QStringLiteral("نام کاربری"), 160},
                            {QStringLiteral("StateMark"), QStringLiteral("وضعیت"), 60}},
                           QStringLiteral("SMSLine"), this);
    m_lines->setObjectName(QStringLiteral("LineGrid"));
    // UserId is not a visible column, yet editing and deleting a right read it from the current
    // row, so the permissions query has to go on delivering it.
    m_rights = new ListGrid({{QStringLiteral("UserName"), QStringLiteral("کاربر"), 200},
                             {QStringLiteral("SMSLine"), QStringLiteral("خط پیامک"), 160},
                             {QStringLiteral("Permission"), QStringLiteral("مجوز"), 260}},
                            QStringLiteral("SecKey"), this);
    m_rights->setObjectName(QStringLiteral("SecurityGrid"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    // The captions are Persian and need decoding as UTF-8, while the names are plain ASCII. The
    // handler is auto because every lambda passed in has its own type.
    const auto action = [this](const char *name, const char *caption, auto handler) {
        return TLib::addScreenAction(this, QLatin1String(name), QString::fromUtf8(caption), {}, handler);
    };
    QAction *newLine = action("aNewLine", "جدید", [this] { aNewLineExecute(); });
    QAction *editLine = action("aEditLine", "ویرایش", [this] { aEditLineExecute(); });
    QAction *deleteLine = action("aDeleteLine", "حذف", [this] { aDeleteLineExecute(); });
    QAction *newRight = action("aNewSecurity", "جدید", [this] { aNewSecurityExecute(); });
    QAction *editRight = action("aEditSecurity", "ویرایش", [this] { aEditSecurityExecute(); });
    QAction *deleteRight = action("aDeleteSecurity", "حذف", [this] { aDeleteSecurityExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    // Activating a row takes the same path as the edit button.
    connect(m_lines, &DBGrid::rowActivated, this, [this] { aEditLineExecute(); });
    connect(m_rights, &DBGrid::rowActivated, this, [this] { aEditSecurityExecute(); });

    auto *linesBox = new QGroupBox(QStringLiteral("خطوط ارسال پیامک"), this);
    auto *linesLayout = new QVBoxLayout(linesBox);
    linesLayout->addWidget(m_lines, 1);
    linesLayout->addLayout(new ButtonRow(this, {newLine, editLine, deleteLine}));
    auto *rightsBox = new QGroupBox(QStringLiteral("دسترسی کاربران به خطوط"), this);
    auto *rightsLayout = new QVBoxLayout(rightsBox);
    rightsLayout->addWidget(m_rights, 1);
    rightsLayout->addLayout(new ButtonRow(this, {newRight, editRight, deleteRight}));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("تنظیمات خطوط"), this));
    layout->addWidget(linesBox, 1);
    layout->addWidget(rightsBox, 1);
    layout->addLayout(bottom);
    m_lines->Run(SmsSetupData::lines());
    m_rights->Run(SmsSetupData::permissions());
}

// A change to a line can show in both lists: deleting one also removes its rights. Changes to
// rights reload the lower grid alone.
void TSMSLineForm::refreshBoth()
{
    m_lines->Refresh();
    m_rights->Refresh();
}

void TSMSLineForm::aNewLineExecute()
{
    TSMSLineEditForm editor(SMSLineEditInput{true, 0}, this);
    TLib::ShowDialog(&editor);
    // Reloaded without asking how the editor was left, because its credit test may have stored the
    // line before the user went back.
    refreshBoth();
}

void TSMSLineForm::aEditLineExecute()
{
    if (m_lines->currentRow() < 0)
        return;
    // The line number identifies the record to edit; the editor reads the remaining values from
    // the database itself.
    TSMSLineEditForm editor(SMSLineEditInput{false, m_lines->currentValue(QStringLiteral("SMSLine")).toLongLong()},
                            this);
    TLib::ShowDialog(&editor);
    refreshBoth();
}

// Deletes the selected line after a confirmation that names the rights as well. The success
// message and the reload come only after the outcome has been checked, so a failed delete leaves
// both lists as they are.
void TSMSLineForm::aDeleteLineExecute()
{
    if (m_lines->currentRow() < 0)
        return;
    // The rights on the line go with it: left behind, they would block the delete.
    if (!TLib::Message(QStringLiteral("خط و دسترسی کاربران به آن حذف شود؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    const SaveOutcome out =
        SmsSetupData::deleteLine(SQLConn(), m_lines->currentValue(QStringLiteral("SMSLine")).toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    TLib::Message(kDeleted, IMsgType::Information, IMsgButton::Ok);
    refreshBoth();
}

void TSMSLineForm::aNewSecurityExecute()
{
    // Both keys are 0 for a new right, which the editor takes as nothing to load.
    TSMSSecurityForm editor(SMSSecurityInput{true, 0, 0}, this);
    TLib::ShowDialog(&editor);
    m_rights->Refresh();
}

void TSMSLineForm::aEditSecurityExecute()
{
    if (m_rights->currentRow() < 0)
        return;
    // A right is identified by user and line together. A null value becomes 0 in toLongLong(), and
    // the editor then loads no existing right.
    TSMSSecurityForm editor(SMSSecurityInput{false, m_rights->currentValue(QStringLiteral("UserId")).toLongLong(),
                                             m_rights->currentValue(QStringLiteral("SMSLine")).toLongLong()},
                            this);
    TLib::ShowDialog(&editor);
    m_rights->Refresh();
}

void TSMSLineForm::aDeleteSecurityExecute()
{
    if (m_rights->currentRow() < 0)
        return;
    const QVariant user = m_rights->currentValue(QStringLiteral("UserId"));
    const QVariant line = m_rights->currentValue(QStringLiteral("SMSLine"));
    // Both parts of the key must be present before the user is asked; as the tests run from left
    // to right, a row without them brings up no question.
    if (user.isNull() || line.isNull() || !ListKit::askDelete())
        return;
    const SaveOutcome out = SmsSetupData::deletePermission(SQLConn(), user.toLongLong(), line.toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    TLib::Message(kDeleted, IMsgType::Information, IMsgButton::Ok);
    m_rights->Refresh();
}

// ---- line editor ------------------------------------------------------------------------------

namespace {

const QString kUnknown = QStringLiteral("نامشخص");
// These strings are the item data of the state combo box, not its captions. lineOf() and
// applyState() compare against them, so the captions can change freely.
const QString kActive = QStringLiteral("True");
const QString kInactive = QStringLiteral("False");

// Makes a button that Enter cannot press as a dialog's automatic default, so confirming a field
// does not start a connection test.
QPushButton *testButton(const QString &caption, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Ties every field to a member of SMSLineFields; the accessors such as NumberEdit() go by the
// names used here. The local static is built once, so the returned reference outlives the call.
const QList<EditorField<SMSLineFields>> &lineFields()
{
    using F = SMSLineFields;
    static const QList<EditorField<F>> fields{
        {"نوع درگاه : ", "SamanehCombo", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::provider},
        {"شماره ارسال : ", "NumberEdit", FieldControl::Edit, 18, IMEditType::Number, kAlways, &F::line},
        {"نام کاربری : ", "UserEdit", FieldControl::Edit, 50, IMEditType::AllText, kNever, &F::user},
        {"کلمه عبور : ", "PassEdit", FieldControl::Password, 50, IMEditType::AllText, kNever, &F::pass},
        {"وضعیت :", "StateCombo", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::state},
        {"", "DargahCombo", FieldControl::Choice, 0, IMEditType::AllText, kNever, &F::dargah},
    };
    return fields;
}

} // namespace

TSMSLineEditForm::TSMSLineEditForm(const SMSLineEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::SMSLineEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش خطوط ارسال پیامک"),
                    .primaryText = QStringLiteral("خط پیامک"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("ثبت و ویرایش خطوط ارسال پیامک")},
                   lineFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    // The combo boxes are filled before a record is shown, since an entry can be selected only
    // once it exists.
    for (const auto &[id, name] : SmsSetupData::providers(SQLConn()))
        SamanehCombo()->addItem(name, id);
    StateCombo()->addItem(QStringLiteral("فعال"), kActive);
    StateCombo()->addItem(QStringLiteral("غیر فعال"), kInactive);
    for (const char *g : {"1000", "2000", "3000", "50001", "50002", "50004"})
        DargahCombo()->addItem(QLatin1String(g), QLatin1String(g));
    // The gateway is kept as stored (or "1000") but never shown.
    DargahCombo()->hide();
    // Hiding the combo box does not hide a separate label, so the label that has it as buddy is
    // found and hidden too.
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == DargahCombo())
            label->hide();

    m_internetButton = testButton(QStringLiteral("چک وضعیت اینترنت"), this, "btnInternet");
    m_webButton = testButton(QStringLiteral("چک وضعیت وب سرویس"), this, "btnWebService");
    m_creditButton = testButton(QStringLiteral("نمایش موجودی سامانه"), this, "btnCredit");
    m_internetLabel = new QLabel(kUnknown, this);
    m_webLabel = new QLabel(kUnknown, this);
    m_webLabel->setWordWrap(true);
    m_creditLabel = new QLabel(kUnknown, this);
    connect(m_internetButton, &QPushButton::clicked, this, [this] { aInternetExecute(); });
    connect(m_webButton, &QPushButton::clicked, this, [this] { aWebServiceExecute(); });
    connect(m_creditButton, &QPushButton::clicked, this, [this] { aCreditExecute(); });
    auto *tests = new QGroupBox(QStringLiteral("تست خط"), this);
    auto *testGrid = new QFormLayout(tests);
    testGrid->addRow(m_internetButton, m_internetLabel);
    testGrid->addRow(m_webButton, m_webLabel);
    testGrid->addRow(m_creditButton, m_creditLabel);
    body()->addWidget(tests);
    setMinimumWidth(460);

    m_new = input.SMSLineEditNew;
    // Loads the stored line for editing. The values are given by position: provider, number, user,
    // password, state, gateway.
    if (!m_new) {
        if (const std::optional<SmsSetupData::Line> l = SmsData::line(SQLConn(), input.SMSLineEditLine)) {
            // A stored gateway of "2000" is in the list and is kept; one that is not listed is
            // replaced by "1000", and the next save writes that value.
            const bool knownGateway = DargahCombo()->findData(l->dargah) >= 0;
            showRecord({l->samanehId, l->line, l->user, l->pass, l->active ? kActive : kInactive,
                        knownGateway ? l->dargah : QStringLiteral("1000")});
        }
        // The number is the key of the line's rights, templates and waiting messages.
        NumberEdit()->setReadOnly(true);
    }
    // Web service and credit start locked, because each waits for the test before it to succeed.
    m_webButton->setEnabled(false);
    m_creditButton->setEnabled(false);
    // Called directly for the state just loaded; the signal is connected afterwards, so filling
    // the form does not trigger it.
    applyState();
    connect(StateCombo(), &QComboBox::currentIndexChanged, this, [this] { applyState(); });
}

// An inactive line locks its account fields and all tests, leaving the provider and the state open
// so that it can be switched on again. Anything other than the inactive value counts as active.
// Switching back on enables the internet test only; the other two have to be unlocked again in
// turn.
void TSMSLineEditForm::applyState()
{
    const bool active = StateCombo()->currentData().toString() != kInactive;
    // The accessors return different widget types, and the braced list needs one common type,
    // hence the casts.
    for (QWidget *w :
         {static_cast<QWidget *>(NumberEdit()), static_cast<QWidget *>(UserEdit()), static_cast<QWidget *>(PassEdit()),
          static_cast<QWidget *>(DargahCombo()), static_cast<QWidget *>(m_internetButton)})
        w->setEnabled(active);
    if (!active) {
        m_webButton->setEnabled(false);
        m_creditButton->setEnabled(false);
    }
}

namespace {

// Converts the form's values into the record SmsSetupData works with, for saving as well as for
// the tests. An empty number becomes 0, which readyToSave() refuses, and only the exact active
// value makes the line active.
SmsSetupData::Line lineOf(const SMSLineFields &f)
{
    SmsSetupData::Line l;
    l.line = f.line.value_or(0);
    l.user = f.user;
    l.pass = f.pass;
    l.dargah = f.dargah;
    l.active = f.state == kActive;
    l.samanehId = f.provider;
    return l;
}

} // namespace

// The line as the fields stand now, whether saved or not.
SmsSetupData::Line TSMSLineEditForm::typed() const
{
    return lineOf(collect());
}

// Refuses a number that is empty or 0, since both arrive here as 0. The line picker uses 0 for no
// choice, so such a line could not be selected there.
bool TSMSLineEditForm::readyToSave()
{
    if (typed().line > 0)
        return true;
    TLib::showStatus(status(), TLib::Status::Refused, QStringLiteral("شماره ارسال را وارد کنید"));
    return false;
}

// m_new tells saveLine whether to add a line or change an existing one, so it has to be right
// before each save.
SaveOutcome TSMSLineEditForm::store(const SMSLineFields &fields)
{
    return SmsSetupData::saveLine(SQLConn(), lineOf(fields), m_new, this);
}

void TSMSLineEditForm::saved(const SaveOutcome &)
{
    // Saved once: a second save changes the same line.
    m_new = false;
    m_stored = true;
    // From now on the number is the key of the stored line. If it stayed editable, a later save
    // would be aimed at a different line.
    NumberEdit()->setReadOnly(true);
    // Silent when the save was started by the credit test, which reports its own result.
    if (m_tell)
        TLib::Message(QStringLiteral("تنظیمات با موفقیت ذخیره شد"), IMsgType::Information, IMsgButton::Ok);
}

// Runs the normal save and tells whether it succeeded. m_stored is cleared first and set again by
// saved(), so a save that is refused or fails returns false. m_tell goes back to true afterwards,
// so that the next save by the user is confirmed again.
bool TSMSLineEditForm::saveLine(bool tell)
{
    m_tell = tell;
    m_stored = false;
    aSaveExecute();
    m_tell = true;
    return m_stored;
}

// First of the three tests. A connection unlocks the web service test; the credit test is locked
// in either case, so a fresh check means going through the web service again.
void TSMSLineEditForm::aInternetExecute()
{
    const bool connected = TLib::CheckInternetConnection();
    if (connected)
        TLib::InformationLabel(m_internetLabel, QStringLiteral("اتصال به اینترنت امکان پذیر است"), TLib::clGreen,
                               false);
    else
        TLib::InformationLabel(m_internetLabel, QStringLiteral("اتصال به اینترنت امکان پذیر نیست"), TLib::clRed, false);
    m_webButton->setEnabled(connected);
    m_creditButton->setEnabled(false);
}

void TSMSLineEditForm::aWebServiceExecute()
{
    // The account as typed, saved or not.
    const SmsSetupData::Line l = typed();
    TLib::rememberSecret(l.pass);
    const SmsAnswer a = Tprojehsms::checkAccount(l.line, l.user, l.pass, l.dargah, l.samanehId);
    // An answer can be ok and still carry "-1" as its text; that counts as a dead service, so both
    // conditions are needed.
    const bool alive = a.ok() && a.text != u"-1";
    if (alive) {
        TLib::InformationLabel(m_webLabel, QStringLiteral("وب سرویس فعال است"), TLib::clGreen, false);
    } else {
        // The reason tells a missing address or account apart from a refused password.
        const QString dead = QStringLiteral("وب سرویس فعال نیست");
        // The reason is added after a colon only if there is one; otherwise the bare sentence is
        // shown.
        TLib::InformationLabel(m_webLabel, a.text.isEmpty() ? dead : dead + QStringLiteral(": ") + a.text, TLib::clRed,
                               false);
    }
    // Also locks the credit test again when a repeated check fails after an earlier success.
    m_creditButton->setEnabled(alive);
}

// Saves the line without a success message and then asks for its credit. If the save is refused or
// fails, the method stops and the credit label keeps its text.
void TSMSLineEditForm::aCreditExecute()
{
    if (!saveLine(false))
        return;
    const SmsSetupData::Line l = typed();
    const QString credit = Tprojehsms::checkmojody(l.line, l.user, l.pass, l.dargah, l.samanehId);
    // An empty answer and "-1" both mean failure; anything else is shown as the amount in rials.
    if (!credit.isEmpty() && credit != u"-1") {
        TLib::InformationLabel(m_creditLabel, credit + QStringLiteral("ریال"), TLib::clGreen, false);
    } else {
        TLib::InformationLabel(m_creditLabel, QStringLiteral("وب سرویس در دسترس نیست"), TLib::clRed, false);
        // The web service test has to succeed again before another attempt.
        m_creditButton->setEnabled(false);
    }
}

// ---- a user's right on a line -----------------------------------------------------------------

namespace {

// All three fields are choices, so the values saved come from the item data the constructor adds.
// Built once as a local static, like the other field tables.
const QList<EditorField<SMSSecurityFields>> &securityFields()
{
    using F = SMSSecurityFields;
    static const QList<EditorField<F>> fields{
        {"کاربر :", "UserCombo", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::user},
        {"خط :", "LineCombo", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::line},
        {"مجوز :", "AllowCombo", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::allowSend},
    };
    return fields;
}

} // namespace

TSMSSecurityForm::TSMSSecurityForm(const SMSSecurityInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::SMSSecurity.name(),
                    .caption = QStringLiteral("دسترسی کاربران به خطوط"),
                    .primaryText = QStringLiteral("دسترسی کاربر به خط"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("دسترسی کاربران به خطوط")},
                   securityFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    for (const auto &[id, name] : SmsSetupData::users(SQLConn()))
        UserCombo()->addItem(name, id);
    for (const qint64 line : SmsSetupData::lineNumbers(SQLConn()))
        LineCombo()->addItem(QString::number(line), line);
    // The data 1 and 0 are what showRecord() is given below and what store() compares with, so all
    // three places must agree: 1 is direct sending, 0 is a request only.
    AllowCombo()->addItem(QStringLiteral("ارسال مستقیم پیامک"), 1);
    AllowCombo()->addItem(QStringLiteral("درخواست ارسال پیامک"), 0);
    // Loads the existing right only when both keys are given. If none is found, m_was stays empty
    // and the form opens without a record.
    if (!input.SMSSecurityNew && input.SMSSecurityUserId != 0 && input.SMSSecurityLine != 0) {
        m_was = SmsSetupData::readPermission(SQLConn(), input.SMSSecurityUserId, input.SMSSecurityLine);
        if (m_was)
            showRecord({m_was->userId, m_was->line, m_was->allowSend ? 1 : 0});
    }
    setMinimumWidth(380);
}

// Passes the new values together with the right as it was loaded, so the old user and line are
// still known when the user has changed either of them. An empty m_was means that no existing
// right was loaded.
SaveOutcome TSMSSecurityForm::store(const SMSSecurityFields &f)
{
    return SmsSetupData::savePermission(SQLConn(), {f.user.value_or(0), f.line.value_or(0), f.allowSend == 1}, m_was,
                                        this);
}

} // namespace messaging
