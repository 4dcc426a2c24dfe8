#include "casefiles/ui/FolderEditFields.h"

namespace casefiles {

using namespace FolderNewFields;

namespace FolderEditFields {

const QList<Field> &all()
{
    using C = Control;
    using T = IMEditType;
    static const QList<Field> fields = {
        {"شماره پرونده :", "edtFolderId", C::Edit, T::Number, "always", 18},
        {"شماره ارجاع :", "edtErjaeeNumber", C::Edit, T::Number, "F_ErjaeeRequire", 10},
        {"تاريخ پذيرش :", "dtpPazireshDate", C::Date, T::Date, ""},
        {"تاریخ بروزرسانی :", "dtpUpdateDate", C::Date, T::Date, ""},
        {"نوع پرونده :", "cmbFolderType", C::Combo, T::AllText, "always"},
        {"رابط پرونده :", "cmbMainPerson", C::Combo, T::AllText, "always"},
        {"ملیت :", "cmbCountry", C::Combo, T::AllText, "F_CountryRequire"},
        {"سیادت :", "cmbSayyed", C::Combo, T::AllText, "F_SayyedRequire"},
        {"فزرندان پسر :", "edtBoysNo", C::Edit, T::Number, "F_BoyNoRequire", 3},
        {" دختر :", "edtGirlsNo", C::Edit, T::Number, "F_GirlNoRequire", 3},
        {"مستمری بگیر  :", "cmbMostamribegir", C::Combo, T::AllText, "F_MostamariBegirRequire"},
        {"گروه پرونده :", "cmbFolderGroupTitle", C::Combo, T::AllText, "F_FolderGroupTitleRequire"},
        {"درصد مشارکت :", "cmbDarsadMosharekat", C::Combo, T::AllText, "F_DarsadMosharekatRequire"},
        {"دلیل عضویت :", "cmbDalileOzviat", C::Combo, T::AllText, "F_DalilOzviatRequire"},
        {"زمان مراجعه :", "cmbZamaneMorajee", C::Combo, T::AllText, "F_ZamanMorajeeRequire"},
        {"وضعیت مالی :", "cmbFinancialSituation", C::Combo, T::AllText, "F_FinancialTypeRequire"},
        {"درآمد ماهیانه :", "edtAmountMonth", C::Edit, T::Price, "F_MonthAmountRequire", 15},
        {"بیمه :", "cmbInsurance", C::Combo, T::AllText, "F_InsuranceRequire"},
        {"نام بانک :", "cmbBank", C::Combo, T::AllText, "F_BankNumberRequire"},
        {"شماره حساب :", "edtBankNumber", C::Edit, T::Number, "F_BankNumberRequire", 16},
        {"شماره کارت\nشبای بانکی :", "edtBankSheba", C::Edit, T::AllText, "F_ShebaRequire", 24},
        {"صاحب حساب بانکی :", "edtBankOwner", C::Edit, T::TextFarsi, "", 80},
        {"نسبت صاحب حساب :", "cmbBankRelation", C::Combo, T::AllText, ""},
        {"وضعیت منزل :", "cmbHomeState", C::Combo, T::AllText, "F_HomeStateRequire"},
        {"میزان اجاره :", "edtRentAmount", C::Edit, T::Price, "", 15},
        {"میزان رهن :", "edtRahnAmount", C::Edit, T::Price, "", 15},
        {"تلفن منزل :", "edtHomeTel", C::Edit, T::Tel, "F_HomeTelRequire", 11},
        {"همراه اصلی پرونده :", "edtFolderMobile", C::Edit, T::Mobile, "", 11},
        {"كد پستي :", "edtPostalCode", C::Edit, T::Number, "F_CodePostiRequire", 10},
        {"استان :", "cmbOstan", C::Combo, T::AllText, "F_OstanRequire"},
        {"شهر :", "cmbCity", C::Combo, T::AllText, "F_CityRequire"},
        {"منطقه :", "cmbArea", C::Combo, T::AllText, "F_AreaRequire"},
        {"آدرس منزل :", "memHomeAddress", C::Memo, T::AllText, "F_AddressRequire", 250},
        {"توضیحات :", "memDescription", C::Memo, T::AllText, "", 150},
    };
    return fields;
}

const QList<const char *> &saveOrder()
{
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
