#include "casefiles/ui/PersonEditForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderData.h"
#include "casefiles/data/PersonData.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/RowAccess.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/ui/PersonEditFields.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace casefiles {

using namespace FieldForm;
using FolderNewFields::Control;

namespace {

const QString MsgFieldsWrong = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");
const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

// The choices whose empty value keeps the stored one (0 for a new person).
bool keepsWhenEmpty(const QString &column)
{
    return column == QLatin1String("Deleted") || column == QLatin1String("Sarparast");
}

QString columnOf(const char *name)
{
    for (int k = 0; k < PersonEditFields::all().size(); ++k)
        if (QByteArray(PersonEditFields::all().at(k).name) == name)
            return PersonEditFields::columns().at(k);
    return QString();
}

} // namespace

TPersonEditForm::TPersonEditForm(const PersonEditInput &input, QWidget *parent)
    : QDialog(parent), PersonEditFolderId(input.PersonEditFolderId), PersonEditPersonCode(input.PersonEditPersonCode)
{
    setObjectName(screens::PersonEdit.name());
    setWindowTitle(QStringLiteral("اطلاعات اشخاص"));
    auto *page = new QWidget(this);
    QWidget *last = buildGrid(page, PersonEditFields::all(), m_fields);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FieldForm::scrolling(page), 1);
    layout->addLayout(buttonRow(this, m_status, {m_aSave, back}, last));

    fillCombos();
    m_head = PersonRules::head(SQLConn(), PersonEditFolderId);
    m_switches = RequiredSwitches::read(SQLConn());
    showRow();
    addChecks();
    wireLiveBehaviour();
    TLib::installKafoYe(this);
}

void TPersonEditForm::fillCombos()
{
    addChoices(combo("cmbDeleted"), {{Yes, 0}, {No, 1}});
    addChoices(combo("cmbSarparast"), {{Yes, 1}, {No, 0}});
    TClient::CreateFamilyTypeCombo(combo("cmbFamilyType"));
    TLib::CreateTypeList(combo("cmbSex"), QStringLiteral("GenderTypeID"));
    TLib::CreateTypeList(combo("cmbSayyed"), QStringLiteral("SayyedTypeID"));
    TLib::CreateTypeList(combo("cmbMarried"), QStringLiteral("MarriedTypeID"));
    TClient::CreateCityCombo(combo("cmbBirthCity"), QString());
    TClient::CreateJobCombo(combo("cmbJob"));
    TClient::CreateMilitaryCombo(combo("cmbMilitaryState"));
    TClient::CreateInsuranceCombo(combo("cmbInsurance"));
    TClient::CreateSecondaryInsuranceCombo(combo("cmbSecondaryInsurance"));
    TClient::CreateBankCombo(combo("cmbBank"));
    TClient::CreateMentalConditionCombo(combo("cmbMentalCondition"));
    TClient::CreatePhysicalConditionCombo(combo("cmbPhysicalCondition"));
    TClient::CreateGradeCombo(combo("cmbGrade"));
    addChoices(combo("cmbIsDead"), {{QStringLiteral("فوت شده"), 1}, {QStringLiteral("درقید حیات"), 0}});
    TClient::CreateDeathReasonCombo(combo("cmbDeathReason"));
    QComboBox *state = combo("cmbInFamilyState");
    state->clear();
    for (const auto &s : PersonData::inFamilyStates(SQLConn()))
        state->addItem(s.second, s.first);
    state->setCurrentIndex(-1);
}

void TPersonEditForm::showRow()
{
    if (PersonEditPersonCode > 0)
        m_row = RowAccess::read(SQLConn(), QStringLiteral("Person"), QStringLiteral("Person_Code"),
                                PersonEditPersonCode, PersonEditFields::columns());
    if (m_row.isEmpty()) {
        PersonEditPersonCode = -1;
        selectKey(combo("cmbIsDead"), 0);
        return;
    }
    const auto &fields = PersonEditFields::all();
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = m_row.value(PersonEditFields::columns().at(i));
        QWidget *w = field(QLatin1String(fields.at(i).name));
        switch (fields.at(i).control) {
        case Control::Combo:
            selectKey(static_cast<QComboBox *>(w), v);
            break;
        case Control::Edit:
            static_cast<QLineEdit *>(w)->setText(v.toString());
            break;
        case Control::Date:
            static_cast<TSolarDatePicker *>(w)->setText(v.toString());
            break;
        case Control::Memo:
            static_cast<QPlainTextEdit *>(w)->setPlainText(v.toString());
            break;
        }
    }
    // The flags read as 0 or 1; an empty flag shows as 0.
    for (const char *flag : {"cmbDeleted", "cmbSarparast", "cmbSex", "cmbMarried", "cmbSayyed", "cmbIsDead"})
        selectKey(combo(flag), m_row.value(columnOf(flag)).toInt() != 0 ? 1 : 0);
}

