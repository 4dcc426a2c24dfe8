/*
 * Edits the main record of one existing case file, with each input tied to a member of
 * FolderEditRow. The constructor fills the lists, reads the row, shows it and only then connects
 * the contact's signal, so that loading is not taken for a choice by the user. The contact's name
 * and family name have no input: they wait in two members, which contactChosen() renews and
 * store() puts back into the row. Before a save the checks run in their own order, and the home
 * telephone is also compared with other case files.
 */
#include "casefiles/ui/FolderEditForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FolderData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RowAccess.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FolderNewFields.h"
#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace casefiles {

using FieldControls::addChoices;
using FieldControls::choice;
using FieldControls::digits;

namespace {

// The case file's columns in tab order, as every screen describes them.
const QList<EditorField<FolderEditRow>> &folderEditFields()
{
    using R = FolderEditRow;
    // The caption and control name find the shared description, and the column adds the member it
    // fills. The auto parameter accepts a pointer to a member of whatever type.
    const auto folder = [](const char *caption, const char *name, auto column) {
        return FolderNewFields::editorField<R>(FolderNewFields::folder(caption, name), column);
    };
    // The lambda runs once, on the first call, so the list can still be adjusted before it becomes
    // const.
    static const QList<EditorField<R>> fields = [&] {
        QList<EditorField<R>> f = {
            folder("شماره پرونده :", "edtFolderId", &R::FolderId),
            folder("شماره ارجاع :", "edtErjaeeNumber", &R::ErjaeeNumber),
            folder("تاريخ پذيرش :", "dtpPazireshDate", &R::PazireshDate),
            folder("تاریخ بروزرسانی :", "dtpUpdateDate", &R::UpdateDate),
            folder("نوع پرونده :", "cmbFolderType", &R::FolderTypeId),
            folder("رابط پرونده :", "cmbMainPerson", &R::MainPersonId),
            folder("ملیت :", "cmbCountry", &R::CountryId),
            folder("سیادت :", "cmbSayyed", &R::Sayyed),
            folder("فزرندان پسر :", "edtBoysNo", &R::BoysNo),
            folder(" دختر :", "edtGirlsNo", &R::GirlsNo),
            folder("مستمری بگیر  :", "cmbMostamribegir", &R::Mostamribegir),
            folder("گروه پرونده :", "cmbFolderGroupTitle", &R::FolderGroupTitleId),
            folder("درصد مشارکت :", "cmbDarsadMosharekat", &R::DarsadMosharekat),
            folder("دلیل عضویت :", "cmbDalileOzviat", &R::DalileOzviatId),
            folder("زمان مراجعه :", "cmbZamaneMorajee", &R::ZamaneMorajeeId),
            folder("وضعیت مالی :", "cmbFinancialSituation", &R::FinancialSituationId),
            folder("درآمد ماهیانه :", "edtAmountMonth", &R::AmountMonth),
            folder("بیمه :", "cmbInsurance", &R::InsuranceId),
            folder("نام بانک :", "cmbBank", &R::BankId),
            folder("شماره حساب :", "edtBankNumber", &R::BankNumber),
            folder("شماره کارت\nشبای بانکی :", "edtBankSheba", &R::BankSheba),
            folder("صاحب حساب بانکی :", "edtBankOwner", &R::BankOwner),
            folder("نسبت صاحب حساب :", "cmbBankRelation", &R::BankRelationId),
            folder("وضعیت منزل :", "cmbHomeState", &R::HomeStateId),
            folder("میزان اجاره :", "edtRentAmount", &R::RentAmount),
            folder("میزان رهن :", "edtRahnAmount", &R::RahnAmount),
            folder("تلفن منزل :", "edtHomeTel", &R::HomeTel),
            folder("همراه اصلی پرونده :", "edtFolderMobile", &R::FolderMobile),
            folder("كد پستي :", "edtPostalCode", &R::PostalCode),
            folder("استان :", "cmbOstan", &R::OstanId),
            folder("شهر :", "cmbCity", &R::CityId),
            folder("منطقه :", "cmbArea", &R::AreaId),
            folder("آدرس منزل :", "memHomeAddress", &R::HomeAddress),
            folder("توضیحات :", "memDescription", &R::Description),
        };
        // The contact's mobile is the chosen contact's, only shown: never asked for.
        for (auto &field : f)
            if (field.column == FieldColumn<R>(&R::FolderMobile))
                field.require = kNever;
        return f;
    }();
    return fields;
}

} // namespace

