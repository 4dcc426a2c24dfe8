// The order editor's loading, its three step confirmations, the period builder and the save.

#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/services/OrderRun.h"
#include "foundation/core/services/OrderSchedule.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace casefiles {

namespace {

using R = OrderRecord;

// Selects the item holding `value` (the "NULL" item for none); none when missing.
void selectValue(QComboBox *combo, const QVariant &value)
{
    // Keys are compared as text, so an item keyed by the number 1 and one keyed by the string "1"
    // both match the value 1. A null value looks for the item whose data is the text "NULL".
    const QString wanted = value.isNull() ? QStringLiteral("NULL") : value.toString();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

// An empty optional becomes a null QVariant, which selectValue then takes as the "NULL" item.
QVariant valueOf(std::optional<qint64> n)
{
    return n ? QVariant(qlonglong(*n)) : QVariant();
}

// The chosen key; none for no choice and for "مهم نيست".
std::optional<qint64> comboValue(const QComboBox *combo)
{
    const QString v = combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    return v.isEmpty() || v == u"NULL" ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

} // namespace

// Checks run in the order the user fills the fields: missing start year, missing end year, years
// out of range, then start against end. A refusal comes back with both dates empty, so callers
// test `error` first. For 1403, "07" to 1403, "12" the result is 1403/07/01 to 1403/12/30, 1403
// being a leap year.
OrderPeriod buildOrderPeriod(const QString &startYear, const QString &startMonth, const QString &endYear,
                             const QString &endMonth)
{
    if (startYear.trimmed().isEmpty())
        return {{}, {}, QStringLiteral("سال شروع وارد نشده است.")};
    if (endYear.trimmed().isEmpty())
        return {{}, {}, QStringLiteral("سال پایان وارد نشده است.")};
    if (!OrderSchedule::yearInRange(startYear.trimmed().toInt()) ||
        !OrderSchedule::yearInRange(endYear.trimmed().toInt()))
        return {{}, {}, OrderSchedule::ReasonYears};
    // the month's own length: Esfand has 30 days in a leap year
    const int days = SolarUtl::DaysOfMonth(dkSolar, Word(endYear.toInt()), Word(endMonth.toInt()));
    // The months are joined in just as they are given, so they must be two-digit keys such as
    // "07". The text comparison below and the cutting by position in showChoices both depend on
    // that width.
    const OrderPeriod p{startYear.trimmed() + QLatin1Char('/') + startMonth + QStringLiteral("/01"),
                        endYear.trimmed() + QLatin1Char('/') + endMonth + QLatin1Char('/') + QString::number(days),
                        {}};
    // Plain text order equals date order because the parts run year, month, day at fixed widths.
    // Start and end in the same month pass, since day 01 sorts before the month's last day; an end
    // month before the start month is refused.
    if (!(p.start < p.end))
        return {{}, {}, QStringLiteral("بازه زمانی وارد شده صحیح نیست.")};
    return p;
}

// ---- loading --------------------------------------------------------------------------------

void TOrderEditForm::LoadOrder()
{
    // Set while the fields are filled by code rather than by the user; both ways out of this
    // method put it back to false.
    m_loading = true;
    SetOrderEditMode();
    const std::optional<OrderRecord> stored =
        m_orderId != -1 ? OrderData::read(SQLConn(), m_orderId) : std::optional<OrderRecord>();
    // An id that yields no record is handled like a new order: the id falls back to -1, so a later
    // save stores it without a key. The new order starts with type 1, a count of 1 and the current
    // solar year at both ends of the period.
    if (!stored) {
        m_orderId = -1;
        m_stored = {};
        m_stored.CreateInfo = TLib::UserInfo();
        m_orderType->setCurrentIndex(m_orderType->findData(1));
        orderTypeChanged(false);
        m_kalaCount->setValue(1);
        m_startYear->setText(todayDate().ShamsiYear);
        m_endYear->setText(todayDate().ShamsiYear);
        m_loading = false;
        return;
    }
    m_stored = *stored;
    const OrderRecord &o = m_stored;
    // The case file comes before showRecord because lookupFolder fills the list of members, and
    // the stored person can be selected once that list has its items.
    if (o.Person_Code) {
        m_folder->setText(QString::number(TPrjLib::PersonIdToFolderId(*o.Person_Code)));
        lookupFolder(true);
    }
    showRecord(o);
    orderTypeChanged(false);
    showChoices(o);
    // again: the choices whose lists the derived ones have just filled (services, goods)
    showRecord(o);
    // a list whose column is not the order's kind keeps its first choice
    if (!isCash())
        selectValue(m_creditOrHavaleh, 1);
    if (!o.DorehTypeID)
        selectValue(m_dooreh, 1);

    // A missing HasCondition counts as no conditions, since an empty optional never equals 1. The
    // condition lists are then left alone and their panel is disabled.
    const bool conditions = o.HasCondition == 1;
    m_hasCondition->setChecked(conditions);
    if (conditions)
        for (const Condition &c : std::as_const(m_conditionLists))
            selectValue(c.combo, valueOf(o.*c.member));
    m_conditions->setEnabled(conditions);
    TLib::LoadPic(QStringLiteral("Orders"), QStringLiteral("OrderScan"), QStringLiteral("OrderId"), m_orderId, m_image,
                  false);
    m_loading = false;
}

// What the order's columns are derived from: the service and goods groups, the remittance or
// credit kind, the way of a payment in kind, the count, the period's months and years.
void TOrderEditForm::showChoices(const OrderRecord &o)
{
    selectValue(m_khadamatGroup, Tfinancial::KhadamatTypeIDToKhadamatGroupID(
                                     o.KhadamatTypeID ? QString::number(*o.KhadamatTypeID) : QString()));
    // Reverses what store writes for a cash order: way 2 keeps its type in CreditTypeID and way 1
    // in HavalehTypeID, while way 3 has no type to select.
    if (isCash()) {
        if (choice(m_creditOrHavaleh) != 3)
            selectValue(m_payType, valueOf(choice(m_creditOrHavaleh) == 2 ? o.CreditTypeID : o.HavalehTypeID));
    } else {
        // a direct-payment order keeps no remittance kind: its choice is the payment way itself
        selectValue(m_noncash, o.CreditOrHavaleh == 3 ? QVariant(3) : valueOf(o.HavalehTypeID));
        // Way 4 is the payment in goods. The goods group is worked out from the stored item, and
        // the count is raised to at least 1, so a missing or zero KalaCount is shown as 1.
        if (choice(m_noncash) == 4) {
            selectValue(m_kalaGroup,
                        Tfinancial::KalaIDToKalagroupID(o.Kala_Code ? QString::number(*o.Kala_Code) : QString()));
            m_kalaCount->setValue(qMax<qint64>(1, o.KalaCount.value_or(0)));
        }
    }
    // The stored dates are cut by position: 1403/07/01 gives the year 1403 from the first four
    // characters and the month key "07" from characters 5 and 6. The day is not shown, as
    // buildOrderPeriod works it out again.
    if (choice(m_period) == 2) {
        selectValue(m_startMonth, o.StartDate.mid(5, 2));
        m_startYear->setText(o.StartDate.left(4));
        selectValue(m_endMonth, o.EndDate.mid(5, 2));
        m_endYear->setText(o.EndDate.left(4));
    }
}

// Mode 2 is the read-only view: step buttons hidden, every tab open. Otherwise the wizard starts
// with the first tab alone, and goToStep reveals the others as the steps are confirmed. LoadOrder
// calls this before filling fields, so it may enable the conditions panel again afterwards.
void TOrderEditForm::SetOrderEditMode()
{
    const bool view = m_mode == 2;
    for (QAction *a : std::as_const(m_stepActions)) {
        TLib::setActionAvailable(a, !view);
        a->setVisible(!view);
    }
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setReadOnly(view);
    QPlainTextEdit *cmnt = memo(&R::Cmnt);
    cmnt->setReadOnly(view);
    if (view) {
        checks()->setEditing(false);
        // Has to follow setEditing(false) to have the last word on the memo's enabled state; the
        // read-only flag set above still keeps its text from being changed.
        cmnt->setEnabled(true); // read, and scrolled through
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_hasCondition, m_activeNo, m_kalaCount, m_khadamatGroup, m_kalaGroup,
                                              m_runDate, edit(&R::ActiveNoStart), edit(&R::ActiveNoEnd)})
            w->setEnabled(false);
        for (int i = 0; i < m_tabs->count(); ++i) {
            m_tabs->setTabVisible(i, true);
            m_tabs->setTabEnabled(i, true);
        }
        return;
    }
    m_conditions->setEnabled(false);
    for (int i = 1; i < m_tabs->count(); ++i)
        m_tabs->setTabVisible(i, false);
    m_tabs->setCurrentIndex(0);
}

