#pragma once
// Case files (Folder) and their persons as the registration screens need them: the next free
// number, the duplicate look-ups, the lists of possibly duplicate case files and persons, and
// the save of a new case file with its first person. Every value is bound; a contains-match
// escapes "%" and "_" in the typed text. Database errors are thrown as db::DbError.

#include "foundation/core/data/ListQuery.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Database;
}

namespace casefiles {

// A new case file and its first person, as column name -> value. The save fills the person's
// Person_Code and FolderId, Folder.SyncState and Folder.MainPersonId.
struct NewCaseFile
{
    QVariantMap folder; // FolderId included
    QVariantMap person;
};

class FolderData
{
public:
    explicit FolderData(db::Database &database) : m_db(database) {}

    // Greatest FolderId plus one (1 for an empty table).
    qint64 nextFolderId();
    bool folderExists(qint64 folderId);

    // Duplicate look-ups. `ownFolder` is the case-file number being typed: rows of it are not
    // duplicates (0 when no valid number is typed: every row counts).
    // FolderId of the first person (lowest Person_Code) with this national code; 0 when none.
    qint64 folderOfNationalCode(const QString &natCode);
    // A person whose Name contains `name` and Family contains `family`, outside ownFolder.
    bool nameElsewhere(const QString &name, const QString &family, qint64 ownFolder);
    bool mobileElsewhere(const QString &cell, qint64 ownFolder);
    bool homeTelElsewhere(const QString &homeTel, qint64 ownFolder);

    // Lists of possibly duplicate case files: mode 0 family contains `text` and first name
    // contains `name`, 1 home telephone contains `text`, 2 mobile contains `text`. Persons:
    // mode 0 names as above, 1 mobile contains `text`. An empty text or another mode: no rows.
    static ListQuery sameFolders(int mode, const QString &text, const QString &name);
    static ListQuery samePersons(int mode, const QString &text, const QString &name);

    // Stores the case file, its first person (Person_Code = greatest plus one, taken inside the
    // save and retried on a collision), an audit row for each, then the case file's SyncState 1
    // and MainPersonId, all in one transaction: on any failure nothing is stored and the error
    // is thrown. Returns the new Person_Code.
    qint64 insertNew(NewCaseFile file, const QString &formName, const QString &actionName);

private:
    db::Database &m_db;
};

} // namespace casefiles
