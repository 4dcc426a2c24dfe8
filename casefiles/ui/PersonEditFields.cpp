#include "casefiles/ui/PersonEditFields.h"

#include <QStringList>

namespace casefiles {

using namespace FolderNewFields;

namespace PersonEditFields {

const QList<Field> &all()
{
    using C = Control;
    using T = IMEditType;
    static const QList<Field> fields = {
        {"تحت پوشش :", "cmbDeleted", C::Combo, T::AllText, "P_ActiveRequire"},
        {"سرپرست :", "cmbSarparast", C::Combo, T::AllText, "P_SarparastRequire"},
        {"نقش در خانواده :", "cmbFamilyType", C::Combo, T::AllText, "P_RoleRequire"},
        {"نام :", "edtName", C::Edit, T::TextFarsi, "P_NameRequire", 50},
        {"نام خانوادگي :", "edtFamily", C::Edit, T::TextFarsi, "P_FamilyRequire", 100},
        {"نام پدر :", "edtFatherName", C::Edit, T::TextFarsi, "P_FatherNameRequire", 80},
        {"تاریخ تولد :", "dtpBirthDate", C::Date, T::Date, "P_BirthDateRequire"},
        {"ش شناسنامه :", "edtIdCertNo", C::Edit, T::Number, "P_IdCertNoRequire", 10},
        {"کد ملي :", "edtNatCode", C::Edit, T::Codemeli, "P_NatCodeRequire", 10},
        {"جنسیت :", "cmbSex", C::Combo, T::AllText, "P_SexRequire"},
        {"سیادت :", "cmbSayyed", C::Combo, T::AllText, "P_SayyedRequire"},
        {"وضعیت تاهل :", "cmbMarried", C::Combo, T::AllText, "P_MarriedRequire"},
        {"محل تولد :", "cmbBirthCity", C::Combo, T::AllText, "P_BirthPlaceRequire"},
        {"شغل :", "cmbJob", C::Combo, T::AllText, "P_JobRequire"},
        {" نظام وظیفه :", "cmbMilitaryState", C::Combo, T::AllText, "P_MilitaryRequire"},
        {"ش کمیته امداد\nیا بهزیستی :", "edtEmdadCode", C::Edit, T::AllText, "P_EmdadRequire", 20},
        {"بیمه پایه :", "cmbInsurance", C::Combo, T::AllText, "P_InsuranceRequire"},
        {"بیمه تکمیلی :", "cmbSecondaryInsurance", C::Combo, T::AllText, "P_SecoundInsurancRequire"},
        {"بانک :", "cmbBank", C::Combo, T::AllText, "P_BankNumberRequire"},
        {"شماره حساب :", "edtBankNumber", C::Edit, T::Number, "P_BankNumberRequire", 15},
        {"شماره کارت\nشبای حساب :", "edtBankCard", C::Edit, T::Number, "P_ShebaRequire", 16},
        {"وضعیت روحی :", "cmbMentalCondition", C::Combo, T::AllText, "P_MentalRequire"},
        {"وضعیت جسمی :", "cmbPhysicalCondition", C::Combo, T::AllText, "P_PhysicalRequire"},
        {"تحصيلات :", "cmbGrade", C::Combo, T::AllText, "P_GradeRequire"},
        {"رشته تحصیلی :", "edtGradeReshteh", C::Edit, T::TextFarsi, "", 50},
        {"تلفن همراه :", "edtCell", C::Edit, T::Mobile, "P_CellRequire", 11},
        {"وضعیت حیات :", "cmbIsDead", C::Combo, T::AllText, "P_DeathRequire"},
        {"تاريخ فوت :", "dtpDeathDate", C::Date, T::Date, "P_DeathRequire"},
        {"علت فوت :", "cmbDeathReason", C::Combo, T::AllText, "P_DeathRequire"},
        {"وضعیت در خانواده :", "cmbInFamilyState", C::Combo, T::AllText, ""},
        {"توضیحات :", "memDescription", C::Memo, T::AllText, "", 150},
    };
    return fields;
}

const QList<const char *> &saveOrder()
{
    static const QList<const char *> order = {"cmbDeleted",
                                              "cmbSarparast",
                                              "cmbFamilyType",
                                              "edtName",
                                              "edtFamily",
                                              "edtFatherName",
                                              "dtpBirthDate",
                                              "edtIdCertNo",
                                              "edtNatCode",
                                              "cmbSex",
                                              "cmbMarried",
                                              "cmbSayyed",
                                              "cmbBirthCity",
                                              "cmbGrade",
                                              "cmbJob",
                                              "cmbInsurance",
                                              "cmbSecondaryInsurance",
                                              "cmbBank",
                                              "edtBankNumber",
                                              "edtBankCard",
                                              "edtCell",
                                              "cmbMentalCondition",
                                              "cmbPhysicalCondition",
                                              "cmbMilitaryState",
                                              "memDescription",
                                              "cmbIsDead",
                                              "dtpDeathDate",
                                              "cmbDeathReason",
                                              "cmbInFamilyState"};
    return order;
}

const QStringList &columns()
{
    static const QStringList c = [] {
        QStringList out;
        for (const Field &f : all()) {
            QString name = QString::fromLatin1(f.name).mid(3);
            if (QByteArray(f.name).startsWith("cmb") && name != QLatin1String("Deleted") &&
                name != QLatin1String("Sarparast") && name != QLatin1String("Sex") && name != QLatin1String("Sayyed") &&
                name != QLatin1String("Married") && name != QLatin1String("IsDead"))
                name += QStringLiteral("Id");
            out << name;
        }
        return out;
    }();
    return c;
}

} // namespace PersonEditFields

} // namespace casefiles
