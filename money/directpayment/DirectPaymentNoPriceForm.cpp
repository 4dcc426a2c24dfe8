/*
 * Takes a payment made in goods from the dialog's fields to a stored row, its goods issue and a
 * receipt. The constructor wires the lists to each other and then runs open(), which fills them,
 * loads a stored row when there is one and settles the payee in m_in. From then on a change of
 * goods or count runs through recomputeWorth() into m_worth, and store() writes that value, not
 * the text of the total field. After a save, saved() either closes the dialog or empties the goods
 * part for another payment, as m_another says. m_paymentId decides throughout whether a save adds
 * a row or changes one.
 */
#include "money/directpayment/DirectPaymentNoPriceForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/GoodsIssueData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace money {

namespace {

const QString kTitle = QStringLiteral("پرداخت مستقيم");

// The list is static because it is handed out by reference: it is built on the first call and
// outlives each dialog that uses it. Each group stands before the list that depends on it.
const QList<EditorField<GoodsPayment>> &goodsFields()
{
    static const QList<EditorField<GoodsPayment>> fields{
        {"تاریخ :", "edtDate", FieldControl::Date, 10, IMEditType::Date, kNever, &GoodsPayment::date},
        {"گروه کالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &GoodsPayment::kalaGroup},
        {"کالا :", "cmbKala", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &GoodsPayment::kala},
        {"تعداد :", "edtCount", FieldControl::Edit, 9, IMEditType::Number, kAlways, &GoodsPayment::count},
        {"گروه خدمات :", "cmbKhadamatGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &GoodsPayment::group},
        {"بابت :", "cmbKhadamatType", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &GoodsPayment::service},
        {"حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &GoodsPayment::hesab},
        {"عنوان :", "edtTitle", FieldControl::Edit, 60, IMEditType::AllText, kNever, &GoodsPayment::title},
        {"توضیحات :", "memCmnt", FieldControl::Memo, 0, IMEditType::AllText, kNever, &GoodsPayment::cmnt},
    };
    return fields;
}

} // namespace

// The base is built before m_in, so its arguments have to read `input` directly. The pointer to
// count tells the base which field must hold at least 1.
TDirectPaymentNoPriceForm::TDirectPaymentNoPriceForm(const DirectPaymentNoPriceInput &input, QWidget *parent)
    : DirectPaymentEditor({.formName = MoneyScreens::DirectPaymentNoPriceForm.name(),
                           .caption = QStringLiteral("پرداخت مستقيم غير نقدي"),
                           .primaryText = QStringLiteral("شماره"),
                           .failure = FailureShown::Status,
                           .title = QStringLiteral("پرداخت مستقيم غير نقدي"),
                           .pairsPerRow = 2,
                           .saveName = QStringLiteral("aSaveClose"),
                           .saveCaption = QStringLiteral("ذخیره و بستن Ctrl+S")},
                          goodsFields(), &GoodsPayment::count, input.DirectPaymentNoPriceIsNew, parent),
      m_in(input)
{
    // the worth, read-only beside the fields
    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("edtTotal"));
    m_total->setReadOnly(true);
    // Without focus the total is passed over by Tab and by mouse clicks, so typing goes from field
    // to field.
    m_total->setFocusPolicy(Qt::NoFocus);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("جمع کل :"), this));
    totalRow->addWidget(m_total, 1);
    totalRow->addStretch(1);
    // The index count() - 1 puts the row just ahead of the last item in the body, not after it.
    body()->insertLayout(body()->count() - 1, totalRow);

