/*
 * Edits one person of a case file, from opening a stored or empty record to checking and saving
 * it. The constructor fills the choices, shows the record and then adds checks and live behaviour,
 * each step relying on the one before. PersonEditPersonCode is the shared state: positive for a
 * stored person, -1 for a new one until saved() takes over the key from the save. store() gathers
 * the row, the head as read at opening and the change log into one PersonSave for PersonData.
 */
#include "casefiles/ui/PersonEditForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FolderNewFields.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace casefiles {

using FieldControls::addChoices;
using FieldControls::choice;
using FieldControls::digits;
using FieldControls::selectKey;

namespace {

const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

// The person's fields in tab order: the person's columns as every screen describes them, and
// those only this editor shows.
const QList<EditorField<PersonRow>> &personFields()
{
    using R = PersonRow;
    using T = IMEditType;
    constexpr auto C = FieldControl::Choice;
    // The column parameter is generic because the columns differ in type: a choice is an optional
    // number, while a name is text.
    const auto person = [](const char *caption, const char *name, auto column) {
        return FolderNewFields::editorField<R>(FolderNewFields::person(caption, name), column);
    };
    // The member pointer in each entry ties a control to its PersonRow column, and the class later
    // finds the control through it, as in combo(&R::BankId). A column used that way needs an entry
    // here.
    static const QList<EditorField<R>> fields = {
        {"تحت پوشش :", "cmbDeleted", C, 0, T::AllText, "P_ActiveRequire", &R::Deleted},
        person("سرپرست :", "cmbSarparast", &R::Sarparast),
        person("نقش در خانواده :", "cmbFamilyType", &R::FamilyTypeId),
        person("نام :", "edtName", &R::Name),
        person("نام خانوادگي :", "edtFamily", &R::Family),
        person("نام پدر :", "edtFatherName", &R::FatherName),
        person("تاریخ تولد :", "dtpBirthDate", &R::BirthDate),
        person("ش شناسنامه :", "edtIdCertNo", &R::IdCertNo),
        person("کد ملي :", "edtNatCode", &R::NatCode),
        person("جنسیت :", "cmbSex", &R::Sex),
        {"سیادت :", "cmbSayyed", C, 0, T::AllText, "P_SayyedRequire", &R::Sayyed},
        person("وضعیت تاهل :", "cmbMarried", &R::Married),
        person("محل تولد :", "cmbBirthCity", &R::BirthCityId),
        person("شغل :", "cmbJob", &R::JobId),
        person(" نظام وظیفه :", "cmbMilitaryState", &R::MilitaryStateId),
        person("ش کمیته امداد\nیا بهزیستی :", "edtEmdadCode", &R::EmdadCode),
        {"بیمه پایه :", "cmbInsurance", C, 0, T::AllText, "P_InsuranceRequire", &R::InsuranceId},
        person("بیمه تکمیلی :", "cmbSecondaryInsurance", &R::SecondaryInsuranceId),
        {"بانک :", "cmbBank", C, 0, T::AllText, "P_BankNumberRequire", &R::BankId},
        {"شماره حساب :", "edtBankNumber", FieldControl::Edit, 15, T::Number, "P_BankNumberRequire", &R::BankNumber},
        {"شماره کارت\nشبای حساب :", "edtBankCard", FieldControl::Edit, 16, T::Number, "P_ShebaRequire", &R::BankCard},
        person("وضعیت روحی :", "cmbMentalCondition", &R::MentalConditionId),
        person("وضعیت جسمی :", "cmbPhysicalCondition", &R::PhysicalConditionId),
        person("تحصيلات :", "cmbGrade", &R::GradeId),
        person("رشته تحصیلی :", "edtGradeReshteh", &R::GradeReshteh),
        {"تلفن همراه :", "edtCell", FieldControl::Edit, 11, T::Mobile, "P_CellRequire", &R::Cell},
        {"توضیحات :", "memDescription", FieldControl::Memo, 150, T::AllText, kNever, &R::Description},
        person("وضعیت حیات :", "cmbIsDead", &R::IsDead),
        person("تاريخ فوت :", "dtpDeathDate", &R::DeathDate),
        person("علت فوت :", "cmbDeathReason", &R::DeathReasonId),
        {"وضعیت در خانواده :", "cmbInFamilyState", C, 0, T::AllText, kNever, &R::InFamilyStateId},
    };
    return fields;
}

// The flags read as 0 or 1; an empty flag shows as 0.
PersonRow withFlagsShown(PersonRow r)
{
    // Empty gives 0, 1 stays 1 and 2 becomes 1. Boxes such as the one for Sarparast hold only the
    // keys 0 and 1, so an empty flag would otherwise match no entry.
    for (auto flag : {&PersonRow::Deleted, &PersonRow::Sarparast, &PersonRow::Sex, &PersonRow::Married,
                      &PersonRow::Sayyed, &PersonRow::IsDead})
        r.*flag = (r.*flag).value_or(0) != 0 ? 1 : 0;
    return r;
}

} // namespace

