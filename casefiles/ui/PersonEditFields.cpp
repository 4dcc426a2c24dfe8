/*
 * Describes the controls of the person editor as plain data and derives the Person column names
 * from them. Control names link the three lists: all() defines them, saveOrder() repeats those a
 * save checks, and columns() cuts each one down to its column name. Renaming a control therefore
 * changes its column name and has to be repeated in saveOrder(). The lists are built on the first
 * call and handed out by const reference.
 */
#include "casefiles/ui/PersonEditFields.h"

#include <QStringList>

namespace casefiles {

using namespace FolderNewFields;

namespace PersonEditFields {

// Entries made with person() take all but caption and name from the shared description in
// FolderNewFields; the others spell out their control, input type and rule name. TPersonEditForm
// builds its controls from its own table, personFields(), so a change here does not reach the form
// by itself.
const QList<Field> &all()
{
    using C = Control;
    using T = IMEditType;
    static const QList<Field> fields = {
        {"تحت پوشش :", "cmbDeleted", C::Combo, T::AllText, "P_ActiveRequire"},
        person("سرپرست :", "cmbSarparast"),
        person("نقش در خانواده :", "cmbFamilyType"),
        person("نام :", "edtName"),
        person("نام خانوادگي :", "edtFamily"),
        person("نام پدر :", "edtFatherName"),
        person("تاریخ تولد :", "dtpBirthDate"),
        person("ش شناسنامه :", "edtIdCertNo"),
        person("کد ملي :", "edtNatCode"),
        person("جنسیت :", "cmbSex"),
        {"سیادت :", "cmbSayyed", C::Combo, T::AllText, "P_SayyedRequire"},
        person("وضعیت تاهل :", "cmbMarried"),
        person("محل تولد :", "cmbBirthCity"),
        person("شغل :", "cmbJob"),
        person(" نظام وظیفه :", "cmbMilitaryState"),
        person("ش کمیته امداد\nیا بهزیستی :", "edtEmdadCode"),
        {"بیمه پایه :", "cmbInsurance", C::Combo, T::AllText, "P_InsuranceRequire"},
        person("بیمه تکمیلی :", "cmbSecondaryInsurance"),
        {"بانک :", "cmbBank", C::Combo, T::AllText, "P_BankNumberRequire"},
        {"شماره حساب :", "edtBankNumber", C::Edit, T::Number, "P_BankNumberRequire", 15},
        {"شماره کارت\nشبای حساب :", "edtBankCard", C::Edit, T::Number, "P_ShebaRequire", 16},
        person("وضعیت روحی :", "cmbMentalCondition"),
        person("وضعیت جسمی :", "cmbPhysicalCondition"),
        person("تحصيلات :", "cmbGrade"),
        person("رشته تحصیلی :", "edtGradeReshteh"),
        {"تلفن همراه :", "edtCell", C::Edit, T::Mobile, "P_CellRequire", 11},
        person("وضعیت حیات :", "cmbIsDead"),
        person("تاريخ فوت :", "dtpDeathDate"),
        person("علت فوت :", "cmbDeathReason"),
        {"وضعیت در خانواده :", "cmbInFamilyState", C::Combo, T::AllText, ""},
        {"توضیحات :", "memDescription", C::Memo, T::AllText, "", 150},
    };
    return fields;
}

// Holds 29 of the 31 names in all(), in an order that differs from the tab order: cmbMarried comes
// before cmbSayyed, and cmbGrade before cmbJob. TPersonEditForm::addChecks lists the same fields
// in the same order as member pointers, so the two have to change together. The entries are char
// pointers and must be compared by text, since equal literals need not share an address.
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
            // Cuts off the three-letter control prefix, which each name in all() must therefore
            // have: edtName gives Name, dtpBirthDate gives BirthDate.
            QString name = QString::fromLatin1(f.name).mid(3);
            // A combo box gets "Id" added, so cmbJob becomes JobId. The six names excepted here
            // are columns without that ending, so cmbSex stays Sex; a new combo box of that sort
            // has to join them.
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