// ---- case file ------------------------------------------------------------------------------

void TOrderEditForm::aPersonEditChangeExecute()
{
    // Outside edit mode a change of the case file number starts no lookup, so viewing an order
    // cannot open the person picker.
    if (m_mode == 1)
        lookupFolder(false);
}

// Finds the case file by the typed number, shows its holder's name and fills the list of its
// members. The general case file stands for people outside the case files, so there a person is
// also picked and remembered by national code. With onLoad set, the stored person is shown without
// asking.
void TOrderEditForm::lookupFolder(bool onLoad)
{
    const QString number = m_folder->text().trimmed();
    if (number.isEmpty())
        return;
    const qint64 folderId = number.toLongLong();
    const auto f = OrderData::folder(SQLConn(), folderId);
    // An unknown and an inactive case file are both refused, with different texts. The member list
    // is emptied so that nobody from a previously entered case file stays selectable.
    if (!f || !f->active) {
        m_folderName->setText(f ? QStringLiteral("پرونده فعال نیست") : QStringLiteral("پرونده وجود ندارد"));
        m_person->clear();
        m_folder->setFocus();
        return;
    }
    m_folderName->setText(f->name + QLatin1Char(' ') + f->family);
    // The test against 0 matters because toLongLong gives 0 for text that is not a number; with a
    // general id of 0 such text would otherwise count as the general case file.
    if (folderId == organisation().GeneralFolderId && folderId != 0) {
        if (onLoad) {
            // the stored person is shown as it is; the description is not touched again
            m_nationalCode = m_stored.NationalCode.trimmed();
            if (const auto p = OtherPersonData::read(SQLConn(), m_nationalCode))
                m_folderName->setText(p->Name + QLatin1Char(' ') + p->Family);
        } else {
            TOtherPersonSelectForm picker(OtherPersonSelectInput{}, this);
            TLib::ShowDialog(&picker);
            const auto chosen = picker.formResult();
            // Without a chosen person the general case file is of no use, so the number and the
            // code are both cleared and the member list is not refilled.
            if (!chosen) {
                m_folder->clear();
                m_nationalCode.clear();
                return;
            }
            m_nationalCode = chosen->SelectedOtherNationalCode;
            m_folderName->setText(chosen->SelectedOtherPersonName);
            QPlainTextEdit *cmnt = memo(&R::Cmnt);
            // The chosen person is also added to the end of the note as a space, the name, a
            // hyphen and the national code; text already typed is kept.
            cmnt->setPlainText(cmnt->toPlainText() + QLatin1Char(' ') + chosen->SelectedOtherPersonName +
                               QLatin1Char('-') + m_nationalCode);
        }
    } else {
        // An ordinary case file carries no separate national code. Clearing it here makes store
        // write an empty NationalCode when the user moves away from the general case file.
        m_nationalCode.clear();
    }
    TPrjLib::CreateFolderActiveMemembersCombo(m_person, folderId);
}

