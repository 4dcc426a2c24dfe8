// The order editor's loading, its three step confirmations, the period builder and the save.

#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/SolarDatePicker.h"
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
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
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

// Selects the item holding `value` (the "NULL" item for an empty value); none when missing.
void selectValue(QComboBox *combo, const QVariant &value)
{
    const QString wanted = value.isNull() ? QStringLiteral("NULL") : value.toString();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

QVariant comboValue(const QComboBox *combo)
{
    const QString v = combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    return v.isEmpty() || v == u"NULL" ? QVariant() : QVariant(v.toLongLong());
}

QVariant numberOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed().toLongLong());
}

QVariant miladi(const QString &solar)
{
    return SolarUtl::SolarStrToDateTime(solar);
}

} // namespace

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
    const OrderPeriod p{startYear.trimmed() + QLatin1Char('/') + startMonth + QStringLiteral("/01"),
                        endYear.trimmed() + QLatin1Char('/') + endMonth + QLatin1Char('/') + QString::number(days),
                        {}};
    if (!(p.start < p.end))
        return {{}, {}, QStringLiteral("بازه زمانی وارد شده صحیح نیست.")};
    return p;
}

// ---- loading --------------------------------------------------------------------------------

void TOrderEditForm::LoadOrder()
{
    m_loading = true;
    SetOrderEditMode();
    if (m_orderId != -1)
        m_row = OrderData::read(m_orderId);
    if (m_row.isEmpty()) {
        m_orderId = -1;
        m_orderType->setCurrentIndex(m_orderType->findData(1));
        orderTypeChanged(false);
        m_row.insert(QStringLiteral("CreateInfo"), TLib::UserInfo());
        m_kalaCount->setValue(1);
        m_startYear->setText(todayDate().ShamsiYear);
        m_endYear->setText(todayDate().ShamsiYear);
        m_loading = false;
        return;
    }
    auto col = [this](const char *name) { return m_row.value(QLatin1String(name)); };
    m_code->setText(col("OrderCode").toString());
    m_title->setText(col("OrderTitle").toString());
    m_cmnt->setPlainText(col("Cmnt").toString());
    selectValue(m_orderType, col("OrderTypeID"));
    orderTypeChanged(false);
    if (!col("Person_Code").isNull()) {
        m_folder->setText(QString::number(TPrjLib::PersonIdToFolderId(col("Person_Code").toLongLong())));
        lookupFolder(true);
        selectValue(m_person, col("Person_Code"));
    }
    const bool conditions = col("HasCondition").toInt() == 1;
    m_hasCondition->setChecked(conditions);
    if (conditions) {
        for (const Condition &c : std::as_const(m_conditionLists))
            selectValue(c.combo, m_row.value(c.column));
        m_activeStart->setText(col("ActiveNoStart").isNull() ? QString() : col("ActiveNoStart").toString());
        m_activeEnd->setText(col("ActiveNoEnd").isNull() ? QString() : col("ActiveNoEnd").toString());
    }
    m_conditions->setEnabled(conditions);

    selectValue(m_paymentType, col("PaymentTypeID"));
    const QString service = col("KhadamatTypeID").toString();
    selectValue(m_khadamatGroup, Tfinancial::KhadamatTypeIDToKhadamatGroupID(service));
    selectValue(m_khadamatType, col("KhadamatTypeID"));
    selectValue(m_hesab, col("HesabID"));
    if (isCash()) {
        selectValue(m_creditOrHavaleh, col("CreditOrHavaleh"));
        if (choice(m_creditOrHavaleh) != 3)
            selectValue(m_payType, col(choice(m_creditOrHavaleh) == 2 ? "CreditTypeID" : "HavalehTypeID"));
    } else {
        // a direct-payment order keeps no remittance kind: its choice is the payment way itself
        selectValue(m_noncash, col("CreditOrHavaleh").toInt() == 3 ? QVariant(3) : col("HavalehTypeID"));
        if (choice(m_noncash) == 4) {
            selectValue(m_kalaGroup, Tfinancial::KalaIDToKalagroupID(col("Kala_Code").toString()));
            selectValue(m_kala, col("Kala_Code"));
            m_kalaCount->setValue(qMax(1, col("KalaCount").toInt()));
        }
    }
    m_desc->setText(col("PaymentDescription").toString());
    m_amount->setText(col("Amount").isNull() ? QString() : TLib::StringToPrice(col("Amount").toString()));

    selectValue(m_period, col("PaymentPeriodTypeID"));
    if (choice(m_period) == 1) {
        m_runDate->setText(col("RunDate").toString());
    } else if (choice(m_period) == 2) {
        selectValue(m_dooreh, col("DorehTypeID"));
        const QString start = col("StartDate").toString(), end = col("EndDate").toString();
        selectValue(m_startMonth, start.mid(5, 2));
        m_startYear->setText(start.left(4));
        selectValue(m_endMonth, end.mid(5, 2));
        m_endYear->setText(end.left(4));
    }
    TLib::LoadPic(QStringLiteral("Orders"), QStringLiteral("OrderScan"), QStringLiteral("OrderId"), m_orderId, m_image,
                  false);
    m_loading = false;
}

