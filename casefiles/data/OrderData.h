#pragma once
// Standing payment orders as the order editor reads and writes them. The editor's save writes
// only its own columns: the run's RunNo, LastRunDate and MiladiLastRunDate (and the state's
// DeactivateDate) are never written here, so a run between opening and saving is kept.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/RecordSave.h"

#include <QImage>
#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

// One order: codes and numbers as numbers (none: NULL), texts as texts (empty: NULL). The
// Gregorian twins of the dates (MiladiRunDate, MiladiSartDate, MiladiEndDate) follow the solar
// dates on every save.
struct OrderRecord
{
    std::optional<qint64> OrderId; // none: a new order
    QString OrderCode;
    QString OrderTitle;
    std::optional<qint64> OrderTypeID; // 1 individual, 2 group
    std::optional<qint64> Person_Code;
    QString NationalCode; // the person paid on the general case file
    std::optional<qint64> HasCondition;
    // conditions of a group order; none: does not matter
    std::optional<qint64> FolderStateID;
    std::optional<qint64> FolderTypeID;
    std::optional<qint64> SayyedStateID;
    std::optional<qint64> FinancialStateID;
    std::optional<qint64> MostamribegirID;
    std::optional<qint64> FolderGroupTitleID;
    std::optional<qint64> DalileOzviatStateID;
    std::optional<qint64> ZamaneMorajeeStateID;
    std::optional<qint64> HomeStateID;
    std::optional<qint64> CountryStateID;
    std::optional<qint64> ProvinceStateID;
    std::optional<qint64> CityStateID;
    std::optional<qint64> AreaStateID;
    std::optional<qint64> ActiveNoStart;
    std::optional<qint64> ActiveNoEnd;
    std::optional<qint64> GroupId;
    std::optional<qint64> TagId;
    std::optional<qint64> FolderFirstTypeID;
    // what is paid
    std::optional<qint64> PaymentTypeID; // 1 cash, 2 in kind
    std::optional<qint64> KhadamatTypeID;
    std::optional<qint64> HesabID;
    std::optional<qint64> CreditOrHavaleh; // 1 remittance, 2 credit line, 3 direct payment
    std::optional<qint64> HavalehTypeID;
    std::optional<qint64> CreditTypeID;
    std::optional<qint64> Amount;
    std::optional<qint64> Kala_Code;
    std::optional<qint64> KalaCount;
    QString PaymentDescription;
    // when
    std::optional<qint64> PaymentPeriodTypeID; // 1 once, 2 every period
    std::optional<qint64> DorehTypeID;
    QString RunDate;
    QString StartDate;
    QString EndDate;
    QString WriteDate;
    std::optional<qint64> Active;
    QString CreateInfo;
    QString EditInfo;
    QString Cmnt;
    std::optional<qint64> RunNo; // read only: the runs keep it
};

struct OrderScanChange
{
    enum Kind { Keep, Store, Clear } kind = Keep;
    QImage image; // for Store
};

struct FolderBrief
{
    QString name;
    QString family;
    bool active = false;
};

namespace OrderData {

// The order; none when there is no such order.
std::optional<OrderRecord> read(db::Database &database, qint64 orderId);

// No OrderId: a new order (key max+1, RunNo 0, CreateInfo); otherwise the editor's columns of
// that order. The scan goes with the row: stored or removed only once the row commits. The
// audit row ("ثبت دستور " / "ویرایش دستور " + id) is written in the same transaction.
SaveOutcome save(db::Database &database, const OrderRecord &order, const OrderScanChange &scan, const QObject *form,
                 const QString &actionName);

// Name, family and state of a case file.
std::optional<FolderBrief> folder(db::Database &database, qint64 folderId);

} // namespace OrderData

} // namespace casefiles