// ---- steps ----------------------------------------------------------------------------------

void TOrderEditForm::goToStep(int from, int to)
{
    // The target is shown and enabled before it becomes current, and the tab being left is
    // disabled last, because QTabWidget picks another tab by itself when its current one is
    // disabled. The left tab stays visible but cannot be clicked, so moving on goes through the
    // step's confirmation.
    m_tabs->setTabVisible(to, true);
    m_tabs->setTabEnabled(to, true);
    m_tabs->setCurrentIndex(to);
    m_tabs->setTabEnabled(from, false);
}

// `step` counts from 0 and must be 0, 1 or 2: m_stepFields has three lists, and the last step has
// none.
bool TOrderEditForm::stepPasses(int step)
{
    return checks()->passes(status(), m_stepFields[step]);
}

void TOrderEditForm::aGotoStepTwoExecute()
{
    if (stepPasses(0))
        goToStep(0, 1);
}

void TOrderEditForm::aGotoStepThreeExecute()
{
    if (!isCash() && choice(m_noncash) == 4) {
        TLib::setFrame(m_kalaCount, TLib::FieldFrame::Green, 0);
        // Stock is compared only when the warehouse link is active. With 5 in stock a count of 5
        // passes and 6 is refused, and the step does not change.
        if (accountingLink().ParsianAnbarActive &&
            Tfinancial::ParsianKalaRemain(m_kala->currentData().toString()) < m_kalaCount->value()) {
            TLib::Message(QStringLiteral("تعداد کالا بیشتر از موجودی انبار است."), IMsgType::Warning, IMsgButton::Ok);
            return;
        }
    }
    if (stepPasses(1))
        goToStep(1, 2);
}

