/*
 * Builds the payment desk's lists of remittances, credits and direct payments for one member or a
 * whole case file in one year, and carries out the deletions and the balance repair behind them.
 * The list functions share ownerAndYear for the WHERE clause and kServiceJoins for the descriptive
 * names, and return queries without running them. The changing functions keep a remittance's
 * RemainAmount, Paid and Active in step with its HavalehPay rows, and the deletions write an audit
 * entry after the row has gone. deleteCredit opens and commits its own transaction; deletePayment,
 * deleteRemittance and repair open none, so their statements belong to the caller's.
 */
#include "money/data/PaymentDeskData.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/Product.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "money/data/BankDeposit.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/ReceiptRow.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QStringList>

namespace money::PaymentDeskData {

namespace {

// The owner's condition on a table aliased `alias` (a member, or the members of the case file)
// and the year; binds go into `q`.
void ownerAndYear(ListQuery &q, const QString &alias, const Owner &owner)
{
    // This supplies the WHERE, so the SQL passed in must end after its joins, and further
    // conditions are appended with AND afterwards.
    q.sql += QStringLiteral(" WHERE ") + alias + QStringLiteral(".Year = :Year AND ");
    // A person code other than 0 narrows the list to that member, and folderId is then ignored;
    // with 0 the members of the case file are taken. One of :Person and :Folder is inserted,
    // matching the placeholder that was written.
    if (owner.personCode != 0) {
        q.sql += alias + QStringLiteral(".Person_Code = :Person");
        q.params.insert(QStringLiteral(":Person"), owner.personCode);
    } else {
        // through the members, so each table's (Person_Code, Year) index answers
        q.sql += alias + QStringLiteral(".Person_Code IN (SELECT Person_Code FROM Person WHERE FolderId = :Folder)");
        q.params.insert(QStringLiteral(":Folder"), owner.folderId);
    }
    q.params.insert(QStringLiteral(":Year"), owner.year);
}

// %1 is the alias of the main table, and a single arg() call replaces all of its occurrences. That
// table needs KhadamatTypeId, HesabId and Person_Code. Left joins keep rows whose service, account
// or member is missing, and kt has to stand before kg, which joins through it.
const QString kServiceJoins = QStringLiteral(" LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = %1.KhadamatTypeId"
                                             " LEFT JOIN KhadamatGroup kg ON kg.KhadamatGroupID = kt.KhadamatGroupID"
                                             " LEFT JOIN Hesab hs ON hs.HesabId = %1.HesabId"
                                             " LEFT JOIN Person p ON p.Person_Code = %1.Person_Code");

} // namespace

// The name comes from the member with the lowest Person_Code, or with headOnly from the lowest one
// marked Sarparast = 1. A case file without such a member still returns its header, with an empty
// name; an unknown folder returns a default header.
FolderHeader folderHeader(db::Database &d, qint64 folderId, bool headOnly)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT f.Active, f.Hazf, f.MainPersonId, "
                                        "(SELECT COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, '') FROM Person p "
                                        "WHERE p.FolderId = f.FolderId") +
                             (headOnly ? QStringLiteral(" AND p.Sarparast = 1") : QString()) +
                             QStringLiteral(" ORDER BY p.Person_Code LIMIT 1) FROM Folder f WHERE f.FolderId = ?"),
                         {folderId});
    if (!q.next())
        return {};
    // NULL and blank text in MainPersonId both become a null QVariant, so callers have one "not
    // set" to test for.
    const QVariant main = q.value(2);
    return {true, q.value(0).toInt() == 1, q.value(1).toInt() == 1, q.value(3).toString(),
            main.isNull() || main.toString().trimmed().isEmpty() ? QVariant() : main};
}

