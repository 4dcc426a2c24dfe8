#include "casefiles/ui/FolderStateForms.h"
#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace casefiles {

namespace {

using C = FolderStateChange;

const QString RefusedText = QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید.");
const char *const ReasonCaption = "علت غیرفعال شدن  :";
const QString NoDateText = QStringLiteral("تاریخ غیرفعال سازی مشخص نشده است.");

EditorField<C> descriptionField()
{
    return {"توضیحات :", "memDescription", FieldControl::Memo, 0, IMEditType::AllText, kNever, &C::description};
}

const QList<EditorField<C>> &changeFields()
{
    static const QList<EditorField<C>> fields{
        {"وضعیت پرونده :", "cmbState", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &C::active},
        {ReasonCaption, "cmbDeactiveReason", FieldControl::Choice, 0, IMEditType::AllText, kNever, &C::reasonId},
        descriptionField(),
    };
    return fields;
}

const QList<EditorField<C>> &scheduleFields()
{
    static const QList<EditorField<C>> fields{
        {"تاریخ غیرفعال سازی :", "dtpAutoInactivateDate", FieldControl::Date, 0, IMEditType::Date, kNever, &C::date},
        {ReasonCaption, "cmbDeactiveReason", FieldControl::Choice, 0, IMEditType::AllText, kNever, &C::reasonId},
        descriptionField(),
    };
    return fields;
}

const QList<EditorField<C>> &deleteFields()
{
    static const QList<EditorField<C>> fields{
        {"علت حذف پرونده :", "cmbHazfReason", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &C::reasonId},
        descriptionField(),
    };
    return fields;
}

std::optional<qint64> keyOf(const QVariant &stored)
{
    return stored.isNull() ? std::nullopt : std::optional<qint64>(stored.toLongLong());
}

} // namespace

TFolderStateDialog::TFolderStateDialog(const QString &formName, const QString &title, qint64 folderId,
                                       const QList<EditorField<C>> &fields, QWidget *parent)
    // The shown dialog has no caption of its own, so the title stands above the fields.
    : RecordEditor({.formName = formName, .caption = title, .failure = FailureShown::Status, .title = title}, fields,
                   parent),
      m_folderId(folderId), m_row(FolderStateData::load(SQLConn(), folderId))
{
    description()->setFixedHeight(80);
    checks()->setRefusal(RefusedText, false);
}

void TFolderStateDialog::showChange(const QString &partName, FolderStateChange change)
{
    TLib::CreateTypeList(reasonBox(), partName);
    change.description = m_row.description;
    showRecord(change);
}

void TFolderStateDialog::reasonRequiredWhileEnabled()
{
    QComboBox *reason = reasonBox();
    checks()->addCheck(reason, [reason](int errors) { return TLib::CheckCombo(reason, reason->isEnabled(), errors); });
}

FolderStateData::Saver TFolderStateDialog::saver() const
{
    return {TLib::UserInfo(), objectName(), todayDate().ShamsiToday};
}

// ---- activate or deactivate --------------------------------------------------------------

TChangeFolderStateForm::TChangeFolderStateForm(const ChangeFolderStateInput &input, QWidget *parent)
    : TFolderStateDialog(screens::ChangeFolderState.name(), QStringLiteral("تغییر وضعیت پرونده"),
                         input.ChangeFolderStateFolderId, changeFields(), parent)
{
    stateBox()->addItem(QStringLiteral("فعال"), 1);
    stateBox()->addItem(QStringLiteral("غیرفعال"), 0);
    showChange(QStringLiteral("DeactivateReasonId"),
               {.active = m_row.active == 1 ? 1 : 0, .reasonId = keyOf(m_row.deactiveReasonId)});
    reasonRequiredWhileEnabled();
    const auto follow = [this] { reasonBox()->setEnabled(stateBox()->currentData().toInt() == 0); };
    follow();
    connect(stateBox(), &QComboBox::currentIndexChanged, this, follow);
}

