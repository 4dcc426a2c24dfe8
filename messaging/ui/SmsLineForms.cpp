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
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace messaging {

namespace {

const QString kDeleted = QStringLiteral("اطلاعات با موفقیت حذف شد");

void selectData(QComboBox *combo, const QVariant &value)
{
    const int at = combo->findData(value);
    if (at >= 0)
        combo->setCurrentIndex(at);
}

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
    m_rights = new ListGrid({{QStringLiteral("UserName"), QStringLiteral("کاربر"), 200},
                             {QStringLiteral("SMSLine"), QStringLiteral("خط پیامک"), 160},
                             {QStringLiteral("Permission"), QStringLiteral("مجوز"), 260}},
                            QStringLiteral("SecKey"), this);
    m_rights->setObjectName(QStringLiteral("SecurityGrid"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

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

void TSMSLineForm::refreshBoth()
{
    m_lines->Refresh();
    m_rights->Refresh();
}

void TSMSLineForm::aNewLineExecute()
{
    TSMSLineEditForm editor(SMSLineEditInput{true, 0}, this);
    TLib::ShowDialog(&editor);
    refreshBoth();
}

void TSMSLineForm::aEditLineExecute()
{
    if (m_lines->currentRow() < 0)
        return;
    TSMSLineEditForm editor(SMSLineEditInput{false, m_lines->currentValue(QStringLiteral("SMSLine")).toLongLong()},
                            this);
    TLib::ShowDialog(&editor);
    refreshBoth();
}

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
    TSMSSecurityForm editor(SMSSecurityInput{true, 0, 0}, this);
    TLib::ShowDialog(&editor);
    m_rights->Refresh();
}

void TSMSLineForm::aEditSecurityExecute()
{
    if (m_rights->currentRow() < 0)
        return;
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

QPushButton *testButton(const QString &caption, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSMSLineEditForm::TSMSLineEditForm(const SMSLineEditInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::SMSLineEdit.name());
    setWindowTitle(QStringLiteral("ثبت و ویرایش خطوط ارسال پیامک"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_samaneh = new QComboBox(this);
    m_samaneh->setObjectName(QStringLiteral("SamanehCombo"));
    for (const auto &[id, name] : SmsSetupData::providers(SQLConn()))
        m_samaneh->addItem(name, id);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("NumberEdit"));
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), this));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("UserEdit"));
    m_user->setMaxLength(50);
    m_pass = new QLineEdit(this);
    m_pass->setObjectName(QStringLiteral("PassEdit"));
    m_pass->setEchoMode(QLineEdit::Password);
    m_pass->setMaxLength(50);
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("StateCombo"));
    m_state->addItem(QStringLiteral("فعال"), QStringLiteral("True"));
    m_state->addItem(QStringLiteral("غیر فعال"), QStringLiteral("False"));
    m_dargah = new QComboBox(this);
    m_dargah->setObjectName(QStringLiteral("DargahCombo"));
    for (const char *g : {"1000", "2000", "3000", "50001", "50002", "50004"})
        m_dargah->addItem(QLatin1String(g), QLatin1String(g));
    m_dargah->setVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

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

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("نوع درگاه : "), m_samaneh);
    form->addRow(QStringLiteral("شماره ارسال : "), m_number);
    form->addRow(QStringLiteral("نام کاربری : "), m_user);
    form->addRow(QStringLiteral("کلمه عبور : "), m_pass);
    form->addRow(QStringLiteral("وضعیت :"), m_state);
    auto *tests = new QGroupBox(QStringLiteral("تست خط"), this);
    auto *testGrid = new QFormLayout(tests);
    testGrid->addRow(m_internetButton, m_internetLabel);
    testGrid->addRow(m_webButton, m_webLabel);
    testGrid->addRow(m_creditButton, m_creditLabel);

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(save, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("ثبت و ویرایش خطوط ارسال پیامک"), this));
    layout->addLayout(form);
    layout->addWidget(tests);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    m_new = input.SMSLineEditNew;
    if (!m_new) {
        if (const std::optional<SmsSetupData::Line> l = SmsData::line(SQLConn(), input.SMSLineEditLine)) {
            m_number->setText(QString::number(l->line));
            m_user->setText(l->user);
            m_pass->setText(l->pass);
            selectData(m_dargah, l->dargah);
            m_state->setCurrentIndex(l->active ? 0 : 1);
            selectData(m_samaneh, l->samanehId);
        }
        // The number is the key of the line's rights, templates and waiting messages.
        m_number->setReadOnly(true);
    }
    m_webButton->setEnabled(false);
    m_creditButton->setEnabled(false);
    applyState();
    connect(m_state, &QComboBox::currentIndexChanged, this, [this] { applyState(); });
}

