#include "money/directpayment/DirectpaymentPriceForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/kit/PaymentReceipts.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace money {

namespace {

const QString kTitle = QStringLiteral("پرداخت مستقیم");
const QString kNoDate = QStringLiteral("تاریخ وارد نشده است.");

std::function<void(rpt::Report &)> &receiptHook()
{
    static std::function<void(rpt::Report &)> hook;
    return hook;
}

QVariant chosen(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
}

void selectKey(QComboBox *combo, const QVariant &key)
{
    combo->setCurrentIndex(key.isValid() ? combo->findData(key.toString(), Qt::UserRole, Qt::MatchFixedString) : -1);
    if (combo->currentIndex() < 0 && key.isValid())
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i).toString() == key.toString())
                combo->setCurrentIndex(i);
}

} // namespace

void TDirectpaymentPriceForm::setReceiptHook(std::function<void(rpt::Report &)> hook)
{
    receiptHook() = std::move(hook);
}

TDirectpaymentPriceForm::TDirectpaymentPriceForm(const DirectPaymentPriceInput &input, QWidget *parent)
    : QDialog(parent), m_in(input),
      m_opened(input.DirectPaymentPriceIsNew ? DirectPaymentData::Opened::New : DirectPaymentData::Opened::ToEdit)
{
    setObjectName(MoneyScreens::DirectpaymentPriceForm.name());
    setWindowTitle(QStringLiteral("پرداخت مستقيم"));
    setLayoutDirection(Qt::RightToLeft);

    m_folderLabel = new QLabel(QStringLiteral("شماره پرونده : "), this);
    m_folderLabel->setObjectName(QStringLiteral("lblFolderId"));
    m_personLabel = new QLabel(QStringLiteral("مشخصات مددجو : "), this);
    m_personLabel->setObjectName(QStringLiteral("lblName"));
    m_date = new TSolarDatePicker(this);
    m_date->setObjectName(QStringLiteral("edtDate"));
    m_date->setAutoCheck(true);
    m_date->setMaskEnabled(true);
    m_date->setCheckInputOnExit(true);
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(180);
        return c;
    };
    m_paymentType = combo("cmbPaymentType");
    m_group = combo("cmbKhadamatGroup");
    m_type = combo("cmbKhadamatType");
    m_hesab = combo("cmbHesab");
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("edtPrice"));
    m_amount->setMaxLength(20); // 15 digits and their separators
    TLib::attachFormatter(m_amount, TLib::LiveFormat::Price);
    m_title = new QLineEdit(kTitle, this);
    m_title->setObjectName(QStringLiteral("edtTitle"));
    m_title->setMaxLength(100);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("memCmnt"));
    m_comment->setTabChangesFocus(true);
    m_comment->setFixedHeight(60);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("InfoLabel"));

    QAction *saveClose =
        TLib::addScreenAction(this, QStringLiteral("aSaveClose"), QStringLiteral("ذخیره و بستن Ctrl+S"), TLib::kSaveKey,
                              [this] { aSaveCloseExecute(); });
    QAction *saveNew = TLib::addScreenAction(this, QStringLiteral("aSaveNew"), QStringLiteral("ذخیره و جدید Ctrl+N"),
                                             TLib::kNewKey, [this] { aSaveNewExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_checks = new FieldChecks(saveClose, this);
    m_checks->setRefusal(QStringLiteral("مواردی که قرمز شده است را اصلاح کنید."), false);
    // at least one rial: nothing is paid out without an amount
    m_checks->addCheck(m_amount, [this](int errors) {
        const qint64 amount = TLib::PriceToString(m_amount->text()).toLongLong();
        return TLib::setFrame(m_amount, amount >= 1 ? TLib::FieldFrame::Green : TLib::FieldFrame::Red, errors);
    });
    for (QComboBox *c : {m_paymentType, m_group, m_type, m_hesab})
        m_checks->addCombo(c, true);
    m_checks->addEdit(m_title, IMEditType::AllText, false);
    m_checks->addMemo(m_comment, IMEditType::AllText, false);

    auto *header = new QHBoxLayout;
    header->addWidget(m_folderLabel);
    header->addStretch();
    header->addWidget(m_personLabel, 2);
    auto *grid = new QGridLayout;
    auto place = [&](int row, int col, const QString &caption, QWidget *w, int span = 1) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(w);
        grid->addWidget(l, row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    place(0, 0, QStringLiteral("تاریخ :"), m_date);
    place(0, 2, QStringLiteral("نحوه پرداخت :"), m_paymentType);
    place(1, 0, QStringLiteral("گروه خدمات :"), m_group);
    place(1, 2, QStringLiteral("بابت :"), m_type);
    place(2, 0, QStringLiteral("حساب :"), m_hesab);
    place(2, 2, QStringLiteral("مبلغ (ریال) :"), m_amount);
    place(3, 0, QStringLiteral("عنوان :"), m_title, 3);
    place(4, 0, QStringLiteral("توضیحات :"), m_comment, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {saveClose, saveNew}) {
        QPushButton *b = TLib::actionButton(a, this);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addWidget(m_status, 1);
    TLib::keepButtonsInPlace(m_status);
    QPushButton *backButton = TLib::actionButton(back, this);
    backButton->setAutoDefault(false);
    buttons->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this)); // the dialog opens without a caption
    layout->addLayout(header);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setTabOrder(m_date, m_paymentType);
    setTabOrder(m_paymentType, m_group);
    setTabOrder(m_group, m_type);
    setTabOrder(m_type, m_hesab);
    setTabOrder(m_hesab, m_amount);
    setTabOrder(m_amount, m_title);
    setTabOrder(m_title, m_comment);

    for (QWidget *w :
         std::initializer_list<QWidget *>{m_date, m_paymentType, m_group, m_type, m_hesab, m_amount, m_title})
        w->installEventFilter(this);
    TLib::installKafoYe(this);
    connect(m_paymentType, &QComboBox::activated, this, [this] { paymentTypeChanged(); });
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { groupChanged(); });
    open();
    m_date->setFocus();
}

