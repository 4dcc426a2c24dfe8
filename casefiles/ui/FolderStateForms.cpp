#include "casefiles/ui/FolderStateForms.h"
#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/RecordText.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

const QString RefusedText = QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید.");
const QString ReasonCaption = QStringLiteral("علت غیرفعال شدن  :");

// A box that is required only while it is enabled.
void addConditionalCombo(FieldChecks *checks, QComboBox *combo)
{
    checks->addCheck(combo, [combo](int errors) { return TLib::CheckCombo(combo, combo->isEnabled(), errors); });
}

} // namespace

TFolderStateDialog::TFolderStateDialog(const QString &formName, const QString &title, qint64 folderId, QWidget *parent)
    : QDialog(parent), m_folderId(folderId)
{
    setObjectName(formName);
    setWindowTitle(title);
    m_row = FolderStateData::load(SQLConn(), folderId);

    m_fields = new QFormLayout;
    m_description = rightToLeftMemo(new QPlainTextEdit(this));
    m_description->setTabChangesFocus(true);
    m_description->setObjectName(QStringLiteral("memDescription"));
    m_description->setPlainText(m_row.description);
    m_description->setFixedHeight(80);
    m_fields->addRow(QStringLiteral("توضیحات :"), m_description);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    QPushButton *save = TLib::actionButton(m_aSave, this);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setAutoDefault(false);
    QPushButton *backButton = TLib::actionButton(back, this);
    backButton->setObjectName(QStringLiteral("btnReturn"));
    backButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(save);
    buttons->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    // The shown dialog has no caption of its own, so the title stands above the fields.
    layout->addWidget(ListKit::titleLabel(title, this));
    layout->addLayout(m_fields);
    layout->addLayout(buttons);

    m_checks = new FieldChecks(m_aSave, this);
    m_checks->setRefusal(RefusedText, false);
}

QComboBox *TFolderStateDialog::addReasonBox(const QString &caption, const QString &partName, const QVariant &stored)
{
    auto *combo = new QComboBox(this);
    TLib::CreateTypeList(combo, partName);
    FieldForm::selectKey(combo, stored);
    m_fields->insertRow(m_fields->rowCount() - 1, caption, combo);
    return combo;
}

FolderStateData::Saver TFolderStateDialog::saver() const
{
    return {TLib::UserInfo(), objectName(), todayDate().ShamsiToday};
}

bool TFolderStateDialog::checksPass()
{
    return m_checks->passes(m_status);
}

bool TFolderStateDialog::store(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const std::exception &e) {
        TLib::InformationLabel(m_status, TLib::ErrorRecorder(e, this, QString()), TLib::clRed, 3000);
        return false;
    }
}

// ---- activate or deactivate --------------------------------------------------------------

TChangeFolderStateForm::TChangeFolderStateForm(const ChangeFolderStateInput &input, QWidget *parent)
    : TFolderStateDialog(screens::ChangeFolderState.name(), QStringLiteral("تغییر وضعیت پرونده"),
                         input.ChangeFolderStateFolderId, parent),
      ChangeFolderStateFolderId(input.ChangeFolderStateFolderId)
{
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cmbState"));
    m_state->addItem(QStringLiteral("فعال"), QStringLiteral("1"));
    m_state->addItem(QStringLiteral("غیرفعال"), QStringLiteral("0"));
    m_state->setCurrentIndex(m_row.active == 1 ? 0 : 1);
    m_fields->insertRow(0, QStringLiteral("وضعیت پرونده :"), m_state);
    m_reason = addReasonBox(ReasonCaption, QStringLiteral("DeactivateReasonId"), m_row.deactiveReasonId);
    m_reason->setObjectName(QStringLiteral("cmbDeactiveReason"));
    m_checks->addCombo(m_state, true);
    addConditionalCombo(m_checks, m_reason);
    const auto follow = [this] { m_reason->setEnabled(m_state->currentData().toString() == QLatin1String("0")); };
    follow();
    connect(m_state, &QComboBox::currentIndexChanged, this, follow);
}