SaveOutcome TChangeFolderStateForm::store(const FolderStateChange &change)
{
    FolderStateData::setActive(SQLConn(), m_folderId, change.active == 1, change.reasonId.value_or(0),
                               change.description, saver());
    return {m_folderId, {}, {}};
}

// ---- automatic deactivation --------------------------------------------------------------

TAutoInactiveFolderForm::TAutoInactiveFolderForm(const AutoInactiveFolderInput &input, QWidget *parent)
    : TFolderStateDialog(screens::AutoInactiveFolder.name(), QStringLiteral("غیرفعال سازی خودکار"),
                         input.AutoInactiveFolderId, scheduleFields(), parent)
{
    m_schedule = new QCheckBox(QStringLiteral("غیرفعال سازی خودکار"), this);
    m_schedule->setObjectName(QStringLiteral("chkAutoInactivate"));
    m_schedule->setChecked(m_row.autoInactivate == 1);
    body()->insertWidget(body()->indexOf(fieldsPage()), m_schedule);
    QWidget::setTabOrder(m_schedule, datePicker());
    QString shown;
    if (!m_row.autoInactivateDate.isEmpty()) {
        try {
            shown = SolarUtl::GregorianStrToSolarStr(m_row.autoInactivateDate);
        } catch (...) {
            // A stored date the calendar cannot read is shown empty and must be chosen again.
        }
    }
    showChange(QStringLiteral("DeactivateReasonId"), {.reasonId = keyOf(m_row.deactiveReasonId), .date = shown});
    reasonRequiredWhileEnabled();
    followSchedule();
    connect(m_schedule, &QCheckBox::toggled, this, &TAutoInactiveFolderForm::followSchedule);
    m_schedule->setFocus();
}

void TAutoInactiveFolderForm::followSchedule()
{
    const bool on = m_schedule->isChecked();
    datePicker()->setEnabled(on);
    reasonBox()->setEnabled(on);
    description()->setEnabled(on);
}

bool TAutoInactiveFolderForm::readyToSave()
{
    if (datePicker()->isEnabled() && datePicker()->text().trimmed().isEmpty()) {
        TLib::Message(NoDateText, IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    return true;
}

SaveOutcome TAutoInactiveFolderForm::store(const FolderStateChange &change)
{
    const bool scheduled = m_schedule->isChecked();
    QString gregorian;
    if (scheduled) {
        try {
            gregorian = SolarUtl::SolarStrToGregorianStr(change.date);
        } catch (...) {
            return {0, NoDateText, {}};
        }
    }
    FolderStateData::setSchedule(SQLConn(), m_folderId, scheduled, change.reasonId.value_or(0), gregorian,
                                 change.description, saver());
    return {m_folderId, {}, {}};
}

// ---- delete --------------------------------------------------------------------------------

TDeleteFolderForm::TDeleteFolderForm(const DeleteFolderInput &input, QWidget *parent)
    : TFolderStateDialog(screens::DeleteFolder.name(), QStringLiteral("حذف پرونده"), input.DeleteFolderFolderId,
                         deleteFields(), parent)
{
    showChange(QStringLiteral("DeleteReasonId"), {.reasonId = keyOf(m_row.hazfReasonId)});
}

bool TDeleteFolderForm::readyToSave()
{
    if (!checks()->passes(status()))
        return false;
    if (TLib::Message(QStringLiteral("آیا از حذف پرونده مطمئن هستید؟\nعملیات قابل بازگشت نیست."), IMsgType::Warning,
                      IMsgButton::YesNo))
        return true;
    reject();
    return false;
}

SaveOutcome TDeleteFolderForm::store(const FolderStateChange &change)
{
    FolderStateData::markDeleted(SQLConn(), m_folderId, change.reasonId.value_or(0), change.description, saver());
    return {m_folderId, {}, {}};
}

} // namespace casefiles
