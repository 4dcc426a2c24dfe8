/*
 * Runs one set of statements against two scan tables, with a ScanOwner supplying the table, the
 * owner column and the owner's number. A scan is addressed by owner and PicTypeId together, and
 * the same pair identifies its picture in the file store. store and remove work inside
 * saveInTransaction and give up by throwing from their lambda.
 */
#include "casefiles/data/ScanData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Product.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Database.h"

#include <stdexcept>

namespace casefiles {

// The table and column names are literals here because the statements below join them into the SQL
// as text; only the owner's number is bound.
ScanOwner ScanOwner::folder(qint64 folderId)
{
    return {QStringLiteral("FolderPic"), QStringLiteral("FolderId"), folderId, QStringLiteral(" از نامه پرونده")};
}

ScanOwner ScanOwner::person(qint64 personCode)
{
    return {QStringLiteral("PersonPic"), QStringLiteral("Person_Code"), personCode, QStringLiteral(" از شخص")};
}

namespace {

// store and remove must name the picture by the same pair, or a removal would look for a file that
// was stored under another key.
QList<TLib::TIDValue> keys(const ScanOwner &o, int picTypeId)
{
    return {{o.ownerColumn, o.owner}, {QStringLiteral("PicTypeId"), picTypeId}};
}

} // namespace

namespace ScanData {

// The left join keeps a scan whose type is missing from PicType, with a null type name. The alias
// OwnerId gives both tables the same result columns.
ListQuery list(const ScanOwner &o)
{
    const QString sql = QStringLiteral("SELECT s.") + o.ownerColumn +
                        QStringLiteral(" AS OwnerId, s.PicTypeId, s.Pic, s.CreateInfo, s.EditInfo, t.PicType FROM ") +
                        o.table + QStringLiteral(" s LEFT OUTER JOIN PicType t ON t.PicTypeId = s.PicTypeId WHERE s.") +
                        o.ownerColumn + QStringLiteral(" = :Owner ORDER BY s.PicTypeId");
    return {sql, {{QStringLiteral(":Owner"), o.owner}}, QStringLiteral("PicTypeId")};
}

SaveOutcome store(const ScanOwner &o, int picTypeId, const QImage &picture, const QObject *form)
{
    return saveInTransaction(form, QStringLiteral("مدرک"), [&](db::Database &d) -> qint64 {
        // An empty picture would remove the stored file: a scan that did not load keeps the old one.
        if (picture.isNull())
            throw TLib::SaveRefusal(NoPicture);
        const QString where = QStringLiteral(" WHERE ") + o.ownerColumn + QStringLiteral(" = ? AND PicTypeId = ?");
        // A new row carries this stamp as both CreateInfo and EditInfo; a later save replaces
        // EditInfo alone, so the first stamp survives.
        const QString stamp = TLib::UserInfo();
        if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + o.table + where, {o.owner, picTypeId}).toLongLong() > 0)
            d.exec(QStringLiteral("UPDATE ") + o.table + QStringLiteral(" SET EditInfo = ?") + where,
                   {stamp, o.owner, picTypeId});
        else
            d.exec(QStringLiteral("INSERT INTO ") + o.table + QStringLiteral(" (") + o.ownerColumn +
                       QStringLiteral(", PicTypeId, CreateInfo, EditInfo) VALUES (?, ?, ?, ?)"),
                   {o.owner, picTypeId, stamp, stamp});
        QString why;
        // Throwing keeps the row written above from being committed without its picture.
        if (!TLib::SavePic(picture, o.table, QStringLiteral("Pic"), keys(o, picTypeId), false, &why))
            throw std::runtime_error(why.toStdString());
        return picTypeId;
    });
}

SaveOutcome remove(const ScanOwner &o, int picTypeId, const QString &typeName, const QObject *form,
                   const QString &actionName)
{
    return saveInTransaction(form, QStringLiteral("امکان حذف وجود ندارد."), [&](db::Database &d) -> qint64 {
        d.exec(QStringLiteral("DELETE FROM ") + o.table + QStringLiteral(" WHERE ") + o.ownerColumn +
                   QStringLiteral(" = ? AND PicTypeId = ?"),
               {o.owner, picTypeId});
        // The audit row is keyed by the owner, not by the document type, which appears in the text
        // only.
        LogData::write(d, {.Work = QStringLiteral("حذف مدرک ") + typeName + o.removedFrom + QString::number(o.owner),
                           .Cmnt = {},
                           .TableName = o.table,
                           .TableIdName = o.ownerColumn,
                           .TableIdValue = o.owner,
                           .FormName = form ? form->objectName() : QString(),
                           .ActionName = actionName});
        // A deleted file cannot be rolled back, so it must outlive a transaction that fails.
        TLib::deleteStoredFileAfterCommit(o.table, QStringLiteral("Pic"), keys(o, picTypeId), prjVars::PicExtension);
        return picTypeId;
    });
}

} // namespace ScanData

} // namespace casefiles