// The joins start with a space because the pieces are glued together as plain text. Order matters
// too: the WHERE follows the joins, and the filter for the kind follows the WHERE.
ListQuery remittances(DeskKind kind, const Owner &owner)
{
    // The goods' names are read per row, not joined: with them joined, the case file's members
    // made more tables than PostgreSQL reorders, and it read the whole year's remittances.
    ListQuery q{QStringLiteral("SELECT h.HavalehId, h.OrderId, o.OrderCode, h.HavalehTitle, h.Date, kg.KhadamatGroup, "
                               "kt.Text AS KhadamatType, hs.Text AS Hesab, "
                               "(SELECT k.Text FROM Kala k WHERE k.Kala_Code = h.Kala_Code) AS KalaName, "
                               "(SELECT g.KalaGroupName FROM Kala k JOIN KalaGroup g ON g.KalaGroup_Code = "
                               "k.KalaGroup_Code WHERE k.Kala_Code = h.Kala_Code) AS KalaGroupName, "
                               "h.Cmnt, h.Amount, h.RemainAmount, h.Paid, h.Active, h.PaymentTypeID, "
                               "h.HavalehTypeID, h.Person_Code, p.FolderId FROM Havaleh h"
                               " LEFT JOIN Orders o ON o.OrderId = h.OrderId") +
                    kServiceJoins.arg(QStringLiteral("h")),
                {},
                QStringLiteral("HavalehId")};
    ownerAndYear(q, QStringLiteral("h"), owner);
    // A kind other than Cash and NonCash adds no filter and lists both. In the NonCash text the
    // outer parentheses are needed: AND binds tighter than OR, so without them the second pair
    // would bring in remittances of other owners and years.
    if (kind == DeskKind::Cash)
        q.sql += QStringLiteral(" AND h.PaymentTypeID = 1 AND h.HavalehTypeID IN (1, 2)");
    else if (kind == DeskKind::NonCash)
        q.sql += QStringLiteral(" AND ((h.PaymentTypeID = 1 AND h.HavalehTypeID = 3)"
                                " OR (h.PaymentTypeID = 2 AND h.HavalehTypeID = 4))");
    return q;
}

// Reads HavalehPay alone, so a remittance without payments gives an empty list.
ListQuery remittancePayments(qint64 havalehId)
{
    return {QStringLiteral("SELECT HavalehPayID, HavalehId, Date, HavalehType, Comment, Amount, Cheque "
                           "FROM HavalehPay WHERE HavalehId = :Havaleh"),
            {{QStringLiteral(":Havaleh"), havalehId}},
            QStringLiteral("HavalehPayID")};
}

// Splits the amount into a debit and a credit column by the Bestankar flag. With the flag at 1, an
// amount of 500 shows as 0 and 500; with 0 or NULL, an amount of -500 shows as 500 and 0, because
// debits are shown without their sign.
ListQuery credits(const Owner &owner)
{
    ListQuery q{QStringLiteral("SELECT v.VarizID, v.VarizTitle, v.OrderId, v.Date, v.Cmnt, kg.KhadamatGroup, "
                               "kt.Text AS KhadamatType, hs.Text AS Hesab, v.Amount, v.Person_Code, v.Year, "
                               "CASE WHEN v.Bestankar = 1 THEN 0 ELSE ABS(v.Amount) END AS Bedehkar, "
                               "CASE WHEN v.Bestankar = 1 THEN v.Amount ELSE 0 END AS BestankarVal FROM Variz v") +
                    kServiceJoins.arg(QStringLiteral("v")),
                {},
                QStringLiteral("VarizID")};
    ownerAndYear(q, QStringLiteral("v"), owner);
    return q;
}

// The Types join tests PartName inside its ON clause, so a payment without a matching type name
// stays in the list with that name empty.
ListQuery directPayments(DeskKind kind, const Owner &owner)
{
    ListQuery q{QStringLiteral("SELECT dp.DirectPaymentId, t.TypeName AS PaymentType, dp.DirectpaymentTitle, "
                               "dp.OrderId, dp.Date, dp.Cmnt, kg.KhadamatGroup, kt.Text AS KhadamatType, "
                               "hs.Text AS Hesab, dp.Amount, dp.PaymentTypeID, dp.NationalCode, dp.Person_Code, "
                               "dp.FolderId FROM DirectPayment dp"
                               " LEFT JOIN Types t ON t.PartName = 'PaymentTypeID' AND t.TypeID = dp.PaymentTypeID") +
                    kServiceJoins.arg(QStringLiteral("dp")),
                {},
                QStringLiteral("DirectPaymentId")};
    ownerAndYear(q, QStringLiteral("dp"), owner);
    // For direct payments PaymentTypeID alone decides the kind; there is no second type column to
    // combine it with as in remittances(). Other kinds stay unfiltered.
    if (kind == DeskKind::Cash)
        q.sql += QStringLiteral(" AND dp.PaymentTypeID = 1");
    else if (kind == DeskKind::NonCash)
        q.sql += QStringLiteral(" AND dp.PaymentTypeID = 2");
    return q;
}

