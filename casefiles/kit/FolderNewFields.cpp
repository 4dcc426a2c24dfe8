/*
 * Keeps one table of person fields and one of case-file fields, and hands out copies with the
 * calling screen's caption through person() and folder(). It also supplies what registration
 * editors share: registrationSetup prepares the settings, including the lookup that tells whether
 * a required switch is on, and finishSetup adjusts the editor once it exists. lifeChecks takes its
 * answers from that same lookup, so the setup must come first. lookAlikes adds a search that runs
 * after a field's check and is held back until its inputs change.
 */
#include "casefiles/kit/FolderNewFields.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequiredSwitches.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QLabel>
#include <memory>

namespace casefiles {

namespace FolderNewFields {

namespace {

// The person's columns, each described once for every screen that edits them: the screens give
// the caption.
const QList<Field> &personColumns()
{
    using C = FieldControl;
    using T = IMEditType;
    // Each row gives caption, control name, control kind, input type, required switch and, where
    // one applies, the maximum length. Captions stay empty here because named() fills them in.
    // Rows may share a switch: P_DeathRequire stands on cmbIsDead, dtpDeathDate and
    // cmbDeathReason, so turning it on affects all three.
    static const QList<Field> fields = {
        {"", "edtName", C::Edit, T::TextFarsi, "P_NameRequire", 50},
        {"", "edtFamily", C::Edit, T::TextFarsi, "P_FamilyRequire", 100},
        {"", "edtFatherName", C::Edit, T::TextFarsi, "P_FatherNameRequire", 80},
        {"", "dtpBirthDate", C::Date, T::Date, "P_BirthDateRequire"},
        {"", "edtIdCertNo", C::Edit, T::Number, "P_IdCertNoRequire", 10},
        {"", "edtNatCode", C::Edit, T::Codemeli, "P_NatCodeRequire", 10},
        {"", "cmbSex", C::Choice, T::AllText, "P_SexRequire"},
        {"", "cmbMarried", C::Choice, T::AllText, "P_MarriedRequire"},
        {"", "cmbBirthCity", C::Choice, T::AllText, "P_BirthPlaceRequire"},
        {"", "cmbGrade", C::Choice, T::AllText, "P_GradeRequire"},
        {"", "edtGradeReshteh", C::Edit, T::TextFarsi, "", 50},
        {"", "cmbJob", C::Choice, T::AllText, "P_JobRequire"},
        {"", "cmbSarparast", C::Choice, T::AllText, "P_SarparastRequire"},
        {"", "cmbFamilyType", C::Choice, T::AllText, "P_RoleRequire"},
        {"", "cmbSecondaryInsurance", C::Choice, T::AllText, "P_SecoundInsurancRequire"},
        {"", "cmbMentalCondition", C::Choice, T::AllText, "P_MentalRequire"},
        {"", "cmbPhysicalCondition", C::Choice, T::AllText, "P_PhysicalRequire"},
        {"", "cmbMilitaryState", C::Choice, T::AllText, "P_MilitaryRequire"},
        {"", "cmbIsDead", C::Choice, T::AllText, "P_DeathRequire"},
        {"", "dtpDeathDate", C::Date, T::Date, "P_DeathRequire"},
        {"", "cmbDeathReason", C::Choice, T::AllText, "P_DeathRequire"},
        {"", "edtEmdadCode", C::Edit, T::Number, "P_EmdadRequire", 20},
    };
    return fields;
}

// The case file's columns, each described once for the new-case-file dialog and the main-data
// editor.
const QList<Field> &folderColumns()
{
    using C = FieldControl;
    using T = IMEditType;
    // Sheba and relief numbers take digits only, like the other numbers; they are longer than a
    // 64-bit number, so the check takes them by their digits.
    static const QList<Field> fields = {
        {"", "edtFolderId", C::Edit, T::Number, "always", 18},
        {"", "edtErjaeeNumber", C::Edit, T::Number, "F_ErjaeeRequire", 10},
        {"", "dtpPazireshDate", C::Date, T::Date, ""},
        {"", "dtpUpdateDate", C::Date, T::Date, ""},
        {"", "cmbFolderType", C::Choice, T::AllText, "always"},
        {"", "cmbMainPerson", C::Choice, T::AllText, "always"},
        {"", "cmbCountry", C::Choice, T::AllText, "F_CountryRequire"},
        {"", "cmbSayyed", C::Choice, T::AllText, "F_SayyedRequire"},
        {"", "edtBoysNo", C::Edit, T::Number, "F_BoyNoRequire", 3},
        {"", "edtGirlsNo", C::Edit, T::Number, "F_GirlNoRequire", 3},
        {"", "cmbMostamribegir", C::Choice, T::AllText, "F_MostamariBegirRequire"},
        {"", "cmbFolderGroupTitle", C::Choice, T::AllText, "F_FolderGroupTitleRequire"},
        {"", "cmbDarsadMosharekat", C::Choice, T::AllText, "F_DarsadMosharekatRequire"},
        {"", "cmbDalileOzviat", C::Choice, T::AllText, "F_DalilOzviatRequire"},
        {"", "cmbZamaneMorajee", C::Choice, T::AllText, "F_ZamanMorajeeRequire"},
        {"", "cmbFinancialSituation", C::Choice, T::AllText, "F_FinancialTypeRequire"},
        {"", "edtAmountMonth", C::Edit, T::Price, "F_MonthAmountRequire", 15},
        {"", "cmbInsurance", C::Choice, T::AllText, "F_InsuranceRequire"},
        {"", "cmbBank", C::Choice, T::AllText, "F_BankNumberRequire"},
        {"", "edtBankNumber", C::Edit, T::Number, "F_BankNumberRequire", 16},
        {"", "edtBankSheba", C::Edit, T::Number, "F_ShebaRequire", 24},
        {"", "edtBankOwner", C::Edit, T::TextFarsi, "", 80},
        {"", "cmbBankRelation", C::Choice, T::AllText, ""},
        {"", "cmbHomeState", C::Choice, T::AllText, "F_HomeStateRequire"},
        {"", "edtRentAmount", C::Edit, T::Price, "", 15},
        {"", "edtRahnAmount", C::Edit, T::Price, "", 15},
        {"", "edtHomeTel", C::Edit, T::Tel, "F_HomeTelRequire", 11},
        {"", "edtFolderMobile", C::Edit, T::Mobile, "P_CellRequire", 11},
        {"", "edtPostalCode", C::Edit, T::Number, "F_CodePostiRequire", 10},
        {"", "cmbOstan", C::Choice, T::AllText, "F_OstanRequire"},
        {"", "cmbCity", C::Choice, T::AllText, "F_CityRequire"},
        {"", "cmbArea", C::Choice, T::AllText, "F_AreaRequire"},
        {"", "memHomeAddress", C::Memo, T::AllText, "F_AddressRequire", 250},
        {"", "memDescription", C::Memo, T::AllText, "", 150},
    };
    // The table is built on the first call and shared by later ones, so callers get a reference
    // that stays valid and must copy a row before changing it.
    return fields;
}

// The loop variable is a copy on purpose: the caption goes into the copy, and the shared table
// keeps its empty one. Two screens can therefore show the same column under different captions.
Field named(const QList<Field> &columns, const char *caption, const char *name)
{
    for (Field f : columns) {
        if (qstrcmp(f.name, name) == 0) {
            f.label = caption;
            return f;
        }
    }
    // Getting here is undefined behaviour, so a name passed to person() or folder() must match a
    // row exactly, letter case included.
    Q_UNREACHABLE();
}

} // namespace

Field person(const char *caption, const char *name)
{
    return named(personColumns(), caption, name);
}

Field folder(const char *caption, const char *name)
{
    return named(folderColumns(), caption, name);
}

EditorSetup registrationSetup(const QString &formName, const QString &caption, const QString &primaryText)
{
    EditorSetup s;
    s.formName = formName;
    s.caption = caption;
    s.primaryText = primaryText;
    s.failure = FailureShown::MessageBox;
    s.pairsPerRow = 3;
    // The switches are read once, here, and the lambda holds its own copy. The editor thus works
    // with one consistent set for as long as it is open, and a setting changed meanwhile shows up
    // only in a setup made later.
    const RequiredSwitches switches = RequiredSwitches::read(SQLConn());
    s.switchOn = [switches](const QString &name) { return switches.on(name); };
    s.scrolls = true;
    s.memoHeight = 52;
    s.statusFirst = true;
    return s;
}

// Call this after the editor has built its status label and its checks, since both are used at
// once.
void finishSetup(EditorBase *editor)
{
    editor->status()->setObjectName(QStringLiteral("lblStatus"));
    editor->checks()->setRefusal(QString::fromUtf8(MsgFieldsWrong), true);
    TLib::installKafoYe(editor);
}

// The returned check only tells: it shows the message for an enabled, empty date that is asked
// for, and passes the error count on unchanged, so 2 errors in gives 2 out. It holds the bare date
// pointer, so the control must live as long as the check.
std::function<int(int)> dateThatTells(TSolarDatePicker *date, const QString &missing, bool asked)
{
    return [date, missing, asked](int errors) {
        if (asked && date->isEnabled() && date->text().trimmed().isEmpty())
            TLib::Message(missing, IMsgType::Error, IMsgButton::Ok);
        return errors;
    };
}

void lifeChecks(FieldChecks *checks, const EditorSetup &setup, TSolarDatePicker *birth, TSolarDatePicker *death,
                QComboBox *deathReason)
{
    // setup.switchOn must already be filled, as registrationSetup does; calling an empty
    // std::function throws. The switch is read now and kept in the checks.
    const bool deathAsked = setup.switchOn(QStringLiteral("P_DeathRequire"));
    checks->replaceCheck(birth, dateThatTells(birth, QStringLiteral("تاریخ تولد وارد نشده است"),
                                              setup.switchOn(QStringLiteral("P_BirthDateRequire"))));
    checks->replaceCheck(death, dateThatTells(death, QStringLiteral("تاریخ فوت وارد نشده است"), deathAsked));
    TLib::setEmptiedByDelete(deathReason, false);
    // Whether the combo is enabled is asked each time the check runs, so a reason that is disabled
    // at that moment is not demanded even with the switch on. Unlike the date checks, this one
    // returns the count that CheckCombo gives back.
    checks->replaceCheck(deathReason, [deathReason, deathAsked](int n) {
        return TLib::CheckCombo(deathReason, deathAsked && deathReason->isEnabled(), n);
    });
}

void lookAlikes(FieldChecks *checks, QWidget *field, const QList<QLineEdit *> &armedBy, std::function<bool()> lookUp)
{
    // The flag is shared by the edit handlers and the check, and lives until the last of them is
    // gone. It starts true so that the first pass searches. textEdited fires for the user's typing
    // but not for setText, so values filled in by code do not arm it again.
    auto armed = std::make_shared<bool>(true);
    for (QLineEdit *e : armedBy)
        QObject::connect(e, &QLineEdit::textEdited, e, [armed] { *armed = true; });
    checks->addAfter(field, [armed, lookUp = std::move(lookUp)] {
        // A lookUp that returns false leaves the flag set, and the next pass searches again. After
        // one that returns true, further passes skip the search until one of the armedBy fields is
        // edited.
        if (*armed && lookUp())
            *armed = false;
    });
}

} // namespace FolderNewFields

} // namespace casefiles