void TOrderEditForm::SetOrderEditMode()
{
    const bool view = m_mode == 2;
    for (const char *name : {"aGotoStepTwo", "aGotoStepThree", "aGotoStepFour", "aReturnStepOne", "aReturntoStepTwo",
                             "aReturntoStepThree", "aSaveOrder", "aLoadPic", "aClearPic", "aPersonEditChange"}) {
        QAction *a = findChild<QAction *>(QLatin1String(name));
        TLib::setActionAvailable(a, !view);
        a->setVisible(!view);
    }
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setReadOnly(view);
    m_cmnt->setReadOnly(view);
    if (view) {
        for (FieldChecks *c : m_checks)
            c->setEditing(false);
        for (QWidget *w : std::initializer_list<QWidget *>{m_hasCondition, m_activeNo, m_kalaCount, m_khadamatGroup,
                                                           m_kalaGroup, m_runDate, m_activeStart, m_activeEnd})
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
    if (m_mode == 1)
        lookupFolder(false);
}

void TOrderEditForm::lookupFolder(bool onLoad)
{
    const QString number = m_folder->text().trimmed();
    if (number.isEmpty())
        return;
    const qint64 folderId = number.toLongLong();
    const auto f = OrderData::folder(folderId);
    if (!f || !f->active) {
        m_folderName->setText(f ? QStringLiteral("پرونده فعال نیست") : QStringLiteral("پرونده وجود ندارد"));
        m_person->clear();
        m_folder->setFocus();
        return;
    }
    m_folderName->setText(f->name + QLatin1Char(' ') + f->family);
    if (folderId == organisation().GeneralFolderId && folderId != 0) {
        if (onLoad) {
            // the stored person is shown as it is; the description is not touched again
            m_nationalCode = m_row.value(QStringLiteral("NationalCode")).toString().trimmed();
            if (const auto p = OtherPersonData::read(SQLConn(), m_nationalCode))
                m_folderName->setText(p->Name + QLatin1Char(' ') + p->Family);
        } else {
            TOtherPersonSelectForm picker(OtherPersonSelectInput{}, this);
            TLib::ShowDialog(&picker);
            const auto chosen = picker.formResult();
            if (!chosen) {
                m_folder->clear();
                m_nationalCode.clear();
                return;
            }
            m_nationalCode = chosen->SelectedOtherNationalCode;
            m_folderName->setText(chosen->SelectedOtherPersonName);
            m_cmnt->setPlainText(m_cmnt->toPlainText() + QLatin1Char(' ') + chosen->SelectedOtherPersonName +
                                 QLatin1Char('-') + m_nationalCode);
        }
    } else {
        m_nationalCode.clear();
    }
    TPrjLib::CreateFolderActiveMemembersCombo(m_person, folderId);
}

// ---- steps ----------------------------------------------------------------------------------

void TOrderEditForm::goToStep(int from, int to)
{
    m_tabs->setTabVisible(to, true);
    m_tabs->setTabEnabled(to, true);
    m_tabs->setCurrentIndex(to);
    m_tabs->setTabEnabled(from, false);
}

void TOrderEditForm::aGotoStepTwoExecute()
{
    if (!m_checks[0]->passes(m_status))
        return;
    m_row.insert(QStringLiteral("OrderCode"), m_code->text().trimmed());
    m_row.insert(QStringLiteral("OrderTitle"), m_title->text().trimmed());
    m_row.insert(QStringLiteral("OrderTypeID"), choice(m_orderType));
    m_row.insert(QStringLiteral("Person_Code"), isIndividual() ? comboValue(m_person) : QVariant());
    const bool conditions = m_hasCondition->isChecked();
    m_row.insert(QStringLiteral("HasCondition"), conditions ? 1 : 0);
    for (const Condition &c : std::as_const(m_conditionLists))
        m_row.insert(c.column, conditions ? comboValue(c.combo) : QVariant());
    m_row.insert(QStringLiteral("FolderFirstTypeID"), QVariant());
    m_row.insert(QStringLiteral("ActiveNoStart"), conditions ? numberOrNull(m_activeStart->text()) : QVariant());
    m_row.insert(QStringLiteral("ActiveNoEnd"), conditions ? numberOrNull(m_activeEnd->text()) : QVariant());
    goToStep(0, 1);
}

void TOrderEditForm::aGotoStepThreeExecute()
{
    const bool cash = isCash();
    const int way = choice(cash ? m_creditOrHavaleh : m_noncash);
    if (!cash && way == 4) {
        TLib::setFrame(m_kalaCount, TLib::FieldFrame::Green, 0);
        if (accountingLink().ParsianAnbarActive &&
            Tfinancial::ParsianKalaRemain(m_kala->currentData().toString()) < m_kalaCount->value()) {
            TLib::Message(QStringLiteral("تعداد کالا بیشتر از موجودی انبار است."), IMsgType::Warning, IMsgButton::Ok);
            return;
        }
    }
    if (!m_checks[1]->passes(m_status))
        return;
    auto set = [this](const char *column, const QVariant &v) { m_row.insert(QLatin1String(column), v); };
    set("PaymentTypeID", choice(m_paymentType));
    set("KhadamatTypeID", comboValue(m_khadamatType));
    set("HesabID", comboValue(m_hesab));
    const QVariant none;
    const QVariant amount = numberOrNull(TLib::PriceToString(m_amount->text()));
    const QVariant description = m_desc->text().trimmed();
    if (!cash && way == 4) {
        set("Kala_Code", comboValue(m_kala));
        set("KalaCount", m_kalaCount->value());
        set("Amount", m_kalaTotal);
        set("CreditOrHavaleh", 1);
        set("HavalehTypeID", 4);
        set("CreditTypeID", none);
        set("PaymentDescription", none);
    } else if (!cash && way == 3) {
        set("CreditOrHavaleh", 3);
        for (const char *c : {"HavalehTypeID", "CreditTypeID", "Kala_Code", "KalaCount"})
            set(c, none);
        set("PaymentDescription", description);
        set("Amount", amount);
    } else if (cash) {
        set("CreditOrHavaleh", way);
        set("HavalehTypeID", way == 1 ? comboValue(m_payType) : none);
        set("CreditTypeID", way == 2 ? comboValue(m_payType) : none);
        set("PaymentDescription", way == 3 ? description : none);
        set("Kala_Code", none);
        set("KalaCount", none);
        set("Amount", amount);
    }
    goToStep(1, 2);
}

void TOrderEditForm::aGotoStepFourExecute()
{
    if (choice(m_period) == 1 && m_runDate->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ اجرا وارد نشده است."), IMsgType::Error, IMsgButton::Ok);
        m_runDate->setFocus();
        return;
    }
    if (choice(m_period) == 1 && !OrderSchedule::yearInRange(m_runDate->text().trimmed().left(4).toInt())) {
        TLib::Message(OrderSchedule::ReasonYears, IMsgType::Error, IMsgButton::Ok);
        m_runDate->setFocus();
        return;
    }
    OrderPeriod period;
    if (choice(m_period) == 2) {
        period = buildOrderPeriod(m_startYear->text(), m_startMonth->currentData().toString(), m_endYear->text(),
                                  m_endMonth->currentData().toString());
        if (!period.error.isEmpty() && m_startMonth->currentIndex() >= 0 && m_endMonth->currentIndex() >= 0) {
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
    if (!m_checks[2]->passes(m_status))
        return;
    auto set = [this](const char *column, const QVariant &v) { m_row.insert(QLatin1String(column), v); };
    set("PaymentPeriodTypeID", choice(m_period));
    if (choice(m_period) == 1) {
        const QString run = m_runDate->text().trimmed();
        set("RunDate", run);
        set("MiladiRunDate", miladi(run));
        for (const char *c : {"StartDate", "MiladiSartDate", "EndDate", "MiladiEndDate"})
            set(c, QVariant());
    } else {
        set("DorehTypeID", comboValue(m_dooreh));
        set("RunDate", period.start);
        set("MiladiRunDate", miladi(period.start));
        set("StartDate", period.start);
        set("MiladiSartDate", miladi(period.start));
        set("EndDate", period.end);
        set("MiladiEndDate", miladi(period.end));
    }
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

void TOrderEditForm::aSaveOrderExecute()
{
    if (m_mode != 1)
        return;
    m_row.insert(QStringLiteral("EditInfo"), TLib::UserInfo());
    m_row.insert(QStringLiteral("Active"), 1);
    const bool withCode = isIndividual() && !m_nationalCode.isEmpty();
    m_row.insert(QStringLiteral("NationalCode"), withCode ? QVariant(m_nationalCode) : QVariant());
    m_row.insert(QStringLiteral("WriteDate"), todayDate().ShamsiToday);
    m_row.insert(QStringLiteral("Cmnt"), m_cmnt->toPlainText());
    const SaveOutcome out = OrderData::save(m_orderId, m_row, m_scan, this, QStringLiteral("aSaveOrder"));
    if (!out.ok()) {
        TLib::showStatus(m_status, TLib::Status::Refused, out.errorText);
        return;
    }
    m_orderId = out.key;
    m_scan = {};
    if (TLib::Message(QStringLiteral("آيا از اجراي دستور اطمينان داريد"), IMsgType::Warning, IMsgButton::YesNo)) {
        try {
            ServiceContext ctx = ServiceContext::current();
            OrderRun::one(ctx, m_orderId);
            TLib::Message(QStringLiteral("دستور اجرا شد."), IMsgType::Information, IMsgButton::Ok);
        } catch (const std::exception &e) {
            TLib::showError(TLib::recordError(e, this, QString()));
        }
    }
    accept();
}

// ---- picture and history ------------------------------------------------------------------

void TOrderEditForm::aLoadPicExecute()
{
    const QImage picture = CaseFilePics::chooseJpeg(this);
    if (picture.isNull())
        return;
    CaseFilePics::showScaled(m_image, picture);
    m_scan = {OrderScanChange::Store, picture};
}

void TOrderEditForm::aClearPicExecute()
{
    m_image->clear();
    m_scan = {OrderScanChange::Clear, {}};
}

void TOrderEditForm::aMaxPicExecute()
{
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