// Returns the id of the remittance the payment belonged to, or 0 when the payment is not there.
// The statements change three tables and the log, so they have to succeed or fail together in the
// caller's transaction.
qint64 deletePayment(db::Database &d, qint64 havalehPayId, const QString &formName, const QString &actionName)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT hp.HavalehId, hp.Amount, p.FolderId FROM HavalehPay hp "
                                        "LEFT JOIN Havaleh h ON h.HavalehId = hp.HavalehId "
                                        "LEFT JOIN Person p ON p.Person_Code = h.Person_Code "
                                        "WHERE hp.HavalehPayID = ?"),
                         {havalehPayId});
    if (!q.next())
        return 0;
    // The remittance, the amount and the case file are taken now because the row that leads to
    // them is about to be deleted, while the balance update and the audit text come later.
    const qint64 havalehId = q.value(0).toLongLong();
    const qint64 amount = q.value(1).toLongLong();
    const QString folder = q.value(2).toString();
    // The scans go with their payment: a later payment may be given this key (SQLite); their
    // files once the delete has committed.
    d.exec(QStringLiteral("DELETE FROM havalehPayPic WHERE HavalehPayID = ?"), {havalehPayId});
    // A scan row holds up to three pictures, each in its own column, so each column gets its own
    // file removal.
    for (const char *column : {"Pic1", "Pic2", "Pic3"})
        TLib::deleteStoredFileAfterCommit(QStringLiteral("havalehPayPic"), QString::fromLatin1(column),
                                          {{QStringLiteral("HavalehPayID"), havalehPayId}}, prjVars::PicExtension);
    if (d.exec(QStringLiteral("DELETE FROM HavalehPay WHERE HavalehPayID = ?"), {havalehPayId}).numRowsAffected() == 0)
        return 0;
    // Gives the amount back and reopens the remittance. With 1000 ordered, payments of 300 and 200
    // and a remainder of 500, deleting the 200 makes the remainder 700, and Paid stays 1 because
    // the 300 still exists. The EXISTS test has to run after the delete, or it would count the
    // payment being removed.
    d.exec(QStringLiteral("UPDATE Havaleh SET RemainAmount = COALESCE(RemainAmount, 0) + ?, "
                          "Paid = CASE WHEN EXISTS (SELECT 1 FROM HavalehPay WHERE HavalehId = ?) THEN 1 ELSE 0 END, "
                          "Active = 1 WHERE HavalehId = ?"),
           {amount, havalehId, havalehId});
    LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("حذف پرداخت شماره ") + QString::number(havalehPayId) +
                                                QStringLiteral("از حواله به شماره ") + QString::number(havalehId) +
                                                QStringLiteral(" در پرونده به شماره ") + folder,
                                        .Cmnt = QString::number(havalehPayId),
                                        .TableName = QStringLiteral("HavalehPay"),
                                        .TableIdName = QStringLiteral("HavalehPayID"),
                                        .TableIdValue = havalehPayId,
                                        .FormName = formName,
                                        .ActionName = actionName});
    return havalehId;
}