TPersonEditForm::TPersonEditForm(const PersonEditInput &input, QWidget *parent)
    : RecordEditor(FolderNewFields::registrationSetup(screens::PersonEdit.name(), QStringLiteral("اطلاعات اشخاص"),
                                                      QStringLiteral("شماره")),
                   personFields(), parent),
      PersonEditFolderId(input.PersonEditFolderId), PersonEditPersonCode(input.PersonEditPersonCode)
{
    // The boxes are filled before showRecord, which can only select a key that is already among
    // the choices.
    fillCombos();
    // Read once at opening and passed to the save as headAtOpening; store() does not read it
    // again.
    m_head = PersonRules::head(SQLConn(), PersonEditFolderId);
    const std::optional<PersonRow> stored =
        PersonEditPersonCode > 0 ? PersonData::read(SQLConn(), PersonEditPersonCode) : std::nullopt;
    if (stored) {
        // Keeps the row as it was read, before the flags are normalised, for changeLogs to compare
        // with.
        m_stored = *stored;
        showRecord(withFlagsShown(*stored));
    } else {
        // A code that was not given and a code with no row both continue as a new person. The
        // negative value also keeps changeLogs empty.
        PersonEditPersonCode = -1;
        PersonRow fresh;
        // A new person starts as alive, so wireLiveBehaviour disables the date and cause of death.
        fresh.IsDead = 0;
        showRecord(fresh);
    }
    addChecks();
    // Must follow showRecord, because it enables the death fields according to the life status
    // then on screen.
    wireLiveBehaviour();
    FolderNewFields::finishSetup(this);
}

void TPersonEditForm::fillCombos()
{
    using R = PersonRow;
    // The caption asks whether the person is covered while the column is Deleted, so the keys are
    // reversed: Yes stores 0 and No stores 1. The head choice below stores them the usual way
    // round.
    addChoices(combo(&R::Deleted), {{Yes, 0}, {No, 1}});
    addChoices(combo(&R::Sarparast), {{Yes, 1}, {No, 0}});
    TClient::CreateFamilyTypeCombo(combo(&R::FamilyTypeId));
    TLib::CreateTypeList(combo(&R::Sex), QStringLiteral("GenderTypeID"));
    TLib::CreateTypeList(combo(&R::Sayyed), QStringLiteral("SayyedTypeID"));
    TLib::CreateTypeList(combo(&R::Married), QStringLiteral("MarriedTypeID"));
    TClient::CreateCityCombo(combo(&R::BirthCityId), QString());
    TClient::CreateJobCombo(combo(&R::JobId));
    TClient::CreateMilitaryCombo(combo(&R::MilitaryStateId));
    TClient::CreateInsuranceCombo(combo(&R::InsuranceId));
    TClient::CreateSecondaryInsuranceCombo(combo(&R::SecondaryInsuranceId));
    TClient::CreateBankCombo(combo(&R::BankId));
    TClient::CreateMentalConditionCombo(combo(&R::MentalConditionId));
    TClient::CreatePhysicalConditionCombo(combo(&R::PhysicalConditionId));
    TClient::CreateGradeCombo(combo(&R::GradeId));
    addChoices(combo(&R::IsDead), {{QStringLiteral("فوت شده"), 1}, {QStringLiteral("درقید حیات"), 0}});
    TClient::CreateDeathReasonCombo(combo(&R::DeathReasonId));
    QComboBox *state = combo(&R::InFamilyStateId);
    state->clear();
    for (const auto &s : PersonData::inFamilyStates(SQLConn()))
        state->addItem(s.second, s.first);
    // Qt selects the first item added to an empty combo box. Without this reset, a person with no
    // state could appear to have the first one.
    state->setCurrentIndex(-1);
}

