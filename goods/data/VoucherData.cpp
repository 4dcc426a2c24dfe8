/*
 * Issues goods vouchers (rows of Bon) under a group, lists and prints them, queues their SMS
 * messages, and hands them over once against a case file. A batch is a run of consecutive BonId
 * values, and its first and last key are what the listing, printing and marking functions take to
 * find it again. Delivery marks the voucher spent, books its worth through DirectPaymentData and
 * stores the payment's key on the voucher, which is how a later unbook finds that payment.
 * VoucherDiscount puts the same delivery behind a sale, after checking that voucher and sale name
 * the same case file. Both issuing functions take one lock before choosing keys, since keys come
 * from the highest BonId plus one.
 */
#include "goods/data/VoucherData.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "goods/data/FoundationNamespaces.h"
#include "messaging/sms/Tprojehsms.h"
#include "money/data/DirectPaymentData.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <sodium.h>

namespace goods {

namespace {

// The default source of barcode digits, used as long as setBarcodeSource has installed no other.
class SodiumSource : public BarcodeSource
{
public:
    SodiumSource()
    {
        // sodium_init gives 0 on the first start, 1 when the library is already running and -1 on
        // failure, so only a negative result stops the program from drawing.
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot start");
    }
    // The result lies from 0 to upperBound - 1 with every value equally likely, which a plain
    // remainder of a random number would not give.
    quint32 uniform(quint32 upperBound) override { return randombytes_uniform(upperBound); }
};

// Null means the built-in source. The pointer is borrowed: nothing here deletes it.
BarcodeSource *g_source = nullptr;

BarcodeSource &source()
{
    if (g_source)
        return *g_source;
    // Built on the first call that finds no installed source, so libsodium is not started from
    // here while another source is in place. If the constructor throws, the next call tries again.
    static SodiumSource sodium;
    return sodium;
}

} // namespace

// The given source must outlive every barcode drawn while it is installed; passing null goes back
// to libsodium. The pointer is a plain global without a lock, so set it before other threads issue
// vouchers.
void setBarcodeSource(BarcodeSource *s)
{
    g_source = s;
}

// Builds a number of exactly ten digits, from 1000000000 to 9999999999, which needs 64 bits. It
// does not look whether the number is taken; insertVoucher finds that out.
qint64 GenerateVoucherBarcode()
{
    BarcodeSource &s = source();
    // The first digit is drawn from 1 to 9, because a leading zero would vanish in a number and
    // leave a shorter barcode. Draws of 4, 0 and 7 give 5, then 50, then 507, and so on for nine
    // further digits.
    qint64 n = 1 + qint64(s.uniform(9));
    for (int i = 0; i < 9; ++i)
        n = n * 10 + qint64(s.uniform(10));
    return n;
}

namespace VoucherData {

namespace {

// Stores an empty text as NULL, with the string type kept on the null so that the bound value
// still has a type.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Only a missing number becomes NULL; a 0 that was entered stays 0.
QVariant numberOrNull(const std::optional<qint64> &n)
{
    return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::LongLong));
}

// The name from which issuePaper and issueSms both derive their lock key. They must share it, or a
// paper and an SMS batch could work out the same next BonId.
const QString kLock = QStringLiteral("Bon");

// A voucher with a fresh barcode; a barcode already taken (here or by another workstation) is
// drawn again. DO NOTHING keeps a PostgreSQL transaction usable where a refused insert would not.
void insertVoucher(db::Database &d, qint64 key, qint64 groupId, qint64 hesabId, const QVariant &folderId,
                   const QVariant &smsSend, const QVariant &createInfo)
{
    // The barcode is drawn inside the loop, so each attempt tries a new one. The limit turns an
    // endless search into an error when free numbers cannot be found.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        QSqlQuery q = d.execPrepared(
            QStringLiteral(
                "INSERT INTO Bon (BonId, BonGroupId, Barcode, Spend, HesabId, FolderId, SMSSend, CreateInfo) "
                "VALUES (?, ?, ?, 0, ?, ?, ?, ?) ON CONFLICT (Barcode) DO NOTHING"),
            {key, groupId, GenerateVoucherBarcode(), hesabId, folderId, smsSend, createInfo});
        // No affected row means the barcode was taken. The conflict clause names Barcode alone, so
        // a clash on BonId is not passed over in the same way.
        if (q.numRowsAffected() == 1)
            return;
    }
    // Leaves the issuing function before its commit, so a batch is not committed with a voucher
    // short.
    throw std::runtime_error("no free voucher barcode found");
}