void TDirectpaymentPriceForm::refuse(const QString &reason)
{
    if (!reason.isEmpty())
        TLib::Message(reason, IMsgType::Error, IMsgButton::Ok);
    m_canOpen = false;
}

void TDirectpaymentPriceForm::open()
{
    db::Database &d = SQLConn();
    // the lists; the payment type preset to cash
    TLib::CreateTypeList(m_paymentType, QStringLiteral("PaymentTypeID"));
    Tfinancial::CreateKhadamatGroupCombo(m_group, 1);
    Tfinancial::CreateHesabCombo(m_hesab);
    if (m_in.DirectPaymentPriceCashPreset) {
        selectKey(m_paymentType, 1);
        paymentTypeChanged();
    }
    // a new row, or the stored one
    if (m_in.DirectPaymentPriceIsNew) {
        m_date->setText(todayDate().ShamsiToday);
    } else if (m_in.DirectPaymentPricePaymentId != 0) {
        const auto row = DirectPaymentData::openToEdit(d, m_in.DirectPaymentPricePaymentId);
        if (!row)
            return refuse(rowGoneText());
        m_paymentId = row->DirectPaymentId;
        m_in.DirectPaymentPriceFolderId = row->FolderId;
        m_in.DirectPaymentPricePersonCode = row->Person_Code;
        m_in.DirectPaymentPriceNationalCode = row->NationalCode;
        selectKey(m_group, Tfinancial::KhadamatTypeIDToKhadamatGroupID(QString::number(row->KhadamatTypeId)));
        selectKey(m_type, row->KhadamatTypeId);
        selectKey(m_hesab, row->HesabId);
        m_date->setText(row->Date);
        m_amount->setText(TLib::StringToPrice(QString::number(row->Amount)));
        m_title->setText(row->DirectpaymentTitle);
        selectKey(m_paymentType, row->PaymentTypeID);
        m_comment->setPlainText(row->Cmnt);
    } else {
        return refuse({});
    }
    // the payee and the header
    std::optional<DirectPaymentData::Payee> payee;
    if (m_in.DirectPaymentPricePersonCode == -1) {
        payee = DirectPaymentData::head(d, m_in.DirectPaymentPriceFolderId);
        // without a head nobody could be paid: the dialog closes instead of saving payee -1
        if (!payee)
            return refuse(DirectPaymentData::noHeadText());
        m_in.DirectPaymentPricePersonCode = payee->Person_Code;
    } else {
        payee = DirectPaymentData::payee(d, m_in.DirectPaymentPricePersonCode);
    }
    if (payee) {
        m_folderLabel->setText(QStringLiteral("شماره پرونده : ") + QString::number(payee->FolderId));
        m_personLabel->setText(QStringLiteral("مشخصات مددجو : ") + payee->name);
    }
    // a person without a case file, on the general case file
    const qint64 general = organisation().GeneralFolderId;
    if (m_in.DirectPaymentPriceFolderId == 0 || m_in.DirectPaymentPriceFolderId != general)
        return;
    const QString code = m_in.DirectPaymentPriceNationalCode.trimmed();
    if (!code.isEmpty()) {
        if (const auto other = casefiles::OtherPersonData::read(code)) {
            m_folderLabel->setText(QStringLiteral("کدملی : ") + code);
            m_personLabel->setText(QStringLiteral("مشخصات : ") + other->Name + QLatin1Char(' ') + other->Family);
        }
        return;
    }
    const auto picked = TLib::ShowDialog(casefiles::screens::OtherPersonSelect, OtherPersonSelectInput{});
    if (!picked || picked->SelectedOtherNationalCode.trimmed().isEmpty()) {
        m_in.DirectPaymentPriceNationalCode.clear();
        return refuse({});
    }
    m_in.DirectPaymentPriceNationalCode = picked->SelectedOtherNationalCode.trimmed();
    m_folderLabel->setText(QStringLiteral("کدملی : ") + m_in.DirectPaymentPriceNationalCode);
    m_personLabel->setText(QStringLiteral("مشخصات : ") + picked->SelectedOtherPersonName);
}

void TDirectpaymentPriceForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_canOpen)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool TDirectpaymentPriceForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves on as Tab does (from the date on to the payment type, and so on)
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDirectpaymentPriceForm::paymentTypeChanged()
{
    if (m_paymentType->currentIndex() >= 0)
        m_title->setText(kTitle + QLatin1Char(' ') + m_paymentType->currentText());
}

void TDirectpaymentPriceForm::groupChanged()
{
    // the kind follows the payment type as it stands when the group is chosen
    const bool cash = chosen(m_paymentType).toInt() == 1;
    Tfinancial::CreateKhadamatTypeCombo(m_type, chosen(m_group).toString(), cash);
}

void TDirectpaymentPriceForm::aSaveCloseExecute()
{
    if (save())
        accept();
}

void TDirectpaymentPriceForm::aSaveNewExecute()
{
    if (!save())
        return;
    // another payment in the same mode: only the amount is typed again
    m_paymentId = 0;
    m_amount->clear();
    TLib::clearFrame(m_amount);
    m_amount->setFocus();
}

bool TDirectpaymentPriceForm::save()
{
    if (!m_canOpen)
        return false;
    if (m_date->text().trimmed().isEmpty()) {
        TLib::Message(kNoDate, IMsgType::Warning, IMsgButton::Ok);
        return false;
    }
    if (!m_checks->passes(m_status))
        return false;
    DirectPayment p;
    p.DirectPaymentId = m_paymentId;
    p.FolderId = m_in.DirectPaymentPriceFolderId;
    p.Person_Code = m_in.DirectPaymentPricePersonCode;
    p.KhadamatTypeId = chosen(m_type).toInt();
    p.HesabId = chosen(m_hesab).toInt();
    p.Date = m_date->text().trimmed();
    p.PaymentTypeID = chosen(m_paymentType).toInt();
    p.Amount = TLib::PriceToString(m_amount->text()).toLongLong();
    p.DirectpaymentTitle = m_title->text().trimmed();
    p.Cmnt = m_comment->toPlainText().trimmed();
    p.NationalCode = m_in.DirectPaymentPriceNationalCode;
    const qint64 general = organisation().GeneralFolderId;
    const SaveOutcome out = saveInTransaction(this, QStringLiteral("پرداخت مستقیم"), [&](db::Database &d) {
        return DirectPaymentData::save(d, p, m_opened, general);
    });
    if (!out.ok()) {
        TLib::InformationLabel(m_status, out.errorText, TLib::clRed, 3000);
        return false;
    }
    m_savedKey = out.key;
    m_paymentId = out.key; // a second save of this payment changes it
    printReceipt(out.key);
    return true;
}

void TDirectpaymentPriceForm::printReceipt(qint64 key)
{
    try {
        Receipt r = directPaymentReceipt(DirectPaymentData::receiptRow(SQLConn(), key));
        if (!r) {
            TLib::Message(r.error, IMsgType::Error, IMsgButton::Ok);
            return;
        }
        if (receiptHook())
            receiptHook()(*r.report);
        else
            r.report->showPreview(this);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

} // namespace money