// Used by both the third step's confirmation and store, so the period that is saved is built by
// the same rules as the one that was checked.
OrderPeriod TOrderEditForm::shownPeriod() const
{
    return buildOrderPeriod(m_startYear->text(), m_startMonth->currentData().toString(), m_endYear->text(),
                            m_endMonth->currentData().toString());
}

void TOrderEditForm::aGotoStepFourExecute()
{
    if (choice(m_period) == 1 && m_runDate->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ اجرا وارد نشده است."), IMsgType::Error, IMsgButton::Ok);
        m_runDate->setFocus();
        return;
    }
    // The solar year is the first four characters of the date, so 1403/07/01 is tested as 1403.
    if (choice(m_period) == 1 && !OrderSchedule::yearInRange(m_runDate->text().trimmed().left(4).toInt())) {
        TLib::Message(OrderSchedule::ReasonYears, IMsgType::Error, IMsgButton::Ok);
        m_runDate->setFocus();
        return;
    }
    if (choice(m_period) == 2) {
        const OrderPeriod period = shownPeriod();
        // While either month is unchosen the period's error is not reported here; control falls
        // through to the field checks of the step.
        if (!period.error.isEmpty() && m_startMonth->currentIndex() >= 0 && m_endMonth->currentIndex() >= 0) {
            // The refusal is recognised by its text, so this literal must stay identical to the
            // one in buildOrderPeriod. A reversed period is a warning and moves no focus; for a
            // year error the focus goes to the start year if that is empty or out of range,
            // otherwise to the end year.
            const bool range = period.error == u"بازه زمانی وارد شده صحیح نیست.";
            TLib::Message(period.error, range ? IMsgType::Warning : IMsgType::Error, IMsgButton::Ok);
            if (!range)
                (m_startYear->text().trimmed().isEmpty() ||
                         !OrderSchedule::yearInRange(m_startYear->text().trimmed().toInt())
                     ? m_startYear
                     : m_endYear)
                    ->setFocus();
            return;
        }
    }
    if (stepPasses(2))
        goToStep(2, 3);
}

void TOrderEditForm::aReturnStepOneExecute()
{
    goToStep(1, 0);
}

void TOrderEditForm::aReturntoStepTwoExecute()
{
    goToStep(2, 1);
}

void TOrderEditForm::aReturntoStepThreeExecute()
{
    goToStep(3, 2);
}

// ---- save -----------------------------------------------------------------------------------

// Only the last step saves: it is reached through the three confirmations.
bool TOrderEditForm::readyToSave()
{
    // The mode test is needed besides the tab test, because in view mode the last tab can be
    // opened freely.
    return m_mode == 1 && m_tabs->currentIndex() == 3;
}

