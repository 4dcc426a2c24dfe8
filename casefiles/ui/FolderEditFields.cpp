/*
 * Describes the inputs of the main-data editor by control name, once in tab order and once in the
 * order of the checks on save. Both lists are built on first use and then shared by reference.
 * FolderEditForm.cpp spells out the same fields and the same check order by record member, so a
 * field added, dropped or moved here needs the same change there.
 */
#include "casefiles/ui/FolderEditFields.h"

namespace casefiles {

using namespace FolderNewFields;

namespace FolderEditFields {

namespace {

// A field the editor only shows (the contact's mobile is the chosen contact's): never asked for.
Field shownOnly(Field f)
{
    // The parameter is a copy, so clearing the requirement here leaves the description that
    // folder() gives other callers as it was.
    f.require = "";
    return f;
}

} // namespace

// Gives 34 fields; their position in the list is the tab order, so moving a line moves the input.
// The reference stays valid until the program ends, and callers can keep it without copying.
const QList<Field> &all()
{
    static const QList<Field> fields = {
        folder("شماره پرونده :", "edtFolderId"),
        folder("شماره ارجاع :", "edtErjaeeNumber"),
        folder("تاريخ پذيرش :", "dtpPazireshDate"),
        folder("تاریخ بروزرسانی :", "dtpUpdateDate"),
        folder("نوع پرونده :", "cmbFolderType"),
        folder("رابط پرونده :", "cmbMainPerson"),
        folder("ملیت :", "cmbCountry"),
        folder("سیادت :", "cmbSayyed"),
        folder("فزرندان پسر :", "edtBoysNo"),
        folder(" دختر :", "edtGirlsNo"),
        folder("مستمری بگیر  :", "cmbMostamribegir"),
        folder("گروه پرونده :", "cmbFolderGroupTitle"),
        folder("درصد مشارکت :", "cmbDarsadMosharekat"),
        folder("دلیل عضویت :", "cmbDalileOzviat"),
        folder("زمان مراجعه :", "cmbZamaneMorajee"),
        folder("وضعیت مالی :", "cmbFinancialSituation"),
        folder("درآمد ماهیانه :", "edtAmountMonth"),
        folder("بیمه :", "cmbInsurance"),
        folder("نام بانک :", "cmbBank"),
        folder("شماره حساب :", "edtBankNumber"),
        folder("شماره کارت\nشبای بانکی :", "edtBankSheba"),
        folder("صاحب حساب بانکی :", "edtBankOwner"),
        folder("نسبت صاحب حساب :", "cmbBankRelation"),
        folder("وضعیت منزل :", "cmbHomeState"),
        folder("میزان اجاره :", "edtRentAmount"),
        folder("میزان رهن :", "edtRahnAmount"),
        folder("تلفن منزل :", "edtHomeTel"),
        shownOnly(folder("همراه اصلی پرونده :", "edtFolderMobile")),
        folder("كد پستي :", "edtPostalCode"),
        folder("استان :", "cmbOstan"),
        folder("شهر :", "cmbCity"),
        folder("منطقه :", "cmbArea"),
        folder("آدرس منزل :", "memHomeAddress"),
        folder("توضیحات :", "memDescription"),
    };
    return fields;
}

// Gives 31 of the 34 names in all(): dtpUpdateDate, edtRahnAmount and edtFolderMobile are left
// out. The names are plain character pointers, so compare their text and not the pointers, since
// equal literals in two source files may have different addresses.
const QList<const char *> &saveOrder()
{
    // The order differs from the tab order in places: the contact comes before the case file type,
    // the insurance after the bank details, the relation of the account owner before the owner,
    // and the postal code after the area. A name must match its entry in all() letter for letter,
    // as the compiler does not check it.
    static const QList<const char *> order = {"edtFolderId",
                                              "edtErjaeeNumber",
                                              "dtpPazireshDate",
                                              "cmbMainPerson",
                                              "cmbFolderType",
                                              "cmbCountry",
                                              "cmbSayyed",
                                              "edtBoysNo",
                                              "edtGirlsNo",
                                              "cmbMostamribegir",
                                              "cmbFolderGroupTitle",
                                              "cmbDarsadMosharekat",
                                              "cmbDalileOzviat",
                                              "cmbZamaneMorajee",
                                              "cmbFinancialSituation",
                                              "edtAmountMonth",
                                              "cmbBank",
                                              "edtBankNumber",
                                              "edtBankSheba",
                                              "cmbBankRelation",
                                              "edtBankOwner",
                                              "cmbInsurance",
                                              "cmbHomeState",
                                              "edtRentAmount",
                                              "edtHomeTel",
                                              "cmbOstan",
                                              "cmbCity",
                                              "cmbArea",
                                              "edtPostalCode",
                                              "memHomeAddress",
                                              "memDescription"};
    return order;
}

} // namespace FolderEditFields

} // namespace casefiles
