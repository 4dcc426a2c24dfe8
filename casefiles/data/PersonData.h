#pragma once
// The save of one person of a case file with the rules that go with it (PersonRules): one head
// per case file, the upload state, the contact columns of the case file, and the audit rows.
// Everything is one transaction: a failure anywhere leaves every row as it was and is thrown
// as db::DbError.

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Database;
}

namespace casefiles {

struct PersonSave
{
    qint64 folderId = 0;
    qint64 personCode = -1;   // -1: a new person
    QVariantMap columns;      // the typed Person columns (no key, no case file)
    qint64 headAtOpening = 0; // the case file's head when the editor opened, 0 when none
    QStringList changeLogs;   // audit texts of the changed choices of an existing person
    QString stamp;
    QString formName;
    QString actionName;
};

namespace PersonData {

// Stores the person; returns its Person_Code. A new person gets the greatest code plus one,
// Deleted and Sarparast 0 unless given, SyncState 1; a changed one SyncState 2. Made head while
// another was head at opening: the former head's change is logged and every other head flag
// of the case file is taken. The case file gets SyncState 2 when a head flag of another person
// was taken or its contact columns were copied from this person.
qint64 save(db::Database &database, PersonSave person);

// The in-family states: (InFamilyStateId, InFamilyStateName) in key order.
QList<QPair<int, QString>> inFamilyStates(db::Database &database);
// "name family" of the person, or "" when there is none (code 0 included).
QString fullName(db::Database &database, qint64 personCode);
// The case-file number of another person with this national code (excluding `ownCode`), 0 when none.
qint64 folderOfNationalCode(db::Database &database, const QString &natCode, qint64 ownCode);

} // namespace PersonData

} // namespace casefiles
