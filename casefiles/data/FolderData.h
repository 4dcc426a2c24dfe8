#pragma once
// Case files (Folder) and their persons as the registration screens need them: the next free
// number, the duplicate look-ups, the lists of possibly duplicate case files and persons, and
// the save of a new case file with its first person. Every value is bound; a contains-match
// escapes "%" and "_" in the typed text. Database errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"

#include <QString>
#include <QVariantMap>
#include <optional>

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

// A new case file and its first person as the registration dialog types them: texts as typed,
// numbers and choices' keys none when empty.
struct FolderNewRow
{
    std::optional<qint64> FolderId;
    QString ErjaeeNumber;
    QString PazireshDate;
    QString Name;
    QString Family;
    QString FatherName;
    QString BirthDate;
    QString IdCertNo;
    QString NatCode;
    std::optional<qint64> Sex;
    std::optional<qint64> Sayyed; // the case file's and the person's
    std::optional<qint64> Married;
    std::optional<qint64> BirthCityId;
    std::optional<qint64> GradeId;
    QString GradeReshteh;
    std::optional<qint64> JobId;
    std::optional<qint64> Sarparast; // none: "no"
    std::optional<qint64> FamilyTypeId;
    std::optional<qint64> Mostamribegir;
    std::optional<qint64> InsuranceId; // the case file's and the person's
    std::optional<qint64> SecondaryInsuranceId;
    std::optional<qint64> MentalConditionId;
    std::optional<qint64> PhysicalConditionId;
    std::optional<qint64> MilitaryStateId;
    std::optional<qint64> IsDead; // 1 deceased: only then the death date and cause are stored
    QString DeathDate;
    std::optional<qint64> DeathReasonId;
    std::optional<qint64> FolderTypeId;
    std::optional<qint64> FolderGroupTitleId;
    QString EmdadCode;
    std::optional<qint64> DarsadMosharekat;
    std::optional<qint64> DalileOzviatId;
    std::optional<qint64> ZamaneMorajeeId;
    std::optional<qint64> FinancialSituationId;
    std::optional<qint64> AmountMonth;
    std::optional<qint64> BoysNo;
    std::optional<qint64> GirlsNo;
    std::optional<qint64> HomeStateId;
    std::optional<qint64> RentAmount;
    std::optional<qint64> CountryId;
    std::optional<qint64> BankId; // the account is the person's too
    QString BankNumber;
    QString BankSheba;
    QString BankOwner;
    std::optional<qint64> BankRelationId;
    QString FolderMobile; // the person's mobile too
    QString HomeTel;
    QString PostalCode;
    std::optional<qint64> OstanId;
    std::optional<qint64> CityId;
    std::optional<qint64> AreaId;
    QString HomeAddress;
    QString Description;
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
    // The typed case file as its two rows: a new case file starts inactive, updated `today`, its
    // first person active; both stamped `stamp` as created and edited.
    static NewCaseFile newCaseFile(const FolderNewRow &row, const QString &stamp, const QString &today);

private:
    db::Database &m_db;
};

} // namespace casefiles