// Expects Bon under the alias b. Any Spend other than 1, NULL included, reads as not delivered.
const QString kStateText = QStringLiteral("CASE WHEN b.Spend = 1 THEN 'تحویل شده' ELSE 'تحویل نشده' END AS Tahvil");
// Expects Folder left-joined as f. Without a case file the result is NULL instead of a lone space,
// and a missing name or family does not blank out the other. It carries no column alias, so each
// query adds its own where it needs one.
const QString kFolderName = QStringLiteral(
    "CASE WHEN f.FolderId IS NULL THEN NULL ELSE COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '') END");

} // namespace

QString hasHistoryText()
{
    return QStringLiteral("مورد انتخابی دارای سابقه می باشد و حذف آن امکان پذیر نیست");
}

ListQuery groups()
{
    return {QStringLiteral("SELECT g.BonGroupId, g.BonGroupName, g.Kala, g.Amount, g.StartDate, g.EndDate, g.Time, "
                           "g.Phone, g.Address, g.Comment FROM BonGroup g ORDER BY g.BonGroupId"),
            {},
            QStringLiteral("BonGroupId")};
}

// Gives nullopt when there is no such group. The columns are read by position, so the SELECT list
// and the reads below must change together.
std::optional<Group> group(qint64 id)
{
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT BonGroupId, BonGroupName, StartDate, EndDate, Amount, Time, "
                                                "Kala, Address, Comment, Phone FROM BonGroup WHERE BonGroupId = ?"),
                                 {id});
    if (!q.next())
        return std::nullopt;
    Group g;
    g.BonGroupId = q.value(0).toLongLong();
    g.BonGroupName = q.value(1).toString();
    g.StartDate = q.value(2).toString();
    g.EndDate = q.value(3).toString();
    // A group without an amount keeps Amount unset, which saveGroup writes back as NULL and not as
    // 0.
    if (!q.value(4).isNull())
        g.Amount = q.value(4).toLongLong();
    g.Time = q.value(5).toString();
    g.Kala = q.value(6).toString();
    g.Address = q.value(7).toString();
    g.Comment = q.value(8).toString();
    g.Phone = q.value(9).toString();
    return g;
}

