#pragma once
// Goods vouchers: their groups (BonGroup), the vouchers (Bon) with their unguessable barcodes,
// issuing a batch of paper or SMS vouchers, queuing their messages, marking their prints, and
// handing a voucher out exactly once with its aid row. Every write runs in one transaction on
// the database it is given, with bound values.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/TPrjLib.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/SaleDiscounts.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Database;
}

namespace goods {

// Where the barcode digits come from: the operating system's cryptographic generator unless a
// test puts another source in its place.
class BarcodeSource
{
public:
    virtual ~BarcodeSource() = default;
    // A uniformly drawn number 0 .. upperBound - 1.
    virtual quint32 uniform(quint32 upperBound) = 0;
};

// Replaces the source (nullptr: the cryptographic one again). The caller keeps it alive.
void setBarcodeSource(BarcodeSource *source);

// Ten digits, the first 1 to 9, each digit drawn from the source.
qint64 GenerateVoucherBarcode();

namespace VoucherData {

// ---- groups ----------------------------------------------------------------------------

struct Group
{
    qint64 BonGroupId = 0; // 0: a new group
    QString BonGroupName;
    QString StartDate, EndDate;
    std::optional<qint64> Amount;
    QString Time, Kala, Address, Comment, Phone;
};

// "مورد انتخابی دارای سابقه می باشد و حذف آن امکان پذیر نیست"
QString hasHistoryText();

// Columns: BonGroupId, BonGroupName, Kala, Amount, StartDate, EndDate, Time, Phone, Address, Comment.
ListQuery groups();
std::optional<Group> group(qint64 id);
// A new group takes the next key; the outcome's key is the group's.
SaveOutcome saveGroup(const Group &g, const QObject *form);
// Refused with hasHistoryText() while vouchers belong to the group; key 0 when the group was
// gone already (deleted meanwhile).
SaveOutcome deleteGroup(qint64 id, const QObject *form);

// Combo rows: groups by name, accounts in table order, keywords by name.
QList<LookupItem> groupRows();
QList<LookupItem> hesabRows();

// ---- issuing ---------------------------------------------------------------------------

// The vouchers one issue wrote: consecutive keys first .. last (taken under the table's lock).
struct Batch
{
    qint64 first = 0;
    qint64 last = -1;
    bool isEmpty() const { return last < first; }
    qint64 count() const { return isEmpty() ? 0 : last - first + 1; }
};

// `count` paper vouchers of the group on the account, in one transaction.
Batch issuePaper(db::Database &d, qint64 groupId, qint64 hesabId, qint64 count);

// The filters of an SMS issue; at least one of tag, folder type and reason must be set.
struct SmsFilter
{
    std::optional<qint64> tagId, folderTypeId, reasonId;
    std::optional<qint64> count; // at most that many case files, in number order
    bool isUsable() const { return tagId || folderTypeId || reasonId; }
};
// One SMS voucher for every matching case file that has none of the group yet, in one
// transaction under the vouchers' lock, so two workstations never give a case file two.
Batch issueSms(db::Database &d, qint64 groupId, qint64 hesabId, const SmsFilter &filter);

// The batch with its group, account and case file: the 22 fields of the voucher print, and
// the grid's state text "Tahvil".
ListQuery batchRows(const Batch &batch);
QList<QVariantList> printRows(db::Database &d, const Batch &batch);
QStringList printFields();
// PrintNo + 1 and today's PrintDate on the batch's vouchers only.
void markPrinted(db::Database &d, const Batch &batch);

// ---- messages --------------------------------------------------------------------------

// Queues the "BonCreate" message of each voucher in one transaction; a voucher whose message
// could not be made (no case file, no mobile) counts as failed. Without the template nothing
// is counted.
void sendMessages(db::Database &d, const QList<qint64> &bonIds, int &failed, int &queued);
QList<qint64> batchKeys(db::Database &d, const Batch &batch);

} // namespace VoucherData

// The message of one voucher, as sendMessages does for one.
void SendBonCreateSms(int &failed, int &queued, qint64 BonId);

namespace VoucherData {

// ---- delivery --------------------------------------------------------------------------

// A voucher as the delivery dialogs show it.
struct Voucher
{
    qint64 BonId = 0;
    qint64 BonGroupId = 0;
    qint64 Barcode = 0;
    bool Spend = false;
    qint64 FolderId = 0; // 0: none
    QString BonGroupName, HesabName, Kala, EndDate;
    qint64 Amount = 0;
    // the case file's, when there is one
    QString FolderName, FolderType, HomeTel, FolderMobile, HomeAddress;
};

// The voucher of a barcode (any state).
std::optional<Voucher> byBarcode(db::Database &d, qint64 barcode);
// The vouchers whose barcode or case file is `number`, of groups still open on `today`;
// undelivered ones first.
QList<Voucher> openByNumber(db::Database &d, qint64 number, const QString &today);

struct CaseFile
{
    qint64 FolderId = 0;
    QString FolderName, FolderType, HomeTel, FolderMobile, HomeAddress;
    bool hasMainPerson = false;
};
std::optional<CaseFile> caseFile(db::Database &d, qint64 folderId);

enum class DeliveryKind { Paper, Sms };

// A refusal of a delivery, with the reason the dialogs tell apart.
class DeliveryRefusal : public Refusal
{
public:
    enum Reason { AlreadyDelivered, NoMainPerson, NoCaseFile, Expired, NotFound, OtherCaseFile };
    DeliveryRefusal(Reason reason, const QString &text) : Refusal(text), m_reason(reason) {}
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

struct Delivery
{
    DeliveryKind kind = DeliveryKind::Paper;
    qint64 BonId = 0;
    qint64 FolderId = 0;  // paper: the receiving case file
    QString NationalCode; // paper on the general case file: the person's national code
};

struct Delivered
{
    qint64 BonId = 0;
    qint64 Amount = 0;
    qint64 FolderId = 0;
    qint64 DirectPaymentId = 0;
};

// "کالا برگ انتخابی قبلا تحویل شده است" / "کالای این کالابرگ قبلا تحویل شده است."
QString paperAlreadyText();
QString smsAlreadyText();
QString noMainPersonText();

// Marks the voucher delivered (only while it is undelivered: a conditional update) and books
// its aid row (service 130) on the case file's main person, in one transaction (a savepoint in
// the caller's). Throws DeliveryRefusal when nothing may be written.
Delivered deliver(db::Database &d, const Delivery &delivery);

// Undelivered paper vouchers. Columns: BonId, BonGroupName, HesabName, Barcode, Tahvil.
ListQuery undeliveredPaper();
// Vouchers delivered on `date`. Columns: BonId, Barcode, FolderId, FolderName, BonGroupName,
// Tahvil.
ListQuery deliveries(const QString &date);
// Case files whose family, name, mobile and home telephone hold the texts given (empty: any).
ListQuery findCaseFiles(const QString &family, const QString &name, const QString &mobile, const QString &tel);

} // namespace VoucherData

// A voucher handed in as a sale's discount (kind 1): booking delivers the voucher to the sale's
// case file, refused before anything is written when it is another case file's.
class VoucherDiscount : public SaleDiscountKind
{
public:
    explicit VoucherDiscount(VoucherData::Delivery delivery = {}) : m_delivery(std::move(delivery)) {}
    int offTypeId() const override { return OffVoucher; }
    // The amount booked is the group's, as the delivery read it, whatever the dialog showed.
    Booked book(db::Database &d, const DiscountedSale &sale, qint64 amount, const QString &cmnt) const override;
    // Deletes the delivery's aid row by its key and returns the voucher to undelivered.
    void unbook(db::Database &d, const SaleOffRow &off) const override;

    // "این کالابرگ متعلق به پرونده این فاکتور نیست"
    static QString otherCaseFileText();

private:
    VoucherData::Delivery m_delivery;
};

} // namespace goods
