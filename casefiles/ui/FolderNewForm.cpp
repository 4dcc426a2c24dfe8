/*
 * Registers a household: the case file and its first person are typed on one form and stored as
 * one new record. A static table ties each control to a member of FolderNewRow, and the
 * constructor then fills the combo boxes, adds the checks and wires the live behaviour, in that
 * order. The checks and store() both read the case-file number through typedFolderId(), so they
 * agree on what was typed. After a save the number travels from store() in the outcome to saved(),
 * which keeps it in NewFolderId for formResult() and for the caller that opened the dialog.
 */
#include "casefiles/ui/FolderNewForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FolderNewFields.h"
#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/app/main/EmptyChoice.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

using FieldControls::addChoices;
using FieldControls::digits;

const QString TFolderNewForm::MsgFieldsWrong = QString::fromUtf8(FolderNewFields::MsgFieldsWrong);

namespace {

// These are captions only; the values that go with them, 1 and 0, are paired up in fillCombos().
const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

// The household's fields in tab order: the case file's and the person's columns as every screen
// describes them.
const QList<EditorField<FolderNewRow>> &folderNewFields()
{
    using R = FolderNewRow;
    // The two helpers differ in whether a column is described as the case file's or the person's.
    // The column parameter is auto because the members of the row have different types, and each
    // needs its own pointer-to-member type.
    const auto folder = [](const char *caption, const char *name, auto column) {
        return FolderNewFields::editorField<R>(FolderNewFields::folder(caption, name), column);
    };
    const auto person = [](const char *caption, const char *name, auto column) {
        return FolderNewFields::editorField<R>(FolderNewFields::person(caption, name), column);
    };
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for every form made later.
    static const QList<EditorField<R>> fields = {
        folder("شماره پرونده :", "edtFolderId", &R::FolderId),
        folder("شماره ارجاع :", "edtErjaeeNumber", &R::ErjaeeNumber),
        folder("تاريخ پذيرش :", "dtpPazireshDate", &R::PazireshDate),
        person("نام :", "edtName", &R::Name),
        person("نام خانوادگي :", "edtFamily", &R::Family),
        person("نام پدر :", "edtFatherName", &R::FatherName),
        person("تاریخ تولد :", "dtpBirthDate", &R::BirthDate),
        person("ش شناسنامه :", "edtIdCertNo", &R::IdCertNo),
        person("کد ملي :", "edtNatCode", &R::NatCode),
        person("جنسیت :", "cmbSex", &R::Sex),
        folder("سیادت :", "cmbSayyed", &R::Sayyed),
        person("وضعیت تاهل :", "cmbMarried", &R::Married),
        person("محل تولد :", "cmbBirthCity", &R::BirthCityId),
        person("تحصيلات :", "cmbGrade", &R::GradeId),
        person("رشته تحصیلی :", "edtGradeReshteh", &R::GradeReshteh),
        person("شغل :", "cmbJob", &R::JobId),
        person("سرپرست :", "cmbSarparast", &R::Sarparast),
        person("نقش درخانواده :", "cmbFamilyType", &R::FamilyTypeId),
        folder("مستمری بگیر :", "cmbMostamribegir", &R::Mostamribegir),
        folder("بیمه :", "cmbInsurance", &R::InsuranceId),
        person("بیمه تکمیلی :", "cmbSecondaryInsurance", &R::SecondaryInsuranceId),
        person("وضعیت روحی :", "cmbMentalCondition", &R::MentalConditionId),
        person("وضعیت جسمی :", "cmbPhysicalCondition", &R::PhysicalConditionId),
        person(" نظام وظیفه :", "cmbMilitaryState", &R::MilitaryStateId),
        person("وضعیت حیات :", "cmbIsDead", &R::IsDead),
        person("تاريخ فوت :", "dtpDeathDate", &R::DeathDate),
        person("علت فوت :", "cmbDeathReason", &R::DeathReasonId),
        folder("نوع پرونده :", "cmbFolderType", &R::FolderTypeId),
        folder("گروه پرونده :", "cmbFolderGroupTitle", &R::FolderGroupTitleId),
        person("ش کمیته امداد\nیا بهزیستی :", "edtEmdadCode", &R::EmdadCode),
        folder("درصد مشارکت :", "cmbDarsadMosharekat", &R::DarsadMosharekat),
        folder("دلیل عضویت :", "cmbDalileOzviat", &R::DalileOzviatId),
        folder("زمان مراجعه :", "cmbZamaneMorajee", &R::ZamaneMorajeeId),
        folder("وضعیت مالی :", "cmbFinancialSituation", &R::FinancialSituationId),
        folder("درآمد ماهیانه :", "edtAmountMonth", &R::AmountMonth),
        folder("فزرندان پسر :", "edtBoysNo", &R::BoysNo),
        folder("دختر :", "edtGirlsNo", &R::GirlsNo),
        folder("وضعیت منزل :", "cmbHomeState", &R::HomeStateId),
        folder("میزان اجاره :", "edtRentAmount", &R::RentAmount),
        folder("ملیت :", "cmbCountry", &R::CountryId),
        folder("نام بانک :", "cmbBank", &R::BankId),
        folder("شماره حساب :", "edtBankNumber", &R::BankNumber),
        folder("شبای بانکی :", "edtBankSheba", &R::BankSheba),
        folder("صاحب حساب :", "edtBankOwner", &R::BankOwner),
        folder("نسبت صاحب حساب :", "cmbBankRelation", &R::BankRelationId),
        folder("همراه  :", "edtFolderMobile", &R::FolderMobile),
        folder("تلفن منزل :", "edtHomeTel", &R::HomeTel),
        folder("كد پستي :", "edtPostalCode", &R::PostalCode),
        folder("استان :", "cmbOstan", &R::OstanId),
        folder("شهر :", "cmbCity", &R::CityId),
        folder("منطقه :", "cmbArea", &R::AreaId),
        folder("آدرس منزل :", "memHomeAddress", &R::HomeAddress),
        folder("توضیحات :", "memDescription", &R::Description),
    };
    return fields;
}

} // namespace