void TSMSLineEditForm::applyState()
{
    const bool active = m_state->currentIndex() == 0;
    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_user), static_cast<QWidget *>(m_pass),
                       static_cast<QWidget *>(m_dargah), static_cast<QWidget *>(m_internetButton)})
        w->setEnabled(active);
    if (!active) {
        m_webButton->setEnabled(false);
        m_creditButton->setEnabled(false);
    }
}

SmsSetupData::Line TSMSLineEditForm::typed() const
{
    SmsSetupData::Line l;
    l.line = m_number->text().toLongLong();
    l.user = m_user->text();
    l.pass = m_pass->text();
    l.dargah = m_dargah->currentData().toString();
    l.active = m_state->currentIndex() == 0;
    l.samanehId = m_samaneh->currentData().toString();
    return l;
}

bool TSMSLineEditForm::store(bool tell)
{
    const SmsSetupData::Line l = typed();
    if (l.line <= 0) {
        TLib::showStatus(m_status, TLib::Status::Refused, QStringLiteral("شماره ارسال را وارد کنید"));
        return false;
    }
    if (const SaveOutcome out = SmsSetupData::saveLine(SQLConn(), l, m_new, this); !out.ok()) {
        m_failure.reportFailure(out);
        return false;
    }
    // Saved once: a second save changes the same line.
    m_new = false;
    m_number->setReadOnly(true);
    if (tell)
        TLib::Message(QStringLiteral("تنظیمات با موفقیت ذخیره شد"), IMsgType::Information, IMsgButton::Ok);
    return true;
}

void TSMSLineEditForm::aSaveExecute()
{
    store(true);
}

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
    const bool alive = a.ok() && a.text != u"-1";
    if (alive) {
        TLib::InformationLabel(m_webLabel, QStringLiteral("وب سرویس فعال است"), TLib::clGreen, false);
    } else {
        // The reason tells a missing address or account apart from a refused password.
        const QString dead = QStringLiteral("وب سرویس فعال نیست");
        TLib::InformationLabel(m_webLabel, a.text.isEmpty() ? dead : dead + QStringLiteral(": ") + a.text, TLib::clRed,
                               false);
    }
    m_creditButton->setEnabled(alive);
}

void TSMSLineEditForm::aCreditExecute()
{
    if (!store(false))
        return;
    const SmsSetupData::Line l = typed();
    const QString credit = Tprojehsms::checkmojody(l.line, l.user, l.pass, l.dargah, l.samanehId);
    if (!credit.isEmpty() && credit != u"-1") {
        TLib::InformationLabel(m_creditLabel, credit + QStringLiteral("ریال"), TLib::clGreen, false);
    } else {
        TLib::InformationLabel(m_creditLabel, QStringLiteral("وب سرویس در دسترس نیست"), TLib::clRed, false);
        m_creditButton->setEnabled(false);
    }
}

// ---- a user's right on a line -----------------------------------------------------------------

namespace {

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
    AllowCombo()->addItem(QStringLiteral("ارسال مستقیم پیامک"), 1);
    AllowCombo()->addItem(QStringLiteral("درخواست ارسال پیامک"), 0);
    if (!input.SMSSecurityNew && input.SMSSecurityUserId != 0 && input.SMSSecurityLine != 0) {
        m_was = SmsSetupData::readPermission(SQLConn(), input.SMSSecurityUserId, input.SMSSecurityLine);
        if (m_was)
            showRecord({m_was->userId, m_was->line, m_was->allowSend ? 1 : 0});
    }
    setMinimumWidth(380);
}

SaveOutcome TSMSSecurityForm::store(const SMSSecurityFields &f)
{
    return SmsSetupData::savePermission(SQLConn(), {f.user.value_or(0), f.line.value_or(0), f.allowSend == 1}, m_was,
                                        this);
}

} // namespace messaging