void TPersonEditForm::wireLiveBehaviour()
{
    QComboBox *isDead = combo("cmbIsDead");
    auto deceased = [this, isDead](bool chosen) {
        const bool dead = choice(isDead).toInt() == 1;
        date("dtpDeathDate")->setEnabled(dead);
        combo("cmbDeathReason")->setEnabled(dead);
        if (!chosen)
            return;
        if (dead) {
            date("dtpDeathDate")->setText(todayDate().ShamsiToday);
        } else {
            date("dtpDeathDate")->setText(QString());
            combo("cmbDeathReason")->setCurrentIndex(-1);
        }
    };
    connect(isDead, &QComboBox::activated, this, [deceased] { deceased(true); });
    deceased(false);
    connect(edit("edtNatCode"), &QLineEdit::textEdited, this, [this] { m_checkNatCode = true; });
    connect(edit("edtFamily"), &QLineEdit::textEdited, this, [this] { m_checkName = true; });
    connect(edit("edtCell"), &QLineEdit::textEdited, this, [this] { m_checkMobile = true; });
    date("dtpBirthDate")->installEventFilter(this);
}

bool TPersonEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == field(QStringLiteral("dtpBirthDate"))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edit("edtIdCertNo")->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPersonEditForm::addChecks()
{
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->setRefusal(MsgFieldsWrong, true);
    auto add = [this](const FolderNewFields::Field &f, bool onSave) {
        const QString name = QLatin1String(f.name);
        QWidget *w = field(name);
        const bool req = required(m_switches, f.require);
        if (f.control == Control::Date) {
            m_checks->addCheck(
                w, [this, name](int n) { return checkDate(name, n); }, onSave);
        } else if (name == QLatin1String("cmbDeathReason")) {
            m_checks->addCheck(w, [this, req](int n) {
                return TLib::CheckCombo(combo("cmbDeathReason"), req && combo("cmbDeathReason")->isEnabled(), n);
            });
        } else if (name == QLatin1String("edtFamily") || name == QLatin1String("edtNatCode") ||
                   name == QLatin1String("edtCell")) {
            const IMEditType type = f.type;
            m_checks->addCheck(
                w,
                [this, w, type, req, name](int n) {
                    n = TLib::CheckEdit(w, type, req, n);
                    if (name == QLatin1String("edtFamily"))
                        checkName();
                    else if (name == QLatin1String("edtNatCode"))
                        checkNationalCode();
                    else
                        checkMobile();
                    return n;
                },
                onSave);
        } else if (f.control == Control::Edit) {
            m_checks->addCheck(
                w, [w, f, req](int n) { return TLib::CheckEdit(w, f.type, req, n); }, onSave);
        } else if (f.control == Control::Memo) {
            m_checks->addMemo(w, f.type, req);
        } else {
            m_checks->addCombo(static_cast<QComboBox *>(w), req);
        }
    };
    for (const char *n : PersonEditFields::saveOrder())
        for (const auto &f : PersonEditFields::all())
            if (QByteArray(f.name) == n)
                add(f, true);
    for (const auto &f : PersonEditFields::all())
        if (QByteArray(f.name) == "edtGradeReshteh" || QByteArray(f.name) == "edtEmdadCode")
            add(f, false);
}

int TPersonEditForm::checkDate(const QString &name, int errors)
{
    // Dates only tell: an empty one never blocks the save.
    if (!qobject_cast<TSolarDatePicker *>(field(name))->text().trimmed().isEmpty())
        return errors;
    if (name == QLatin1String("dtpBirthDate") && required(m_switches, "P_BirthDateRequire"))
        TLib::Message(QStringLiteral("تاریخ تولد وارد نشده است"), IMsgType::Error, IMsgButton::Ok);
    else if (name == QLatin1String("dtpDeathDate") && field(name)->isEnabled() &&
             required(m_switches, "P_DeathRequire"))
        TLib::Message(QStringLiteral("تاریخ فوت وارد نشده است"), IMsgType::Error, IMsgButton::Ok);
    return errors;
}