TFolderNewForm::TFolderNewForm(const FolderNewInput &, QWidget *parent)
    : RecordEditor(FolderNewFields::registrationSetup(screens::FolderNew.name(), QStringLiteral("تشكيل پرونده"),
                                                      QStringLiteral("شماره پرونده")),
                   folderNewFields(), parent)
{
    auto *tabs = new QTabWidget(this);
    // The fields area starts out directly in the body's layout. removeWidget takes it out of that
    // layout without deleting it, and addTab then makes it a page of the tab widget, which takes
    // its place in the body.
    body()->removeWidget(fieldsArea());
    tabs->addTab(fieldsArea(), QStringLiteral("اطلاعات پرونده"));
    body()->addWidget(tabs, 1);
    // The combo boxes come first because wireLiveBehaviour() reads the alive-or-deceased choice at
    // once to set the starting state of the death fields.
    fillCombos();
    addChecks();
    wireLiveBehaviour();
    // A new file starts with today's solar date as its admission date; the user can overwrite it.
    date(&FolderNewRow::PazireshDate)->setText(todayDate().ShamsiToday);
    FolderNewFields::finishSetup(this);
    edit(&FolderNewRow::FolderId)->setFocus(); // the first field of the tab order, not the tab's title
}

void TFolderNewForm::fillCombos()
{
    using R = FolderNewRow;
    TLib::CreateTypeList(combo(&R::Sex), QStringLiteral("GenderTypeID"));
    TLib::CreateTypeList(combo(&R::Sayyed), QStringLiteral("SayyedTypeID"));
    TLib::CreateTypeList(combo(&R::Married), QStringLiteral("MarriedTypeID"));
    TClient::CreateCityCombo(combo(&R::BirthCityId), QString());
    TClient::CreateGradeCombo(combo(&R::GradeId));
    TClient::CreateJobCombo(combo(&R::JobId));
    addChoices(combo(&R::Sarparast), {{Yes, 1}, {No, 0}});
    TClient::CreateFamilyTypeCombo(combo(&R::FamilyTypeId));
    addChoices(combo(&R::Mostamribegir), {{Yes, 1}, {No, 0}});
    TClient::CreateInsuranceCombo(combo(&R::InsuranceId));
    TClient::CreateSecondaryInsuranceCombo(combo(&R::SecondaryInsuranceId));
    TClient::CreateMentalConditionCombo(combo(&R::MentalConditionId));
    TClient::CreatePhysicalConditionCombo(combo(&R::PhysicalConditionId));
    TClient::CreateMilitaryCombo(combo(&R::MilitaryStateId));
    // wireLiveBehaviour() compares with the 1 given here to the deceased entry, so the two places
    // have to change together.
    addChoices(combo(&R::IsDead), {{QStringLiteral("در قید حیات"), 0}, {QStringLiteral("فوت شده"), 1}});
    TClient::CreateDeathReasonCombo(combo(&R::DeathReasonId));
    TClient::CreateFolderTypeCombo(combo(&R::FolderTypeId));
    TClient::CreateFolderGroupTitleCombo(combo(&R::FolderGroupTitleId));
    QList<QPair<QString, int>> percents;
    // Offers the whole percentages 1 to 100, each with its own number as value; 0 is not among the
    // choices.
    for (int p = 1; p <= 100; ++p)
        percents.append({QString::number(p), p});
    addChoices(combo(&R::DarsadMosharekat), percents);
    TClient::CreateDalileOzviatCombo(combo(&R::DalileOzviatId));
    TClient::CreateZamaneMorajeeCombo(combo(&R::ZamaneMorajeeId));
    TClient::CreateFinancialSituationCombo(combo(&R::FinancialSituationId));
    tellWhenEmpty(combo(&R::FinancialSituationId), FreshList::FinancialSituations);
    TClient::CreateHomeStateCombo(combo(&R::HomeStateId));
    TClient::Fill(combo(&R::CountryId), TClient::Rows(TClient::Lookup::Country), 1);
    TClient::CreateBankCombo(combo(&R::BankId));
    TClient::CreateRelationCombo(combo(&R::BankRelationId));
    PlaceChoices::fill(combo(&R::OstanId), combo(&R::CityId), combo(&R::AreaId));
}

