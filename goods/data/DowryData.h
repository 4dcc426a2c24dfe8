#pragma once
// Dowry files (Jahizieh), their five reference lists, and what the dowry file view reads and
// changes of a file's pledges, ledger, transfers and dowry-shop sales. Values are bound; every
// write is one transaction on the database passed in, its failure told by the SaveOutcome.
//
// A completed file (state 4) is closed: every write of a file's rows checks, in its own
// transaction and under the file row's lock, that the file is still open, so a completion at
// another workstation meanwhile is seen.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "goods/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace goods {

namespace DowryData {

// The states the program relies on.
inline constexpr qint64 kNewState = 1;
inline constexpr qint64 kCompletedState = 4;

// Messages the screens show as they are.
QString closedText();     // "چهیزیه در وضعیت تکمیل شده است و قابل ویرایش نیست"
QString stateFixedText(); // "وضعیت جهیزیه قابل تغییر نیست"
QString noMainPersonText(); // "خطا : رابط پرونده مشخص نشده است  عملیات قابل انجام نیست"
QString unknownFolderText();   // "شماره پرونده وارد شده نامعتبر است"
QString bookedElsewhereText(); // a ledger row written by a pledge, transfer or sale

// ---- the five lists ----

// The contracted shops with their goods group: JahiziehShopId, ShopName, KalaGroupName, Phone,
// Mobile, Address.
ListQuery shopList();
// The supporters: HamyId, HamyName, HamyFamily, HamyMobile, HamyPhone, HamyAddress.
ListQuery hamyList();

struct Shop
{
    std::optional<qint64> JahiziehShopId; // none or no such row: a new shop
    QString ShopName;
    QString Phone;
    QString Mobile;
    QString Address;
    std::optional<qint64> KalaGroup_Code;
};
struct Hamy
{
    std::optional<qint64> HamyId; // none or no such row: a new supporter
    QString HamyName;
    QString HamyFamily;
    QString HamyMobile;
    QString HamyPhone;
    QString HamyAddress;
};
std::optional<Shop> readShop(db::Database &d, qint64 id);
std::optional<Hamy> readHamy(db::Database &d, qint64 id);
// Updates the row when it exists, else adds one keyed maximum plus one. Returns the key.
SaveOutcome saveShop(db::Database &d, const Shop &shop, const QObject *form);
SaveOutcome saveHamy(db::Database &d, const Hamy &hamy, const QObject *form);
// Refused (the database's reference) while a transfer or pledge names the row: "جهت حذف ابتدا
// باید حواله های این فروشگاه را حذف کنید." or "... سوابق این حامی ...". Key 0 when the
// row was gone already (deleted meanwhile): nothing deleted.
SaveOutcome removeShop(db::Database &d, qint64 id, const QObject *form);
SaveOutcome removeHamy(db::Database &d, qint64 id, const QObject *form);

// ---- dowry files ----

// One file as the editor and the view show it: texts as typed, choices' keys and the Sayyed
// and orphan flags (1/0) as numbers, none when empty.
struct DowryFile
{
    std::optional<qint64> JahiziehId; // none: keyed maximum plus one at save
    std::optional<qint64> FolderId;
    QString AroosName, AroosFamily, AroosFatherName;
    std::optional<qint64> AroosSayyed;
    QString AroosNationalCode, AroosBirthDate, AroosMobile;
    std::optional<qint64> AroosYatim;
    QString Comment;
    QString DamadName, DamadFamily, DamadFatherName;
    std::optional<qint64> DamadSayyed;
    QString DamadNationalCode, DamadBirthDate;
    QString GhabalehSerial, AghdDate, CartexSerial;
    std::optional<qint64> jahiziehKheiriehId;
    QString GhabalehCmnt;
    QString SarparastName, SarparastFamily;
    std::optional<qint64> SarparastSayyed;
    QString SarparastNationalCode;
    std::optional<qint64> FamilyTypeId;
    QString SarparastBirthDate;
    std::optional<qint64> JahiziehSarparastStateId;
    QString SarparastJob, SarparastMobile, SarparastPhone, SarparastAddress;
    std::optional<qint64> HomestateId;
    QString SarparastCmnt;
    std::optional<qint64> JahiziehStateId;
};

std::optional<DowryFile> read(db::Database &d, qint64 id);
// The number the Insert key proposes: the greatest file number plus one.
qint64 nextNumber(db::Database &d);
// "Name Family" of the case file; none when there is no such case file.
std::optional<QString> folderName(db::Database &d, qint64 folderId);
// Another file of the bride's national code (all but exceptId; 0: all files); none for an
// empty code or "0000000000".
std::optional<qint64> duplicateOf(db::Database &d, const QString &nationalCode, qint64 exceptId);

// Stores the file: `originalId` 0 adds it (an empty number keyed maximum plus one), else
// rewrites that file. Refused: a case file that does not exist, a completed file, state 4 set
// here (a file is completed only by complete()). A new file starts in state 1. A bride on the
// general case file who is not yet a person without a case file becomes one. Returns the number.
SaveOutcome save(db::Database &d, const DowryFile &file, qint64 originalId, qint64 generalFolderId,
                 const QObject *form);

// The list's search; empty texts and none leave a filter out. Columns: JahiziehId, FolderId,
// AroosName, AroosFamily, AroosSayyed, AroosSayyedStr, AroosNationalCode, AroosMobile,
// SarparastName, SarparastFamily, SarparastSayyedStr (Sayyed texts "سید", "غیرسید", empty).
struct Search
{
    std::optional<qint64> state;
    std::optional<qint64> folderId;
    QString aroosName, aroosFamily, sarparastName, sarparastFamily, aroosNationalCode;
};
ListQuery search(const Search &filter);

// ---- the view's grids, each of one file ----

// JahiziehHamyId, HamyName, HamyFamily, Date, Amount, PriceStr ("نقدی"/"غیر نقدی"),
// KalaGroupName, KalaName, Number.
ListQuery pledges(qint64 fileId);
// The account's rows and balance: DowryLedger.
// JahiziehHavalehId, ShopName, KalaGroupName, KalaName, Number, Amount, EtebarAmount, PayAmount.
ListQuery transfers(qint64 fileId);
// The lines of the dowry shop's paid sales of the file: RowKey, SaleNo, KalaGroupName, KalaName,
// Number, SaleDate, SaleStateName, SumPrice.
ListQuery shopLines(qint64 fileId);
// Transfers and dowry-shop paid sale lines together: RowKey, ShopName, Date, Kala_Code, KalaName,
// KalaGroupName, Number, Amount, FolderId, NationalCode.
ListQuery received(qint64 fileId);

// ---- the view's writes ----

// A state other than 4; refused with stateFixedText() when the file is completed (or gone).
SaveOutcome setState(db::Database &d, qint64 fileId, qint64 state, const QObject *form);

// Completes the file once: the state becomes 4 and the debits of its ledger, negated, are
// booked as one direct payment (service 131) of the case file's main person, on the general
// case file with the bride's national code. No debit rows: nothing booked, the state still 4.
// Refused, nothing written: a completed file (stateFixedText), a case file without main person
// (noMainPersonText). The outcome's key is the payment (0: none booked).
SaveOutcome complete(db::Database &d, qint64 fileId, qint64 generalFolderId, const QObject *form);

// A pledge or transfer with its ledger row; a ledger row typed by hand (others refused with
// bookedElsewhereText). Refused with closedText on a completed file, and a pledge or typed
// credit whose removal leaves the file less than it has spent (DowryLedger::belowSpentText).
// Key 0 when the row was gone already (deleted meanwhile): nothing deleted.
SaveOutcome removePledge(db::Database &d, qint64 fileId, qint64 pledgeId, const QObject *form);
SaveOutcome removeTransfer(db::Database &d, qint64 fileId, qint64 transferId, const QObject *form);
SaveOutcome removeLedgerRow(db::Database &d, qint64 fileId, qint64 accId, const QObject *form);

// ---- the dowry shop's file lookup ----

struct Found
{
    qint64 JahiziehId = 0;
    qint64 FolderId = 0;
    QString bride; // AroosName + " " + AroosFamily
    QString stateName;
    QString AroosNationalCode;
    QString saleNationalCode; // the bride's code on the general case file, else empty
};
std::optional<Found> find(db::Database &d, qint64 fileId, qint64 generalFolderId);

} // namespace DowryData

} // namespace goods