// The columns each step stands for, from what its fields hold; a column no step sets keeps what
// was read.
SaveOutcome TOrderEditForm::store(const OrderRecord &typed)
{
    // Starting from the record as read keeps the columns that no step shows; for a new order this
    // is the empty record with its CreateInfo.
    OrderRecord o = m_stored;
    // who
    o.OrderCode = typed.OrderCode;
    o.OrderTitle = typed.OrderTitle;
    o.OrderTypeID = choice(m_orderType);
    o.Person_Code = isIndividual() ? typed.Person_Code : std::nullopt;
    const bool conditions = m_hasCondition->isChecked();
    o.HasCondition = conditions ? 1 : 0;
    // With conditions switched off, every condition column is emptied, so values left in the
    // disabled lists are not stored.
    for (const Condition &c : std::as_const(m_conditionLists))
        o.*c.member = conditions ? comboValue(c.combo) : std::nullopt;
    o.FolderFirstTypeID = std::nullopt;
    o.ActiveNoStart = conditions ? typed.ActiveNoStart : std::nullopt;
    o.ActiveNoEnd = conditions ? typed.ActiveNoEnd : std::nullopt;
    const bool withCode = isIndividual() && !m_nationalCode.isEmpty();
    o.NationalCode = withCode ? m_nationalCode : QString();
    o.Cmnt = memo(&R::Cmnt)->toPlainText(); // as typed

    // what
    o.PaymentTypeID = choice(m_paymentType);
    o.KhadamatTypeID = typed.KhadamatTypeID;
    o.HesabID = typed.HesabID;
    const bool cash = isCash();
    // The way is read from a different list for cash and for payment in kind, and the branches
    // below also clear the columns of the ways not chosen, so nothing from an earlier choice
    // survives an edit.
    const int way = choice(cash ? m_creditOrHavaleh : m_noncash);
    if (!cash && way == 4) {
        o.Kala_Code = typed.Kala_Code;
        o.KalaCount = m_kalaCount->value();
        // For goods the amount is the computed total, not the typed field. The order is stored as
        // CreditOrHavaleh 1 with HavalehTypeID 4, and showChoices turns that 4 back into the goods
        // choice.
        o.Amount = m_kalaTotal;
        o.CreditOrHavaleh = 1;
        o.HavalehTypeID = 4;
        o.CreditTypeID = std::nullopt;
        o.PaymentDescription.clear();
    } else if (!cash && way == 3) {
        o.CreditOrHavaleh = 3;
        o.HavalehTypeID = o.CreditTypeID = o.Kala_Code = o.KalaCount = std::nullopt;
        o.PaymentDescription = typed.PaymentDescription;
        o.Amount = typed.Amount;
    } else if (cash) {
        o.CreditOrHavaleh = way;
        o.HavalehTypeID = way == 1 ? comboValue(m_payType) : std::nullopt;
        o.CreditTypeID = way == 2 ? comboValue(m_payType) : std::nullopt;
        o.PaymentDescription = way == 3 ? typed.PaymentDescription : QString();
        o.Kala_Code = o.KalaCount = std::nullopt;
        o.Amount = typed.Amount;
    }

    // when
    o.PaymentPeriodTypeID = choice(m_period);
    if (choice(m_period) == 1) {
        o.RunDate = m_runDate->text().trimmed();
        o.StartDate.clear();
        o.EndDate.clear();
    } else {
        const OrderPeriod period = shownPeriod();
        o.DorehTypeID = typed.DorehTypeID;
        // A periodic order's first run date is the start of its period: for 1403/07/01 to
        // 1403/12/30 both RunDate and StartDate become 1403/07/01.
        o.RunDate = o.StartDate = period.start;
        o.EndDate = period.end;
    }

    o.EditInfo = TLib::UserInfo();
    o.Active = 1;
    o.WriteDate = todayDate().ShamsiToday;
    if (m_orderId == -1)
        o.OrderId = std::nullopt;
    return OrderData::save(SQLConn(), o, m_scan, this, saveAction()->objectName());
}

// Saved: the user may run the order at once; the editor closes either way.
void TOrderEditForm::saved(const SaveOutcome &outcome)
{
    m_orderId = outcome.key;
    // The pending scan change went to the save with the record, so it is dropped here.
    m_scan = {};
    if (TLib::Message(QStringLiteral("آيا از اجراي دستور اطمينان داريد"), IMsgType::Warning, IMsgButton::YesNo)) {
        try {
            ServiceContext ctx = ServiceContext::current();
            OrderRun::one(ctx, m_orderId);
            TLib::Message(QStringLiteral("دستور اجرا شد."), IMsgType::Information, IMsgButton::Ok);
        } catch (const std::exception &e) {
            // the order stays saved: the run's failure is told in the error box
            reportFailure(failureOf(e), FailureShown::MessageBox);
        }
    }
    accept();
}

// ---- picture and history ------------------------------------------------------------------

void TOrderEditForm::aLoadPicExecute()
{
    // A cancelled or unreadable choice gives a null image and leaves both the picture and the
    // pending change as they were. Otherwise the picture is only remembered in m_scan until store
    // passes it on.
    const QImage picture = CaseFilePics::chooseJpeg(this);
    if (picture.isNull())
        return;
    CaseFilePics::showScaled(m_image, picture);
    m_scan = {OrderScanChange::Store, picture};
}

void TOrderEditForm::aClearPicExecute()
{
    m_image->clear();
    // Recorded as a change of its own, so the save can tell a removed scan from an untouched one.
    m_scan = {OrderScanChange::Clear, {}};
}

void TOrderEditForm::aMaxPicExecute()
{
    // The viewer gets the table, column and key rather than the picture on the step, so an order
    // that has no key yet has nothing to open.
    if (m_orderId == -1)
        return;
    TMaximizeForm viewer(
        MaximizeInput{QStringLiteral("Orders"), QStringLiteral("OrderScan"), {{QStringLiteral("OrderID"), m_orderId}}},
        this);
    TLib::ShowDialog(&viewer);
}

void TOrderEditForm::aShowHistroyExecute()
{
    if (m_orderId == -1)
        return;
    TLib::ShowDialog(foundation::screens::ShowLogData,
                     ShowLogDataInput{QStringLiteral("Orders"), QStringLiteral("OrderId"), QString::number(m_orderId)});
}

} // namespace casefiles