// Tells three results apart: Gone when there is no row, HasPayments when payments block the
// delete, and Deleted. Nothing is logged in the first two cases.
RemittanceDelete deleteRemittance(db::Database &d, qint64 havalehId, const QString &formName, const QString &actionName)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT h.Paid, h.OrderId, p.FolderId FROM Havaleh h "
                                        "LEFT JOIN Person p ON p.Person_Code = h.Person_Code WHERE h.HavalehId = ?"),
                         {havalehId});
    if (!q.next())
        return RemittanceDelete::Gone;
    // Read before the delete for the audit entry. The stored flag chooses the wording there: with
    // 1 the entry names the order, otherwise the remittance's own id.
    const bool paid = q.value(0).toInt() == 1;
    const QString order = q.value(1).toString();
    const QString folder = q.value(2).toString();
    // Payments refer to their remittance: also one marked unpaid keeps them.
    if (d.scalar(QStringLiteral("SELECT 1 FROM HavalehPay WHERE HavalehId = ?"), {havalehId}).isValid())
        return RemittanceDelete::HasPayments;
    // A count of 0 means the row disappeared after it was read above, so the result is the same
    // Gone as for a row that was not found.
    if (d.exec(QStringLiteral("DELETE FROM Havaleh WHERE HavalehId = ?"), {havalehId}).numRowsAffected() == 0)
        return RemittanceDelete::Gone;
    const QString id = QString::number(havalehId);
    LogData::write(
        d, LogData::LogEntry{.Work = (paid ? QStringLiteral("حذف دستور ") + order : QStringLiteral("حذف مصوبه ") + id) +
                                     QStringLiteral(" در پرونده به شماره ") + folder,
                             .Cmnt = paid ? order : id,
                             .TableName = QStringLiteral("Havaleh"),
                             .TableIdName = QStringLiteral("HavalehId"),
                             .TableIdValue = havalehId,
                             .FormName = formName,
                             .ActionName = actionName});
    return RemittanceDelete::Deleted;
}

// Recomputes the three balance fields from the payments and writes just those that differ. Returns
// false when the remittance does not exist, and true whether or not something had to be changed.
// The row stays held only while the caller's transaction is open.
bool repair(db::Database &d, qint64 havalehId)
{
    // Touching the row first holds it until the commit (PostgreSQL), so the values read below
    // are the ones the updates replace.
    if (d.exec(QStringLiteral("UPDATE Havaleh SET Active = Active WHERE HavalehId = ?"), {havalehId})
            .numRowsAffected() == 0)
        return false;
    QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, RemainAmount, Paid, Active FROM Havaleh WHERE HavalehId = ?"),
                         {havalehId});
    if (!q.next())
        return false;
    const qint64 amount = q.value(0).toLongLong();
    const QVariant remain = q.value(1);
    const bool paid = q.value(2).toInt() == 1;
    const bool active = q.value(3).toInt() == 1;
    // SUM over no rows is NULL, and that is how a remittance without payments is told from one
    // whose payments add up to 0.
    const QVariant sum =
        d.scalar(QStringLiteral("SELECT SUM(Amount) FROM HavalehPay WHERE HavalehId = ?"), {havalehId});
    // The values of the assignment are bound first and the id last, following the order of the
    // question marks in the SQL.
    auto set = [&](const QString &assignment, const QVariantList &binds = {}) {
        d.exec(QStringLiteral("UPDATE Havaleh SET ") + assignment + QStringLiteral(" WHERE HavalehId = ?"),
               QVariantList(binds) << havalehId);
    };
    if (sum.isValid() && !sum.isNull()) {
        // For an amount of 1000 with payments of 600 and 400 this is 0, so the remittance ends
        // with RemainAmount 0, Paid 1 and Active 0. With the 600 alone it is 400, and Active ends
        // as 1.
        const qint64 left = amount - sum.toLongLong();
        // A NULL remainder is tested separately because toLongLong() would turn it into 0 and make
        // it look correct when nothing is left.
        if (remain.isNull() || left != remain.toLongLong())
            set(QStringLiteral("RemainAmount = ?"), {left});
        // Paid marks that at least one payment exists, not that the full amount is settled; a
        // settled remittance shows by Active being 0.
        if (!paid)
            set(QStringLiteral("Paid = 1"));
        // A negative remainder, where payments exceed the amount, matches neither branch and
        // leaves Active as it is.
        if (left == 0 && active)
            set(QStringLiteral("Active = 0"));
        else if (left > 0 && !active)
            set(QStringLiteral("Active = 1"));
    } else {
        // Without payments the remittance returns to its starting state: unpaid, with the whole
        // amount remaining, and active.
        if (paid)
            set(QStringLiteral("Paid = 0"));
        if (remain.isNull() || remain.toLongLong() != amount)
            set(QStringLiteral("RemainAmount = Amount"));
        if (!active)
            set(QStringLiteral("Active = 1"));
    }
    return true;
}

QString depositDebitText(const QString &date)
{
    return QStringLiteral("این سطر برداشت واریز به حساب بانکی تاریخ %1 است و لیست واریز آن تاریخ مبلغ آن را به "
                          "بانک می دهد؛ با حذف آن همین مبلغ دوباره قابل پرداخت می شود، پس حذف نشد.")
        .arg(date);
}

