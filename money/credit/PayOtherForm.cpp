/*
 * Lets the cashier book a cash payment from a member's credit and shows its receipt. The
 * constructor reads the holder and the balance once. readyToSave compares the typed amount with
 * that reading, and store hands the line to CreditData::payOut, which checks the balance again
 * under a lock. Once a line is stored, saved keeps its key in m_paidKey, prints and closes, and a
 * key other than 0 blocks a further save.
 */
#include "money/credit/PayOtherForm.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/CreditData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/kit/PayeeHeader.h"
#include "money/kit/PaymentReceipts.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace money {

namespace {

// The function-local static gives setReceiptHook and printReceipt one shared object. It starts
// empty, which printReceipt takes as the order to show the preview.
std::function<void(rpt::Report &)> &receiptHook()
{
    static std::function<void(rpt::Report &)> hook;
    return hook;
}

// Each entry ties a control to a CreditCashOut member. The same member pointers later find the
// controls through edit(), combo() and date(), so a member dropped from this list must also go
// from those calls.
const QList<EditorField<CreditCashOut>> &creditFields()
{
    static const QList<EditorField<CreditCashOut>> fields{
        {"مبلغ :", "edtAmount", FieldControl::Edit, 15, IMEditType::Price, kNever, &CreditCashOut::amount},
        {"تاريخ :", "edtDate", FieldControl::Date, 10, IMEditType::Date, kNever, &CreditCashOut::date},
        {"گروه خدمت :", "cmbKhadamatGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &CreditCashOut::group},
        {"بابت :", "cmbKhadamatType", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &CreditCashOut::service},
        {"حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &CreditCashOut::hesab},
        {"عنوان :", "edtTitle", FieldControl::Edit, 100, IMEditType::AllText, kNever, &CreditCashOut::title},
    };
    return fields;
}

} // namespace

void TPayOtherForm::setReceiptHook(std::function<void(rpt::Report &)> hook)
{
    receiptHook() = std::move(hook);
}

TPayOtherForm::TPayOtherForm(const PayOtherInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::PayOther.name(),
                    .caption = QStringLiteral("پرداخت از حساب اعتباري"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::Status,
                    .title = QStringLiteral("پرداخت از حساب اعتباري")},
                   creditFields(), parent),
      m_in(input)
{
    setLayoutDirection(Qt::RightToLeft);
    const PayeeHeader header = addPayeeHeader(this, body());
    m_folderLabel = header.folder;
    m_personLabel = header.person;
    QLineEdit *amount = edit(&CreditCashOut::amount);
    addUnit(amount, QStringLiteral("ریال"));
    // at least one rial: an empty amount is a field to mend, never an error
    requireAtLeastOne(checks(), amount);
    for (QComboBox *c : {combo(&CreditCashOut::group), combo(&CreditCashOut::service), combo(&CreditCashOut::hesab)})
        c->setMinimumWidth(200);
    TLib::installKafoYe(this);

    // A failed read is shown here and does not leave the constructor, so the dialog still opens.
    // If it failed before the balance was read, m_balance stays 0 and readyToSave turns down every
    // positive amount.
    try {
        db::Database &d = SQLConn();
        // An unknown person code gives no holder, and both header labels keep the text they had.
        if (const auto h = CreditData::holder(d, m_in.PayOtherPersonCode)) {
            m_folderLabel->setText(QStringLiteral("شماره پرونده : ") + h->FolderId.toString());
            m_personLabel->setText(QStringLiteral("مشخصات مددجو : ") + h->name);
        }
        m_balance = CreditData::balance(d, m_in.PayOtherPersonCode, m_in.PayOtherYear);
        TPrjLib::CreateKhadamatGroupCombo(combo(&CreditCashOut::group));
        Tfinancial::CreateHesabCombo(combo(&CreditCashOut::hesab));
    } catch (const std::exception &e) {
        reportFailure(failureOf(e), FailureShown::MessageBox);
    }
    // Connected after the group list is filled, so filling it does not run this handler. Each
    // later change of group refills the services from the chosen group.
    connect(combo(&CreditCashOut::group), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKhadamatTypeCombo(combo(&CreditCashOut::service),
                                            FieldControls::choice(combo(&CreditCashOut::group)).toString(), true);
    });
    date(&CreditCashOut::date)->setText(todayDate().ShamsiToday);
    edit(&CreditCashOut::title)->setText(QStringLiteral("پرداخت نقدي از حساب اعتباري"));
    amount->setFocus();
}

// Turns a save away silently once a line was paid, and with a message for an amount over the
// balance or an empty date. With a balance of 500000, an amount of 500000 passes and 500001 is
// refused.
bool TPayOtherForm::readyToSave()
{
    if (m_paidKey != 0)
        return false;
    QLineEdit *amount = edit(&CreditCashOut::amount);
    // an amount that is no number is marked by the field checks below
    const qint64 value = FieldControls::number(amount->text()).value_or(0);
    if (value > m_balance) {
        TLib::Message(CreditData::overBalanceText(), IMsgType::Warning, IMsgButton::Ok);
        amount->setFocus();
        return false;
    }
    if (date(&CreditCashOut::date)->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ وارد نشده است."), IMsgType::Warning, IMsgButton::Ok);
        return false;
    }
    return true;
}

// Books in the year the dialog was opened for, whatever year the typed date lies in. A missing
// amount becomes 0, which payOut refuses, and a service or account not chosen is passed on as 0.
SaveOutcome TPayOtherForm::store(const CreditCashOut &shown)
{
    const CreditData::CashOut p{.personCode = m_in.PayOtherPersonCode,
                                .year = m_in.PayOtherYear,
                                .KhadamatTypeId = int(shown.service.value_or(0)),
                                .HesabId = int(shown.hesab.value_or(0)),
                                .Date = shown.date,
                                .amount = shown.amount.value_or(0),
                                .title = shown.title};
    return saveInTransaction(SQLConn(), this, QStringLiteral("حساب اعتباري"),
                             [&](db::Database &d) { return CreditData::payOut(d, p, objectName(), m_setup.saveName); });
}

// The key is kept before anything is printed, so the guard in readyToSave already holds while the
// receipt is on screen.
void TPayOtherForm::saved(const SaveOutcome &outcome)
{
    // the line stands: whatever the receipt does, this dialog pays no more
    m_paidKey = outcome.key;
    saveAction()->setEnabled(false);
    printReceipt(outcome.key);
    accept();
}

// The payment is already stored here, so a receipt that cannot be made or read ends in a message
// only. No std::exception gets out, and saved goes on to close the dialog.
void TPayOtherForm::printReceipt(qint64 key)
{
    try {
        Receipt r = creditReceipt(CreditData::receiptRow(SQLConn(), key));
        if (!r) {
            TLib::Message(r.error, IMsgType::Error, IMsgButton::Ok);
            return;
        }
        if (receiptHook())
            receiptHook()(*r.report);
        else
            r.report->showPreview(this);
    } catch (const std::exception &e) {
        reportFailure(failureOf(e), FailureShown::MessageBox);
    }
}

} // namespace money
