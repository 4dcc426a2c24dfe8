#include "casefiles/data/FolderData.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/TextFold.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace casefiles {

namespace {

const QString SavedText = QStringLiteral("ثبت اطلاعات شخصي پرونده ");

// Rows of the typed case file are not duplicates of it; persons without a case file are.
QString outside(const QString &column)
{
    return QStringLiteral(" AND (%1 IS NULL OR %1 <> ?)").arg(column);
}

const QString NoRows = QStringLiteral(" WHERE 1 = 0");

// Duplicates are compared as the searches compare: on the folded twins, with the typed text
// folded alike, so a name pasted with Persian yeh and keheh finds one stored with the Arabic
// letters. A zero-width non-joiner is dropped on both sides: "علی‌رضا" and "علیرضا" are one name.
const QChar Zwnj(0x200C);

QString dupColumn(const QString &column)
{
    return QStringLiteral("REPLACE(COALESCE(%1, ''), '%2', '')").arg(db::foldedName(column), Zwnj);
}

QString dupPattern(const QString &typed)
{
    return db::likeContains(db::foldText(typed).remove(Zwnj));
}

} // namespace

qint64 FolderData::nextFolderId()
{
    return db::maxPlusOne(m_db, QStringLiteral("FolderId"), QStringLiteral("Folder"));
}

bool FolderData::folderExists(qint64 folderId)
{
    return m_db.scalar(QStringLiteral("SELECT 1 FROM Folder WHERE FolderId = ?"), {folderId}).isValid();
}

qint64 FolderData::folderOfNationalCode(const QString &natCode)
{
    const QVariant v = m_db.scalar(
        QStringLiteral("SELECT FolderId FROM Person WHERE NatCode = ? ORDER BY Person_Code LIMIT 1"), {natCode});
    return v.isValid() ? v.toLongLong() : 0;
}

bool FolderData::nameElsewhere(const QString &name, const QString &family, qint64 ownFolder)
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Person WHERE ") + dupColumn(QStringLiteral("Family")) +
                    QStringLiteral(" LIKE ?") + db::likeEscape() + QStringLiteral(" AND ") +
                    dupColumn(QStringLiteral("Name")) + QStringLiteral(" LIKE ?") + db::likeEscape() +
                    outside(QStringLiteral("FolderId")) + QStringLiteral(" LIMIT 1"),
                {dupPattern(family), dupPattern(name), ownFolder})
        .isValid();
}

bool FolderData::mobileElsewhere(const QString &cell, qint64 ownFolder)
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Person WHERE Cell = ?") + outside(QStringLiteral("FolderId")) +
                    QStringLiteral(" LIMIT 1"),
                {cell, ownFolder})
        .isValid();
}

bool FolderData::homeTelElsewhere(const QString &homeTel, qint64 ownFolder)
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Folder WHERE HomeTel = ?") + outside(QStringLiteral("FolderId")) +
                    QStringLiteral(" LIMIT 1"),
                {homeTel, ownFolder})
        .isValid();
}

namespace {

// A list in one of its modes: mode 0 family name and first name contain the texts, a later mode
// its column contains the text. An empty text or an unknown mode lists nothing.
ListQuery containsList(const QString &select, const QString &key, const QStringList &modeColumns, int mode,
                       const QString &text, const QString &name)
{
    ListQuery q{select, {}, key};
    if (text.isEmpty() || mode < 0 || mode > modeColumns.size()) {
        q.sql += NoRows;
    } else if (mode == 0) {
        q.sql += QStringLiteral(" WHERE ") + dupColumn(QStringLiteral("Family")) + QStringLiteral(" LIKE :text") +
                 db::likeEscape() + QStringLiteral(" AND ") + dupColumn(QStringLiteral("Name")) +
                 QStringLiteral(" LIKE :name") + db::likeEscape();
        q.params = {{QStringLiteral(":text"), dupPattern(text)}, {QStringLiteral(":name"), dupPattern(name)}};
    } else {
        q.sql += QStringLiteral(" WHERE ") + dupColumn(modeColumns.at(mode - 1)) + QStringLiteral(" LIKE :text") +
                 db::likeEscape();
        q.params = {{QStringLiteral(":text"), dupPattern(text)}};
    }
    return q;
}

} // namespace

ListQuery FolderData::sameFolders(int mode, const QString &text, const QString &name)
{
    return containsList(
        QStringLiteral("SELECT FolderId, Name, Family, PazireshDate, FolderMobile, HomeTel, HomeAddress FROM Folder"),
        QStringLiteral("FolderId"), {QStringLiteral("HomeTel"), QStringLiteral("FolderMobile")}, mode, text, name);
}

ListQuery FolderData::samePersons(int mode, const QString &text, const QString &name)
{
    return containsList(
        QStringLiteral("SELECT FolderId, Person_Code, Name, Family, FatherName, Cell, IdCertNo, NatCode FROM Person"),
        QStringLiteral("Person_Code"), {QStringLiteral("Cell")}, mode, text, name);
}

qint64 FolderData::insertNew(NewCaseFile file, const QString &formName, const QString &actionName)
{
    const qint64 folderId = ValueGuard::folderNo(file.folder.value(QStringLiteral("FolderId")));
    ValueGuard::checkRow(m_db, QStringLiteral("Folder"), file.folder);
    ValueGuard::checkRow(m_db, QStringLiteral("Person"), file.person);
    const QString number = QString::number(folderId);
    file.folder.remove(QStringLiteral("MainPersonId"));
    file.folder.remove(QStringLiteral("SyncState"));

    db::Transaction tx(m_db);
    LogData::write(m_db, {SavedText + number, number, QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId,
                          formName, actionName});
    db::insertRow(m_db, QStringLiteral("Folder"), file.folder);
    file.person.insert(QStringLiteral("FolderId"), folderId);
    const qint64 personCode =
        db::insertWithNewKey(m_db, QStringLiteral("Person_Code"), QStringLiteral("Person"), [&](qint64 key) {
            file.person.insert(QStringLiteral("Person_Code"), key);
            db::insertRow(m_db, QStringLiteral("Person"), file.person);
        });
    const QString code = QString::number(personCode);
    LogData::write(m_db, {SavedText + code, code, QStringLiteral("Person"), QStringLiteral("Person_Code"), personCode,
                          formName, actionName});
    m_db.exec(QStringLiteral("UPDATE Folder SET SyncState = 1, MainPersonId = ? WHERE FolderId = ?"),
              {personCode, folderId});
    tx.commit();
    return personCode;
}

} // namespace casefiles
