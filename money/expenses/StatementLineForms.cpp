/*
 * Adds or edits one cash or goods line of an expense statement. StatementLineEditor holds what
 * both kinds share: the header with case file and person, the checks before a save, the save
 * itself and the closing after it. Each dialog wires its controls and then calls open(), which
 * lets openHeader settle the payee before it shows a fresh or a stored line. Whatever makes the
 * dialog unusable goes through refuse(), and showEvent then closes it. store() starts from the
 * stored payment if there is one and ends in storeLine.
 */
#include "money/expenses/StatementLineForms.h"

#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/kit/DirectPayee.h"
#include "money/kit/ExpenseShares.h"
#include "money/kit/FailureHeading.h"
#include "platform/db/Database.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace money {

namespace {

// Widens the number and keeps none as none, so a missing percentage does not turn into 0.
std::optional<qint64> optionalOf(std::optional<int> v)
{
    return v ? std::optional<qint64>(*v) : std::nullopt;
}

// The share, the invoice and the Zelto amounts are money; the percentage digits; the year a spin.
const QList<EditorField<CashLine>> &cashFields(bool zelto)
{
    // This list has no controls for full, bimeh and azad, so the ordinary dialog cannot collect
    // them; store() has to get them elsewhere.
    static const QList<EditorField<CashLine>> ordinary{
        {"کل هزینه :", "edtFaktorAmount", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::invoice},
        {"درصد :", "edtDarsad", FieldControl::Edit, 3, IMEditType::Number, kNever, &CashLine::percent},
        {"مبلغ پرداختی :", "edtPrice", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::share},
        {"تاریخ :", "edtDate", FieldControl::Date, 10, IMEditType::Date, kNever, &CashLine::date},
        {"سال :", "edtYear", FieldControl::Spin, 4, IMEditType::Number, kNever, &CashLine::year},
        {"گروه خدمت :", "cmbKhadamatGroup", FieldControl::Choice, 0, IMEditType::AllText, kNever, &CashLine::group},
        {"بابت :", "cmbKhadamatType", FieldControl::Choice, 0, IMEditType::AllText, kNever, &CashLine::service},
        {"حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kNever, &CashLine::hesab},
        {"شرح :", "memCmnt", FieldControl::Memo, 150, IMEditType::AllText, kNever, &CashLine::cmnt},
    };
    // The fields shared with the ordinary list keep their object names here, and just some
    // captions differ: invoice is edtFaktorAmount and share is edtPrice in both.
    static const QList<EditorField<CashLine>> zeltoFields{
        {"کل هزینه فاکتور :", "edtFullAmount", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::full},
        {"پرداختی بیمه :", "edtBimehAmount", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::bimeh},
        {"پرداختی آزاد :", "edtAzadAmount", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::azad},
        {"پرداختی بیمار :", "edtFaktorAmount", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::invoice},
        {"درصد :", "edtDarsad", FieldControl::Edit, 3, IMEditType::Number, kNever, &CashLine::percent},
        {"پرداختی خیریه :", "edtPrice", FieldControl::Edit, 15, IMEditType::Price, kNever, &CashLine::share},
        {"تاریخ :", "edtDate", FieldControl::Date, 10, IMEditType::Date, kNever, &CashLine::date},
        {"سال :", "edtYear", FieldControl::Spin, 4, IMEditType::Number, kNever, &CashLine::year},
        {"گروه خدمت :", "cmbKhadamatGroup", FieldControl::Choice, 0, IMEditType::AllText, kNever, &CashLine::group},
        {"بابت :", "cmbKhadamatType", FieldControl::Choice, 0, IMEditType::AllText, kNever, &CashLine::service},
        {"حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kNever, &CashLine::hesab},
        {"شرح :", "memCmnt", FieldControl::Memo, 150, IMEditType::AllText, kNever, &CashLine::cmnt},
    };
    return zelto ? zeltoFields : ordinary;
}

const QList<EditorField<GoodsLine>> &goodsFields()
{
    static const QList<EditorField<GoodsLine>> fields{
        {"گروه كالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kNever, &GoodsLine::kalaGroup},
        {"كالا :", "cmbKala", FieldControl::Choice, 0, IMEditType::AllText, kNever, &GoodsLine::kala},
        // a plain number: a count of a thousand or more is a count too
        {"تعداد :", "edtCount", FieldControl::Edit, 6, IMEditType::Number, kNever, &GoodsLine::count},
        {"معادل ریالی :", "edtPrice", FieldControl::Edit, 15, IMEditType::Price, kNever, &GoodsLine::worth},
        {"تاریخ :", "edtDate", FieldControl::Date, 10, IMEditType::Date, kNever, &GoodsLine::date},
        {"سال :", "edtYear", FieldControl::Spin, 4, IMEditType::Number, kNever, &GoodsLine::year},
        {"گروه خدمت :", "cmbKhadamatGroup", FieldControl::Choice, 0, IMEditType::AllText, kNever, &GoodsLine::group},
        {"بابت :", "cmbKhadamatType", FieldControl::Choice, 0, IMEditType::AllText, kNever, &GoodsLine::service},
        {"حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kNever, &GoodsLine::hesab},
        {"شرح :", "memCmnt", FieldControl::Memo, 150, IMEditType::AllText, kNever, &GoodsLine::cmnt},
    };
    return fields;
}

// Gives the line dialogs the same look and save action. Failures appear in a message box, and the
// caption serves as the title too.
EditorSetup lineSetup(const QString &formName, const QString &caption)
{
    return {.formName = formName,
            .caption = caption,
            .primaryText = QStringLiteral("شماره"),
            .failure = FailureShown::MessageBox,
            .title = caption,
            .pairsPerRow = 2,
            .saveName = QStringLiteral("aSave"),
            .saveCaption = QStringLiteral("ذخیره")};
}

// Works out the service group from the service type, because the group has to be chosen before the
// service list is filled. If the answer is not a number the result is none and no group is chosen.
std::optional<qint64> groupOf(int khadamatTypeId)
{
    const QString g = Tfinancial::KhadamatTypeIDToKhadamatGroupID(QString::number(khadamatTypeId));
    bool ok = false;
    const qint64 v = g.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

// ---- shared ---------------------------------------------------------------------------------------

template <class Record>
StatementLineEditor<Record>::StatementLineEditor(const EditorSetup &setup, const QList<EditorField<Record>> &fields,
                                                 std::optional<qint64> Record::*amount, const LineOpening &open,
                                                 QWidget *parent)
    : RecordEditor<Record>(setup, fields, parent), m_open(open), m_amount(amount)
{
    this->setLayoutDirection(Qt::RightToLeft);
    // The year is checked against the first four characters of the date, so the range is one of
    // Solar years.
    this->spin(&Record::year)->setRange(1390, 5000);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("lblFolderId"));
    m_personLabel = new QLabel(this);
    m_personLabel->setObjectName(QStringLiteral("lblName"));
    auto *header = new QHBoxLayout;
    header->addWidget(m_folderLabel);
    header->addSpacing(30);
    header->addWidget(m_personLabel, 1);
    // Index 0 puts the header above everything else; the goods dialog counts on this when it
    // inserts its percentage label at index 1.
    this->body()->insertLayout(0, header);
    this->addButton(TLib::addScreenAction(this, QStringLiteral("aShowFolder"), QStringLiteral("نمایش پرونده"), {},
                                          [this] { aShowFolderExecute(); }));
}

template <class Record> void StatementLineEditor<Record>::aShowFolderExecute()
{
    if (m_open.folderId == 0)
        return;
    TLib::ShowDialog(casefiles::screens::ClientFolder, casefiles::ClientFolderInput{m_open.folderId});
}

// Finds the case file and the person the line is for and fills the two labels. On false, refuse()
// has already been called and the caller just returns. The percentage is handed out only if asked
// for, and may be none.
template <class Record> bool StatementLineEditor<Record>::openHeader(std::optional<int> *percent)
{
    db::Database &d = SQLConn();
    const auto folder = ExpenseStatementData::folderInfo(d, m_open.folderId);
    if (!folder) {
        refuse(QStringLiteral("پرونده مشخص نشده است."));
        return false;
    }
    // The main person is the payee unless the general case file replaces it further down.
    m_mainPerson = folder->MainPersonId;
    if (percent)
        *percent = folder->DarsadMosharekat;
    m_folderLabel->setText(QStringLiteral("شماره پرونده : ") + QString::number(folder->FolderId));
    m_personLabel->setText(QStringLiteral("مشخصات : ") + folder->Name + QLatin1Char(' ') + folder->Family);
    // An ordinary case file is finished here; just the general one has to ask for a person.
    if (m_open.folderId != organisation().GeneralFolderId)
        return true;
    // the general case file: the person without a case file the line is for
    const DirectPayee payee = directPayee(m_open.folderId, m_mainPerson ? m_mainPerson : -1, m_open.nationalCode);
    // Tested before usable because the message is given here. refuse() then gets an empty reason,
    // which keeps a second message from following.
    if (payee.pickerCancelled) {
        TLib::Message(QStringLiteral("کد ملی بدرستی وارد نشده است"), IMsgType::Warning, IMsgButton::Ok);
        refuse({});
        return false;
    }
    if (!payee.usable) {
        refuse(payee.refusal);
        return false;
    }
    // The person found takes the place of the case file's main person. The national code goes back
    // into m_open, from where store() puts it into the payment.
    m_mainPerson = payee.personCode;
    m_open.nationalCode = payee.nationalCode;
    m_folderLabel->setText(payee.folderLine);
    m_personLabel->setText(payee.personLine);
    return true;
}

// Checks in a fixed order and stops at the first failure, so the user gets one message at a time.
// Only a missing amount is refused; 0 counts as entered.
template <class Record>
bool StatementLineEditor<Record>::lineChecks(std::optional<qint64> service, std::optional<qint64> hesab,
                                             std::optional<qint64> amount, const QString &date,
                                             std::optional<qint64> year)
{
    const auto refused = [](const char *text) {
        TLib::Message(QString::fromUtf8(text), IMsgType::Error, IMsgButton::Ok);
        return false;
    };
    if (!service)
        return refused("!!!بابت انتخاب نشده است");
    if (!hesab)
        return refused("!!!نوع حساب انتخاب نشده است");
    if (!amount)
        return refused("!!!مبلغ وارد نشده است");
    if (date.trimmed().isEmpty())
        return refused("!!!تاریخ وارد نشده است");
    // The date has to begin with the year: 1403/02/15 passes with 1403 and is refused with 1402.
    // The year is tested for a value first, since the comparison reads it.
    if (!year || QString::number(*year) != date.trimmed().left(4))
        return refused("!!!سال با تاریخ تطابق ندارد");
    return true;
}

// Hands the payment and its invoice amounts to saveLine within one transaction, so the two are
// stored together or not at all. The general case file's number goes along for saveLine to compare
// with.
template <class Record>
SaveOutcome StatementLineEditor<Record>::storeLine(const DirectPayment &payment,
                                                   const DirectPaymentData::InvoiceAmounts &amounts)
{
    const qint64 general = organisation().GeneralFolderId;
    const int faktorId = m_open.faktorId;
    SaveOutcome out = saveInTransaction(SQLConn(), this, QStringLiteral("شماره"), [&](db::Database &d) {
        return ExpenseStatementData::saveLine(d, faktorId, payment, amounts, general);
    });
    // Logged already; told as these dialogs always told it, the sentence under the heading.
    return out.ok() ? out : underHeading(out, kLineSaveFailed);
}

template <class Record> bool StatementLineEditor<Record>::readyToSave()
{
    // A refused dialog is on screen for a moment before it closes; nothing can be saved from it in
    // that time.
    if (!m_canOpen)
        return false;
    const Record shown = this->collect();
    // m_amount is the field the derived dialog named as its amount: share for cash, worth for
    // goods. That lets one set of checks serve both records.
    return lineChecks(shown.service, shown.hesab, shown.*m_amount, shown.date, shown.year);
}

// Marks the dialog as unusable without closing it, as this runs during construction, before there
// is anything on screen to close. An empty reason means the user has been told already.
template <class Record> void StatementLineEditor<Record>::refuse(const QString &reason)
{
    if (!reason.isEmpty())
        TLib::Message(reason, IMsgType::Error, IMsgButton::Ok);
    m_canOpen = false;
}

template <class Record> void StatementLineEditor<Record>::showEvent(QShowEvent *event)
{
    RecordEditor<Record>::showEvent(event);
    // Queued so that the rejection comes after the dialog has finished showing and its event loop
    // handles it, instead of closing it in the middle of its own show event.
    if (!m_canOpen)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

template <class Record> void StatementLineEditor<Record>::saved(const SaveOutcome &outcome)
{
    // Kept before accept(), since that ends the dialog and the caller may go on at once.
    m_savedKey = outcome.key;
    this->accept();
}

// The template's members are defined in this .cpp, so other sources can link only to the kinds
// instantiated here. A further record type needs its own line.
template class StatementLineEditor<CashLine>;
template class StatementLineEditor<GoodsLine>;

// ---- cash line ------------------------------------------------------------------------------------

TDirectPayPriceForm::TDirectPayPriceForm(const DirectPayPriceInput &in, QWidget *parent)
    : TDirectPayPriceForm(false,
                          {in.DirectPayPriceIsNew, in.DirectPayPricePaymentId, in.DirectPayPriceFolderId,
                           in.DirectPayPriceFaktorId, in.DirectPayPriceNationalCode},
                          parent)
{
}

// Serves both editions. The edition comes in as a flag because a virtual call made during
// construction would not reach the derived class; proposal() can be virtual since it is called
// later, from focus events.
TDirectPayPriceForm::TDirectPayPriceForm(bool zelto, const LineOpening &opening, QWidget *parent)
    : StatementLineEditor(lineSetup(zelto ? screens::ZeltoDirectPayPrice.name() : screens::DirectPayPrice.name(),
                                    QStringLiteral("ثبت هزینه نقدی")),
                          cashFields(zelto), &CashLine::share, opening, parent),
      m_zelto(zelto)
{
    for (QComboBox *c : {combo(&CashLine::group), combo(&CashLine::service), combo(&CashLine::hesab)})
        c->setMinimumWidth(180);
    // Choosing a group refills the service list with that group's types, so a service chosen
    // before belongs to the old list.
    connect(combo(&CashLine::group), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKhadamatTypeCombo(combo(&CashLine::service),
                                            FieldControls::choice(combo(&CashLine::group)).toString());
    });
    edit(&CashLine::share)->installEventFilter(this);
    edit(&CashLine::invoice)->installEventFilter(this);
    edit(&CashLine::percent)->installEventFilter(this);
    // Called last, because showing a stored line changes the group and needs the connection above
    // to fill the service list.
    open();
}

// Fills the lists first, then settles the header, then shows a new or a stored line. A value can
// only be chosen in a combo that already holds it, so the lists must come before the record.
void TDirectPayPriceForm::open()
{
    try {
        Tfinancial::CreateHesabCombo(combo(&CashLine::hesab));
        Tfinancial::CreateKhadamatGroupCombo(combo(&CashLine::group), 1);
        // No group is chosen in advance, so a new line waits for the user's choice of group and
        // service.
        combo(&CashLine::group)->setCurrentIndex(-1);
        std::optional<int> percent;
        if (!openHeader(&percent))
            return;
        if (m_open.isNew || m_open.paymentId == 0) {
            CashLine line;
            line.date = todayDate().ShamsiToday;
            line.year = todayDate().ShamsiYear.toLongLong();
            // A case file without a percentage counts as fully paid, so 100 is put in the field
            // and can be changed there.
            line.percent = percent ? *percent : 100;
            // The first account is proposed if there is one. In an empty list itemData(0) would
            // give account 0, which lineChecks would take for a chosen account.
            if (combo(&CashLine::hesab)->count() > 0)
                line.hesab = combo(&CashLine::hesab)->itemData(0).toLongLong();
            showRecord(line);
            edit(&CashLine::invoice)->setFocus();
            return;
        }
        const auto stored = ExpenseStatementData::readLine(SQLConn(), m_open.paymentId);
        if (!stored)
            return refuse(rowGoneText());
        // From here on store() changes a copy of this payment instead of building a new one.
        m_stored = stored->payment;
        const auto &a = stored->amounts;
        // The percentage is not read from the line but worked out again from the paid amount and
        // the invoice.
        showRecord({.date = m_stored->Date,
                    .year = m_stored->Year,
                    .full = a.FullAmount,
                    .bimeh = a.BimehAmount,
                    .azad = a.AzadAmount,
                    .invoice = a.FaktorAmount,
                    // an invoice of 0 or none gives no percentage rather than a division by zero
                    .percent = optionalOf(ExpenseShares::percentOf(m_stored->Amount, a.FaktorAmount)),
                    .share = m_stored->Amount,
                    .group = groupOf(m_stored->KhadamatTypeId),
                    .service = m_stored->KhadamatTypeId,
                    .hesab = m_stored->HesabId,
                    .cmnt = m_stored->Cmnt});
    } catch (const std::exception &e) {
        reportFailure(failureOf(e));
        // The failure has just been shown, so the reason stays empty.
        refuse({});
    }
}

std::optional<qint64> TDirectPayPriceForm::proposal(std::optional<qint64> invoice, std::optional<int> percent) const
{
    return ExpenseShares::proposeShare(invoice, percent);
}

// Fills the share only while its field is empty, so an amount typed or loaded is not overwritten.
// Emptying the field and coming back to it brings a new proposal.
void TDirectPayPriceForm::proposeShare()
{
    QLineEdit *share = edit(&CashLine::share);
    if (!share->text().trimmed().isEmpty())
        return;
    const CashLine shown = collect();
    std::optional<int> percent;
    if (shown.percent)
        percent = int(*shown.percent);
    // Without a proposal the field stays empty. A proposed amount is selected, so typing replaces
    // it at once.
    if (const auto proposed = proposal(shown.invoice, percent)) {
        share->setText(TLib::StringToPrice(QString::number(*proposed)));
        share->selectAll();
    }
}

// Accepts an empty field and whole numbers from 0 to 100, both ends included. Anything else, such
// as 101, is reported, cleared and given the focus again.
bool TDirectPayPriceForm::checkPercent()
{
    QLineEdit *field = edit(&CashLine::percent);
    const auto value = FieldControls::number(field->text());
    if (field->text().trimmed().isEmpty() || (value && *value >= 0 && *value <= 100))
        return true;
    TLib::Message(QStringLiteral("درصد وارد شده صحیح نمی باشد"), IMsgType::Error, IMsgButton::Ok);
    // Clearing comes before the focus returns: an empty field passes the check, so the user can
    // leave it without meeting the same message again.
    field->clear();
    field->setFocus();
    return false;
}

// Reacts to focus without consuming the event, which still goes on to the base class. Each
// reaction is queued, so it runs once the focus change is complete.
bool TDirectPayPriceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == edit(&CashLine::share))
            QMetaObject::invokeMethod(
                this, [this] { proposeShare(); }, Qt::QueuedConnection);
        else if (watched == edit(&CashLine::invoice))
            QMetaObject::invokeMethod(edit(&CashLine::invoice), &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && watched == edit(&CashLine::percent)) {
        // checkPercent may open a message box and move the focus; done directly inside FocusOut,
        // that would interfere with the focus change still under way.
        QMetaObject::invokeMethod(
            this, [this] { checkPercent(); }, Qt::QueuedConnection);
    }
    return StatementLineEditor::eventFilter(watched, event);
}

SaveOutcome TDirectPayPriceForm::store(const CashLine &shown)
{
    DirectPayment p;
    if (m_stored) {
        p = *m_stored; // the case file, payee, title and payment type stay
    } else {
        p.FolderId = m_open.folderId;
        // With no main person known, -1 is stored as the person.
        p.Person_Code = m_mainPerson ? m_mainPerson : -1;
        p.NationalCode = m_open.nationalCode;
        p.DirectpaymentTitle = QStringLiteral(" پرداخت مستقیم نقدی");
        p.PaymentTypeID = 1;
    }
    // lineChecks has refused a line without service, account or amount, so the 0 after each of
    // them is a fallback that a checked line does not use.
    p.KhadamatTypeId = int(shown.service.value_or(0));
    p.HesabId = int(shown.hesab.value_or(0));
    p.Date = shown.date.trimmed();
    p.Amount = shown.share.value_or(0);
    p.Cmnt = shown.cmnt.left(150);
    DirectPaymentData::InvoiceAmounts amounts;
    // Passed on as it is, so an invoice left empty stays none and does not become 0.
    amounts.FaktorAmount = shown.invoice;
    // The Zelto dialog shows all three amounts, so what is on screen replaces what was stored,
    // emptied fields included. A new ordinary line leaves them unset.
    if (m_zelto) {
        amounts.FullAmount = shown.full;
        amounts.BimehAmount = shown.bimeh;
        amounts.AzadAmount = shown.azad;
    } else if (m_stored) {
        // the ordinary dialog does not show them: a stored line keeps its own
        if (const auto line = ExpenseStatementData::readLine(SQLConn(), m_stored->DirectPaymentId)) {
            amounts.FullAmount = line->amounts.FullAmount;
            amounts.BimehAmount = line->amounts.BimehAmount;
            amounts.AzadAmount = line->amounts.AzadAmount;
        }
    }
    return storeLine(p, amounts);
}

TZeltoDirectPayPriceForm::TZeltoDirectPayPriceForm(const ZeltoDirectPayPriceInput &in, QWidget *parent)
    : TDirectPayPriceForm(true,
                          {in.ZeltoDirectPayPriceIsNew, in.ZeltoDirectPayPricePaymentId, in.ZeltoDirectPayPriceFolderId,
                           in.ZeltoDirectPayPriceFaktorId, in.ZeltoDirectPayPriceNationalCode},
                          parent)
{
}

// Reached from proposeShare of the base dialog; the rule for the proposed share is the one step of
// that path that differs here.
std::optional<qint64> TZeltoDirectPayPriceForm::proposal(std::optional<qint64> invoice,
                                                         std::optional<int> percent) const
{
    return ExpenseShares::proposeZeltoShare(invoice, percent);
}

// ---- goods line -----------------------------------------------------------------------------------

TDirectPayNoPriceForm::TDirectPayNoPriceForm(const DirectPayNoPriceInput &in, QWidget *parent)
    : StatementLineEditor(lineSetup(screens::DirectPayNoPrice.name(), QStringLiteral("ثبت هزینه غیر نقدی")),
                          goodsFields(), &GoodsLine::worth,
                          {in.DirectPayNoPriceIsNew, in.DirectPayNoPricePaymentId, in.DirectPayNoPriceFolderId,
                           in.DirectPayNoPriceFaktorId, in.DirectPayNoPriceNationalCode},
                          parent)
{
    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("lblDarsad"));
    // Index 1 is directly below the header, which the shared constructor has put at 0.
    body()->insertWidget(1, m_percent);
    // The worth is calculated from the count and the catalogue price, so it cannot be typed;
    // recomputeWorth and the showing of a record fill it.
    edit(&GoodsLine::worth)->setEnabled(false);
    for (QComboBox *c : {combo(&GoodsLine::kalaGroup), combo(&GoodsLine::kala), combo(&GoodsLine::group),
                         combo(&GoodsLine::service), combo(&GoodsLine::hesab)})
        c->setMinimumWidth(180);
    tellWhenEmpty(combo(&GoodsLine::kalaGroup), FreshList::GoodsGroups);
    connect(combo(&GoodsLine::kalaGroup), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateCatalogueKalaCombo(combo(&GoodsLine::kala),
                                             FieldControls::choice(combo(&GoodsLine::kalaGroup)).toString());
    });
    connect(combo(&GoodsLine::kala), &QComboBox::currentIndexChanged, this, [this] { recomputeWorth(); });
    // textEdited fires for typing and not for text set by code, so showing the count of a stored
    // line does not price it anew.
    connect(edit(&GoodsLine::count), &QLineEdit::textEdited, this, [this] { recomputeWorth(); });
    connect(combo(&GoodsLine::group), &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKhadamatTypeCombo(combo(&GoodsLine::service),
                                            FieldControls::choice(combo(&GoodsLine::group)).toString());
    });
    open();
}

