#include "casefiles/research/ResearchEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/ResearchData.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/RecordText.h"
#include "casefiles/reports/ReportFilterKit.h"
#include "casefiles/research/ResearchForms.h"
#include "casefiles/staff/StaffCombos.h"
#include "foundation/core/prj/TPrjLib.h"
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

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = rightToLeftMemo(new QPlainTextEdit(parent));
    m->setObjectName(QLatin1String(name));
    m->setMaximumHeight(90);
    return m;
}

} // namespace

TResearchEditForm::TResearchEditForm(const ResearchEditInput &input, QWidget *parent)
    : CaseRecordEditForm(screens::ResearchEdit.name(), QStringLiteral("اطلاعات تحقيق"), QStringLiteral("جزئيات تحقيق"),
                         QStringLiteral("ResearchPics"), QStringLiteral("ResearchId"), researchPictureTabs(true),
                         parent)
{
    QWidget *page = folderEdit()->parentWidget();
    m_erja = FieldForm::datePicker(page, QStringLiteral("ErjaDate"));
    addDateField(m_erja);
    m_scholar = new QComboBox(page);
    m_scholar->setObjectName(QStringLiteral("Mohaghegh"));
    m_hamrah = new QComboBox(page);
    m_hamrah->setObjectName(QStringLiteral("HamrahCombo"));
    m_date = FieldForm::datePicker(page, QStringLiteral("TahghighDate"));
    addDateField(m_date);
    m_home = new QComboBox(page);
    m_home->setObjectName(QStringLiteral("HomeState"));
    m_view = memo(page, "RzDBMemo1");
    m_help = memo(page, "RzDBMemo2");
    addField(QStringLiteral("تاريخ ارجاع :"), m_erja);
    addField(QStringLiteral(" محقق :"), m_scholar);
    addField(QStringLiteral("همراه :"), m_hamrah);
    addField(QStringLiteral("تاريخ تحقيق :"), m_date);
    addField(QStringLiteral("وضعيت منزل :"), m_home);
    addField(QStringLiteral("نظر محقق :"), m_view);
    addField(QStringLiteral("مساعدت\nپيشنهادي:"), m_help);

    checks()->addCombo(m_scholar, true);
    checks()->addCombo(m_home, false);
    checks()->addMemo(m_view, IMEditType::TextFarsi, false);
    checks()->addMemo(m_help, IMEditType::TextFarsi, false);
    checks()->addCombo(m_hamrah, false);
    checks()->setRefusal(kRefused, false);

    TTahghighat::CreateMohagheghCombo(m_scholar);
    TTahghighat::CreateMohagheghCombo(m_hamrah);
    TPrjLib::CreateHomeStateCombo(m_home);
    m_home->setCurrentIndex(-1);
    if (input.ResearchEditResearchId > 0)
        load(input.ResearchEditResearchId);
}

void TResearchEditForm::load(qint64 id)
{
    const QVariantMap row = ResearchData::read(id);
    if (row.isEmpty())
        return;
    setStored(id);
    const qint64 person = row.value(QStringLiteral("Person_Code")).toLongLong();
    showStoredPerson(person);
    auto choose = [&row](QComboBox *combo, const char *column) {
        const QVariant v = row.value(QLatin1String(column));
        combo->setCurrentIndex(v.isNull() ? -1 : combo->findData(v.toLongLong()));
    };
    choose(m_scholar, "ScholarId");
    choose(m_hamrah, "HamrahId");
    choose(m_home, "HomeStateId");
    m_erja->setText(row.value(QStringLiteral("ErjaDate")).toString());
    m_date->setText(row.value(QStringLiteral("ResearchDate")).toString());
    m_view->setPlainText(row.value(QStringLiteral("ResearchView")).toString());
    m_help->setPlainText(row.value(QStringLiteral("HelpComment")).toString());
}

void TResearchEditForm::save()
{
    if (!checks()->passes(status()))
        return;
    ResearchData::Research r;
    r.id = storedId();
    r.personCode = memberCode();
    r.scholarId = ReportFilterKit::chosen(m_scholar);
    r.hamrahId = ReportFilterKit::chosen(m_hamrah);
    r.homeStateId = ReportFilterKit::chosen(m_home);
    r.erjaDate = m_erja->text().trimmed();
    r.researchDate = m_date->text().trimmed();
    r.view = m_view->toPlainText().trimmed();
    r.help = m_help->toPlainText().trimmed();
    const QString work = saveWork(QStringLiteral("تحقیق"));
    const SaveOutcome out = ResearchData::save(r, work, folderEdit()->text(), this);
    if (!out.ok()) {
        TLib::InformationLabel(status(), out.errorText, TLib::clRed, 3000);
        return;
    }
    setStored(out.key);
    TLib::InformationLabel(status(), QStringLiteral("تحقيق ثبت شد"), TLib::clGreen, 2000);
}

bool TResearchEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_erja || watched == m_date)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == m_erja ? m_scholar : m_home)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return CaseRecordEditForm::eventFilter(watched, event);
}

} // namespace casefiles