// Sets up what reacts while the user types: the dependent place lists, the death fields and the
// special keys. It expects the combo boxes to be filled already.
void TFolderNewForm::wireLiveBehaviour()
{
    using R = FolderNewRow;
    PlaceChoices::chain(combo(&R::OstanId), combo(&R::CityId), combo(&R::AreaId));
    QComboBox *isDead = combo(&R::IsDead);
    // The lambda stays connected after this method has returned, so it captures this and the
    // pointer by value. With nothing chosen the index is -1 and the data converts to 0, so the
    // death date and cause are disabled; the deceased entry gives 1 and enables both.
    auto deceased = [this, isDead] {
        const bool dead = isDead->currentData().toInt() == 1 && isDead->currentIndex() >= 0;
        date(&R::DeathDate)->setEnabled(dead);
        combo(&R::DeathReasonId)->setEnabled(dead);
    };
    connect(isDead, &QComboBox::currentIndexChanged, this, deceased);
    // Connecting does not fire the signal, so one direct call brings the death fields into line
    // with the initial choice.
    deceased();
    // eventFilter() handles keys for these two fields; another field given a special key there
    // must be registered here too.
    edit(&R::FolderId)->installEventFilter(this);
    date(&R::PazireshDate)->installEventFilter(this);
}

// Returning true uses up the key, so the watched control never receives it. Whatever is not
// handled here goes on to the base class, which may have filters of its own.
bool TFolderNewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Insert replaces the text with the next number from the database. It then stands in the
        // field like a typed number and is read and checked the same way.
        if (watched == field(&FolderNewRow::FolderId) && key == Qt::Key_Insert) {
            edit(&FolderNewRow::FolderId)->setText(QString::number(FolderData(SQLConn()).nextFolderId()));
            return true;
        }
        // Return and the numeric pad's Enter both move from the admission date straight to the
        // name, as if Tab had been pressed.
        if (watched == field(&FolderNewRow::PazireshDate) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            edit(&FolderNewRow::Name)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

// Replaces the standard checks of the case-file number and admission date, adds the date and
// duplicate checks, and fixes the order in which a save goes through the fields.
void TFolderNewForm::addChecks()
{
    using R = FolderNewRow;
    // A taken number ends the check there: the field's own check does not run.
    QWidget *number = field(&R::FolderId);
    // checkFolderNumber() comes first: for a number already in use it has shown its message and
    // moved the focus, and n is handed back as it came. An empty or unreadable number counts as 0
    // there, so it passes on to CheckEdit.
    replaceCheck(&R::FolderId, [this, number](int n) {
        return checkFolderNumber() ? n : TLib::CheckEdit(number, IMEditType::Number, true, n, 1);
    });
    replaceCheck(&R::PazireshDate, FolderNewFields::dateThatTells(date(&R::PazireshDate),
                                                                  QStringLiteral("تاریخ پذیرش وارد نشده است"), true));
    FolderNewFields::lifeChecks(checks(), m_setup, date(&R::BirthDate), date(&R::DeathDate), combo(&R::DeathReasonId));
    TLib::setEmptiedByDelete(combo(&R::IsDead), false);
    // The duplicate checks run with their field, until they have spoken and the field is not edited.
    using FolderNewFields::lookAlikes;
    // Each lambda captures this, since the checks call it long after this method has ended. The
    // lookups read the controls at that moment, not the values present when the form was built.
    lookAlikes(checks(), field(&R::NatCode), {edit(&R::NatCode)}, [this] { return checkNationalCode(); });
    lookAlikes(checks(), field(&R::Family), {edit(&R::Family)}, [this] { return checkName(); });
    lookAlikes(checks(), field(&R::FolderMobile), {edit(&R::FolderMobile)}, [this] { return checkMobile(); });
    lookAlikes(checks(), field(&R::HomeTel), {edit(&R::HomeTel)}, [this] { return checkHomeTel(); });
    // The order the save leaves the fields; the alive-or-deceased choice only when left.
    checkOnSave({&R::FolderId,
                 &R::ErjaeeNumber,
                 &R::PazireshDate,
                 &R::Name,
                 &R::Family,
                 &R::FatherName,
                 &R::BirthDate,
                 &R::IdCertNo,
                 &R::NatCode,
                 &R::Sex,
                 &R::Sayyed,
                 &R::Married,
                 &R::BirthCityId,
                 &R::GradeId,
                 &R::JobId,
                 &R::GradeReshteh,
                 &R::Sarparast,
                 &R::FamilyTypeId,
                 &R::EmdadCode,
                 &R::Mostamribegir,
                 &R::InsuranceId,
                 &R::SecondaryInsuranceId,
                 &R::MentalConditionId,
                 &R::PhysicalConditionId,
                 &R::MilitaryStateId,
                 &R::DeathReasonId,
                 &R::DeathDate,
                 &R::FolderTypeId,
                 &R::FolderGroupTitleId,
                 &R::DarsadMosharekat,
                 &R::DalileOzviatId,
                 &R::ZamaneMorajeeId,
                 &R::FinancialSituationId,
                 &R::AmountMonth,
                 &R::BoysNo,
                 &R::GirlsNo,
                 &R::HomeStateId,
                 &R::RentAmount,
                 &R::CountryId,
                 &R::BankId,
                 &R::BankNumber,
                 &R::BankSheba,
                 &R::BankRelationId,
                 &R::BankOwner,
                 &R::FolderMobile,
                 &R::HomeTel,
                 &R::PostalCode,
                 &R::OstanId,
                 &R::CityId,
                 &R::AreaId,
                 &R::HomeAddress,
                 &R::Description});
}

// Gives the typed number, or 0 when there is no usable one. "125" gives 125; empty text, "0", a
// negative number and one too large for 64 bits all give 0, so callers have a single value to
// test.
qint64 TFolderNewForm::typedFolderId() const
{
    bool ok = false;
    const qint64 id = digits(edit(&FolderNewRow::FolderId)->text()).toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Returns true when the number is already in use, after telling the user and putting the focus
// back in the field for a correction.
bool TFolderNewForm::checkFolderNumber()
{
    const qint64 id = typedFolderId();
    // The test for 0 comes first, so no query is made for a number that has not been properly
    // typed.
    if (id <= 0 || !FolderData(SQLConn()).folderExists(id))
        return false;
    TLib::Message(QStringLiteral("شماره پرونده وارد شده تکراری است"), IMsgType::Error, IMsgButton::Ok);
    edit(&FolderNewRow::FolderId)->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TFolderNewForm::checkNationalCode()
{
    const QString code = digits(edit(&FolderNewRow::NatCode)->text());
    // An empty code and one of ten zeros are let through without a lookup, so many people can be
    // registered with either.
    if (code.isEmpty() || code == QLatin1String("0000000000"))
        return false;
    const qint64 other = FolderData(SQLConn()).folderOfNationalCode(code);
    // The lookup answers with the number of the case file that holds this code, or 0 for none. If
    // it answers 412, the message names case file 412.
    if (other != 0)
        TLib::Message(QStringLiteral("پرونده ") + QString::number(other) +
                          QStringLiteral(" با این کد ملی ثبت شده است") + QLatin1Char('\n') +
                          QStringLiteral("از ثبت پرونده تکراری جدا خودداری نمایید"),
                      IMsgType::Error, IMsgButton::Ok);
    return true;
}

bool TFolderNewForm::checkName()
{
    const QString family = edit(&FolderNewRow::Family)->text().trimmed();
    const QString name = edit(&FolderNewRow::Name)->text().trimmed();
    // A family name is required before anything is looked up, while the first name may still be
    // empty. The case-file number typed so far goes along with the query, as 0 if there is none
    // yet.
    if (family.isEmpty() || !FolderData(SQLConn()).nameElsewhere(name, family, typedFolderId()))
        return false;
    // The last value tells the list what kind of match to show: 0 for names here, 1 for the home
    // telephone and 2 for the mobile number in the checks below. The second value is filled only
    // for names.
    TSameFolderForm list({family, name, 0}, this);
    TLib::ShowDialog(&list, false);
    return true;
}

// Works like checkName(), but on the digits of the mobile number. True means the list of matching
// files has been shown and closed again; false means the field was empty or nothing matched.
bool TFolderNewForm::checkMobile()
{
    const QString cell = digits(edit(&FolderNewRow::FolderMobile)->text());
    if (cell.isEmpty() || !FolderData(SQLConn()).mobileElsewhere(cell, typedFolderId()))
        return false;
    TSameFolderForm list({cell, QString(), 2}, this);
    TLib::ShowDialog(&list, false);
    return true;
}

bool TFolderNewForm::checkHomeTel()
{
    const QString tel = digits(edit(&FolderNewRow::HomeTel)->text());
    // An empty telephone ends the check before the database is asked, so files without a number
    // are not reported as matching each other.
    if (tel.isEmpty() || !FolderData(SQLConn()).homeTelElsewhere(tel, typedFolderId()))
        return false;
    TSameFolderForm list({tel, QString(), 1}, this);
    TLib::ShowDialog(&list, false);
    return true;
}

SaveOutcome TFolderNewForm::store(const FolderNewRow &shown)
{
    // The row passed in is const, so a copy takes the number as typedFolderId() reads it, the same
    // value the duplicate check used. The number has to be positive by now: a 0 would be handed on
    // as the key, and formResult() reads 0 as nothing saved.
    FolderNewRow row = shown;
    row.FolderId = typedFolderId();
    FolderData(SQLConn()).insertNew(FolderData::newCaseFile(row, TLib::UserInfo(), todayDate().ShamsiToday),
                                    objectName(), saveAction()->objectName());
    SaveOutcome outcome;
    // The key is the number the user chose, assigned a few lines above, so nothing has to be read
    // back after the insert.
    outcome.key = *row.FolderId;
    return outcome;
}

void TFolderNewForm::saved(const SaveOutcome &outcome)
{
    // Set before the base class continues, so that anything it does after a save already finds
    // formResult() filled.
    NewFolderId = outcome.key;
    RecordEditor::saved(outcome);
}

std::optional<FolderNewResult> TFolderNewForm::formResult() const
{
    // Until a save has gone through there is no number, and the caller gets an empty result
    // instead of a case file numbered 0.
    if (NewFolderId == 0)
        return std::nullopt;
    return FolderNewResult{NewFolderId};
}

int TFolderNewForm::errorCount() const
{
    return checks()->errorCount();
}

} // namespace casefiles