// Follows the same order as the cash dialog: lists, header, then the line. The goods lists have to
// be filled before a stored line can choose its goods.
void TDirectPayNoPriceForm::open()
{
    try {
        // The line prices goods from the program's catalogue, so it lists that catalogue too.
        Tfinancial::CreateCatalogueKalaGroupCombo(combo(&GoodsLine::kalaGroup));
        combo(&GoodsLine::kalaGroup)->setCurrentIndex(-1);
        Tfinancial::CreateHesabCombo(combo(&GoodsLine::hesab));
        Tfinancial::CreateKhadamatGroupCombo(combo(&GoodsLine::group), 2);
        combo(&GoodsLine::group)->setCurrentIndex(-1);
        std::optional<int> percent;
        if (!openHeader(&percent))
            return;
        // For information only: neither the worth nor store() uses this percentage. 100 stands for
        // a case file that has none.
        m_percent->setText(QStringLiteral("درصد : ") + QString::number(percent.value_or(100)));
        if (m_open.isNew || m_open.paymentId == 0) {
            GoodsLine line;
            line.date = todayDate().ShamsiToday;
            line.year = todayDate().ShamsiYear.toLongLong();
            if (combo(&GoodsLine::hesab)->count() > 0)
                line.hesab = combo(&GoodsLine::hesab)->itemData(0).toLongLong();
            showRecord(line);
            combo(&GoodsLine::kalaGroup)->setFocus();
            return;
        }
        const auto stored = ExpenseStatementData::readLine(SQLConn(), m_open.paymentId);
        if (!stored)
            return refuse(rowGoneText());
        m_stored = stored->payment;
        // The payment holds the goods code but not its group, so the group is looked up; a line
        // without a code shows no group.
        const QString kalaGroup =
            m_stored->Kala_Code ? Tfinancial::KalaIDToKalagroupID(QString::number(*m_stored->Kala_Code)) : QString();
        // the typed comment after the composed text, when there was one
        const QString cmnt = m_stored->Cmnt.section(QStringLiteral(" - "), 2).trimmed();
        // For a stored text "Food - Rice ... :3 - note", the parts from index 2 on give "note".
        // Without a typed comment there are just parts 0 and 1, and the field stays empty.
        showRecord({.date = m_stored->Date,
                    .year = m_stored->Year,
                    .kalaGroup = kalaGroup.isEmpty() ? std::nullopt : std::optional<qint64>(kalaGroup.toLongLong()),
                    .kala = m_stored->Kala_Code,
                    .count = m_stored->KalaCount ? std::optional<qint64>(*m_stored->KalaCount) : std::nullopt,
                    .worth = m_stored->Amount,
                    .group = groupOf(m_stored->KhadamatTypeId),
                    .service = m_stored->KhadamatTypeId,
                    .hesab = m_stored->HesabId,
                    .cmnt = cmnt});
    } catch (const std::exception &e) {
        reportFailure(failureOf(e));
        refuse({});
    }
}