    edit(&GoodsPayment::title)->setText(kTitle);
    for (QComboBox *c : {combo(&GoodsPayment::kalaGroup), combo(&GoodsPayment::kala), combo(&GoodsPayment::group),
                         combo(&GoodsPayment::service), combo(&GoodsPayment::hesab)})
        c->setMinimumWidth(180);
    // at least one unit (the base's check): a count of 0 pays nothing and cannot be posted
    QLineEdit *count = edit(&GoodsPayment::count);
    tellWhenEmpty(combo(&GoodsPayment::kalaGroup), FreshList::GoodsGroups);
    connect(combo(&GoodsPayment::kalaGroup), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKalaCombo(combo(&GoodsPayment::kala),
                                    FieldControls::choice(combo(&GoodsPayment::kalaGroup)).toString());
    });
    connect(combo(&GoodsPayment::kala), &QComboBox::currentIndexChanged, this, [this] { recomputeWorth(); });
    // textEdited reports only what the user types, not setText() or clear(). Loading a stored
    // count therefore runs no stock check, and countChanged() can clear the field without calling
    // itself again.
    connect(count, &QLineEdit::textEdited, this, [this] { countChanged(); });
    // The false asks for the non-cash services; the cash dialog passes there whether its payment
    // type is 1.
    connect(combo(&GoodsPayment::group), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKhadamatTypeCombo(combo(&GoodsPayment::service),
                                            FieldControls::choice(combo(&GoodsPayment::group)).toString(), false);
    });
    // Must come after the connections: a stored row is shown by choosing its groups, and it is
    // their handlers that fill the goods and service lists from which the row's own entries are
    // then chosen.
    open();
    date(&GoodsPayment::date)->setFocus();
}

bool TDirectPaymentNoPriceForm::warehouseOn() const
{
    return accountingLink().ParsianAnbarActive;
}

// Each early return goes through refuse(), which leaves the dialog unable to save and makes it
// close once shown. The payee is asked for only when the lists and the row have been read, so a
// failed load does not bring up the person picker.
void TDirectPaymentNoPriceForm::open()
{
    try {
        Tfinancial::CreateKalaGroupCombo(combo(&GoodsPayment::kalaGroup));
        Tfinancial::CreateKhadamatGroupCombo(combo(&GoodsPayment::group), 2);
        Tfinancial::CreateHesabCombo(combo(&GoodsPayment::hesab));
        if (m_in.DirectPaymentNoPriceIsNew) {
            date(&GoodsPayment::date)->setText(todayDate().ShamsiToday);
        } else if (m_in.DirectPaymentNoPricePaymentId != 0) {
            const auto row = DirectPaymentData::openToEdit(SQLConn(), m_in.DirectPaymentNoPricePaymentId);
            if (!row)
                return refuse(rowGoneText());
            // The row replaces what the caller passed for case file, person and national code, so
            // the header, the payee lookup and the next save all work on the stored payment's own
            // payee.
            m_paymentId = row->DirectPaymentId;
            m_in.DirectPaymentNoPriceFolderId = row->FolderId;
            m_in.DirectPaymentNoPricePersonCode = row->Person_Code;
            m_in.DirectPaymentNoPriceNationalCode = row->NationalCode;
            // Only the goods code is taken from the row, and the goods group is looked up from it.
            // A row without a code gives an empty string, and an empty group is shown as no choice
            // instead of key 0.
            const QString kala = row->Kala_Code ? QString::number(*row->Kala_Code) : QString();
            const QString kalaGroup = Tfinancial::KalaIDToKalagroupID(kala);
            // the groups before what they list
            showRecord(
                {.date = row->Date,
                 .kalaGroup = kalaGroup.isEmpty() ? std::nullopt : std::optional<qint64>(kalaGroup.toLongLong()),
                 .kala = row->Kala_Code,
                 .count = row->KalaCount ? std::optional<qint64>(*row->KalaCount) : std::nullopt,
                 .group =
                     Tfinancial::KhadamatTypeIDToKhadamatGroupID(QString::number(row->KhadamatTypeId)).toLongLong(),
                 .service = row->KhadamatTypeId,
                 .hesab = row->HesabId,
                 .title = kTitle + QLatin1Char(' '),
                 .cmnt = row->Cmnt});
            // Set after showRecord(), whose changes to the goods list can run recomputeWorth() at
            // the present price. The stored amount has to win: 3 units stored at 300,000 stay at
            // 300,000 even if the price is now 120,000, until the goods or the count is changed.
            m_worth = row->Amount;
            m_total->setText(TLib::StringToPrice(QString::number(m_worth)) + QStringLiteral(" ریال"));
            // its goods issue is posted already: the goods and count stay as they are
            if (warehouseOn()) {
                // The casts give the braced list a single element type; with combo boxes and a
                // line edit mixed, the loop would not compile.
                for (QWidget *w : {static_cast<QWidget *>(combo(&GoodsPayment::kalaGroup)),
                                   static_cast<QWidget *>(combo(&GoodsPayment::kala)),
                                   static_cast<QWidget *>(edit(&GoodsPayment::count))})
                    w->setEnabled(false);
            }
        } else {
            // Neither new nor given a row to edit: the dialog closes without a message.
            return refuse({});
        }
    } catch (const std::exception &e) {
        reportFailure(failureOf(e), FailureShown::MessageBox);
        // The reason is empty because the failure has just been reported; a text here would show a
        // second message.
        return refuse({});
    }
    // Person code and national code are passed by reference, so what directPayee() settles lands
    // in m_in, where store() reads it.
    takePayee(m_in.DirectPaymentNoPriceFolderId, m_in.DirectPaymentNoPricePersonCode,
              m_in.DirectPaymentNoPriceNationalCode, QStringLiteral("کد ملی بدرستی وارد نشده است"));
}

