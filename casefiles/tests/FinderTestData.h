#pragma once
// Households for the case-file window and finder tests, on the reference lists of
// CaseFileTestData.h. Numbers 1, 2, 4, 10 and 3000000001 (above 32 bits); 3 is a gap.
//   1 active, type 1, area 1 (Tehran):  علی محمدی (head, contact), زهرا محمدی, رضا محمدی (left the cover)
//   2 inactive, type 2, area 4 (Isfahan): مریم کاظمی
//   4 deleted, type 1, area 3 (Ray):      حسن رضایی
//  10 active, type 2, area 2 (Tehran):    سارا نیک_نام
//  3000000001 active, type 1, no area:   امیر بزرگی

#include "CaseFileTestData.h"
#include "testsupport/Fixtures.h"

namespace casefiles {
}
using namespace casefiles;

inline constexpr qint64 BigFolderId = 3000000001LL;

struct FinderPerson
{
    const char *name;
    const char *family;
    int deleted;
    const char *natCode;
};

inline qint64 addFinderHousehold(db::Database &d, qint64 id, int active, int hazf, int type, QVariant area,
                                 std::initializer_list<FinderPerson> persons)
{
    Fixtures::Household h;
    h.folderId = id;
    h.active = active;
    h.folderTypeId = type;
    h.extra = {{QStringLiteral("Hazf"), hazf},
               {QStringLiteral("AreaId"), area},
               {QStringLiteral("HomeTel"), QStringLiteral("02155443322")}};
    Fixtures::addHousehold(d, h);
    // The district's city and province, as the case-file editors store them.
    d.exec(QStringLiteral("UPDATE Folder SET CityId = (SELECT a.CityId FROM Area a WHERE a.AreaId = Folder.AreaId), "
                          "OstanId = (SELECT c.ProvinceId FROM Area a JOIN City c ON c.CityId = a.CityId "
                          "WHERE a.AreaId = Folder.AreaId) WHERE FolderId = ?"),
           {id});
    qint64 first = 0;
    for (const FinderPerson &p : persons) {
        Fixtures::PersonSpec s;
        s.name = QString::fromUtf8(p.name);
        s.family = QString::fromUtf8(p.family);
        s.deleted = p.deleted;
        s.sarparast = first == 0 ? 1 : 0;
        s.extra = {{QStringLiteral("NatCode"), QString::fromUtf8(p.natCode)},
                   {QStringLiteral("Cell"), QStringLiteral("0912%1").arg(id % 10000000, 7, 10, QLatin1Char('0'))},
                   {QStringLiteral("Sex"), 1}};
        const qint64 code = Fixtures::addPerson(d, id, s);
        if (first == 0)
            first = code;
    }
    const FinderPerson &head = *persons.begin();
    d.exec(
        QStringLiteral("UPDATE Folder SET MainPersonId = ?, Name = ?, Family = ?, FolderMobile = ? WHERE FolderId = ?"),
        {first, QString::fromUtf8(head.name), QString::fromUtf8(head.family), QStringLiteral("09120000000"), id});
    return first;
}

inline void addFinderHouseholds(db::Database &d)
{
    seedReferenceLists(d);
    addFinderHousehold(
        d, 1, 1, 0, 1, 1,
        {{"علی", "محمدی", 0, "0012345678"}, {"زهرا", "محمدی", 0, "0012345679"}, {"رضا", "محمدی", 1, ""}});
    addFinderHousehold(d, 2, 0, 0, 2, 4, {{"مریم", "کاظمی", 0, "1234567890"}});
    addFinderHousehold(d, 4, 0, 1, 1, 3, {{"حسن", "رضایی", 0, "5555555555"}});
    addFinderHousehold(d, 10, 1, 0, 2, 2, {{"سارا", "نیک_نام", 0, "7777777777"}});
    addFinderHousehold(d, BigFolderId, 1, 0, 1, QVariant(), {{"امیر", "بزرگی", 0, "8888888888"}});
}
