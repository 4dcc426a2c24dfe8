#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/council/CouncilForms.h"
#include "casefiles/data/CouncilData.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/RecordText.h"
#include "casefiles/reports/ReportFilterKit.h"
#include "casefiles/staff/StaffCombos.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace casefiles {

namespace {

const QString kRefused = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");

} // namespace

TCouncilEditForm::TCouncilEditForm(const CouncilEditInput &input, QWidget *parent)
    : CaseRecordEditForm(screens::CouncilEdit.name(), QStringLiteral("اطلاعات مشاوره"), QStringLiteral("جزئيات مشاوره"),
                         QStringLiteral("CouncilPics"), QStringLiteral("CouncilId"), councilPictureTabs(true), parent)
{
    QWidget *page = folderEdit()->parentWidget();
    m_date = FieldForm::datePicker(page, QStringLiteral("DateStart"));
    addDateField(m_date);
    m_advisor = new QComboBox(page);
    m_advisor->setObjectName(QStringLiteral("RzComboBox1"));
    m_status = rightToLeftMemo(new QPlainTextEdit(page));
    m_status->setObjectName(QStringLiteral("RzDBMemo1"));
    m_status->setMaximumHeight(90);
    m_view = rightToLeftMemo(new QPlainTextEdit(page));
    m_view->setObjectName(QStringLiteral("RzDBMemo2"));
    m_view->setMaximumHeight(90);
    addField(QStringLiteral("تاريخ مشاوره :"), m_date);
    addField(QStringLiteral("مشاور :"), m_advisor);
    addField(QStringLiteral("شرح وضعيت بيمار :"), m_status);
    addField(QStringLiteral("نظر مشاور :"), m_view);

    checks()->setRefusal(kRefused, true);
    // Checked after the date's warning, as the save asks in that order.
    m_rest = new FieldChecks(nullptr, this);
    m_rest->addCombo(m_advisor, true);
    m_rest->addMemo(m_status, IMEditType::AllText, false);
    m_rest->addMemo(m_view, IMEditType::AllText, false);
    m_rest->setRefusal(kRefused, true);

    TMoshavereh::CreateMoshaverCombo(m_advisor);
    if (input.CouncilEditCouncilId > 0)
        load(input.CouncilEditCouncilId);
}

void TCouncilEditForm::load(qint64 id)
{
    const QVariantMap row = CouncilData::read(id);
    if (row.isEmpty())
        return;
    setStored(id);
    const qint64 person = row.value(QStringLiteral("Person_Code")).toLongLong();
    showStoredPerson(person);
    const QVariant advisor = row.value(QStringLiteral("AdvisorId"));
    m_advisor->setCurrentIndex(advisor.isNull() ? -1 : m_advisor->findData(advisor.toLongLong()));
    m_date->setText(row.value(QStringLiteral("CouncilDate")).toString());
    m_status->setPlainText(row.value(QStringLiteral("SickStatus")).toString());
    m_view->setPlainText(row.value(QStringLiteral("CouncilView")).toString());
}

void TCouncilEditForm::save()
{
    const bool first = checks()->passes(status());
    if (m_date->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ مشاوره مشخص نشده است."), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    if (!m_rest->passes(status()) || !first)
        return;
    CouncilData::Council c;
    c.id = storedId();
    c.personCode = memberCode();
    c.advisorId = ReportFilterKit::chosen(m_advisor);
    c.date = m_date->text().trimmed();
    c.sickStatus = m_status->toPlainText().trimmed();
    c.view = m_view->toPlainText().trimmed();
    const QString work = saveWork(QStringLiteral("مشاوره"));
    const SaveOutcome out = CouncilData::save(c, work, folderEdit()->text(), this);
    if (!out.ok()) {
        TLib::InformationLabel(status(), out.errorText, TLib::clRed, true);
        return;
    }
    setStored(out.key);
    TLib::InformationLabel(status(), QStringLiteral("مشاوره ثبت شد."), TLib::clGreen, true);
}

bool TCouncilEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_date && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_advisor->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return CaseRecordEditForm::eventFilter(watched, event);
}

} // namespace casefiles