void TDirectPaymentNoPriceForm::recomputeWorth()
{
    const QString kala = FieldControls::choice(combo(&GoodsPayment::kala)).toString();
    const std::optional<qint64> count = FieldControls::number(edit(&GoodsPayment::count)->text());
    // With no goods chosen or no readable count there is no worth: the total is left blank, not
    // shown as 0.
    if (kala.isEmpty() || !count) {
        m_worth = 0;
        m_total->clear();
        return;
    }
    try {
        // The limit is tested by division because the product itself could overflow, which is
        // undefined for signed numbers; price > 0 keeps the division from dividing by zero. At a
        // price of 250,000 the largest count allowed is 36,893,488,147,419, and a count of 4 gives
        // 1,000,000.
        const qint64 price = Tfinancial::GetKalaPrice(kala);
        // count x price in 64 bits; a product beyond them is no amount at all
        if (price > 0 && *count > std::numeric_limits<qint64>::max() / price) {
            m_worth = 0;
            m_total->clear();
            return;
        }
        m_worth = *count * price;
    } catch (const std::exception &e) {
        reportFailure(failureOf(e), FailureShown::MessageBox);
        return;
    }
    m_total->setText(TLib::StringToPrice(QString::number(m_worth)) + QStringLiteral(" ریال"));
}

void TDirectPaymentNoPriceForm::countChanged()
{
    QLineEdit *count = edit(&GoodsPayment::count);
    const QString kala = FieldControls::choice(combo(&GoodsPayment::kala)).toString();
    const std::optional<qint64> typed = FieldControls::number(count->text());
    if (warehouseOn() && !kala.isEmpty() && typed) {
        try {
            // A count equal to the stock is accepted: with 5 left, 5 passes and 6 is refused and
            // cleared.
            if (Tfinancial::ParsianKalaRemain(kala) < double(*typed)) {
                TLib::Message(QStringLiteral("موجودی انبار کافی نیست."), IMsgType::Warning, IMsgButton::Ok);
                count->clear();
            }
        } catch (const std::exception &e) {
            reportFailure(failureOf(e), FailureShown::MessageBox);
            // A stock that could not be read counts like one that is too small: the typed count is
            // not kept.
            count->clear();
        }
    }
    // Runs after the check, so a count cleared above also takes the worth back to 0 and blanks the
    // total.
    recomputeWorth();
}

