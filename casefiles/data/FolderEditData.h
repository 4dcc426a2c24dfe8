#pragma once
// The main data of an existing case file: its row as the main-data editor shows it, the
// persons it may name as contact, and the save. Database errors are thrown as db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

// The case file's main data as the editor shows and stores it: texts as typed, numbers and
// choices' keys none when empty.
struct FolderEditRow
{
    std::optional<qint64> FolderId; // shown only
    QString ErjaeeNumber;
    QString PazireshDate;
    QString UpdateDate; // left empty: the stored date stays
    std::optional<qint64> FolderTypeId;
    std::optional<qint64> MainPersonId;
    std::optional<qint64> CountryId;
    std::optional<qint64> Sayyed;
    std::optional<qint64> BoysNo;
    std::optional<qint64> GirlsNo;
    std::optional<qint64> Mostamribegir;
    std::optional<qint64> FolderGroupTitleId;
    std::optional<qint64> DarsadMosharekat;
    std::optional<qint64> DalileOzviatId;
    std::optional<qint64> ZamaneMorajeeId;
    std::optional<qint64> FinancialSituationId;
    std::optional<qint64> AmountMonth;
    std::optional<qint64> InsuranceId;
    std::optional<qint64> BankId;
    QString BankNumber;
    QString BankSheba;
    QString BankOwner;
    std::optional<qint64> BankRelationId;
    std::optional<qint64> HomeStateId;
    std::optional<qint64> RentAmount;
    std::optional<qint64> RahnAmount;
    QString HomeTel;
    QString FolderMobile; // the contact's, shown only
    QString PostalCode;
    std::optional<qint64> OstanId;
    std::optional<qint64> CityId;
    std::optional<qint64> AreaId;
    QString HomeAddress;
    QString Description;
    QString Name;   // the contact's
    QString Family; // the contact's
};

namespace FolderEditData {

// The Folder columns the editor shows and stores (FolderId is shown only).
const QStringList &columns();
// The case file's row (FolderId included); empty when there is none.
QVariantMap load(db::Database &database, qint64 folderId);
// The case file's row typed; none when there is none.
std::optional<FolderEditRow> read(db::Database &database, qint64 folderId);

// The case file's persons: (Person_Code, first name + " " + family name), in code order.
QList<QPair<qint64, QString>> contacts(db::Database &database, qint64 folderId);

// The audit text of a contact change (names empty when there was no contact).
QString contactChangeWork(qint64 folderId, const QString &formerName, const QString &newName);

// Changes the row to `values` (columns() except FolderId; a column left out keeps its value),
// logs a change of MainPersonId naming both people, logs the edit and sets SyncState 2, all in
// one transaction.
void save(db::Database &database, qint64 folderId, const QVariantMap &values, const QString &newContactName,
          const QString &formName, const QString &actionName);
// The row shown by the editor changed as above; `stamp` the user's edit stamp.
void save(db::Database &database, const FolderEditRow &row, const QString &stamp, const QString &newContactName,
          const QString &formName, const QString &actionName);

} // namespace FolderEditData

} // namespace casefiles
