/*
 * Inserts case files, persons and standing orders with workable columns, so that a test names only
 * what it cares about. Each builder fills a column map, hands it to db::insertRow and returns the
 * row's key, which is the caller's or comes from db::maxPlusOne. A household is built from the
 * outside in: the folder type if missing, the Folder, then the persons who carry its FolderId. No
 * transaction is opened here, so a caller who needs several rows to stand or fall together opens
 * one.
 */
#include "testsupport/Fixtures.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"

#include <QStringList>

namespace Fixtures {

namespace {

// Counts first and inserts only at zero, so households sharing a type can be added one after
// another.
void ensureFolderType(db::Database &db, int id)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderType WHERE FolderTypeId = ?"), {id}).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (?, ?)"),
                {id, QStringLiteral("نوع %1").arg(id)});
}

} // namespace

qint64 addHousehold(db::Database &db, const Household &wanted)
{
    ensureFolderType(db, wanted.folderTypeId);
    const qint64 id = wanted.folderId > 0 ? wanted.folderId
                                          : db::maxPlusOne(db, QStringLiteral("FolderId"), QStringLiteral("Folder"));
    // Inserting over a copy of extra lets the struct's fields win: a FolderId or Active in extra
    // is replaced. Hazf and CountryId have no field, so extra's value is kept, with 0 and 1 as the
    // fallback.
    QVariantMap cols = wanted.extra;
    cols.insert(QStringLiteral("FolderId"), id);
    cols.insert(QStringLiteral("Active"), wanted.active);
    cols.insert(QStringLiteral("Hazf"), cols.value(QStringLiteral("Hazf"), 0));
    cols.insert(QStringLiteral("FolderTypeId"), wanted.folderTypeId);
    cols.insert(QStringLiteral("PazireshDate"), wanted.pazireshDate);
    cols.insert(QStringLiteral("CountryId"), cols.value(QStringLiteral("CountryId"), 1));
    db::insertRow(db, QStringLiteral("Folder"), cols);
    return id;
}

qint64 addPerson(db::Database &db, qint64 folderId, const PersonSpec &wanted)
{
    const qint64 code = wanted.personCode > 0
                            ? wanted.personCode
                            : db::maxPlusOne(db, QStringLiteral("Person_Code"), QStringLiteral("Person"));
    // As in addHousehold, a Name or Deleted given in extra loses to the PersonSpec field.
    QVariantMap cols = wanted.extra;
    cols.insert(QStringLiteral("Person_Code"), code);
    cols.insert(QStringLiteral("FolderId"), folderId);
    cols.insert(QStringLiteral("Name"), wanted.name);
    cols.insert(QStringLiteral("Family"), wanted.family);
    cols.insert(QStringLiteral("Deleted"), wanted.deleted);
    cols.insert(QStringLiteral("Sarparast"), wanted.sarparast);
    db::insertRow(db, QStringLiteral("Person"), cols);
    return code;
}

qint64 addFamily(db::Database &db, int members, const Household &wanted)
{
    const qint64 folderId = addHousehold(db, wanted);
    qint64 head = 0;
    for (int i = 0; i < members; ++i) {
        PersonSpec p;
        p.name = QStringLiteral("عضو %1").arg(i + 1);
        p.sarparast = i == 0 ? 1 : 0;
        const qint64 code = addPerson(db, folderId, p);
        if (i == 0)
            head = code;
    }
    // Persons need the FolderId first, so the main person is written back afterwards. The name and
    // family repeat what the loop gave person 1 and must change with it. With no members head
    // stays 0 and the Folder is left as inserted.
    if (head)
        db.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ?, Name = ?, Family = ? WHERE FolderId = ?"),
                {head, QStringLiteral("عضو 1"), QStringLiteral("محمدی"), folderId});
    return folderId;
}

qint64 mainPerson(db::Database &db, qint64 folderId)
{
    // A NULL MainPersonId converts to 0.
    return db.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folderId}).toLongLong();
}

qint64 addOrder(db::Database &db, qint64 personCode, const QVariantMap &columns)
{
    QVariantMap cols{{QStringLiteral("OrderTitle"), QStringLiteral("کمک ماهانه")},
                     {QStringLiteral("OrderTypeID"), 1},
                     {QStringLiteral("Person_Code"), personCode},
                     {QStringLiteral("NationalCode"), QString()},
                     {QStringLiteral("HasCondition"), 0},
                     {QStringLiteral("PaymentTypeID"), 1},
                     {QStringLiteral("KhadamatTypeID"), 1001},
                     {QStringLiteral("HesabID"), 1},
                     {QStringLiteral("CreditOrHavaleh"), 1},
                     {QStringLiteral("HavalehTypeID"), 1},
                     {QStringLiteral("CreditTypeID"), 1},
                     {QStringLiteral("Amount"), 1000000},
                     {QStringLiteral("PaymentPeriodTypeID"), 1},
                     {QStringLiteral("DorehTypeID"), 1},
                     {QStringLiteral("RunDate"), QStringLiteral("1403/05/10")},
                     {QStringLiteral("WriteDate"), QStringLiteral("1403/05/01")},
                     {QStringLiteral("RunNo"), 0},
                     {QStringLiteral("Active"), 1}};
    // Map keys are case-sensitive: HesabId would add a second entry beside HesabID, not replace
    // it.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        cols.insert(it.key(), it.value());
    // Checked after the merge, so that a caller's OrderId is kept.
    if (!cols.contains(QStringLiteral("OrderId")))
        cols.insert(QStringLiteral("OrderId"), db::maxPlusOne(db, QStringLiteral("OrderId"), QStringLiteral("Orders")));
    db::insertRow(db, QStringLiteral("Orders"), cols);
    return cols.value(QStringLiteral("OrderId")).toLongLong();
}

} // namespace Fixtures
