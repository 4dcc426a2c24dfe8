/*
 * Fills a test database with small lookup lists under fixed keys, so that tests can refer to a row
 * by number. seedReferenceLists holds the statements as an array and execAll sends them one at a
 * time in array order.
 */
#pragma once
// Shared by this folder's tests: the reference lists a household is registered with, as an
// office would have them (keys from 1; banks and military states come with the seed).

#include "platform/db/Database.h"

namespace casefiles {
}
using namespace casefiles;

// Runs each statement in turn.
template <std::size_t N> void execAll(db::Database &d, const char *const (&statements)[N])
{
    // The literals contain Persian text, so they are decoded explicitly as UTF-8. The array's
    // length is deduced as N, so a statement can be added without updating a count.
    for (const char *sql : statements)
        d.exec(QString::fromUtf8(sql));
}

// Call it once per database: the keys are written out, so a second call inserts the same ones
// again. EditorFixture, FolderNewFixture and addFinderHouseholds each call it themselves.
inline void seedReferenceLists(db::Database &d)
{
    // Parents come before the rows that name them: Province, City, then Area. For example, area 4
    // belongs to city 3, which belongs to province 2.
    const char *inserts[] = {
        "INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (1, 'عادی'), (2, 'ایتام')",
        "INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (1, 'تهران', 1), (2, 'اصفهان', 1)",
        "INSERT INTO City (CityId, City, ProvinceId) VALUES (1, 'تهران', 1), (2, 'ری', 1), (3, 'اصفهان', 2), "
        "(4, 'کاشان', 2)",
        "INSERT INTO Area (AreaId, Area, CityId) VALUES (1, 'منطقه ۱', 1), (2, 'منطقه ۱۵', 1), (3, 'شهر ری', 2), "
        "(4, 'مرکز', 3)",
        "INSERT INTO Grade (GradeId, Grade) VALUES (1, 'ابتدایی'), (2, 'دیپلم'), (3, 'لیسانس')",
        "INSERT INTO Job (JobId, Job) VALUES (1, 'خانه دار'), (2, 'کارگر'), (3, 'بیکار')",
        "INSERT INTO FamilyType (FamilyTypeId, FamilyTypeName) VALUES (1, 'مادر'), (2, 'پدر'), (3, 'فرزند')",
        "INSERT INTO Insurance (InsuranceId, Insurance) VALUES (1, 'تامین اجتماعی'), (2, 'سلامت')",
        "INSERT INTO SecondaryInsurance (SecondaryInsuranceId, SecondaryInsurance) VALUES (1, 'دی'), (2, 'ایران')",
        "INSERT INTO MentalCondition (MentalConditionId, MentalCondition) VALUES (1, 'سالم'), (2, 'افسردگی')",
        "INSERT INTO PhysicalCondition (PhysicalConditionId, PhysicalCondition) VALUES (1, 'سالم'), (2, 'معلول')",
        "INSERT INTO DeathReason (DeathReasonId, DeathReason) VALUES (1, 'بیماری'), (2, 'تصادف')",
        "INSERT INTO FolderGroupTitle (FolderGroupTitleId, FolderGroupTitleName) VALUES (1, 'سرپرست خانوار زن')",
        "INSERT INTO DalileOzviat (DalileOzviatId, Text) VALUES (1, 'فوت همسر'), (2, 'طلاق')",
        "INSERT INTO ZamaneMorajee (ZamaneMorajeeId, ZamaneMorajeeName) VALUES (1, 'ماهانه'), (2, 'فصلی')",
        "INSERT INTO HomeState (HomeStateId, HomeState) VALUES (1, 'ملکی'), (2, 'استیجاری')",
        "INSERT INTO Relation (RelationId, Text) VALUES (1, 'خود'), (2, 'فرزند')",
        "INSERT INTO FinancialSituation (FinancialSituationId, FinancialSituation) VALUES (1, 'ضعیف'), (2, 'متوسط')",
        "INSERT INTO Kheirieh (KheiriehId, Text) VALUES (1, 'کمیته امداد')",
    };
    execAll(d, inserts);
}