TFolderEditForm::TFolderEditForm(const FolderEditInput &input, QWidget *parent)
    : RecordEditor(FolderNewFields::registrationSetup(screens::FolderEdit.name(), QStringLiteral("اطلاعات اصلي پرونده"),
                                                      QStringLiteral("شماره پرونده")),
                   folderEditFields(), parent),
      FolderEditFolderId(input.FolderEditFolderId)
{
    using R = FolderEditRow;
    // The number ties persons and side records to the case file: shown, never retyped.
    edit(&R::FolderId)->setReadOnly(true);
    // A disabled box takes no focus and drops out of the tab order, but setText still works, which
    // contactChosen() relies on.
    edit(&R::FolderMobile)->setEnabled(false);
    fillCombos();
    // When no row is found the form still opens, with an empty record; the next line gives it the
    // case file number in either case.
    FolderEditRow row = FolderEditData::read(SQLConn(), FolderEditFolderId).value_or(FolderEditRow{});
    row.FolderId = FolderEditFolderId;
    // A case file stored without a sayyed answer shows "ندارد", as the save would store it.
    row.Sayyed = row.Sayyed.value_or(0) != 0 ? 1 : 0;
    // These two would be lost otherwise, as no input shows them and store() receives only a record
    // of the inputs.
    m_contactName = row.Name;
    m_contactFamily = row.Family;
    showRecord(row);
    // The three place lists are linked to each other, so their stored values are set together,
    // after showRecord, and this selection is the one that stays.
    PlaceChoices::show(combo(&R::OstanId), combo(&R::CityId), combo(&R::AreaId), ColumnValue::orNull(row.OstanId),
                       ColumnValue::orNull(row.CityId), ColumnValue::orNull(row.AreaId));
    addChecks();
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Showing
    // the stored row therefore leaves its mobile, name and family name alone, even if the person's
    // own record has changed since.
    connect(combo(&R::MainPersonId), &QComboBox::activated, this, [this] { contactChosen(); });
    TLib::todayOnInsert(date(&R::UpdateDate));
    FolderNewFields::finishSetup(this);
}

// Loads the choices of every list on the form. It must run before showRecord, because a stored id
// can only be selected once its item exists.
void TFolderEditForm::fillCombos()
{
    using R = FolderEditRow;
    TClient::CreateFolderTypeCombo(combo(&R::FolderTypeId));
    QComboBox *contacts = combo(&R::MainPersonId);
    contacts->clear();
    // The person's code becomes the item data, which contactChosen() reads, and the name becomes
    // the text, which store() passes to the save.
    for (const auto &p : FolderEditData::contacts(SQLConn(), FolderEditFolderId))
        contacts->addItem(p.second, p.first);
    // Takes back the automatic selection of the first contact, so that a case file without one
    // does not seem to have one.
    contacts->setCurrentIndex(-1);
    TClient::Fill(combo(&R::CountryId), TClient::Rows(TClient::Lookup::Country), 1);
    // The values have to stay 1 and 0, since the constructor reduces the stored answer to these:
    // empty becomes 0, and 2 would become 1.
    addChoices(combo(&R::Sayyed), {{QStringLiteral("دارد"), 1}, {QStringLiteral("ندارد"), 0}});
    addChoices(combo(&R::Mostamribegir), {{QStringLiteral("بلی"), 1}, {QStringLiteral("خیر"), 0}});
    TClient::CreateFolderGroupTitleCombo(combo(&R::FolderGroupTitleId));
    QList<QPair<QString, int>> percents;
    // Offers whole percentages from 1 to 100, each with its own number as value: the item "25"
    // carries 25. There is no item for 0.
    for (int p = 1; p <= 100; ++p)
        percents.append({QString::number(p), p});
    addChoices(combo(&R::DarsadMosharekat), percents);
    TClient::CreateDalileOzviatCombo(combo(&R::DalileOzviatId));
    TClient::CreateZamaneMorajeeCombo(combo(&R::ZamaneMorajeeId));
    TClient::CreateFinancialSituationCombo(combo(&R::FinancialSituationId));
    tellWhenEmpty(combo(&R::FinancialSituationId), FreshList::FinancialSituations);
    TClient::CreateInsuranceCombo(combo(&R::InsuranceId));
    TClient::CreateBankCombo(combo(&R::BankId));
    TClient::CreateRelationCombo(combo(&R::BankRelationId));
    TClient::CreateHomeStateCombo(combo(&R::HomeStateId));
    PlaceChoices::fill(combo(&R::OstanId), combo(&R::CityId), combo(&R::AreaId));
    PlaceChoices::chain(combo(&R::OstanId), combo(&R::CityId), combo(&R::AreaId));
}

