#pragma once
// The month's facility rows and their allocations: the search and the lists, one facility read
// for the allocation and details dialogs, the discount a cost earns, and the writes that keep a
// facility's capacity: an allocation takes its share only while the share is left, a deleted
// allocation gives exactly its share back, each in one transaction with its own row.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct FacilityRow
{
    qint64 TashilatId = 0;
    bool Active = false;
    QString Sazman;
    QString GroupWorkName;
    QString TypeWorkName;
    QString MasterName;
    QString Comment;
    qint64 MosaedatId = 0;
    QString TypeComment;
    QString ZamanPaziresh;
    QString AddrMorajee;
    int Mounth = 0;
    QString Date;
    int Type = 0;
    int Darsad = 0;
    qint64 NumberCounter = 0;
    qint64 PriceCounter = 0;
};

struct FacilitySearch
{
    int month = 0;
    QString year;                   // the current year; rows dated from its first day on
    std::optional<qint64> group;    // GroupWorkId
    std::optional<qint64> typeWork; // TypeWorkId
    // The filter: each non-empty text must occur in its column (taken literally); with any of
    // them the institution's name must not be empty.
    bool filtered = false;
    QString sazman;
    QString masterName;
    QString addrMorajee;
};

struct AllocationRequest
{
    qint64 tashilatId = 0;
    std::optional<qint64> sickCode; // a case-file member
    QString sickName;
    QString sickFamily;
    int month = 0;
    QString today;
    qint64 sumPrice = 0;
    qint64 takhfif = 0;
    QString comment;
};

struct AllocationOutcome
{
    qint64 takhsisId = 0; // the new allocation
    QString refusal;      // the capacity message when the facility had too little left
    SaveOutcome failure;  // a database failure
    bool ok() const { return takhsisId != 0; }
};

// The discount a whole cost earns: for types 1 and 3 with a percentage, cost * percentage / 100
// rounded to whole rials (a half away from zero); otherwise the cost itself.
qint64 discountFor(int type, int darsad, qint64 cost);

namespace FacilityData {

// The active rows of the search's month, group and type dated in its year; columns of TTashilat.
ListQuery search(const FacilitySearch &s);
// The rows of the month dated in the year, inactive ones too.
ListQuery monthList(int month, const QString &year);
// The allocations dated in the year with the case file of their person, the facility's
// institution, manager, group, service type and type, and shakhs (the person's names).
ListQuery allocationList(const QString &year);

std::optional<FacilityRow> read(db::Database &database, qint64 tashilatId);

// Takes the facility's share and stores the allocation in one transaction: type 1 one person,
// type 2 the discount, type 3 both, only while that much is left (another workstation's
// allocation in between counts). Too little left: the type's message, nothing written.
AllocationOutcome allocate(db::Database &database, const AllocationRequest &request, const QObject *form);
// Gives back exactly what the allocation took, deletes it with its picture row (the stored file
// after the commit), in one transaction. The outcome's key is 0 when the allocation was already
// gone: nothing is given back, also when two workstations delete it at once.
SaveOutcome deleteAllocation(db::Database &database, qint64 takhsisId, const QObject *form);
// Deletes a facility row; one with allocations is refused by the database. The outcome's key is
// 0 when the row was already gone.
SaveOutcome deleteFacility(db::Database &database, qint64 tashilatId, const QObject *form);

// The capacity messages of the three types; type 2 names what is left.
QString noPersonsText();
QString noMoneyText(qint64 left);
QString noCapacityText();

} // namespace FacilityData

} // namespace money