void TPersonEditForm::wireLiveBehaviour()
{
    QComboBox *isDead = combo(&PersonRow::IsDead);
    // With chosen false it only enables or disables the two death fields; with chosen true it also
    // fills or empties them. A person stored as deceased thus keeps the recorded date on opening,
    // while picking deceased enters today's date and picking alive clears both date and cause.
    auto deceased = [this, isDead](bool chosen) {
        const bool dead = choice(isDead).toInt() == 1;
        TSolarDatePicker *deathDate = date(&PersonRow::DeathDate);
        QComboBox *reason = combo(&PersonRow::DeathReasonId);
        deathDate->setEnabled(dead);
        reason->setEnabled(dead);
        if (!chosen)
            return;
        if (dead) {
            deathDate->setText(todayDate().ShamsiToday);
        } else {
            deathDate->setText(QString());
            reason->setCurrentIndex(-1);
        }
    };
    // activated is sent when the user picks an entry, not when code sets the index, so showing a
    // record does not replace its death date.
    connect(isDead, &QComboBox::activated, this, [deceased] { deceased(true); });
    deceased(false);
    date(&PersonRow::BirthDate)->installEventFilter(this);
}

// Enter in the birth date goes straight to the certificate number. Returning true ends the
// handling there, so neither the date control nor the base class acts on the same key press; all
// other events go to the base class.
bool TPersonEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == field(&PersonRow::BirthDate)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edit(&PersonRow::IdCertNo)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

// Registers the life checks, the three look-ups and the order in which a save tests the fields.
// That order matches PersonEditFields::saveOrder(), written as member pointers, and both need the
// same change when a field is added or moved.
void TPersonEditForm::addChecks()
{
    using R = PersonRow;
    // The cause of death is emptied only by choosing alive.
    FolderNewFields::lifeChecks(checks(), m_setup, date(&R::BirthDate), date(&R::DeathDate), combo(&R::DeathReasonId));
    // The name, national code and mobile are checked as typed, then looked up elsewhere.
    using FolderNewFields::lookAlikes;
    // Only the family name triggers this look-up, although checkName reads the first name too; the
    // first name comes earlier in the tab order and is normally filled in by then.
    lookAlikes(checks(), field(&R::Family), {edit(&R::Family)}, [this] { return checkName(); });
    lookAlikes(checks(), field(&R::NatCode), {edit(&R::NatCode)}, [this] { return checkNationalCode(); });
    lookAlikes(checks(), field(&R::Cell), {edit(&R::Cell)}, [this] { return checkMobile(); });
    // The field of study and the relief number are checked only when left.
    checkOnSave({&R::Deleted,
                 &R::Sarparast,
                 &R::FamilyTypeId,
                 &R::Name,
                 &R::Family,
                 &R::FatherName,
                 &R::BirthDate,
                 &R::IdCertNo,
                 &R::NatCode,
                 &R::Sex,
                 &R::Married,
                 &R::Sayyed,
                 &R::BirthCityId,
                 &R::GradeId,
                 &R::JobId,
                 &R::InsuranceId,
                 &R::SecondaryInsuranceId,
                 &R::BankId,
                 &R::BankNumber,
                 &R::BankCard,
                 &R::Cell,
                 &R::MentalConditionId,
                 &R::PhysicalConditionId,
                 &R::MilitaryStateId,
                 &R::Description,
                 &R::IsDead,
                 &R::DeathDate,
                 &R::DeathReasonId,
                 &R::InFamilyStateId});
}