// Takes over the details of the newly chosen contact: the mobile shows at once, while the name and
// family name wait for store().
void TFolderEditForm::contactChosen()
{
    const QVariant code = choice(combo(&FolderEditRow::MainPersonId));
    // Without a chosen person the earlier name, family name and mobile all stay.
    if (!code.isValid())
        return;
    // The details are read from the Person table at the moment of choosing, as the list holds only
    // a code and a text. A column absent from the result turns into an empty string below, so old
    // details never mix with new ones.
    const QVariantMap p = RowAccess::read(SQLConn(), QStringLiteral("Person"), QStringLiteral("Person_Code"), code,
                                          {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Cell")});
    m_contactName = p.value(QStringLiteral("Name")).toString();
    m_contactFamily = p.value(QStringLiteral("Family")).toString();
    edit(&FolderEditRow::FolderMobile)->setText(p.value(QStringLiteral("Cell")).toString());
}

// Sets up the checks that differ from the shared field descriptions: the acceptance date gets its
// own message, the home telephone gets a look-up, and the save gets a fixed order of checks.
void TFolderEditForm::addChecks()
{
    using R = FolderEditRow;
    // Takes the place of the column's usual check, to say that the acceptance date has not been
    // entered.
    replaceCheck(&R::PazireshDate, FolderNewFields::dateThatTells(date(&R::PazireshDate),
                                                                  QStringLiteral("تاریخ پذیرش وارد نشده است"), true));
    // Editing any digits-only field arms the home-telephone look-up again.
    FolderNewFields::lookAlikes(checks(), field(&R::HomeTel),
                                {edit(&R::ErjaeeNumber), edit(&R::BoysNo), edit(&R::GirlsNo), edit(&R::BankNumber),
                                 edit(&R::HomeTel), edit(&R::PostalCode)},
                                [this] { return checkHomeTel(); });
    // The deposit, the update date and the contact's mobile are checked only when left.
    checkOnSave({&R::FolderId,
                 &R::ErjaeeNumber,
                 &R::PazireshDate,
                 &R::MainPersonId,
                 &R::FolderTypeId,
                 &R::CountryId,
                 &R::Sayyed,
                 &R::BoysNo,
                 &R::GirlsNo,
                 &R::Mostamribegir,
                 &R::FolderGroupTitleId,
                 &R::DarsadMosharekat,
                 &R::DalileOzviatId,
                 &R::ZamaneMorajeeId,
                 &R::FinancialSituationId,
                 &R::AmountMonth,
                 &R::BankId,
                 &R::BankNumber,
                 &R::BankSheba,
                 &R::BankRelationId,
                 &R::BankOwner,
                 &R::InsuranceId,
                 &R::HomeStateId,
                 &R::RentAmount,
                 &R::HomeTel,
                 &R::OstanId,
                 &R::CityId,
                 &R::AreaId,
                 &R::PostalCode,
                 &R::HomeAddress,
                 &R::Description});
}

// Looks for the typed home telephone in other case files and lists the matches. Returns true once
// the list has been shown, and false for an empty number or one found nowhere else.
bool TFolderEditForm::checkHomeTel()
{
    const QString tel = digits(edit(&FolderEditRow::HomeTel)->text());
    // The empty test comes first, so a blank box costs no query. This case file's number goes
    // along because its own stored row may already hold the same telephone.
    if (tel.isEmpty() || !FolderData(SQLConn()).homeTelElsewhere(tel, FolderEditFolderId))
        return false;
    // The list is a local object with this form as parent: it is destroyed on return, before its
    // parent, so it is not deleted twice. It also means the call below must not return while the
    // list is still open.
    TSameFolderForm list({tel, QString(), 1}, this);
    TLib::ShowDialog(&list, false);
    return true;
}

// Completes the shown record with the two contact names and saves it, together with the user, the
// contact's text and the names of this form and its save action.
SaveOutcome TFolderEditForm::store(const FolderEditRow &shown)
{
    FolderEditRow row = shown;
    // Overwrites both names with the latest ones, either loaded with the row or taken from the
    // contact chosen since.
    row.Name = m_contactName;
    row.Family = m_contactFamily;
    FolderEditData::save(SQLConn(), row, TLib::UserInfo(), combo(&FolderEditRow::MainPersonId)->currentText(),
                         objectName(), saveAction()->objectName());
    SaveOutcome outcome;
    // The key is the number the form was opened with, which cannot change here because its box is
    // read-only.
    outcome.key = FolderEditFolderId;
    return outcome;
}

int TFolderEditForm::errorCount() const
{
    // Asks the checks on each call, so the number follows their present state and nothing has to
    // be kept in step here.
    return checks()->errorCount();
}

} // namespace casefiles
