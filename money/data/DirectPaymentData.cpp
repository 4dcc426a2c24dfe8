/*
 * Stores, reads and deletes single rows of DirectPayment and builds the row a receipt prints. The
 * general path is save, which checks the figures, settles year, payee, case file and national code
 * in that order, and then inserts or updates with one shared list of values; bookFixed has an
 * insert of its own for bookings whose account and payment type are fixed. Reading goes through
 * fromQuery, which turns NULL columns into the struct's own marks for "none". Nothing here begins
 * or commits a transaction, so a caller whose steps must stand or fall together opens one around
 * them.
 */
#include "money/data/DirectPaymentData.h"

#include "casefiles/data/PersonRules.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringList>

namespace money::DirectPaymentData {

namespace {

// A NULL that still carries the type text, so the bound parameter has a type even without a value.
QVariant nullText()
{
    return QVariant(QMetaType(QMetaType::QString));
}
// The same for whole numbers: a NULL typed as a 64-bit integer.
QVariant nullNumber()
{
    return QVariant(QMetaType::fromType<qint64>());
}
// An empty text is stored as NULL; fromQuery reads that NULL back as an empty text, so the round
// trip loses nothing.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? nullText() : QVariant(text);
}
// Widens to 64 bits, so that KalaCount (int) and Kala_Code (qint64) are bound with the same type.
// A 0 that is present stays 0; only a missing value becomes NULL.
template <typename T> QVariant orNull(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(qint64(*v)) : nullNumber();
}

// Year of a "yyyy/mm/dd" date: its first four characters, all digits.
int yearOf(const QString &date)
{
    bool ok = false;
    const int year = date.left(4).toInt(&ok);
    // "1403/05/12" gives 1403. "14/5/1" is refused because "14/5" is no number, "140" because it
    // is too short, and "0000" because a year must be above 0.
    if (!ok || date.size() < 4 || year <= 0)
        throw DirectPaymentRefused(QStringLiteral("تاریخ وارد نشده است."));
    return year;
}

// fromQuery reads these columns by position, 0 for DirectPaymentId to 16 for SyncState. A column
// added or moved here has to be moved there too.
const QString kColumns = QStringLiteral(
    "DirectPaymentId, FolderId, Person_Code, KhadamatTypeId, HesabId, Date, PaymentTypeID, Amount, "
    "DirectpaymentTitle, Cmnt, Kala_Code, KalaCount, NationalCode, Year, CreateInfo, EditInfo, SyncState");

// Expects the query to stand on a row already, selected with kColumns.
DirectPayment fromQuery(const QSqlQuery &q)
{
    DirectPayment p;
    p.DirectPaymentId = q.value(0).toLongLong();
    p.FolderId = q.value(1).toLongLong();
    // A row without a payee comes back as -1, which save takes as an order to look up the head of
    // household. Saving such a row unchanged therefore gives it a payee.
    p.Person_Code = q.value(2).isNull() ? -1 : q.value(2).toLongLong();
    p.KhadamatTypeId = q.value(3).toInt();
    p.HesabId = q.value(4).toInt();
    p.Date = q.value(5).toString().trimmed();
    p.PaymentTypeID = q.value(6).toInt();
    p.Amount = q.value(7).toLongLong();
    p.DirectpaymentTitle = q.value(8).toString();
    p.Cmnt = q.value(9).toString();
    // Kept apart from 0, because save decides by the mere presence of Kala_Code whether the row is
    // a goods row.
    if (!q.value(10).isNull())
        p.Kala_Code = q.value(10).toLongLong();
    if (!q.value(11).isNull())
        p.KalaCount = q.value(11).toInt();
    p.NationalCode = q.value(12).toString().trimmed();
    p.Year = q.value(13).toInt();
    p.CreateInfo = q.value(14).toString();
    p.EditInfo = q.value(15).toString();
    if (!q.value(16).isNull())
        p.SyncState = q.value(16).toInt();
    return p;
}

} // namespace

QString noHeadText()
{
    return QStringLiteral("سرپرست برای این پرونده مشخص نشده است.");
}

