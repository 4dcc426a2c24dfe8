#include "casefiles/kit/FolderNewFields.h"

namespace casefiles {

namespace FolderNewFields {

namespace {

// The person's columns, each described once for every screen that edits them: the screens give
// the caption.
const QList<Field> &personColumns()
{
    using C = Control;
    using T = IMEditType;
    static const QList<Field> fields = {
        {"", "edtName", C::Edit, T::TextFarsi, "P_NameRequire", 50},
        {"", "edtFamily", C::Edit, T::TextFarsi, "P_FamilyRequire", 100},
        {"", "edtFatherName", C::Edit, T::TextFarsi, "P_FatherNameRequire", 80},
        {"", "dtpBirthDate", C::Date, T::Date, "P_BirthDateRequire"},
        {"", "edtIdCertNo", C::Edit, T::Number, "P_IdCertNoRequire", 10},
        {"", "edtNatCode", C::Edit, T::Codemeli, "P_NatCodeRequire", 10},
        {"", "cmbSex", C::Combo, T::AllText, "P_SexRequire"},
        {"", "cmbMarried", C::Combo, T::AllText, "P_MarriedRequire"},
        {"", "cmbBirthCity", C::Combo, T::AllText, "P_BirthPlaceRequire"},
        {"", "cmbGrade", C::Combo, T::AllText, "P_GradeRequire"},
        {"", "edtGradeReshteh", C::Edit, T::TextFarsi, "", 50},
        {"", "cmbJob", C::Combo, T::AllText, "P_JobRequire"},
        {"", "cmbSarparast", C::Combo, T::AllText, "P_SarparastRequire"},
        {"", "cmbFamilyType", C::Combo, T::AllText, "P_RoleRequire"},
        {"", "cmbSecondaryInsurance", C::Combo, T::AllText, "P_SecoundInsurancRequire"},
        {"", "cmbMentalCondition", C::Combo, T::AllText, "P_MentalRequire"},
        {"", "cmbPhysicalCondition", C::Combo, T::AllText, "P_PhysicalRequire"},
        {"", "cmbMilitaryState", C::Combo, T::AllText, "P_MilitaryRequire"},
        {"", "cmbIsDead", C::Combo, T::AllText, "P_DeathRequire"},
        {"", "dtpDeathDate", C::Date, T::Date, "P_DeathRequire"},
        {"", "cmbDeathReason", C::Combo, T::AllText, "P_DeathRequire"},
        {"", "edtEmdadCode", C::Edit, T::AllText, "P_EmdadRequire", 20},
    };
    return fields;
}

} // namespace

Field person(const char *caption, const char *name)
{
    for (Field f : personColumns()) {
        if (qstrcmp(f.name, name) == 0) {
            f.label = caption;
            return f;
        }
    }
    Q_UNREACHABLE();
}

const QList<Field> &all()
{
    using C = Control;
    using T = IMEditType;
    // Sheba and relief numbers are longer than a 64-bit number: their digits are kept by the
    // field's formatter and they are checked as texts.
    static const QList<Field> fields = {
        {"شماره پرونده :", "edtFolderId", C::Edit, T::Number, "always", 18},
        {"شماره ارجاع :", "edtErjaeeNumber", C::Edit, T::Number, "F_ErjaeeRequire", 10},
        {"تاريخ پذيرش :", "dtpPazireshDate", C::Date, T::Date, ""},
        person("نام :", "edtName"),
        person("نام خانوادگي :", "edtFamily"),
        person("نام پدر :", "edtFatherName"),
        person("تاریخ تولد :", "dtpBirthDate"),
        person("ش شناسنامه :", "edtIdCertNo"),
        person("کد ملي :", "edtNatCode"),
        person("جنسیت :", "cmbSex"),
        {"سیادت :", "cmbSayyed", C::Combo, T::AllText, "F_SayyedRequire"},
        person("وضعیت تاهل :", "cmbMarried"),
        person("محل تولد :", "cmbBirthCity"),
        person("تحصيلات :", "cmbGrade"),
        person("رشته تحصیلی :", "edtGradeReshteh"),
        person("شغل :", "cmbJob"),
        person("سرپرست :", "cmbSarparast"),
        person("نقش درخانواده :", "cmbFamilyType"),
        {"مستمری بگیر :", "cmbMostamribegir", C::Combo, T::AllText, "F_MostamariBegirRequire"},
        {"بیمه :", "cmbInsurance", C::Combo, T::AllText, "F_InsuranceRequire"},
        person("بیمه تکمیلی :", "cmbSecondaryInsurance"),
        person("وضعیت روحی :", "cmbMentalCondition"),
        person("وضعیت جسمی :", "cmbPhysicalCondition"),
        person(" نظام وظیفه :", "cmbMilitaryState"),
        person("وضعیت حیات :", "cmbIsDead"),
        person("تاريخ فوت :", "dtpDeathDate"),
        person("علت فوت :", "cmbDeathReason"),
        {"نوع پرونده :", "cmbFolderType", C::Combo, T::AllText, "always"},
        {"گروه پرونده :", "cmbFolderGroupTitle", C::Combo, T::AllText, "F_FolderGroupTitleRequire"},
        person("ش کمیته امداد\nیا بهزیستی :", "edtEmdadCode"),
        {"درصد مشارکت :", "cmbDarsadMosharekat", C::Combo, T::AllText, "F_DarsadMosharekatRequire"},
        {"دلیل عضویت :", "cmbDalileOzviat", C::Combo, T::AllText, "F_DalilOzviatRequire"},
        {"زمان مراجعه :", "cmbZamaneMorajee", C::Combo, T::AllText, "F_ZamanMorajeeRequire"},
        {"وضعیت مالی :", "cmbFinancialSituation", C::Combo, T::AllText, "F_FinancialTypeRequire"},
        {"درآمد ماهیانه :", "edtAmountMonth", C::Edit, T::Price, "F_MonthAmountRequire", 15},
        {"فزرندان پسر :", "edtBoysNo", C::Edit, T::Number, "F_BoyNoRequire", 3},
        {"دختر :", "edtGirlsNo", C::Edit, T::Number, "F_GirlNoRequire", 3},
        {"وضعیت منزل :", "cmbHomeState", C::Combo, T::AllText, "F_HomeStateRequire"},
        {"میزان اجاره :", "edtRentAmount", C::Edit, T::Price, "", 15},
        {"ملیت :", "cmbCountry", C::Combo, T::AllText, "F_CountryRequire"},
        {"نام بانک :", "cmbBank", C::Combo, T::AllText, "F_BankNumberRequire"},
        {"شماره حساب :", "edtBankNumber", C::Edit, T::Number, "F_BankNumberRequire", 16},
        {"شبای بانکی :", "edtBankSheba", C::Edit, T::AllText, "F_ShebaRequire", 24},
        {"صاحب حساب :", "edtBankOwner", C::Edit, T::TextFarsi, "", 80},
        {"نسبت صاحب حساب :", "cmbBankRelation", C::Combo, T::AllText, ""},
        {"همراه  :", "edtFolderMobile", C::Edit, T::Mobile, "P_CellRequire", 11},
        {"تلفن منزل :", "edtHomeTel", C::Edit, T::Tel, "F_HomeTelRequire", 11},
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
    static const QList<const char *> order = {
        "edtFolderId",
        "edtErjaeeNumber",
        "dtpPazireshDate",
        "edtName",
        "edtFamily",
        "edtFatherName",
        "dtpBirthDate",
        "edtIdCertNo",
        "edtNatCode",
        "cmbSex",
        "cmbSayyed",
        "cmbMarried",
        "cmbBirthCity",
        "cmbGrade",
        "cmbJob",
        "edtGradeReshteh",
        "cmbSarparast",
        "cmbFamilyType",
        "edtEmdadCode",
        "cmbMostamribegir",
        "cmbInsurance",
        "cmbSecondaryInsurance",
        "cmbMentalCondition",
        "cmbPhysicalCondition",
        "cmbMilitaryState",
        "cmbDeathReason",
        "dtpDeathDate",
        "cmbFolderType",
        "cmbFolderGroupTitle",
        "cmbDarsadMosharekat",
        "cmbDalileOzviat",
        "cmbZamaneMorajee",
        "cmbFinancialSituation",
        "edtAmountMonth",
        "edtBoysNo",
        "edtGirlsNo",
        "cmbHomeState",
        "edtRentAmount",
        "cmbCountry",
        "cmbBank",
        "edtBankNumber",
        "edtBankSheba",
        "cmbBankRelation",
        "edtBankOwner",
        "edtFolderMobile",
        "edtHomeTel",
        "edtPostalCode",
        "cmbOstan",
        "cmbCity",
        "cmbArea",
        "memHomeAddress",
        "memDescription",
    };
    return order;
}

} // namespace FolderNewFields

} // namespace casefiles
