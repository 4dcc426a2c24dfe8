#pragma once
// Partner institutions, their service types and groups, and their offers: the lookups the
// facility screens fill their boxes from, the institutions and offers read and stored, and the
// description an offer's figures compose.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/TPrjLib.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace money {

// Offer types (TMosaedat.Type, copied into the month's facility rows).
enum OfferType { PercentForPersons = 1, CashUpToAmount = 2, PercentOrCash = 3 };

struct SazmanRow
{
    std::optional<qint64> SazmanId; // none for a new institution
    QString Sazman;
    QString MasterName;
    std::optional<qint64> TypeWorkId;
    std::optional<qint64> GroupWorkId; // not stored: the service type's group, read with the row
    QString Comment;
    QString Tel1;
    QString Tel2;
    QString Mobile;
    QString Addr;
};

struct MosaedatRow
{
    std::optional<qint64> MosaedatId; // none for a new offer
    qint64 SazmanId = 0;
    std::optional<qint64> Type;
    QString Subject;
    std::optional<qint64> Number;
    std::optional<qint64> Darsad;
    std::optional<qint64> Price;
    QString TypeComment;
    QString AddrMorajee;
    QString ZamanPaziresh;
    std::optional<qint64> MounthLastRun;
    bool Active = true;
};

// The combo fillers and lookups of the facility screens (class methods of the original).
struct TTashilat
{
    template <class C> static void CreateTGroupWorkCombo(C *c) { TPrjLib::Fill(c, TPrjLib::Rows(L::GroupWork)); }
    // Every service type when groupWorkId is empty, else those of the group.
    template <class C> static void CreateTTypeWorkCombo(C *c, const QString &groupWorkId)
    {
        TPrjLib::Fill(c, TPrjLib::Rows(L::TypeWork, groupWorkId));
    }
    template <class C> static void CreateTSazmanCombo(C *c) { TPrjLib::Fill(c, sazmanRows()); }
    static QList<LookupItem> sazmanRows();
    // Empty when no row matches.
    static QString SazmanIdToSazman(qint64 sazmanId);
    static QString TypeWorkIdToGroupWorkId(const QString &typeWorkId);

private:
    using L = TPrjLib::Lookup;
};

// The description of an offer's figures as the offer editor composes it; persons and amount as
// their fields show them (empty counts as "0"). Empty for no type.
QString ComposeOfferText(int type, const QString &percentage, const QString &persons, const QString &amount);
// The offer as a save stores it: type 1 keeps no amount, type 2 no persons and percentage.
MosaedatRow offerAsSaved(MosaedatRow row);

namespace PartnerData {

// Every institution with its group's and service type's names and MosaedatNo, its number of
// active offers; columns SazmanId, Sazman, MasterName, GroupWorkName, TypeWorkName, MosaedatNo,
// Tel1, Tel2, Addr, Comment, Mobile, TypeWorkId.
ListQuery sazmanList();
std::optional<SazmanRow> readSazman(db::Database &database, qint64 sazmanId);
// True when a stored institution's name holds `name` (taken literally).
bool similarNameExists(db::Database &database, const QString &name);
SaveOutcome insertSazman(db::Database &database, const SazmanRow &row, const QObject *form);
SaveOutcome updateSazman(db::Database &database, const SazmanRow &row, const QObject *form);
// Deletes the institution and writes its audit row in one transaction: an institution that
// still has offers is refused by the database and nothing is logged. The outcome's key is 0 when
// the institution was already gone (nothing logged either).
SaveOutcome deleteSazman(db::Database &database, qint64 sazmanId, const QObject *form);
// "name | group / service type" for the offer editor's header.
QString sazmanHeader(db::Database &database, qint64 sazmanId);
// The institution's address and telephones as "Addr - Tel1 Tel2"; none when there is no such row.
std::optional<QString> sazmanAddress(db::Database &database, qint64 sazmanId);

// The offers of an institution with its name and manager and the names of its type and group;
// columns MosaedatId, MasterName, GroupWorkName, TypeWorkName, Subject, TypeComment,
// MounthLastRun, Active.
ListQuery offerList(qint64 sazmanId);
std::optional<MosaedatRow> readOffer(db::Database &database, qint64 mosaedatId);
// Stores the offer as offerAsSaved() gives it: a new one (key maximum plus one, MounthLastRun 0,
// active) or a change of a stored one. The outcome's key is the offer's.
SaveOutcome saveOffer(db::Database &database, const MosaedatRow &row, const QObject *form);
// Deletes the offer with its picture row in one transaction; the stored file goes after the
// commit, so a later offer taking the same key shows no picture of this one. The outcome's key is
// 0 when the offer was already gone.
SaveOutcome deleteOffer(db::Database &database, qint64 mosaedatId, const QObject *form);
// Switches an offer on or off.
SaveOutcome switchOffer(db::Database &database, qint64 mosaedatId, const QObject *form);

} // namespace PartnerData

} // namespace money
