/*
 * Fills a database with made-up case files and their members for tests. bulkHouseholds takes the
 * next free keys, makes sure a folder type and districts exist, then builds each file's members
 * before the file itself, because the folder row repeats the first member's name, mobile and key.
 * The random choices come from one generator started with the caller's seed and drawn in a fixed
 * order, so adding or moving a draw changes the data that follows. All of it is written in one
 * transaction.
 */
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

namespace Fixtures {

namespace {

const char *const MaleNames[] = {"علی",  "محمد",  "حسین", "رضا",  "مهدی", "حسن",  "امیر", "جواد", "سعید",  "مجید",
                                 "احمد", "مصطفی", "عباس", "هادی", "محسن", "یوسف", "کریم", "ناصر", "بهروز", "فرهاد"};
const char *const FemaleNames[] = {"فاطمه", "زهرا", "مریم",  "زینب",  "معصومه", "سکینه", "لیلا",
                                   "نرگس",  "سمیه", "طاهره", "اعظم",  "مهین",   "پروین", "شهلا",
                                   "رقیه",  "کبری", "منیژه", "نسرین", "الهام",  "سارا"};
const char *const Families[] = {"محمدی",    "احمدی",   "حسینی",   "رضایی", "موسوی",  "کریمی", "جعفری", "صادقی",
                                "رحیمی",    "قاسمی",   "نوری",    "اکبری", "عباسی",  "طاهری", "مرادی", "سلطانی",
                                "کاظمی",    "یزدانی",  "فرهادی",  "زارعی", "بهرامی", "شریفی", "حیدری", "نجفی",
                                "ابراهیمی", "میرزایی", "سلیمانی", "خسروی", "هاشمی",  "قربانی"};
const char *const Streets[] = {"خیابان امام",   "خیابان آزادی", "کوچه بهار",     "بلوار کشاورز",
                               "خیابان فردوسی", "کوچه گلستان",  "خیابان انقلاب", "بلوار شهید بهشتی"};

// N is deduced from the array, so a list can grow without a change here; bounded gives 0 to N - 1.
template <std::size_t N> QString pick(const char *const (&list)[N], QRandomGenerator &rnd)
{
    return QString::fromUtf8(list[rnd.bounded(int(N))]);
}

// Three provinces, two cities each, four districts each, when the database has no district.
QList<QVariantList> districts(db::Database &db)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Area")).toInt() == 0) {
        const char *const provinces[] = {"تهران", "خراسان رضوی", "اصفهان"};
        const char *const cities[] = {"تهران", "ری", "مشهد", "نیشابور", "اصفهان", "کاشان"};
        // Province and City may hold rows even when Area is empty, so their keys continue from
        // what is there. Area is known to be empty, so its keys simply run from 1 to 24.
        const qint64 province0 = db::maxPlusOne(db, QStringLiteral("ProvinceID"), QStringLiteral("Province"));
        const qint64 city0 = db::maxPlusOne(db, QStringLiteral("CityId"), QStringLiteral("City"));
        for (int p = 0; p < 3; ++p)
            db.exec(QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (?, ?, 1)"),
                    {province0 + p, QString::fromUtf8(provinces[p])});
        for (int c = 0; c < 6; ++c) {
            // c / 2 puts two cities in each province: cities 0 and 1 in the first, 2 and 3 in the
            // second, 4 and 5 in the third.
            db.exec(QStringLiteral("INSERT INTO City (CityId, City, ProvinceId) VALUES (?, ?, ?)"),
                    {city0 + c, QString::fromUtf8(cities[c]), province0 + c / 2});
            for (int a = 0; a < 4; ++a)
                db.exec(QStringLiteral("INSERT INTO Area (AreaId, Area, CityId) VALUES (?, ?, ?)"),
                        {c * 4 + a + 1, QStringLiteral("منطقه %1").arg(a + 1), city0 + c});
        }
    }
    QList<QVariantList> out; // AreaId, CityId, ProvinceId
    // The LEFT JOIN keeps a district whose city is absent, with a null ProvinceId. The result
    // therefore has at least one row, which the random choice in bulkHouseholds relies on.
    QSqlQuery q = db.exec(QStringLiteral("SELECT a.AreaId, a.CityId, c.ProvinceId FROM Area a "
                                         "LEFT JOIN City c ON c.CityId = a.CityId ORDER BY a.AreaId"));
    while (q.next())
        out.append({q.value(0), q.value(1), q.value(2)});
    return out;
}

} // namespace

// Pads body to nine digits and appends a check digit. The digits are weighted 10 down to 2 and
// summed, and the remainder r of division by 11 gives r itself when below 2, otherwise 11 - r. For
// 123456789 the sum is 210, r is 1 and the code is 1234567891; for 1 the sum is 2, so the code is
// 0000000019. body must be non-negative and at most nine digits long.
QString nationalCode(qint64 body)
{
    const QString nine = QString::number(body).rightJustified(9, QLatin1Char('0'));
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += nine.at(i).digitValue() * (10 - i);
    const int r = s % 11;
    return nine + QString::number(r < 2 ? r : 11 - r);
}

