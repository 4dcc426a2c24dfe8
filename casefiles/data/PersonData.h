#pragma once
// The save of one person of a case file with the rules that go with it (PersonRules): one head
// per case file, the upload state, the contact columns of the case file, and the audit rows.
// Everything is one transaction: a failure anywhere leaves every row as it was and is thrown
// as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

// The Person columns the person editor shows and stores: texts as typed, choices' keys none
// when not chosen.
struct PersonRow
{
    std::optional<qint64> Deleted;   // none: the stored flag stays (0 for a new person)
    std::optional<qint64> Sarparast; // none: as Deleted
    std::optional<qint64> FamilyTypeId;
    QString Name;
    QString Family;
    QString FatherName;
    QString BirthDate;
    QString IdCertNo;
    QString NatCode;
    std::optional<qint64> Sex;
    std::optional<qint64> Sayyed;
    std::optional<qint64> Married;
    std::optional<qint64> BirthCityId;
    std::optional<qint64> JobId;
    std::optional<qint64> MilitaryStateId;
    QString EmdadCode;
    std::optional<qint64> InsuranceId;
    std::optional<qint64> SecondaryInsuranceId;
    std::optional<qint64> BankId;
    QString BankNumber;
    QString BankCard;
    std::optional<qint64> MentalConditionId;
    std::optional<qint64> PhysicalConditionId;
    std::optional<qint64> GradeId;
    QString GradeReshteh;
    QString Cell;
    std::optional<qint64> IsDead; // 1 deceased; else stored as 0, without death date or cause
    QString DeathDate;
    std::optional<qint64> DeathReasonId;
    std::optional<qint64> InFamilyStateId;
    QString Description;
};

struct PersonSave
{
    qint64 folderId = 0;
    qint64 personCode = -1; // -1: a new person
    PersonRow row;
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

// The stored person, flags as stored (none when empty); none when there is no such person.
std::optional<PersonRow> read(db::Database &database, qint64 personCode);

// The in-family states: (InFamilyStateId, InFamilyStateName) in key order.
QList<QPair<int, QString>> inFamilyStates(db::Database &database);
// "name family" of the person, or "" when there is none (code 0 included).
QString fullName(db::Database &database, qint64 personCode);
// The case-file number of another person with this national code (excluding `ownCode`), 0 when none.
qint64 folderOfNationalCode(db::Database &database, const QString &natCode, qint64 ownCode);

} // namespace PersonData

} // namespace casefiles