void TChangeFolderStateForm::aSaveExecute()
{
    if (!checksPass())
        return;
    const bool active = m_state->currentData().toString() == QLatin1String("1");
    if (store([&] {
            FolderStateData::setActive(SQLConn(), m_folderId, active, m_reason->currentData().toLongLong(),
                                       m_description->toPlainText(), saver());
        }))
        accept();
}

// ---- automatic deactivation --------------------------------------------------------------

TAutoInactiveFolderForm::TAutoInactiveFolderForm(const AutoInactiveFolderInput &input, QWidget *parent)
    : TFolderStateDialog(screens::AutoInactiveFolder.name(), QStringLiteral("غیرفعال سازی خودکار"),
                         input.AutoInactiveFolderId, parent),
      AutoInactiveFolderId(input.AutoInactiveFolderId)
{
    m_schedule = new QCheckBox(QStringLiteral("غیرفعال سازی خودکار"), this);
    m_schedule->setObjectName(QStringLiteral("chkAutoInactivate"));
    m_schedule->setChecked(m_row.autoInactivate == 1);
    m_fields->insertRow(0, m_schedule);
    m_date = FieldForm::datePicker(this, QStringLiteral("dtpAutoInactivateDate"));
    if (!m_row.autoInactivateDate.isEmpty()) {
        try {
            m_date->setText(SolarUtl::GregorianStrToSolarStr(m_row.autoInactivateDate));
        } catch (...) {
            // A stored date the calendar cannot read is shown empty and must be chosen again.
        }
    }
    m_fields->insertRow(1, QStringLiteral("تاریخ غیرفعال سازی :"), m_date);
    m_reason = addReasonBox(ReasonCaption, QStringLiteral("DeactivateReasonId"), m_row.deactiveReasonId);
    m_reason->setObjectName(QStringLiteral("cmbDeactiveReason"));
    addConditionalCombo(m_checks, m_reason);
    followSchedule();
    connect(m_schedule, &QCheckBox::toggled, this, &TAutoInactiveFolderForm::followSchedule);
}

void TAutoInactiveFolderForm::followSchedule()
{
    const bool on = m_schedule->isChecked();
    m_date->setEnabled(on);
    m_reason->setEnabled(on);
    m_description->setEnabled(on);
}

void TAutoInactiveFolderForm::aSaveExecute()
{
    if (m_date->isEnabled() && m_date->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ غیرفعال سازی مشخص نشده است."), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    if (!checksPass())
        return;
    const bool scheduled = m_schedule->isChecked();
    QString gregorian;
    if (scheduled) {
        try {
            gregorian = SolarUtl::SolarStrToGregorianStr(m_date->text());
        } catch (...) {
            TLib::InformationLabel(m_status, QStringLiteral("تاریخ غیرفعال سازی مشخص نشده است."), TLib::clRed, 3000);
            return;
        }
    }
    if (store([&] {
            FolderStateData::setSchedule(SQLConn(), m_folderId, scheduled, m_reason->currentData().toLongLong(),
                                         gregorian, m_description->toPlainText(), saver());
        }))
        accept();
}

// ---- delete --------------------------------------------------------------------------------

TDeleteFolderForm::TDeleteFolderForm(const DeleteFolderInput &input, QWidget *parent)
    : TFolderStateDialog(screens::DeleteFolder.name(), QStringLiteral("حذف پرونده"), input.DeleteFolderFolderId,
                         parent),
      DeleteFolderFolderId(input.DeleteFolderFolderId)
{
    m_reason = addReasonBox(QStringLiteral("علت حذف پرونده :"), QStringLiteral("DeleteReasonId"), m_row.hazfReasonId);
    m_reason->setObjectName(QStringLiteral("cmbHazfReason"));
    m_checks->addCombo(m_reason, true);
}

void TDeleteFolderForm::aSaveExecute()
{
    if (!checksPass())
        return;
    if (!TLib::Message(QStringLiteral("آیا از حذف پرونده مطمئن هستید؟\nعملیات قابل بازگشت نیست."), IMsgType::Warning,
                       IMsgButton::YesNo)) {
        reject();
        return;
    }
    if (store([&] {
            FolderStateData::markDeleted(SQLConn(), m_folderId, m_reason->currentData().toLongLong(),
                                         m_description->toPlainText(), saver());
        }))
        accept();
}

} // namespace casefiles