qint64 bulkHouseholds(db::Database &db, int caseFiles, int personsPerFile, quint32 seed)
{
    QRandomGenerator rnd(seed);
    db::Transaction tx(db);
    const qint64 folder0 = db::maxPlusOne(db, QStringLiteral("FolderId"), QStringLiteral("Folder"));
    const qint64 person0 = db::maxPlusOne(db, QStringLiteral("Person_Code"), QStringLiteral("Person"));
    // Each folder below is given type 1, so that type has to exist first.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderType WHERE FolderTypeId = 1")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (1, ?)"),
                {QStringLiteral("عادی")});
    const QList<QVariantList> areas = districts(db);
    // National-code bodies and mobiles run through distinct numbers from a seed-chosen start.
    const qint64 codeStart = 100000000 + qint64(seed % 1000) * 500000;
    // Seed 7 starts the codes at 103500000 and the mobiles at 1700000. The mobile start is at most
    // 5900000, which leaves room for over four million persons within seven digits.
    const qint64 mobileStart = 1000000 + qint64(seed % 50) * 100000;

    db::BatchInsert folders(db, QStringLiteral("Folder"),
                            {QStringLiteral("FolderId"), QStringLiteral("PazireshDate"), QStringLiteral("Active"),
                             QStringLiteral("Hazf"), QStringLiteral("FolderTypeId"), QStringLiteral("CountryId"),
                             QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("FolderMobile"),
                             QStringLiteral("HomeTel"), QStringLiteral("HomeAddress"), QStringLiteral("AreaId"),
                             QStringLiteral("CityId"), QStringLiteral("OstanId"), QStringLiteral("MainPersonId"),
                             QStringLiteral("SyncState")});
    // Takes the address of folders, which is why that one is declared first; it is also destroyed
    // after persons.
    db::BatchInsert persons(db, QStringLiteral("Person"),
                            {QStringLiteral("Person_Code"), QStringLiteral("FolderId"), QStringLiteral("Name"),
                             QStringLiteral("Family"), QStringLiteral("FatherName"), QStringLiteral("Sex"),
                             QStringLiteral("Married"), QStringLiteral("Deleted"), QStringLiteral("Sarparast"),
                             QStringLiteral("BirthDate"), QStringLiteral("NatCode"), QStringLiteral("Cell"),
                             QStringLiteral("IdCertNo")},
                            &folders);
    qint64 person = person0;
    qint64 serial = 0;
    for (int f = 0; f < caseFiles; ++f) {
        const qint64 folderId = folder0 + f;
        const QString family = pick(Families, rnd);
        const QVariantList &area = areas.at(rnd.bounded(int(areas.size())));
        QList<QVariantList> members;
        // person and serial run on across files, so keys, code bodies and mobiles do not start
        // again with each file.
        for (int m = 0; m < personsPerFile; ++m, ++person, ++serial) {
            const bool male = rnd.bounded(2) == 1;
            qint64 body = codeStart + serial;
            // Nine equal digits produce the same digit as their check digit: 111111111 sums to 54,
            // r is 10 and the digit is 1. Adding 500000000 turns that body into 611111111, beyond
            // the highest seed start of 599500000.
            if (nationalCode(body).count(nationalCode(body).at(0)) == 10) // one digit repeated is refused
                body += 500000000;
            // Years run from 1340 to 1399. Days stop at 29, which exists in each month of the
            // Solar calendar, so no date needs checking.
            const QString birth = QStringLiteral("13%1/%2/%3")
                                      .arg(40 + rnd.bounded(60))
                                      .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
                                      .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0'));
            // The values follow the column order given to persons. The first member, m == 0, is
            // the one marked as Married and Sarparast.
            members.append(
                {person, folderId, male ? pick(MaleNames, rnd) : pick(FemaleNames, rnd), family, pick(MaleNames, rnd),
                 male ? 1 : 0, m == 0 ? 1 : 0, 0, m == 0 ? 1 : 0, birth, nationalCode(body),
                 QString(QStringLiteral("0912") + QString::number(mobileStart + serial).rightJustified(7, u'0')),
                 QString::number(1000 + rnd.bounded(900000))});
        }
        // With no members, 13 null values stand in for the person row, so positions 0, 2 and 11
        // can still be read and the folder gets nulls there.
        const QVariantList head = members.isEmpty() ? QVariantList(13) : members.first();
        // The order matches the columns of folders; from head come Name (2), FolderMobile (11) and
        // MainPersonId (0). About one file in five has Active 0. The remainder keeps the number
        // after 021 between 30000000 and 89999999, always eight digits.
        folders.add({folderId,
                     QStringLiteral("14%1/%2/%3")
                         .arg(rnd.bounded(4), 2, 10, QLatin1Char('0'))
                         .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
                         .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0')),
                     rnd.bounded(5) == 0 ? 0 : 1, 0, 1, 1, head.at(2), family, head.at(11),
                     QString(QStringLiteral("021") + QString::number(30000000 + folderId % 60000000)),
                     QString(pick(Streets, rnd) + QStringLiteral("، پلاک %1").arg(1 + rnd.bounded(200))), area.at(0),
                     area.at(1), area.at(2), head.at(0), 0});
        for (const QVariantList &row : members)
            persons.add(row);
    }
    // Both batches must be flushed before the commit, so that rows still waiting in them belong to
    // the transaction.
    persons.flush();
    folders.flush();
    tx.commit();
    // Folder keys are consecutive, so the caller can reach the new files as folder0 up to folder0
    // + caseFiles - 1.
    return folder0;
}

} // namespace Fixtures