// A BonGroupId of 0 inserts a new group under a new key; any other value updates that group.
// Either way the callback returns or is given the key of the saved row.
SaveOutcome saveGroup(const Group &g, const QObject *form)
{
    return writeGoods(form, QStringLiteral("گروه کالا برگ"), [&](db::Database &d) {
        if (g.Amount) // the money a voucher is worth, booked as aid when delivered
            checkedAmount(*g.Amount, true);
        // One list serves both statements, so its order must match both column lists. The UPDATE
        // puts the key after the values, for its WHERE, and the INSERT puts it before them.
        const QVariantList values{g.BonGroupName,         g.StartDate,           g.EndDate,
                                  numberOrNull(g.Amount), textOrNull(g.Time),    textOrNull(g.Kala),
                                  textOrNull(g.Address),  textOrNull(g.Comment), textOrNull(g.Phone)};
        if (g.BonGroupId != 0) {
            QVariantList binds = values;
            binds << g.BonGroupId;
            // No affected row means the group was deleted after the form loaded it; the refusal
            // keeps the save from passing as done.
            if (d.exec(QStringLiteral("UPDATE BonGroup SET BonGroupName = ?, StartDate = ?, EndDate = ?, Amount = ?, "
                                      "Time = ?, Kala = ?, Address = ?, Comment = ?, Phone = ? WHERE BonGroupId = ?"),
                       binds)
                    .numRowsAffected() != 1)
                throw Refusal(QStringLiteral("این گروه کالا برگ دیگر وجود ندارد"));
            return g.BonGroupId;
        }
        // The bind list is built inside the callback from the key handed in, so it holds no key
        // from an earlier call.
        return db::insertWithNewKey(d, QStringLiteral("BonGroupId"), QStringLiteral("BonGroup"), [&](qint64 key) {
            QVariantList binds{key};
            binds << values;
            d.exec(QStringLiteral("INSERT INTO BonGroup (BonGroupId, BonGroupName, StartDate, EndDate, Amount, Time, "
                                  "Kala, Address, Comment, Phone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   binds);
        });
    });
}

// Relies on the database to protect groups in use: the DELETE is simply tried, and a foreign key
// violation is what tells that vouchers or other rows still refer to the group.
SaveOutcome deleteGroup(qint64 id, const QObject *form)
{
    return writeGoods(
        form, hasHistoryText(),
        [&](db::Database &d) {
            // Returns the group's key when a row was deleted and 0 when none was.
            return deleteListedRow(d, QStringLiteral("DELETE FROM BonGroup WHERE BonGroupId = ?"), {id}) ? id
                                                                                                         : qint64(0);
        },
        [](const db::DbError &e) {
            // Only the foreign key case gets the history text; other database errors yield an
            // empty string here.
            return e.kind() == db::ErrorKind::ForeignKeyViolation ? hasHistoryText() : QString();
        });
}

// The sort needs a collation named persian in the database; without it the query fails.
QList<LookupItem> groupRows()
{
    return TPrjLib::lookupRows(
        QStringLiteral("SELECT BonGroupId, BonGroupName FROM BonGroup ORDER BY BonGroupName COLLATE persian"));
}

QList<LookupItem> hesabRows()
{
    return TPrjLib::lookupRows(QStringLiteral("SELECT HesabId, Text FROM Hesab ORDER BY HesabId"));
}

// Creates count vouchers that name no case file yet; deliver fills in FolderId when one is handed
// over. SMSSend and CreateInfo stay NULL as well.
Batch issuePaper(db::Database &d, qint64 groupId, qint64 hesabId, qint64 count)
{
    checkedCount(count);
    db::Transaction t(d);
    // Must come before the highest key is read. Otherwise two workstations could read the same
    // maximum and number their vouchers alike.
    t.lock(db::tableLockKey(kLock));
    const qint64 first = db::maxPlusOne(d, QStringLiteral("BonId"), QStringLiteral("Bon"));
    // Starts as an empty range and grows by one with each insert. With 40 as the highest BonId and
    // a count of 3 it starts as 41 to 40, the loop uses 41, 42 and 43, and the result is 41 to 43.
    Batch batch{first, first - 1};
    const QVariant none(QMetaType(QMetaType::LongLong));
    for (qint64 i = 0; i < count; ++i)
        insertVoucher(d, ++batch.last, groupId, hesabId, none, QVariant(QMetaType(QMetaType::Int)),
                      QVariant(QMetaType(QMetaType::QString)));
    t.commit();
    return batch;
}

// Issues one voucher to each matching case file that has none of this group yet, so a repeated run
// goes on where the last one stopped. With a count of 2 and case files 5, 8 and 9 matching, the
// first run serves 5 and 8 and the second serves 9. An unusable filter creates nothing.
Batch issueSms(db::Database &d, qint64 groupId, qint64 hesabId, const SmsFilter &filter)
{
    if (!filter.isUsable())
        return {};
    db::Transaction t(d);
    // Under the lock no other workstation chooses case files of this group until we commit.
    t.lock(db::tableLockKey(kLock));
    // The placeholders are positional, so each condition added below must append its value to
    // binds at the same point. NOT EXISTS is also unaffected by paper vouchers whose FolderId is
    // NULL.
    QString sql = QStringLiteral("SELECT f.FolderId FROM Folder f WHERE NOT EXISTS (SELECT 1 FROM Bon b "
                                 "WHERE b.BonGroupId = ? AND b.FolderId = f.FolderId)");
    QVariantList binds{groupId};
    if (filter.folderTypeId) {
        sql += QStringLiteral(" AND f.FolderTypeId = ?");
        binds << *filter.folderTypeId;
    }
    if (filter.reasonId) {
        sql += QStringLiteral(" AND f.DalileOzviatId = ?");
        binds << *filter.reasonId;
    }
    if (filter.tagId) {
        // EXISTS keeps one row per case file even if the tag is attached twice; a join could issue
        // it two vouchers.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM FolderTag t WHERE t.FolderId = f.FolderId AND t.TagId = ?)");
        binds << *filter.tagId;
    }
    sql += QStringLiteral(" ORDER BY f.FolderId");
    if (filter.count) {
        sql += QStringLiteral(" LIMIT ?");
        // PostgreSQL refuses a negative LIMIT; as 0 it selects no case file.
        binds << qMax<qint64>(0, *filter.count);
    }
    // The whole choice is read and the query finished before the first insert, so the inserts
    // cannot affect what is being chosen.
    QList<qint64> folders;
    QSqlQuery q = d.exec(sql, binds);
    while (q.next())
        folders << q.value(0).toLongLong();
    q.finish();
    const qint64 first = db::maxPlusOne(d, QStringLiteral("BonId"), QStringLiteral("Bon"));
    // If no case file matched, this stays an empty range, such as 41 to 40, and a BETWEEN over it
    // finds no rows.
    Batch batch{first, first - 1};
    const QString stamp = TLib::UserInfo();
    // SMSSend starts at 0 here, and sendMessages sets it to 1 once the voucher's message is
    // accepted. The stamp is taken once, so the whole batch carries the same one.
    for (qint64 folder : std::as_const(folders))
        insertVoucher(d, ++batch.last, groupId, hesabId, folder, 0, stamp);
    t.commit();
    return batch;
}

namespace {

// %1 takes the case file's name and %2 the delivery state. The columns up to FolderName must stay
// in the order of printFields, because printRows reads them by position. The left joins keep paper
// vouchers, which have no case file, in the result.
const QString kBatchSelect = QStringLiteral(
    "SELECT b.BonId, b.BonGroupId, g.BonGroupName, b.Barcode, b.Spend, g.StartDate, g.EndDate, g.Phone, g.Comment, "
    "g.Time, g.Amount, g.Kala, b.CreateInfo, h.Text AS HesabName, b.HesabId, g.Address AS BonAddress, b.FolderId, "
    "f.Name, f.Family, f.FolderTypeId, ft.FolderType, %1 AS FolderName, %2 "
    "FROM Bon b LEFT JOIN BonGroup g ON g.BonGroupId = b.BonGroupId LEFT JOIN Hesab h ON h.HesabId = b.HesabId "
    "LEFT JOIN Folder f ON f.FolderId = b.FolderId LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId ");

} // namespace

// Names the values of a printRows row, in the same order. A new field needs its column at the same
// place in kBatchSelect, ahead of the state column.
QStringList printFields()
{
    return {QStringLiteral("BonId"),      QStringLiteral("BonGroupId"),   QStringLiteral("BonGroupName"),
            QStringLiteral("Barcode"),    QStringLiteral("Spend"),        QStringLiteral("StartDate"),
            QStringLiteral("EndDate"),    QStringLiteral("Phone"),        QStringLiteral("Comment"),
            QStringLiteral("Time"),       QStringLiteral("Amount"),       QStringLiteral("Kala"),
            QStringLiteral("CreateInfo"), QStringLiteral("HesabName"),    QStringLiteral("HesabId"),
            QStringLiteral("BonAddress"), QStringLiteral("FolderId"),     QStringLiteral("Name"),
            QStringLiteral("Family"),     QStringLiteral("FolderTypeId"), QStringLiteral("FolderType"),
            QStringLiteral("FolderName")};
}

// Describes the query for a list without running it. It uses named parameters, while printRows
// runs the same selection with positional ones.
ListQuery batchRows(const Batch &batch)
{
    return {kBatchSelect.arg(kFolderName, kStateText) +
                QStringLiteral("WHERE b.BonId BETWEEN :First AND :Last ORDER BY b.BonId"),
            {{QStringLiteral(":First"), batch.first}, {QStringLiteral(":Last"), batch.last}},
            QStringLiteral("BonId")};
}

QList<QVariantList> printRows(db::Database &d, const Batch &batch)
{
    QList<QVariantList> rows;
    QSqlQuery q = d.exec(kBatchSelect.arg(kFolderName, kStateText) +
                             QStringLiteral("WHERE b.BonId BETWEEN ? AND ? ORDER BY b.BonId"),
                         {batch.first, batch.last});
    // The field count stops the copy before the last selected column, the delivery state, which is
    // not a print field.
    const int fields = int(printFields().size());
    while (q.next()) {
        QVariantList row;
        row.reserve(fields);
        for (int c = 0; c < fields; ++c)
            row << q.value(c);
        rows << row;
    }
    return rows;
}

// Marks every voucher in the key range, whether or not it has been delivered. A reprint raises
// PrintNo again and replaces the earlier PrintDate.
void markPrinted(db::Database &d, const Batch &batch)
{
    db::Transaction t(d);
    d.exec(QStringLiteral("UPDATE Bon SET PrintNo = PrintNo + 1, PrintDate = ? WHERE BonId BETWEEN ? AND ?"),
           {todayDate().ShamsiToday, batch.first, batch.last});
    t.commit();
}

// Reads the keys from the table instead of counting from first to last, so a voucher that no
// longer exists is left out. The list has the form sendMessages takes.
QList<qint64> batchKeys(db::Database &d, const Batch &batch)
{
    QList<qint64> keys;
    QSqlQuery q = d.exec(QStringLiteral("SELECT BonId FROM Bon WHERE BonId BETWEEN ? AND ? ORDER BY BonId"),
                         {batch.first, batch.last});
    while (q.next())
        keys << q.value(0).toLongLong();
    return keys;
}

// Queues the BonCreate message for each voucher and adds the results to the caller's counters,
// which are not reset here. Without the SMSAuto table or its BonCreate row it returns quietly and
// leaves both counters as they were.
void sendMessages(db::Database &d, const QList<qint64> &bonIds, int &failed, int &queued)
{
    if (!d.tableExists(QStringLiteral("SMSAuto")))
        return;
    QSqlQuery tq = d.exec(QStringLiteral("SELECT SMSLine, PartName, ObjectName, Message FROM SMSAuto "
                                         "WHERE Name = 'BonCreate'"));
    if (!tq.next())
        return;
    const qint64 line = tq.value(0).toLongLong();
    const QString partName = tq.value(1).toString(), objectName = tq.value(2).toString(), text = tq.value(3).toString();
    tq.finish();
    db::Transaction t(d);
    messaging::Tprojehsms::Batch messages(d, t);
    // Counted locally and added only after the commit, so an exception on the way does not report
    // messages whose transaction was not committed.
    int nowFailed = 0, nowQueued = 0;
    for (qint64 id : bonIds) {
        // A result of -1 counts as failed, leaves SMSSend unchanged and does not stop the vouchers
        // after it.
        if (messages.request(text, partName, objectName, id, line, 0, 0, 0, 0, 0) == -1) {
            ++nowFailed;
            continue;
        }
        ++nowQueued;
        d.execPrepared(QStringLiteral("UPDATE Bon SET SMSSend = 1 WHERE BonId = ?"), {id});
    }
    // The message batch was built on this transaction, so it is finished while the transaction is
    // still open. The SMSSend marks are then committed with it.
    messages.finish();
    t.commit();
    failed += nowFailed;
    queued += nowQueued;
}

} // namespace VoucherData

// The single-voucher form of sendMessages on the session's own connection; it adds to the counters
// in the same way.
void SendBonCreateSms(int &failed, int &queued, qint64 BonId)
{
    VoucherData::sendMessages(SQLConn(), {BonId}, failed, queued);
}

namespace VoucherData {

namespace {

// voucherFrom reads these columns by number, with the case file's name (%1) at position 10. A
// column put in the middle shifts every read after it.
const QString kVoucherSelect = QStringLiteral(
    "SELECT b.BonId, b.BonGroupId, b.Barcode, b.Spend, b.FolderId, g.BonGroupName, h.Text, g.Kala, g.EndDate, "
    "g.Amount, %1, ft.FolderType, f.HomeTel, f.FolderMobile, f.HomeAddress "
    "FROM Bon b LEFT JOIN BonGroup g ON g.BonGroupId = b.BonGroupId LEFT JOIN Hesab h ON h.HesabId = b.HesabId "
    "LEFT JOIN Folder f ON f.FolderId = b.FolderId LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId ");

// The query must already stand on a row. NULL numbers become 0, so a FolderId of 0 means that no
// case file is set and an Amount of 0 may also mean that the group has none.
Voucher voucherFrom(const QSqlQuery &q)
{
    Voucher v;
    v.BonId = q.value(0).toLongLong();
    v.BonGroupId = q.value(1).toLongLong();
    v.Barcode = q.value(2).toLongLong();
    v.Spend = q.value(3).toInt() == 1;
    v.FolderId = q.value(4).toLongLong();
    v.BonGroupName = q.value(5).toString();
    v.HesabName = q.value(6).toString();
    v.Kala = q.value(7).toString();
    v.EndDate = q.value(8).toString();
    v.Amount = q.value(9).toLongLong();
    v.FolderName = q.value(10).toString();
    v.FolderType = q.value(11).toString();
    v.HomeTel = q.value(12).toString();
    v.FolderMobile = q.value(13).toString();
    v.HomeAddress = q.value(14).toString();
    return v;
}

} // namespace

// Finds the voucher whether or not it is spent or past its end date; the caller has to look at
// Spend and EndDate. One row is enough, since the conflict clause in insertVoucher requires
// barcodes to be unique.
std::optional<Voucher> byBarcode(db::Database &d, qint64 barcode)
{
    QSqlQuery q = d.exec(kVoucherSelect.arg(kFolderName) + QStringLiteral("WHERE b.Barcode = ?"), {barcode});
    if (!q.next())
        return std::nullopt;
    return voucherFrom(q);
}

// Takes the number as a barcode and as a case file number at once. The end date itself still
// counts as valid. Delivered vouchers are returned too, after those still to be delivered, so the
// caller must check Spend.
QList<Voucher> openByNumber(db::Database &d, qint64 number, const QString &today)
{
    // Two look-ups joined by UNION so each uses its own index.
    QList<Voucher> found;
    QSqlQuery q = d.exec(kVoucherSelect.arg(kFolderName) +
                             QStringLiteral("WHERE b.BonId IN (SELECT BonId FROM Bon WHERE Barcode = ? UNION "
                                            "SELECT BonId FROM Bon WHERE FolderId = ?) AND g.EndDate >= ? "
                                            "ORDER BY b.Spend, b.BonId"),
                         {number, number, today});
    while (q.next())
        found << voucherFrom(q);
    return found;
}

// The last value tells whether the case file has a main person. deliver refuses one without, and
// reads that again itself instead of relying on this result.
std::optional<CaseFile> caseFile(db::Database &d, qint64 folderId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT f.FolderId, ") + kFolderName +
                             QStringLiteral(", ft.FolderType, f.HomeTel, f.FolderMobile, f.HomeAddress, f.MainPersonId "
                                            "FROM Folder f LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                                            "WHERE f.FolderId = ?"),
                         {folderId});
    if (!q.next())
        return std::nullopt;
    return CaseFile{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(),   q.value(5).toString(), !q.value(6).isNull()};
}

QString paperAlreadyText()
{
    return QStringLiteral("کالا برگ انتخابی قبلا تحویل شده است");
}

QString smsAlreadyText()
{
    return QStringLiteral("کالای این کالابرگ قبلا تحویل شده است.");
}

QString noMainPersonText()
{
    return QStringLiteral("خطا : رابط پرونده مشخص نشده است  عملیات قابل انجام نیست");
}

// Checks the voucher, claims it with a conditional UPDATE, books the payment and stores its key,
// all before one commit. Each refusal is thrown ahead of that commit. Paper vouchers get their
// case file from the request, while the others must already have one.
Delivered deliver(db::Database &d, const Delivery &delivery)
{
    using R = DeliveryRefusal;
    const bool paper = delivery.kind == DeliveryKind::Paper;
    const QString already = paper ? paperAlreadyText() : smsAlreadyText();
    db::Transaction t(d);
    // The inner join makes a voucher without a group count as not found, since the group supplies
    // the amount to book.
    QSqlQuery q = d.exec(QStringLiteral("SELECT b.BonGroupId, g.Amount, b.FolderId, b.Spend, g.EndDate FROM Bon b "
                                        "JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = ?"),
                         {delivery.BonId});
    if (!q.next())
        throw R(R::NotFound, QStringLiteral("کالابرگ قابل تحویل نیست"));
    const qint64 groupId = q.value(0).toLongLong();
    const qint64 amount = q.value(1).toLongLong();
    // A NULL FolderId reads as 0, which the checks below take as no case file.
    const qint64 ownFolder = q.value(2).toLongLong();
    const bool spent = q.value(3).toInt() == 1;
    const QString endDate = q.value(4).toString();
    q.finish();
    const QString today = todayDate().ShamsiToday;
    const QString stamp = TLib::UserInfo();
    qint64 folder = 0;
    int changed = 0;
    if (paper) {
        // A paper voucher must be unspent and still without a case file. One put back by unbook
        // keeps its case file, so it is delivered again through the other branch.
        if (ownFolder != 0 || spent)
            throw R(R::AlreadyDelivered, already);
        folder = delivery.FolderId;
        if (d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).isNull())
            throw R(R::NoMainPerson, noMainPersonText());
        // The WHERE repeats the checks made above, because the row may have changed since it was
        // read. Of two deliveries at the same moment only one finds Spend = 0, and the other
        // changes no row.
        changed = d.exec(QStringLiteral("UPDATE Bon SET FolderId = ?, Spend = 1, NationalCode = ?, TahvilDate = ?, "
                                        "EditInfo = ? WHERE BonId = ? AND Spend = 0 AND FolderId IS NULL"),
                         {folder, textOrNull(delivery.NationalCode), today, stamp, delivery.BonId})
                      .numRowsAffected();
    } else {
        if (spent)
            throw R(R::AlreadyDelivered, already);
        // A paper voucher not yet delivered names nobody to book the goods to.
        if (ownFolder == 0)
            throw R(R::NoCaseFile, QStringLiteral("این کالابرگ به پرونده ای تحویل نشده است؛ از تحویل کالا برگ کاغذی "
                                                  "استفاده کنید"));
        // Compared as text, which orders dates correctly only while both are written year first
        // with fixed widths. A voucher ending today is still accepted.
        if (endDate < today)
            throw R(R::Expired, QStringLiteral("مهلت تحویل این کالابرگ به پایان رسیده است"));
        folder = ownFolder;
        if (d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).isNull())
            throw R(R::NoMainPerson, noMainPersonText());
        changed = d.exec(QStringLiteral("UPDATE Bon SET Spend = 1, TahvilDate = ?, EditInfo = ? "
                                        "WHERE BonId = ? AND Spend = 0"),
                         {today, stamp, delivery.BonId})
                      .numRowsAffected();
    }
    // Another workstation, or a second scan, got there first.
    if (changed != 1)
        throw R(R::AlreadyDelivered, already);
    // Booked only after the UPDATE has claimed the voucher, so the delivery that loses the race
    // books nothing. A group without an amount is booked with 0.
    const qint64 payment =
        money::DirectPaymentData::bookFixed(d, money::DirectPaymentData::FixedKind::VoucherDelivery, folder, amount,
                                            QStringLiteral(" تحویل کالابرگ  ") + QString::number(groupId), QString());
    // A second UPDATE is needed because the payment's key exists only after booking. unbook
    // depends on it to find the payment.
    d.exec(QStringLiteral("UPDATE Bon SET DirectPaymentId = ? WHERE BonId = ?"), {payment, delivery.BonId});
    t.commit();
    return {delivery.BonId, amount, folder, payment};
}