// A payee without a case file has FolderId 0 here, not nullopt; nullopt means that the person does
// not exist. The space between the names stays even when one of them is missing.
std::optional<Payee> payee(db::Database &d, qint64 personCode)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Person_Code, FolderId, Name, Family FROM Person WHERE Person_Code = ?"),
                         {personCode});
    if (!q.next())
        return std::nullopt;
    const QString name = q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString();
    return Payee{q.value(0).toLongLong(), q.value(1).toLongLong(), name};
}

qint64 save(db::Database &d, const DirectPayment &payment, Opened opened, qint64 generalFolderId)
{
    // Negative or past the money limit, a case file's sums overflow. The dialogs want at least 1
    // rial or one unit; an expense statement's line may pay nothing, so 0 stays the screens' to
    // refuse. Goods go by at least one unit.
    if (payment.Kala_Code)
        ValueGuard::count(payment.KalaCount ? QVariant(*payment.KalaCount) : QVariant());
    // Checked before the first statement runs, as is the count of a goods row, so a bad figure
    // stops the save with nothing written.
    ValueGuard::amount(payment.Amount, true);
    // Works on a copy: the caller's struct keeps its -1 payee and old year, and only the key is
    // handed back. A caller that wants the settled values reads the row again.
    DirectPayment p = payment;
    // Whatever Year the caller passed is overwritten, so Date and Year cannot drift apart when
    // only the date is edited.
    p.Year = yearOf(p.Date);
    if (p.Kala_Code)
        p.PaymentTypeID = 2;
    // head answers 0 when the case file has no head of household; that must not reach the row as a
    // person code.
    if (p.Person_Code == -1) {
        p.Person_Code = casefiles::PersonRules::head(d, p.FolderId);
        if (p.Person_Code == 0)
            throw DirectPaymentRefused(noHeadText());
    }
    // Only for rows already stored: a new group row keeps its empty case file. This comes after
    // the payee is settled, since the case file is looked up from the payee. If the payee has none
    // either, FolderId stays 0 and is stored as NULL.
    if (p.FolderId == 0 && p.DirectPaymentId != 0) {
        if (const auto who = payee(d, p.Person_Code))
            p.FolderId = who->FolderId;
    }
    // The test against 0 matters: without it, a caller passing 0 for the general case file would
    // make each row without a case file count as general.
    const bool general = generalFolderId != 0 && p.FolderId == generalFolderId;
    // For an ordinary case file the code becomes NULL even if the caller filled it in, and the
    // update below then clears a code stored earlier.
    const QVariant code = general || opened == Opened::Group ? orNull(p.NationalCode) : nullText();
    const QVariant folder = p.FolderId != 0 ? QVariant(p.FolderId) : nullNumber();
    const QString stamp = TLib::UserInfo();
    // Shared by the insert and the update, which both name these thirteen columns in this order,
    // from FolderId to EditInfo. Each then appends its own last three values, so a change of order
    // here must be made in both statements.
    const QVariantList values = {folder,
                                 p.Person_Code,
                                 p.KhadamatTypeId,
                                 p.HesabId,
                                 p.Date,
                                 p.PaymentTypeID,
                                 p.Amount,
                                 orNull(p.DirectpaymentTitle),
                                 orNull(p.Cmnt),
                                 orNull(p.Kala_Code),
                                 orNull(p.KalaCount),
                                 p.Year,
                                 stamp};
    // The key alone decides between insert and update; opened only chooses SyncState and whether
    // the national code is kept. Key 0 with ToEdit thus adds a second row and leaves the one the
    // editor was opened on as it is.
    if (p.DirectPaymentId == 0) {
        // A row saved from an editor opened on an existing row is a change of that payment.
        const QVariant sync = opened == Opened::ToEdit  ? QVariant(2)
                              : opened == Opened::Group ? QVariant(1)
                                                        : QVariant(QMetaType::fromType<int>());
        const QVariant key =
            d.scalar(QStringLiteral(
                         "INSERT INTO DirectPayment (FolderId, Person_Code, KhadamatTypeId, HesabId, Date, "
                         "PaymentTypeID, Amount, DirectpaymentTitle, Cmnt, Kala_Code, KalaCount, Year, EditInfo, "
                         "CreateInfo, NationalCode, SyncState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                         "RETURNING DirectPaymentId"),
                     QVariantList(values) << stamp << code << sync);
        return key.toLongLong();
    }
    // Outside ToEdit the column is set to itself, so the stored state survives the update.
    const QString sync = opened == Opened::ToEdit ? QStringLiteral("2") : QStringLiteral("SyncState");
    // On the general case file an empty code leaves the stored one in place instead of wiping it.
    // Elsewhere the bound value is taken as it is, NULL included.
    const QString codeSet = general ? QStringLiteral("COALESCE(?, NationalCode)") : QStringLiteral("?");
    // The stamp is bound twice: once as EditInfo at the end of the shared values, and once for
    // CreateInfo, where COALESCE uses it only if the row has no creation stamp yet.
    updateShownRow(d,
                   QStringLiteral("UPDATE DirectPayment SET FolderId = ?, Person_Code = ?, KhadamatTypeId = ?, "
                                  "HesabId = ?, Date = ?, PaymentTypeID = ?, Amount = ?, DirectpaymentTitle = ?, "
                                  "Cmnt = ?, Kala_Code = ?, KalaCount = ?, Year = ?, EditInfo = ?, "
                                  "CreateInfo = COALESCE(CreateInfo, ?), NationalCode = ") +
                       codeSet + QStringLiteral(", SyncState = ") + sync + QStringLiteral(" WHERE DirectPaymentId = ?"),
                   QVariantList(values) << stamp << code << p.DirectPaymentId);
    return p.DirectPaymentId;
}

// Does not pass through save, so neither the head of household lookup nor the national code rule
// applies: the code is stored as given, and an empty one as NULL. The kind's number goes straight
// into KhadamatTypeId, for example 130 for a voucher delivery.
qint64 bookFixed(db::Database &d, FixedKind kind, qint64 folderId, qint64 amount, const QString &title,
                 const QString &cmnt, const QString &nationalCode)
{
    ValueGuard::amount(amount, true); // a shop's share may be nothing, never less
    // An unknown case file gives an invalid variant, which is replaced below by a typed NULL for
    // the payee.
    const QVariant main = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folderId});
    const QString today = todayDate().ShamsiToday;
    const QString stamp = TLib::UserInfo();
    // The literals in VALUES are part of the booking: no order, account 1, payment type 2 and no
    // goods. Payment type 2 stands here without a Kala_Code, so the type alone does not tell a
    // goods row.
    return d
        .scalar(QStringLiteral("INSERT INTO DirectPayment (OrderId, DirectpaymentTitle, FolderId, Person_Code, "
                               "KhadamatTypeId, HesabId, Date, PaymentTypeID, Amount, Cmnt, Year, CreateInfo, "
                               "EditInfo, Kala_Code, KalaCount, NationalCode) "
                               "VALUES (NULL, ?, ?, ?, ?, 1, ?, 2, ?, ?, ?, ?, ?, NULL, NULL, ?) "
                               "RETURNING DirectPaymentId"),
                {orNull(title), folderId, main.isValid() ? main : nullNumber(), int(kind), today, amount, orNull(cmnt),
                 todayDate().ShamsiYear.toInt(), stamp, stamp, orNull(nationalCode)})
        .toLongLong();
}