// Returns false when the line does not exist and throws SaveRefusal when it must stay, so a caller
// can show the reason. The commit is reached on the successful path alone.
bool deleteCredit(db::Database &d, qint64 varizId, const QString &folderText, const QString &formName,
                  const QString &actionName)
{
    // Under the deposit run's lock: a run never pays a line deleted meanwhile, and the list row a
    // debit stands on is seen.
    db::Transaction tx(d);
    tx.lock(ServiceLocks::BankDeposit);
    QSqlQuery q =
        d.exec(QStringLiteral(
                   "SELECT Amount, OrderId, Date, Person_Code, KhadamatTypeId, Bestankar FROM Variz WHERE VarizID = ?"),
               {varizId});
    if (!q.next())
        return false;
    const QString date = q.value(2).toString().trimmed();
    // The line is refused when three things hold: it has the deposit service, it is a debit
    // (Bestankar 0, or NULL, which toInt() also reads as 0), and tmpVariz has a row for the same
    // person and date. The date was trimmed above, so padding in Variz does not spoil the
    // comparison.
    if (q.value(4).toInt() == BankDeposit::kDepositService && q.value(5).toInt() == 0 &&
        d.scalar(QStringLiteral("SELECT 1 FROM tmpVariz WHERE Person_Code = ? AND Date = ?"), {q.value(3), date})
            .isValid())
        throw TLib::SaveRefusal(depositDebitText(date));
    // Copied before the delete for the audit entry, which is written only once a row has really
    // been removed.
    const QString amount = q.value(0).toString();
    const QString order = q.value(1).toString();
    if (d.exec(QStringLiteral("DELETE FROM Variz WHERE VarizID = ?"), {varizId}).numRowsAffected() == 0)
        return false;
    LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("حذف از حساب اعتباري به مبلغ") + amount +
                                                QStringLiteral(" در پرونده به شماره ") + folderText,
                                        .Cmnt = order,
                                        .TableName = QStringLiteral("Variz"),
                                        .TableIdName = QStringLiteral("VarizID"),
                                        .TableIdValue = varizId,
                                        .FormName = formName,
                                        .ActionName = actionName});
    // The deletion and its audit entry become permanent together here.
    tx.commit();
    return true;
}

QVariantMap paymentReceiptRow(db::Database &d, qint64 havalehPayId)
{
    using R = ReceiptRow;
    // The twenty selected columns and the twenty member pointers below are listed in the same
    // order, so a column added to or moved in one list needs the same change in the other. The
    // Folder join comes after kServiceJoins because it uses the alias p defined there.
    const std::optional<ReceiptRow> row = readReceiptRow(
        d,
        QStringLiteral("SELECT hp.HavalehPayID, hp.HavalehId, hp.Amount, hp.HavalehType, hp.Date, hp.Cheque, "
                       "hp.Comment, h.Year, h.Person_Code, h.OrderId, hs.Text, kt.Text, kg.KhadamatGroup, p.Name, "
                       "p.Family, o.OrderCode, f.FolderId, ft.FolderType, h.PaymentTypeID, h.HavalehTypeID "
                       "FROM HavalehPay hp LEFT JOIN Havaleh h ON h.HavalehId = hp.HavalehId"
                       " LEFT JOIN Orders o ON o.OrderId = h.OrderId") +
            kServiceJoins.arg(QStringLiteral("h")) +
            QStringLiteral(" LEFT JOIN Folder f ON f.FolderId = p.FolderId"
                           " LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId WHERE hp.HavalehPayID = ?"),
        {havalehPayId}, R::Of::RemittancePayment,
        {&R::key,    &R::HavalehId,   &R::Amount,   &R::HavalehType, &R::Date,          &R::Cheque,        &R::Comment,
         &R::Year,   &R::Person_Code, &R::OrderId,  &R::Hesab,       &R::KhadamatType,  &R::KhadamatGroup, &R::Name,
         &R::Family, &R::OrderCode,   &R::FolderId, &R::FolderType,  &R::PaymentTypeID, &R::HavalehTypeID});
    // An unknown payment gives an empty map, which callers can test with isEmpty().
    return row ? receiptDataset(*row) : QVariantMap();
}

} // namespace money::PaymentDeskData