// Both conditions are needed: an undelivered SMS voucher is unspent too but has a case file. A
// paper voucher put back by unbook keeps its case file and does not reappear here.
ListQuery undeliveredPaper()
{
    return {QStringLiteral("SELECT b.BonId, g.BonGroupName, h.Text AS HesabName, b.Barcode, ") + kStateText +
                QStringLiteral(" FROM Bon b LEFT JOIN BonGroup g ON g.BonGroupId = b.BonGroupId "
                               "LEFT JOIN Hesab h ON h.HesabId = b.HesabId "
                               "WHERE b.Spend = 0 AND b.FolderId IS NULL ORDER BY b.BonId"),
            {},
            QStringLiteral("BonId")};
}

// Selects by delivery date, which unbook clears, so a delivery taken back drops out of its day's
// list.
ListQuery deliveries(const QString &date)
{
    return {QStringLiteral("SELECT b.BonId, b.Barcode, b.FolderId, ") + kFolderName +
                QStringLiteral(" AS FolderName, g.BonGroupName, "
                               "CASE WHEN b.Spend = 1 THEN 'ثبت شده' ELSE 'ثبت نشده' END AS Tahvil "
                               "FROM Bon b LEFT JOIN Folder f ON f.FolderId = b.FolderId "
                               "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                               "LEFT JOIN BonGroup g ON g.BonGroupId = b.BonGroupId "
                               "LEFT JOIN Hesab h ON h.HesabId = b.HesabId "
                               "WHERE b.TahvilDate = :Date ORDER BY b.BonId"),
            {{QStringLiteral(":Date"), date}},
            QStringLiteral("BonId")};
}