void TPersonEditForm::checkName()
{
    const QString family = edit("edtFamily")->text().trimmed();
    const QString name = edit("edtName")->text().trimmed();
    if (family.isEmpty() || !m_checkName || !FolderData(SQLConn()).nameElsewhere(name, family, PersonEditFolderId))
        return;
    m_checkName = false;
    TSamePersonForm list({family, name, 0}, this);
    TLib::ShowDialog(&list, false);
}

void TPersonEditForm::checkNationalCode()
{
    const QString code = digits(edit("edtNatCode")->text());
    if (code.isEmpty() || !m_checkNatCode || code == QLatin1String("0000000000"))
        return;
    const qint64 other = PersonData::folderOfNationalCode(SQLConn(), code, PersonEditPersonCode);
    if (other != 0)
        TLib::Message(QStringLiteral("پرونده ") + QString::number(other) + QStringLiteral(" با این کد ملی ثبت شده است"),
                      IMsgType::Information, IMsgButton::Ok);
    m_checkNatCode = false;
}

void TPersonEditForm::checkMobile()
{
    const QString cell = digits(edit("edtCell")->text());
    if (cell.isEmpty() || !m_checkMobile)
        return;
    const bool elsewhere = FolderData(SQLConn()).mobileElsewhere(cell, PersonEditFolderId);
    m_checkMobile = false;
    if (!elsewhere)
        return;
    TSamePersonForm list({cell, QString(), 1}, this);
    TLib::ShowDialog(&list, false);
}

QVariantMap TPersonEditForm::collect() const
{
    QVariantMap c;
    const auto &fields = PersonEditFields::all();
    for (int i = 0; i < fields.size(); ++i) {
        const QString column = PersonEditFields::columns().at(i);
        QWidget *w = field(QLatin1String(fields.at(i).name));
        switch (fields.at(i).control) {
        case Control::Combo: {
            const QVariant v = choice(static_cast<QComboBox *>(w));
            if (v.isValid() || !keepsWhenEmpty(column))
                c.insert(column, v);
            break;
        }
        case Control::Edit: {
            const IMEditType type = fields.at(i).type;
            const QString text = static_cast<QLineEdit *>(w)->text();
            c.insert(column, type == IMEditType::TextFarsi || type == IMEditType::AllText ? textValue(text)
                                                                                          : textValue(digits(text)));
            break;
        }
        case Control::Date:
            c.insert(column, textValue(static_cast<TSolarDatePicker *>(w)->text()));
            break;
        case Control::Memo:
            c.insert(column, textValue(static_cast<QPlainTextEdit *>(w)->toPlainText()));
            break;
        }
    }
    const bool dead = c.value(QStringLiteral("IsDead")).toInt() == 1;
    c.insert(QStringLiteral("IsDead"), dead ? 1 : 0);
    if (!dead) {
        c.insert(QStringLiteral("DeathDate"), QVariant());
        c.insert(QStringLiteral("DeathReasonId"), QVariant());
    }
    return c;
}

QStringList TPersonEditForm::changeLogs() const
{
    QStringList out;
    if (PersonEditPersonCode < 0)
        return out;
    const QString who = QStringLiteral("شخص : ") + edit("edtName")->text().trimmed() + QLatin1Char(' ') +
                        edit("edtFamily")->text().trimmed();
    const QList<std::pair<const char *, const char *>> watched = {{"cmbDeleted", " ویرایش فیلد تحت پوشش به "},
                                                                  {"cmbSarparast", " ویرایش فیلد سرپرست به "},
                                                                  {"cmbFamilyType", " ویرایش فیلد نقش خانواده به "}};
    for (const auto &[name, text] : watched) {
        const QVariant chosen = choice(combo(name));
        const QVariant stored = m_row.value(columnOf(name));
        if (!chosen.isValid() && keepsWhenEmpty(columnOf(name)))
            continue;
        if (chosen.toString() != (stored.isNull() ? QString() : QString::number(stored.toLongLong())))
            out << who + QString::fromUtf8(text) + combo(name)->currentText() + QLatin1Char(' ');
    }
    return out;
}

void TPersonEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    PersonSave s;
    s.folderId = PersonEditFolderId;
    s.personCode = PersonEditPersonCode;
    s.columns = collect();
    s.headAtOpening = m_head;
    s.changeLogs = changeLogs();
    s.stamp = TLib::UserInfo();
    s.formName = objectName();
    s.actionName = m_aSave->objectName();
    try {
        PersonEditPersonCode = PersonData::save(SQLConn(), s);
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QStringLiteral("شماره")));
        return;
    }
    accept();
}

int TPersonEditForm::errorCount() const
{
    return m_checks->errorCount();
}

} // namespace casefiles
