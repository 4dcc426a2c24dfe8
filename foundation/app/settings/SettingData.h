#pragma once
// The rows of table Setting that the settings screen edits, and the records of its tabs: each
// member is named as its row (SettingName); a switch is on when its row says "1".

#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class QObject;
namespace db {
class Database;
}

namespace foundation {

// The required-field switches of the case-file editors.
struct FolderSwitches
{
    bool F_ErjaeeRequire = false, F_CountryRequire = false, F_SayyedRequire = false, F_BoyNoRequire = false,
         F_GirlNoRequire = false, F_MostamariBegirRequire = false, F_BankNumberRequire = false,
         F_MonthAmountRequire = false, F_FinancialTypeRequire = false, F_ZamanMorajeeRequire = false,
         F_DalilOzviatRequire = false, F_DarsadMosharekatRequire = false, F_FolderGroupTitleRequire = false,
         F_InsuranceRequire = false, F_HomeStateRequire = false, F_HomeTelRequire = false, F_CellRequire = false,
         F_CodePostiRequire = false, F_OstanRequire = false, F_CityRequire = false, F_AreaRequire = false,
         F_AddressRequire = false, F_ShebaRequire = false;
};

// The required-field switches of the person editors.
struct PersonSwitches
{
    bool P_ActiveRequire = false, P_SarparastRequire = false, P_RoleRequire = false, P_NameRequire = false,
         P_FamilyRequire = false, P_FatherNameRequire = false, P_BirthDateRequire = false, P_IdCertNoRequire = false,
         P_NatCodeRequire = false, P_SexRequire = false, P_SayyedRequire = false, P_MarriedRequire = false,
         P_BirthPlaceRequire = false, P_JobRequire = false, P_GradeRequire = false, P_EmdadRequire = false,
         P_InsuranceRequire = false, P_SecoundInsurancRequire = false, P_BankNumberRequire = false,
         P_ShebaRequire = false, P_MentalRequire = false, P_PhysicalRequire = false, P_MilitaryRequire = false,
         P_CellRequire = false, P_DeathRequire = false;
};

struct GeneralSettings
{
    bool ShowGetBackupDialog = false;
    QString OtherPersonFolderId; // the case file of the persons without one; empty: none
};

// The accounting link as stored; the password is kept as typed.
struct AccountingSettings
{
    QString Parsian_InstanceName;
    QString Parsian_UserName;
    QString Parsian_Password;
    QString Parsian_DBName;
    bool Parsian_AnbarActive = false;
};

namespace SettingData {

using Row = std::pair<QString, QString>; // SettingName, SettingValue

// SettingName -> SettingValue of every row. Throws db::DbError.
QHash<QString, QString> values(db::Database &database);

// Writes the values in one transaction: a row is updated, or inserted when it is missing. A
// failure writes nothing and is in the error log under `form`.
SaveOutcome store(db::Database &database, const QList<Row> &rows, const QObject *form);

// Whether a case file of that number exists.
bool folderExists(db::Database &database, qint64 folderId);

} // namespace SettingData

} // namespace foundation
