#pragma once
// TClient: the lookups of the beneficiary side. Each Create...Combo empties the combo (items and
// text) and adds one item per row: the shown text and the row's key in the item data, so a
// screen reads the chosen key back with currentData(). Nothing is selected afterwards. Lists
// without an order of their own come in key order. Database errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/prj/TPrjLib.h"

namespace casefiles {

class TClient : public TPrjLib
{
public:
    enum class List {
        PhysicalCondition,
        MentalCondition,
        Military,
        FamilyType,
        Grade,
        HelpType,
        Kheirieh,
        SecondaryInsurance,
        Insurance,
        Tag,
        Group, // shown as GroupId + ":" + GroupName
        Property,
        Area, // arg: CityId text; empty = every area, no whole number = none
        Job,
        Relation,
        DalileOzviat,
        ZamaneMorajee,
        FolderGroupTitle,
        DeathReason,
        Bank,
        // Lists a screen shows as the database returns them (no order) or under another name.
        RequestType,
        MedicineState,
        GroupName,
        TagName
    };

    using TPrjLib::Rows;
    static QList<LookupItem> Rows(List which, const QVariant &arg = {});

    template <class C> static void CreatePhysicalConditionCombo(C *c) { Fill(c, Rows(List::PhysicalCondition)); }
    template <class C> static void CreateMentalConditionCombo(C *c) { Fill(c, Rows(List::MentalCondition)); }
    template <class C> static void CreateMilitaryCombo(C *c) { Fill(c, Rows(List::Military)); }
    template <class C> static void CreateFamilyTypeCombo(C *c) { Fill(c, Rows(List::FamilyType)); }
    template <class C> static void CreateGradeCombo(C *c) { Fill(c, Rows(List::Grade)); }
    template <class C> static void CreateHelpTypeCombo(C *c) { Fill(c, Rows(List::HelpType)); }
    template <class C> static void CreateKheiriehCombo(C *c) { Fill(c, Rows(List::Kheirieh)); }
    template <class C> static void CreateSecondaryInsuranceCombo(C *c) { Fill(c, Rows(List::SecondaryInsurance)); }
    template <class C> static void CreateInsuranceCombo(C *c) { Fill(c, Rows(List::Insurance)); }
    template <class C> static void CreateTagCombo(C *c) { Fill(c, Rows(List::Tag)); }
    template <class C> static void CreateGroupCombo(C *c) { Fill(c, Rows(List::Group)); }
    template <class C> static void CreatePropertyCombo(C *c) { Fill(c, Rows(List::Property)); }
    template <class C> static void CreateAreaCombo(C *c, const QString &CityId) { Fill(c, Rows(List::Area, CityId)); }
    template <class C> static void CreateJobCombo(C *c) { Fill(c, Rows(List::Job)); }
    template <class C> static void CreateRelationCombo(C *c) { Fill(c, Rows(List::Relation)); }
    template <class C> static void CreateDalileOzviatCombo(C *c) { Fill(c, Rows(List::DalileOzviat)); }
    template <class C> static void CreateZamaneMorajeeCombo(C *c) { Fill(c, Rows(List::ZamaneMorajee)); }
    template <class C> static void CreateFolderGroupTitleCombo(C *c) { Fill(c, Rows(List::FolderGroupTitle)); }
    template <class C> static void CreateDeathReasonCombo(C *c) { Fill(c, Rows(List::DeathReason)); }
    template <class C> static void CreateBankCombo(C *c) { Fill(c, Rows(List::Bank)); }

    // The CityId of the area / the ProvinceId of the city, as text; empty when the id is empty,
    // no whole number, or names no row.
    static QString AreaIdToCityId(const QString &AreaId);
    static QString CityIdToProvinceId(const QString &CityId);
};

} // namespace casefiles
