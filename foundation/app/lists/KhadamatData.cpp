/*
 * Supplies the queries for service groups, their types and the groups linked to a case-file type,
 * and carries out the changes to types and links. saveType chooses between insertType and
 * updateType. Changes to a type, and the removal of a link, write their log entry in the same
 * transaction as the data, so neither is stored without the other. Texts needed for the log are
 * read before the row changes. Types on a fixed list of ids cannot be deleted.
 */
#include "foundation/app/lists/KhadamatData.h"

#include "foundation/app/lists/ListData.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Keys.h"

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Transaction.h"
#include <QObject>

namespace foundation {

namespace KhadamatData {

namespace {

// Booked by id: shop discount, bank deposit, voucher delivery, dowry completion, and the
// columns of the expense-statement summary.
constexpr qint64 kProtectedTypes[] = {5,    110,  130,  131,  1001, 1003, 1004, 1005, 1006, 1007,
                                      1008, 1009, 1010, 1011, 1023, 1025, 1033, 2029, 1043};

} // namespace

ListQuery groupList()
{
    return {QStringLiteral("SELECT KhadamatGroupID, KhadamatGroup FROM KhadamatGroup"),
            {},
            QStringLiteral("KhadamatGroupID")};
}

ListQuery typeList(qint64 groupId)
{
    // The captions are bound as parameters and chosen by CASE: Cash = 1 gives the :cash text, and
    // any other value, NULL included, gives :other. The CAST gives the bound text a definite type
    // in the result and limits a caption to 20 characters.
    return {QStringLiteral("SELECT KhadamatTypeId, Text, "
                           "CASE WHEN Cash = 1 THEN CAST(:cash AS VARCHAR(20)) ELSE CAST(:other AS VARCHAR(20)) END "
                           "AS Kind, "
                           "CASE WHEN Active = 1 THEN CAST(:active AS VARCHAR(20)) ELSE CAST(:inactive AS VARCHAR(20)) "
                           "END AS Active "
                           "FROM KhadamatType WHERE KhadamatGroupID = :group"),
            {{QStringLiteral(":cash"), QStringLiteral("نقدی")},
             {QStringLiteral(":other"), QStringLiteral("غیرنقدی")},
             {QStringLiteral(":active"), QStringLiteral("فعال")},
             {QStringLiteral(":inactive"), QStringLiteral("غیرفعال")},
             {QStringLiteral(":group"), groupId}},
            QStringLiteral("KhadamatTypeId")};
}

bool loadType(db::Database &database, qint64 id, Type *type)
{
    // Without a row *type keeps what the caller put in it. As in typeList, a flag counts as set
    // only when it is 1, so NULL reads as false.
    QSqlQuery q =
        database.exec(QStringLiteral("SELECT Text, Cash, Active FROM KhadamatType WHERE KhadamatTypeId = ?"), {id});
    if (!q.next())
        return false;
    type->text = q.value(0).toString();
    type->cash = q.value(1).toInt() == 1;
    type->active = q.value(2).toInt() == 1;
    return true;
}

qint64 insertType(db::Database &database, qint64 groupId, const Type &type, const QString &formName)
{
    db::Transaction tx(database);
    // Taken once, so CreateInfo and EditInfo of a new row are identical.
    const QString stamp = TLib::UserInfo();
    const qint64 id = db::insertWithNewKey(
        database, QStringLiteral("KhadamatTypeId"), QStringLiteral("KhadamatType"), [&](qint64 key) {
            database.exec(QStringLiteral("INSERT INTO KhadamatType (KhadamatTypeId, Text, KhadamatGroupID, Cash, "
                                         "Active, CreateInfo, EditInfo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {key, type.text, groupId, type.cash ? 1 : 0, type.active ? 1 : 0, stamp, stamp});
        });
    // Written after the insert, because the entry carries the new id.
    LogData::write(database, {.Work = QStringLiteral("ثبت بابت ") + QString::number(id),
                              .Cmnt = type.text,
                              .TableName = QStringLiteral("KhadamatType"),
                              .TableIdName = QStringLiteral("KhadamatTypeId"),
                              .TableIdValue = id,
                              .FormName = formName,
                              .ActionName = QStringLiteral("aSave")});
    tx.commit();
    return id;
}

void updateType(db::Database &database, qint64 id, const Type &type, const QString &formName)
{
    db::Transaction tx(database);
    Type before;
    // Has to come before the UPDATE, or the log would give the new text as the previous one. The
    // result is not tested here; a missing row is left to updateShownRow.
    loadType(database, id, &before);
    updateShownRow(
        database,
        QStringLiteral("UPDATE KhadamatType SET Text = ?, Cash = ?, Active = ?, EditInfo = ? WHERE KhadamatTypeId = ?"),
        {type.text, type.cash ? 1 : 0, type.active ? 1 : 0, TLib::UserInfo(), id});
    LogData::write(database, {.Work = QStringLiteral("ویرایش بابت ") + QString::number(id),
                              .Cmnt = ListData::previousValueComment(before.text),
                              .TableName = QStringLiteral("KhadamatType"),
                              .TableIdName = QStringLiteral("KhadamatTypeId"),
                              .TableIdValue = id,
                              .FormName = formName,
                              .ActionName = QStringLiteral("aSave")});
    tx.commit();
}

SaveOutcome saveType(db::Database &database, qint64 id, qint64 groupId, const Type &type, const QObject *form)
{
    // The log records the form by its object name; without a form the name is empty.
    const QString formName = form ? form->objectName() : QString();
    return saveInTransaction(database, form, QString(), [&](db::Database &conn) {
        // An id of 0 means a new type, and groupId counts only then. The id returned from here
        // becomes the key of the outcome.
        if (id == 0)
            return insertType(conn, groupId, type, formName);
        updateType(conn, id, type, formName);
        return id;
    });
}

bool isProtectedType(qint64 id)
{
    // Searches the list from end to end, so its order is free. The ids are in fact not sorted:
    // 2029 stands before 1043, which rules out a binary search.
    return std::find(std::begin(kProtectedTypes), std::end(kProtectedTypes), id) != std::end(kProtectedTypes);
}

void deleteType(db::Database &database, qint64 id, const QString &formName)
{
    // Tested before the transaction opens, so a protected type is refused without touching the
    // database.
    if (isProtectedType(id))
        throw ListData::Refused("the program books this service type by its id");
    db::Transaction tx(database);
    Type before;
    // The log entry names the deleted type by its text, which can no longer be read after the
    // DELETE.
    loadType(database, id, &before);
    // Throwing here, ahead of the log, keeps an entry from being written for a deletion that did
    // not take place.
    if (database.exec(QStringLiteral("DELETE FROM KhadamatType WHERE KhadamatTypeId = ?"), {id}).numRowsAffected() == 0)
        throw ListRowGone("the service type was deleted meanwhile");
    LogData::write(database, {.Work = QStringLiteral("حذف بابت ") + before.text,
                              .Cmnt = {},
                              .TableName = QStringLiteral("KhadamatType"),
                              .TableIdName = QStringLiteral("KhadamatTypeId"),
                              .TableIdValue = id,
                              .FormName = formName,
                              .ActionName = QStringLiteral("aDelete")});
    tx.commit();
}

QString folderTypeName(db::Database &database, qint64 folderTypeId)
{
    // Serves both the title of the link dialog and the log entry of a removed link.
    return database.scalar(QStringLiteral("SELECT FolderType FROM FolderType WHERE FolderTypeId = ?"), {folderTypeId})
        .toString();
}

ListQuery folderTypeGroupList(qint64 folderTypeId)
{
    // The LEFT JOIN keeps a link in the list, with an empty name, even when its group no longer
    // exists. KhadamatGroupId has to stay the first column, because the dialog searches column 0
    // for it.
    return {QStringLiteral("SELECT f.KhadamatGroupId, g.KhadamatGroup FROM FolderTypeKhadamat f "
                           "LEFT JOIN KhadamatGroup g ON g.KhadamatGroupID = f.KhadamatGroupId "
                           "WHERE f.FolderTypeId = :type"),
            {{QStringLiteral(":type"), folderTypeId}},
            QStringLiteral("KhadamatGroupId")};
}

namespace {
// Works on the caller's open transaction, so the test and the write that follows it belong
// together.
bool hasGroup(db::Database &database, qint64 folderTypeId, qint64 groupId)
{
    return database
               .scalar(QStringLiteral("SELECT COUNT(*) FROM FolderTypeKhadamat WHERE FolderTypeId = ? AND "
                                      "KhadamatGroupId = ?"),
                       {folderTypeId, groupId})
               .toLongLong() > 0;
}
} // namespace

bool addFolderTypeGroup(db::Database &database, qint64 folderTypeId, qint64 groupId)
{
    db::Transaction tx(database);
    // An existing link is not an error: false tells the caller that nothing was added, and the
    // transaction ends without a commit.
    if (hasGroup(database, folderTypeId, groupId))
        return false;
    database.exec(
        QStringLiteral("INSERT INTO FolderTypeKhadamat (FolderTypeId, KhadamatGroupId, CreateInfo) VALUES (?, ?, ?)"),
        {folderTypeId, groupId, TLib::UserInfo()});
    tx.commit();
    return true;
}

bool removeFolderTypeGroup(db::Database &database, qint64 folderTypeId, qint64 groupId, const QString &groupText,
                           const QString &formName)
{
    db::Transaction tx(database);
    // A link already removed elsewhere gives false, with no log entry for a removal that this call
    // did not make.
    if (!hasGroup(database, folderTypeId, groupId))
        return false;
    database.exec(QStringLiteral("DELETE FROM FolderTypeKhadamat WHERE FolderTypeId = ? AND KhadamatGroupId = ?"),
                  {folderTypeId, groupId});
    // The entry is filed under the case-file type's id. The group appears by the text the caller
    // passed in, while the type's name is read from the database here.
    LogData::write(database, {.Work = QStringLiteral("حذف گروه خدمت") + groupText + QStringLiteral(" از نوع پرونده") +
                                      folderTypeName(database, folderTypeId),
                              .Cmnt = QString::number(folderTypeId),
                              .TableName = QStringLiteral("FolderTypeKhadamat"),
                              .TableIdName = QStringLiteral("FolderTypeId"),
                              .TableIdValue = folderTypeId,
                              .FormName = formName,
                              .ActionName = QStringLiteral("aDelete")});
    // Makes the deletion and its log entry final together; if writing the log throws, this line is
    // not reached and the link stays.
    tx.commit();
    return true;
}

} // namespace KhadamatData

} // namespace foundation