SaveOutcome TDirectPaymentNoPriceForm::store(const GoodsPayment &shown)
{
    DirectPayment p;
    p.DirectPaymentId = m_paymentId;
    p.FolderId = m_in.DirectPaymentNoPriceFolderId;
    p.Person_Code = m_in.DirectPaymentNoPricePersonCode;
    p.KhadamatTypeId = int(shown.service.value_or(0));
    p.HesabId = int(shown.hesab.value_or(0));
    p.Date = shown.date;
    // Fixed, as this dialog has no field for the payment type.
    p.PaymentTypeID = 2;
    p.Amount = m_worth;
    // The title is put together anew at each save, so title T, goods G and count 3 become "T - G
    // تعداد :3". This is why open() shows the plain heading on an edit: the stored title already
    // carries this ending and would get it twice. The cut at 100 characters takes from the end, so
    // a long goods name costs the count first.
    p.DirectpaymentTitle = QString(shown.title + QStringLiteral(" - ") + combo(&GoodsPayment::kala)->currentText() +
                                   QStringLiteral(" تعداد :") + QString::number(shown.count.value_or(0)))
                               .left(100);
    p.Cmnt = shown.cmnt;
    p.Kala_Code = shown.kala;
    p.KalaCount = int(shown.count.value_or(0));
    p.NationalCode = m_in.DirectPaymentNoPriceNationalCode;
    const qint64 general = organisation().GeneralFolderId;
    // a stored payment's goods issue is in the books already: only a new one is posted
    const bool post = m_paymentId == 0 && shown.kala && shown.count.value_or(0) > 0;
    try {
        const GoodsIssueData::Outcome out = GoodsIssueData::payAndPost(
            SQLConn(),
            [&](db::Database &d) {
                // The row is saved first because its key names the payment in the issue's text:
                // key 57 gives "پرداخت مستقیم شماره 57".
                const qint64 key = DirectPaymentData::save(d, p, m_opened, general);
                GoodsIssueData::Payment paid{key, QStringLiteral("پرداخت مستقیم شماره %1").arg(key), std::nullopt};
                // `post` has already made sure that goods and count hold values, so both can be
                // dereferenced here. Without an issue the payment is returned with that part
                // empty.
                if (post)
                    paid.issue = GoodsIssueData::Issue{*shown.kala, *shown.count, p.Amount, p.HesabId};
                return paid;
            },
            this);
        return SaveOutcome{out.key, {}, {}};
    } catch (const std::exception &e) {
        return failedSave(e, this, QStringLiteral("پرداخت مستقیم"));
    }
}

void TDirectPaymentNoPriceForm::saved(const SaveOutcome &outcome)
{
    // Kept apart from m_paymentId, which is reset below: savedKey() still gives the last stored
    // payment after another one has been started.
    m_savedKey = outcome.key;
    m_paymentId = outcome.key;
    printReceipt(outcome.key);
    if (!m_another) {
        accept();
        return;
    }
    // another payment: the goods are chosen again, the title typed first
    m_paymentId = 0;
    m_worth = 0;
    m_total->clear();
    // The group goes first: its handler fills the goods list again, so clearing the goods before
    // it could leave entries behind. Date, service, account, title, remarks and payee stay for the
    // next payment.
    combo(&GoodsPayment::kalaGroup)->setCurrentIndex(-1);
    combo(&GoodsPayment::kala)->clear();
    QLineEdit *count = edit(&GoodsPayment::count);
    count->clear();
    TLib::clearFrame(count);
    // The fields may be locked from an edit with the warehouse on; the next payment is a new row
    // with an issue of its own, so its goods must be open to choice.
    for (QWidget *w : {static_cast<QWidget *>(combo(&GoodsPayment::kalaGroup)),
                       static_cast<QWidget *>(combo(&GoodsPayment::kala)), static_cast<QWidget *>(count)})
        w->setEnabled(true);
    edit(&GoodsPayment::title)->setFocus();
}

} // namespace money