// Multiplies the count by the catalogue price of the chosen goods. While the goods, their group or
// the count is missing, the worth is left as it was.
void TDirectPayNoPriceForm::recomputeWorth()
{
    QLineEdit *worth = edit(&GoodsLine::worth);
    const QString kala = FieldControls::choice(combo(&GoodsLine::kala)).toString();
    const std::optional<qint64> count = FieldControls::number(edit(&GoodsLine::count)->text());
    if (kala.isEmpty() || !count || !combo(&GoodsLine::kalaGroup)->currentData().isValid())
        return;
    const qint64 price = Tfinancial::GetKalaPrice(kala);
    // Divides rather than multiplies, because a signed overflow is undefined; testing the price
    // first also avoids a division by 0. At a price of 1000 the largest count let through is
    // 9223372036854775.
    if (price > 0 && *count > std::numeric_limits<qint64>::max() / price)
        return; // beyond any amount
    // A count of 3 at a price of 250000 gives 750000, written with the formatting of a price
    // field.
    worth->setText(TLib::StringToPrice(QString::number(*count * price)));
}

SaveOutcome TDirectPayNoPriceForm::store(const GoodsLine &shown)
{
    DirectPayment p;
    // An edited line starts from the stored payment, so whatever is not set below stays as it was.
    if (m_stored) {
        p = *m_stored;
    } else {
        p.FolderId = m_open.folderId;
        p.Person_Code = m_mainPerson ? m_mainPerson : -1;
    }
    // An empty code would wipe the one already in the payment, so it is written only when there is
    // one.
    if (!m_open.nationalCode.isEmpty())
        p.NationalCode = m_open.nationalCode;
    // open() takes this text apart again at " - " to get the typed comment back, so the separator
    // and the two leading parts must stay as that code expects them.
    const QString goods = combo(&GoodsLine::kalaGroup)->currentText() + QStringLiteral(" - ") +
                          combo(&GoodsLine::kala)->currentText() + QStringLiteral(" تعداد :") +
                          QString::number(shown.count.value_or(0));
    p.KhadamatTypeId = int(shown.service.value_or(0));
    p.HesabId = int(shown.hesab.value_or(0));
    p.Date = shown.date.trimmed();
    p.Amount = shown.worth.value_or(0);
    // The goods code is also what makes the statement form open this line in the goods dialog
    // later.
    p.Kala_Code = shown.kala;
    p.KalaCount = shown.count ? std::optional<int>(int(*shown.count)) : std::nullopt;
    // the typed comment is kept after the composed text
    const QString typed = shown.cmnt.trimmed();
    // The limit covers the whole text and cuts at its end, so the typed comment is what gets
    // shorter: after 60 composed characters and the separator of 3, 87 remain for it.
    p.Cmnt = (typed.isEmpty() ? goods : QString(goods + QStringLiteral(" - ") + typed)).left(150);
    p.DirectpaymentTitle = QString(QStringLiteral("پرداخت مستقیم - ") + goods).left(100);
    p.PaymentTypeID = 2;
    DirectPaymentData::InvoiceAmounts amounts;
    // The invoice of a goods line is its full worth, equal to the amount above; the other three
    // amounts stay unset.
    amounts.FaktorAmount = shown.worth;
    return storeLine(p, amounts);
}

} // namespace money