std::optional<DirectPayment> read(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM DirectPayment WHERE DirectPaymentId = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return fromQuery(q);
}

// Opening already writes: the case file is filled in before the user changes anything. A second
// call finds FolderId set and changes nothing, and a payee without a case file leaves the row
// untouched.
std::optional<DirectPayment> openToEdit(db::Database &d, qint64 id)
{
    // rule of the group payment's rows: they name no case file until they are edited
    d.exec(QStringLiteral("UPDATE DirectPayment SET FolderId = (SELECT p.FolderId FROM Person p "
                          "WHERE p.Person_Code = DirectPayment.Person_Code) "
                          "WHERE DirectPaymentId = ? AND FolderId IS NULL AND EXISTS (SELECT 1 FROM Person p "
                          "WHERE p.Person_Code = DirectPayment.Person_Code AND p.FolderId IS NOT NULL)"),
           {id});
    return read(d, id);
}

// Title, amount and case file text go into the audit row as the caller gives them; they are not
// read from the row being deleted.
bool remove(db::Database &d, qint64 id, const QString &title, qint64 amount, const QString &folderText,
            const QString &formName, const QString &actionName)
{
    // A statement line goes only with its statement's link, from the statement itself.
    if (const auto statement = ExpenseStatementData::statementOfPayment(d, id))
        throw DirectPaymentRefused(ExpenseStatementData::paymentOnStatementText(*statement));
    // The number of deleted rows tells whether this call removed the payment. With 0 the function
    // stops before the log, so a deletion made elsewhere is not recorded twice.
    if (d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ?"), {id}).numRowsAffected() == 0)
        return false;
    LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("حذف پرداخت مستقیم ") + title +
                                                QStringLiteral(" به مبلغ ") + QString::number(amount) +
                                                QStringLiteral(" در پرونده به شماره ") + folderText,
                                        .Cmnt = QString::number(id),
                                        .TableName = QStringLiteral("DirectPayment"),
                                        .TableIdName = QStringLiteral("DirectPaymentId"),
                                        .TableIdValue = id,
                                        .FormName = formName,
                                        .ActionName = actionName});
    return true;
}

