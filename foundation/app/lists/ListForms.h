/*
 * Generates one small class per reference list from a single table of class and form names. Each
 * class only passes its descriptor, found by form name, to TListEditForm, which does all the work.
 * The table macro takes another macro as its argument, so the same rows serve to declare the
 * classes here and to register them in registerListScreens(), and the two cannot drift apart.
 */
#pragma once
// The lists served by the one list editor, each under its own class and form name.

#include "foundation/app/lists/ListEditForm.h"
#include "foundation/text/FoundationNamespace.h"

// The form name is looked up when an object is constructed, so a name without a descriptor still
// compiles and then throws std::out_of_range on opening. The classes carry no Q_OBJECT: their
// meta-object is that of TListEditForm, and at run time Qt tells them apart by the object name,
// which the base sets from the descriptor. A signal or slot of its own would need a class written
// out by hand.
#define VELNORA_LIST_FORM(ClassName, formName)                                                                         \
    class ClassName : public TListEditForm                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit ClassName(QWidget *parent = nullptr)                                                                  \
            : TListEditForm(listDescriptor(QStringLiteral(formName)), parent)                                          \
        {                                                                                                              \
        }                                                                                                              \
    };

// Every list of the editor: its class and its form name.
#define VELNORA_LIST_FORMS(X)                                                                                          \
    X(TRequestTypeForm, "RequestTypeForm")                                                                             \
    X(TPhysicalConditionForm, "PhysicalConditionForm")                                                                 \
    X(TMentalConditionForm, "MentalConditionForm")                                                                     \
    X(TmedicineStateForm, "medicineStateForm")                                                                         \
    X(TDalileOzviatForm, "DalileOzviatForm")                                                                           \
    X(TZamaneMorajeeForm, "ZamaneMorajeeForm")                                                                         \
    X(TFolderGroupTitleForm, "FolderGroupTitleForm")                                                                   \
    X(TFamilyTypeForm, "FamilyTypeForm")                                                                               \
    X(TNesbatForm, "NesbatForm")                                                                                       \
    X(TDaramadTypeForm, "DaramadTypeForm")                                                                             \
    X(TBaseGradeForm, "BaseGradeForm")                                                                                 \
    X(TBaseHomestateForm, "BaseHomestateForm")                                                                         \
    X(TBaseInsuranceForm, "BaseInsuranceForm")                                                                         \
    X(TBaseJobForm, "BaseJobForm")                                                                                     \
    X(TSecondInsuranceListForm, "SecondInsuranceListForm")                                                             \
    X(TDeathReasonListForm, "DeathReasonListForm")                                                                     \
    X(TCountryListForm, "CountryListForm")                                                                             \
    X(TProvinceListForm, "ProvinceListForm")                                                                           \
    X(TCityListForm, "CityListForm")                                                                                   \
    X(TBaseAreaForm, "BaseAreaForm")                                                                                   \
    X(THazfReasonForm, "HazfReasonForm")                                                                               \
    X(TDeactiveReasonForm, "DeactiveReasonForm")                                                                       \
    X(TTagListForm, "TagListForm")                                                                                     \
    X(TPropertyListForm, "PropertyListForm")                                                                           \
    X(TKhadamatgroupListForm, "KhadamatgroupListForm")                                                                 \
    X(TFolderTypeListForm, "FolderTypeListForm")

namespace foundation {

// Expanded inside the namespace because the generated code names TListEditForm and
// listDescriptor() without a qualifier. For the first row it declares TRequestTypeForm, whose
// constructor asks for the descriptor "RequestTypeForm". The class macro is dropped right after,
// while the table macro has to stay defined for the registration. A new list needs a row in the
// table and an entry of the same form name, letter case included, among the descriptors.
VELNORA_LIST_FORMS(VELNORA_LIST_FORM)

#undef VELNORA_LIST_FORM

// Registers every screen of this folder by its form name.
void registerListScreens();

} // namespace foundation
