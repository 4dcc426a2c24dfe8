/*
 * Takes a direct payment of an amount typed by the user from the dialog's fields to a stored row
 * and a receipt. The constructor connects the payment type to the title and the service group to
 * the service list, then open() fills the lists, presets or loads the values and settles the payee
 * in m_in. store() copies the fields and that payee into one record and saves it in a transaction.
 * saved() then closes the dialog or, when m_another is set, keeps everything but the amount for
 * the next payment.
 */
#include "money/directpayment/DirectpaymentPriceForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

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

// The payment type stands ahead of the service group because groupChanged() reads it to choose
// between cash and non-cash services.
const QList<EditorField<CashPayment>> &cashFields()
{
    // Enter moves on in this order; the service follows the group, the title the payment type
    static const QList<EditorField<CashPayment>> fields{
        {"تاریخ :", "edtDate", FieldControl::Date, 10, IMEditType::Date, kNever, &CashPayment::date},
        {"نحوه پرداخت :", "cmbPaymentType", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &CashPayment::paymentType},
        {"گروه خدمات :", "cmbKhadamatGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &CashPayment::group},
        {"بابت :", "cmbKhadamatType", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &CashPayment::service},
        {"حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &CashPayment::hesab},
        {"مبلغ (ریال) :", "edtPrice", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashPayment::amount},
        {"عنوان :", "edtTitle", FieldControl::Edit, 100, IMEditType::AllText, kNever, &CashPayment::title},
        {"توضیحات :", "memCmnt", FieldControl::Memo, 0, IMEditType::AllText, kNever, &CashPayment::cmnt},
    };
    return fields;
}

} // namespace

TDirectpaymentPriceForm::TDirectpaymentPriceForm(const DirectPaymentPriceInput &input, QWidget *parent)
    : DirectPaymentEditor({.formName = MoneyScreens::DirectpaymentPriceForm.name(),
                           .caption = QStringLiteral("پرداخت مستقيم"),
                           .primaryText = QStringLiteral("شماره"),
                           .failure = FailureShown::Status,
                           .title = QStringLiteral("پرداخت مستقيم"), // the dialog opens without a caption
                           .pairsPerRow = 2,
                           .saveName = QStringLiteral("aSaveClose"),
                           .saveCaption = QStringLiteral("ذخیره و بستن Ctrl+S")},
                          cashFields(), &CashPayment::amount, input.DirectPaymentPriceIsNew, parent),
      m_in(input)
{
    // Replaces the base's Error: readyToSave() still refuses a save without a date, but tells it
    // as a warning.
    m_noDateKind = IMsgType::Warning;
    edit(&CashPayment::title)->setText(kTitle);
    for (QComboBox *c : {combo(&CashPayment::paymentType), combo(&CashPayment::group), combo(&CashPayment::service),
                         combo(&CashPayment::hesab)})
        c->setMinimumWidth(180);
    // activated is sent only when the user picks an entry, not when the code selects one. A stored
    // row can thus be shown without its own title being overwritten by the one made from the
    // payment type.
    connect(combo(&CashPayment::paymentType), &QComboBox::activated, this, [this] { paymentTypeChanged(); });
    // currentIndexChanged is also sent when the code changes the choice, which is needed here:
    // showing a stored row sets the group, and that must fill the services before the row's
    // service can be selected.
    connect(combo(&CashPayment::group), &QComboBox::currentIndexChanged, this, [this] { groupChanged(); });
    open();
    date(&CashPayment::date)->setFocus();
}

// Runs after the connections are made, since it relies on groupChanged(). A return through
// refuse() skips the payee, and the dialog closes once shown.
void TDirectpaymentPriceForm::open()
{
    db::Database &d = SQLConn();
    // the lists; the payment type preset to cash
    TLib::CreateTypeList(combo(&CashPayment::paymentType), QStringLiteral("PaymentTypeID"));
    Tfinancial::CreateKhadamatGroupCombo(combo(&CashPayment::group), 1);
    Tfinancial::CreateHesabCombo(combo(&CashPayment::hesab));
    if (m_in.DirectPaymentPriceCashPreset) {
        // selectKey() does not send activated, so the title is brought into line by the direct
        // call after it. This comes before the row is read, so on an edit the stored type and
        // title replace the preset.
        FieldControls::selectKey(combo(&CashPayment::paymentType), 1);
        paymentTypeChanged();
    }
    // a new row, or the stored one
    if (m_in.DirectPaymentPriceIsNew) {
        date(&CashPayment::date)->setText(todayDate().ShamsiToday);
    } else if (m_in.DirectPaymentPricePaymentId != 0) {
        const auto row = DirectPaymentData::openToEdit(d, m_in.DirectPaymentPricePaymentId);
        if (!row)
            return refuse(rowGoneText());
        m_paymentId = row->DirectPaymentId;
        // Case file, person and national code come from the row from here on, whatever the caller
        // passed, so that takePayee() and store() keep to the stored payment's payee.
        m_in.DirectPaymentPriceFolderId = row->FolderId;
        m_in.DirectPaymentPricePersonCode = row->Person_Code;
        m_in.DirectPaymentPriceNationalCode = row->NationalCode;
        // the group before the service: choosing it fills the services
        showRecord(
            {.date = row->Date,
             .paymentType = row->PaymentTypeID,
             .group = Tfinancial::KhadamatTypeIDToKhadamatGroupID(QString::number(row->KhadamatTypeId)).toLongLong(),
             .service = row->KhadamatTypeId,
             .hesab = row->HesabId,
             .amount = row->Amount,
             .title = row->DirectpaymentTitle,
             .cmnt = row->Cmnt});
    } else {
        // Not new and no row named: there is nothing to show, and the dialog closes without a
        // message.
        return refuse({});
    }
    // the payee and the header
    takePayee(m_in.DirectPaymentPriceFolderId, m_in.DirectPaymentPricePersonCode, m_in.DirectPaymentPriceNationalCode);
}

// Replaces the whole title, including anything typed into it, with the heading, a space and the
// type's caption. With no type chosen the title is left as it is.
void TDirectpaymentPriceForm::paymentTypeChanged()
{
    QComboBox *type = combo(&CashPayment::paymentType);
    if (type->currentIndex() >= 0)
        edit(&CashPayment::title)->setText(kTitle + QLatin1Char(' ') + type->currentText());
}

void TDirectpaymentPriceForm::groupChanged()
{
    // the kind follows the payment type as it stands when the group is chosen
    const bool cash = FieldControls::choice(combo(&CashPayment::paymentType)).toInt() == 1;
    Tfinancial::CreateKhadamatTypeCombo(combo(&CashPayment::service),
                                        FieldControls::choice(combo(&CashPayment::group)).toString(), cash);
}

SaveOutcome TDirectpaymentPriceForm::store(const CashPayment &shown)
{
    DirectPayment p;
    // 0 adds a row; a key set by open() or saved() changes that row.
    p.DirectPaymentId = m_paymentId;
    p.FolderId = m_in.DirectPaymentPriceFolderId;
    p.Person_Code = m_in.DirectPaymentPricePersonCode;
    p.KhadamatTypeId = int(shown.service.value_or(0));
    p.HesabId = int(shown.hesab.value_or(0));
    p.Date = shown.date;
    p.PaymentTypeID = int(shown.paymentType.value_or(0));
    // The 0 is only a fallback for an empty field: the constructor named the amount to the base as
    // the field that must be at least 1.
    p.Amount = shown.amount.value_or(0);
    p.DirectpaymentTitle = shown.title;
    p.Cmnt = shown.cmnt;
    p.NationalCode = m_in.DirectPaymentPriceNationalCode;
    const qint64 general = organisation().GeneralFolderId;
    // The lambda returns the row's key, which reaches saved() as outcome.key. No goods leave the
    // warehouse with this payment, so the row is all there is to write, unlike in the goods
    // dialog. The captures are references to locals, so the work must be done before this call
    // returns.
    return saveInTransaction(SQLConn(), this, QStringLiteral("پرداخت مستقیم"),
                             [&](db::Database &d) { return DirectPaymentData::save(d, p, m_opened, general); });
}

void TDirectpaymentPriceForm::saved(const SaveOutcome &outcome)
{
    // Stays set when m_paymentId goes back to 0 below, so the caller can still ask for the last
    // stored payment.
    m_savedKey = outcome.key;
    m_paymentId = outcome.key; // a second save of this payment changes it
    printReceipt(outcome.key);
    if (!m_another) {
        accept();
        return;
    }
    // another payment in the same mode: only the amount is typed again
    m_paymentId = 0;
    QLineEdit *amount = edit(&CashPayment::amount);
    amount->clear();
    TLib::clearFrame(amount);
    amount->setFocus();
}

} // namespace money