// Joins the filled-in fields with AND, each matching anywhere in its column. With all four blank
// it lists every case file. The condition on FolderId is there so that each further one can start
// with AND.
ListQuery findCaseFiles(const QString &family, const QString &name, const QString &mobile, const QString &tel)
{
    QString sql = QStringLiteral("SELECT FolderId, Name, Family, PazireshDate, HomeTel, FolderMobile, HomeAddress "
                                 "FROM Folder WHERE FolderId IS NOT NULL");
    QVariantMap params;
    // Makes the typed text match literally. The backslash is doubled first; done last, it would
    // also double those put before % and _. The input a% becomes a\% and is bound as %a\%%.
    const auto like = [&](const QString &column, const QString &param, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        QString escaped = text.trimmed();
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        // Only the fixed column and parameter names from the calls below enter the SQL; the typed
        // text is bound.
        sql += QStringLiteral(" AND %1 LIKE %2 ESCAPE '\\'").arg(column, param);
        params.insert(param, QString(QLatin1Char('%') + escaped + QLatin1Char('%')));
    };
    like(QStringLiteral("Family"), QStringLiteral(":Family"), family);
    like(QStringLiteral("Name"), QStringLiteral(":Name"), name);
    like(QStringLiteral("FolderMobile"), QStringLiteral(":Mobile"), mobile);
    like(QStringLiteral("HomeTel"), QStringLiteral(":Tel"), tel);
    return {sql + QStringLiteral(" ORDER BY FolderId"), params, QStringLiteral("FolderId")};
}

} // namespace VoucherData