// Replaces all four amounts at once: one left empty clears what was stored, so a caller changing a
// single amount passes the other three again.
void setInvoiceAmounts(db::Database &d, qint64 id, const InvoiceAmounts &amounts)
{
    // All given amounts are checked before the update, so one bad amount leaves the four columns
    // as they were. Zero is accepted.
    for (const std::optional<qint64> &a :
         {amounts.FaktorAmount, amounts.FullAmount, amounts.BimehAmount, amounts.AzadAmount})
        if (a)
            ValueGuard::amount(*a, true);
    d.exec(QStringLiteral("UPDATE DirectPayment SET FaktorAmount = ?, FullAmount = ?, BimehAmount = ?, AzadAmount = ? "
                          "WHERE DirectPaymentId = ?"),
           {orNull(amounts.FaktorAmount), orNull(amounts.FullAmount), orNull(amounts.BimehAmount),
            orNull(amounts.AzadAmount), id});
}

// Does not ask whether a statement still links the payment, unlike remove; the caller takes the
// link away first.
bool erase(db::Database &d, qint64 id)
{
    return d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ?"), {id}).numRowsAffected() > 0;
}

QVariantMap receiptRow(db::Database &d, qint64 id)
{
    // Named here, not taken from the driver: PostgreSQL gives unquoted names in lower case.
    const QStringList names = {QStringLiteral("DirectPaymentId"),
                               QStringLiteral("DirectpaymentTitle"),
                               QStringLiteral("Date"),
                               QStringLiteral("Amount"),
                               QStringLiteral("Cmnt"),
                               QStringLiteral("Year"),
                               QStringLiteral("PaymentTypeID"),
                               QStringLiteral("Kala_Code"),
                               QStringLiteral("KalaCount"),
                               QStringLiteral("NationalCode"),
                               QStringLiteral("CreateInfo"),
                               QStringLiteral("EditInfo"),
                               QStringLiteral("FaktorAmount"),
                               QStringLiteral("PaymentFolderId"),
                               QStringLiteral("OrderCode"),
                               QStringLiteral("KhadamatType"),
                               QStringLiteral("Hesab"),
                               QStringLiteral("PersonInfo"),
                               QStringLiteral("FolderId"),
                               QStringLiteral("NatCode")};
    // The names are matched by position, so the twenty selected columns and the list above must
    // stay in step. The left joins keep the receipt when the order, service type, account or payee
    // is absent, and COALESCE keeps one missing name part from turning the whole PersonInfo into
    // NULL.
    return casefiles::RowAccess::firstRow(
        d,
        QStringLiteral("SELECT dp.DirectPaymentId, dp.DirectpaymentTitle, dp.Date, dp.Amount, dp.Cmnt, dp.Year, "
                       "dp.PaymentTypeID, dp.Kala_Code, dp.KalaCount, dp.NationalCode, dp.CreateInfo, dp.EditInfo, "
                       "dp.FaktorAmount, dp.FolderId, o.OrderCode, k.Text, h.Text, "
                       "COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, ''), p.FolderId, p.NatCode "
                       "FROM DirectPayment dp LEFT JOIN Orders o ON o.OrderId = dp.OrderId "
                       "LEFT JOIN KhadamatType k ON k.KhadamatTypeId = dp.KhadamatTypeId "
                       "LEFT JOIN Hesab h ON h.HesabId = dp.HesabId "
                       "LEFT JOIN Person p ON p.Person_Code = dp.Person_Code WHERE dp.DirectPaymentId = ?"),
        {id}, names);
}

} // namespace money::DirectPaymentData