// Returns true only when the list of matching people was shown; an empty family name or no match
// returns false. The first name may be empty, and the case file's own number goes into the query.
bool TPersonEditForm::checkName()
{
    const QString family = edit(&PersonRow::Family)->text().trimmed();
    const QString name = edit(&PersonRow::Name)->text().trimmed();
    if (family.isEmpty() || !FolderData(SQLConn()).nameElsewhere(name, family, PersonEditFolderId))
        return false;
    // The last value is 0 for a search by name; checkMobile passes 1 along with a number.
    TSamePersonForm list({family, name, 0}, this);
    TLib::ShowDialog(&list, false);
    return true;
}

// Returns false when there is nothing to look up, which includes a code of ten zeros, and true
// once the query has run, whether or not it found anything. A match is only announced; the typed
// code is left as it is.
bool TPersonEditForm::checkNationalCode()
{
    const QString code = digits(edit(&PersonRow::NatCode)->text());
    if (code.isEmpty() || code == QLatin1String("0000000000"))
        return false;
    // The result is the number of the case file holding the code, or 0 for none: 4521 is shown as
    // part of the message, 0 shows nothing.
    const qint64 other = PersonData::folderOfNationalCode(SQLConn(), code, PersonEditPersonCode);
    if (other != 0)
        TLib::Message(QStringLiteral("پرونده ") + QString::number(other) + QStringLiteral(" با این کد ملی ثبت شده است"),
                      IMsgType::Information, IMsgButton::Ok);
    return true;
}

// Unlike checkName, this also returns true when the number was found nowhere else; only an empty
// number returns false.
bool TPersonEditForm::checkMobile()
{
    const QString cell = digits(edit(&PersonRow::Cell)->text());
    if (cell.isEmpty())
        return false;
    // Looked up once per edit, whatever it finds.
    if (FolderData(SQLConn()).mobileElsewhere(cell, PersonEditFolderId)) {
        TSamePersonForm list({cell, QString(), 1}, this);
        TLib::ShowDialog(&list, false);
    }
    return true;
}

// Builds one log line for each watched column whose value differs from m_stored, and none for a
// person not saved yet. The line names the person as now typed, so a changed name appears in its
// new form.
QStringList TPersonEditForm::changeLogs(const PersonRow &row) const
{
    QStringList out;
    if (PersonEditPersonCode < 0)
        return out;
    const QString who = QStringLiteral("شخص : ") + row.Name.trimmed() + QLatin1Char(' ') + row.Family.trimmed();
    const QList<std::pair<std::optional<qint64> PersonRow::*, const char *>> watched = {
        {&PersonRow::Deleted, " ویرایش فیلد تحت پوشش به "},
        {&PersonRow::Sarparast, " ویرایش فیلد سرپرست به "},
        {&PersonRow::FamilyTypeId, " ویرایش فیلد نقش خانواده به "}};
    for (const auto &[column, text] : watched) {
        // An empty active or head choice keeps the stored flag: no change.
        if (!(row.*column) && column != &PersonRow::FamilyTypeId)
            continue;
        // Two empty values count as equal, and an empty one differs from any number. With Deleted
        // stored as 0 and now 1, the line ends with the box's text for No, not with the key; a
        // family role that was emptied is logged too.
        if (row.*column != m_stored.*column)
            out << who + QString::fromUtf8(text) + combo(column)->currentText() + QLatin1Char(' ');
    }
    return out;
}

// Collects what the save needs in one object. personCode is still -1 for a new person, and the key
// that PersonData::save returns travels in the outcome to saved().
SaveOutcome TPersonEditForm::store(const PersonRow &row)
{
    PersonSave s;
    s.folderId = PersonEditFolderId;
    s.personCode = PersonEditPersonCode;
    s.row = row;
    s.headAtOpening = m_head;
    s.changeLogs = changeLogs(row);
    s.stamp = TLib::UserInfo();
    s.formName = objectName();
    s.actionName = saveAction()->objectName();
    SaveOutcome outcome;
    outcome.key = PersonData::save(SQLConn(), s);
    return outcome;
}

void TPersonEditForm::saved(const SaveOutcome &outcome)
{
    // After a first save the code changes from -1 to the new key, say 70, so the next save passes
    // 70 and goes on editing the same person.
    PersonEditPersonCode = outcome.key;
    RecordEditor::saved(outcome);
}

int TPersonEditForm::errorCount() const
{
    return checks()->errorCount();
}

} // namespace casefiles