QString VoucherDiscount::otherCaseFileText()
{
    return QStringLiteral("این کالابرگ متعلق به پرونده این فاکتور نیست");
}

// Compares case files before calling deliver, so a mismatch is refused with nothing written. A
// paper voucher is compared by the case file in the request, any other by the one stored on its
// row, where NULL reads as 0. The BonId it returns is what unbook later receives as RefrenceId.
Booked VoucherDiscount::book(db::Database &d, const DiscountedSale &sale, qint64, const QString &) const
{
    using namespace VoucherData;
    VoucherData::Delivery delivery = m_delivery;
    if (delivery.kind == DeliveryKind::Paper) {
        if (delivery.FolderId != sale.FolderId)
            throw DeliveryRefusal(DeliveryRefusal::OtherCaseFile, otherCaseFileText());
    } else if (d.scalar(QStringLiteral("SELECT FolderId FROM Bon WHERE BonId = ?"), {delivery.BonId}).toLongLong() !=
               sale.FolderId) {
        throw DeliveryRefusal(DeliveryRefusal::OtherCaseFile, otherCaseFileText());
    }
    const Delivered done = deliver(d, delivery);
    return {done.BonId, done.Amount};
}

// Takes a delivery back so that the voucher can be used again. It opens no transaction of its own,
// so the caller's must hold both statements together.
void VoucherDiscount::unbook(db::Database &d, const SaleOffRow &off) const
{
    // Read before the UPDATE below clears it; afterwards the payment could no longer be found from
    // the voucher.
    const QVariant payment =
        d.scalar(QStringLiteral("SELECT DirectPaymentId FROM Bon WHERE BonId = ?"), {off.RefrenceId});
    // A voucher without a stored payment skips the DELETE but is still reset. The type condition
    // keeps a payment of another type from being deleted under that key.
    if (payment.isValid() && !payment.isNull())
        d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ? AND KhadamatTypeId = 130"),
               {payment.toLongLong()});
    // Its case file stays: an SMS voucher belongs to it, a paper one was handed to it.
    d.exec(QStringLiteral("UPDATE Bon SET Spend = 0, TahvilDate = NULL, DirectPaymentId = NULL, EditInfo = ? "
                          "WHERE BonId = ?"),
           {TLib::UserInfo(), off.RefrenceId});
}

} // namespace goods
