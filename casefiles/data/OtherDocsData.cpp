/*
 * Lists, stores and removes the extra documents of a case file's members, each a row in OtherDocs
 * that can have a stored file beside it. save first settles the extension from the chosen file,
 * then inserts or updates the row, writes the audit entry and lastly stores the file through
 * storeFile. remove logs, deletes the row and has the file deleted after the commit. The extension
 * ties row and file together: it decides how the file is stored and which stored file is to be
 * deleted.
 */
#include "casefiles/data/OtherDocsData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <stdexcept>

namespace casefiles {

namespace {

const QString kTable = QStringLiteral("OtherDocs");
const QString kKey = QStringLiteral("OtherDocId");
const QString kPic = QStringLiteral("Pic");

LogData::LogEntry entry(const QString &work, const QString &cmnt, qint64 id, const QObject *form,
                        const QString &actionName)
{
    return {.Work = work,
            .Cmnt = cmnt,
            .TableName = kTable,
            .TableIdName = kKey,
            .TableIdValue = id,
            .FormName = form ? form->objectName() : QString(),
            .ActionName = actionName};
}

// The file of the row, stored in the open transaction: a picture or an attachment.
void storeFile(const OtherDoc &doc, qint64 id)
{
    QString why;
    bool ok = false;
    if (OtherDocsData::isPicture(doc.Extention)) {
        const QImage picture(doc.sourceFile, "JPG");
        // A picture that cannot be loaded leaves ok false and fills why, so it ends in the same
        // throw as a failed store.
        if (picture.isNull())
            why = QStringLiteral("not a JPEG picture: ") + doc.sourceFile;
        else
            ok = TLib::SavePic(picture, kTable, kPic, kKey, id, false, &why);
    } else {
        ok = TLib::SaveFile(doc.sourceFile, kTable, kPic, kKey, id, false, &why);
    }
    if (!ok)
        throw std::runtime_error(why.toStdString());
}

} // namespace

namespace OtherDocsData {

bool isPicture(const QString &extension)
{
    // The comparison is exact: .JPG and .jpeg do not match and are stored as attachments.
    return extension == QLatin1String(".jpg");
}

ListQuery list(qint64 folderId)
{
    // The folder is that of the document's person, so a document without a person does not appear.
    // SUBSTR from 2 drops the dot: .pdf gives fileType pdf.
    return {QStringLiteral("SELECT d.OtherDocId, d.Person_Code, d.Title, d.Pic, d.Extention, d.CreatInfo, "
                           "d.EditInfo, d.Description, p.Name || ' ' || p.Family AS Shakhs, "
                           "SUBSTR(d.Extention, 2) AS fileType FROM OtherDocs d LEFT OUTER JOIN Person p "
                           "ON p.Person_Code = d.Person_Code WHERE p.FolderId = :FolderId"),
            {{QStringLiteral(":FolderId"), folderId}},
            kKey};
}

SaveOutcome save(db::Database &database, const OtherDoc &given, qint64 folderId, const QObject *form,
                 const QString &actionName)
{
    // The stored file is named by the chosen file's own extension; the row must say the same or
    // the document cannot be opened.
    OtherDoc doc = given;
    // Without a chosen file the caller's extension is kept, so a change of title alone must pass
    // the stored one along, or the row's extension changes without its file.
    if (!doc.sourceFile.isEmpty()) {
        const QString suffix = QFileInfo(doc.sourceFile).suffix();
        // Only the part after the last dot counts: report.tar.gz gives .gz. A name without a dot
        // gives an empty extension, not a lone dot.
        doc.Extention = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    }
    return saveInTransaction(database, form, QStringLiteral("مدرک"), [&](db::Database &d) -> qint64 {
        const QString stamp = TLib::UserInfo();
        const QString folder = QString::number(folderId);
        const QString member = doc.Person_Code ? QString::number(*doc.Person_Code) : QString();
        const QVariant person = doc.Person_Code ? QVariant(*doc.Person_Code) : QVariant();
        qint64 id = doc.OtherDocId;
        // An id of 0 stands for a document not stored yet.
        if (id == 0) {
            id = db::insertWithNewKey(d, kKey, kTable, [&](qint64 key) {
                d.exec(QStringLiteral("INSERT INTO OtherDocs (OtherDocId, Person_Code, Title, Extention, CreatInfo, "
                                      "EditInfo) VALUES (?, ?, ?, ?, ?, ?)"),
                       {key, person, doc.Title, doc.Extention, stamp, stamp});
            });
            LogData::write(d, entry(QStringLiteral("ثبت سایر مدرک به شماره ") + QString::number(id) +
                                        QStringLiteral(" در پرونده ") + folder,
                                    member, id, form, actionName));
        } else {
            // Read before the update overwrites it, since the old extension is needed to find the
            // replaced file. The read also shows whether the row still exists.
            QSqlQuery old = d.exec(QStringLiteral("SELECT Extention FROM OtherDocs WHERE OtherDocId = ?"), {id});
            if (!old.next())
                throw std::runtime_error("the document was removed meanwhile");
            const QString oldExtension = old.value(0).toString();
            d.exec(QStringLiteral("UPDATE OtherDocs SET Person_Code = ?, Title = ?, Extention = ?, EditInfo = ? "
                                  "WHERE OtherDocId = ?"),
                   {person, doc.Title, doc.Extention, stamp, id});
            LogData::write(d, entry(QStringLiteral("ویرایش سایر مدرک به شماره ") + QString::number(id) +
                                        QStringLiteral(" در پرونده ") + folder,
                                    member, id, form, actionName));
            // A file of another type replaces the stored one under another name.
            if (!doc.sourceFile.isEmpty() && oldExtension != doc.Extention)
                TLib::deleteStoredFileAfterCommit(kTable, kPic, {{kKey, id}}, oldExtension);
        }
        // Comes last because it needs the id, which a new row has only after its insert. With no
        // file chosen, the stored one is left as it is.
        if (!doc.sourceFile.isEmpty())
            storeFile(doc, id);
        return id;
    });
}

SaveOutcome remove(db::Database &database, qint64 otherDocId, qint64 folderId, const QObject *form,
                   const QString &actionName)
{
    return saveInTransaction(database, form, QStringLiteral("امکان حذف وجود ندارد."), [&](db::Database &d) -> qint64 {
        QSqlQuery row =
            d.exec(QStringLiteral("SELECT Title, Extention FROM OtherDocs WHERE OtherDocId = ?"), {otherDocId});
        if (!row.next())
            return otherDocId; // removed meanwhile: nothing left to do
        // Title and extension must be read before the DELETE: the audit texts need the one, the
        // file's removal the other.
        const QString title = row.value(0).toString();
        const QString extension = row.value(1).toString();
        const QString folder = QString::number(folderId);
        LogData::write(d, entry(QStringLiteral("حذف سایر اسناد") + title + QStringLiteral(" از پرونده ") + folder,
                                QString(), otherDocId, form, actionName));
        // A second entry for the same removal: the case file's number is its comment here, whereas
        // the first has it in the text.
        LogData::write(d, entry(QStringLiteral("حذف سایر مدارک پرونده") + title, folder, otherDocId, form, actionName));
        d.exec(QStringLiteral("DELETE FROM OtherDocs WHERE OtherDocId = ?"), {otherDocId});
        TLib::deleteStoredFileAfterCommit(kTable, kPic, {{kKey, otherDocId}}, extension);
        return otherDocId;
    });
}

} // namespace OtherDocsData

} // namespace casefiles
