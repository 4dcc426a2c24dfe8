/*
 * Keeps expense statements, links their lines to direct payments and builds the query for the
 * statement list. The line writes and the deletion of a statement follow one pattern: open a
 * transaction, lock the statement's row, change the rows, commit. The payment of a line is written
 * and erased through DirectPaymentData, while the link in FaktorDetails is handled here. Leaving a
 * function before its commit, by a throw or an early return, is how a refused change is dropped.
 */
#include "money/data/ExpenseStatementData.h"

#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QStringList>

namespace money::ExpenseStatementData {

namespace {

// Holds the statement row until the commit (PostgreSQL; a write transaction of SQLite holds the
// whole file already): the sums of its lines are rebuilt by the database's triggers, which must
// not run for one statement at two workstations at once. False when the statement is gone.
bool lockStatement(db::Database &d, int faktorId)
{
    // SQLite has no FOR UPDATE clause, so it is added for PostgreSQL only. The lock lasts as long
    // as the transaction around it, so the caller must have opened one first.
    const QString sql = QStringLiteral("SELECT 1 FROM Faktor WHERE FaktorId = ?") +
                        (d.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString());
    return d.scalar(sql, {faktorId}).isValid();
}

} // namespace

QString hasLinesText()
{
    return QStringLiteral("فاکتور دارای جزئییات است و حذف آن امکان پذیر نیست");
}

std::optional<ExpenseStatement> read(db::Database &d, int faktorId)
{
    QSqlQuery q = d.exec(
        QStringLiteral("SELECT FaktorId, FaktorDate, FolderId, CreateInfo, EditInfo FROM Faktor WHERE FaktorId = ?"),
        {faktorId});
    if (!q.next())
        return std::nullopt;
    return ExpenseStatement{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                            q.value(3).toString(), q.value(4).toString()};
}

int saveHeader(db::Database &d, const ExpenseStatement &statement)
{
    // Needs no database, so it is checked before the transaction begins.
    if (statement.FaktorDate.trimmed().isEmpty())
        throw ExpenseStatementRefused(QStringLiteral("!!!تاریخ وارد نشده است"));
    db::Transaction t(d);
    // A FolderId of 0 is refused without a query; any other value must name an existing case file.
    if (statement.FolderId == 0 ||
        !d.scalar(QStringLiteral("SELECT 1 FROM Folder WHERE FolderId = ?"), {statement.FolderId}).isValid())
        throw ExpenseStatementRefused(QStringLiteral("پرونده مشخص نشده است."));
    const QString stamp = TLib::UserInfo();
    qint64 key = statement.FaktorId;
    if (key == 0) {
        // The helper chooses the key and hands it to the lambda as k; the insert has to store
        // exactly that value, since it is also what saveHeader returns.
        key = db::insertWithNewKey(d, QStringLiteral("FaktorId"), QStringLiteral("Faktor"), [&](qint64 k) {
            d.exec(QStringLiteral("INSERT INTO Faktor (FaktorId, FaktorDate, FolderId, CreateInfo, EditInfo) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {k, statement.FaktorDate, statement.FolderId, stamp, stamp});
        });
    } else if (d.exec(QStringLiteral("UPDATE Faktor SET FaktorDate = ?, FolderId = ?, EditInfo = ? WHERE FaktorId = ?"),
                      {statement.FaktorDate, statement.FolderId, stamp, key})
                   .numRowsAffected() == 0) {
        // No row matched the key: the statement was deleted after it had been opened. It is not
        // inserted again.
        throw ExpenseStatementRefused(QStringLiteral("صورت هزینه پیدا نشد."));
    }
    t.commit();
    return int(key);
}

qint64 saveLine(db::Database &d, int faktorId, const DirectPayment &payment,
                const DirectPaymentData::InvoiceAmounts &amounts, qint64 generalFolderId)
{
    db::Transaction t(d);
    // Locked before the payment is touched, because the triggers that rebuild the sums may run on
    // the writes that follow.
    if (!lockStatement(d, faktorId))
        throw ExpenseStatementRefused(QStringLiteral("صورت هزینه پیدا نشد."));
    // Decided from the key the caller gave; the id returned by save is set in both cases and could
    // no longer tell a new line from a changed one.
    const bool isNew = payment.DirectPaymentId == 0;
    const qint64 id = DirectPaymentData::save(
        d, payment, isNew ? DirectPaymentData::Opened::New : DirectPaymentData::Opened::ToEdit, generalFolderId);
    // Comes after save, which does not write these columns and whose key is needed here for a new
    // line.
    DirectPaymentData::setInvoiceAmounts(d, id, amounts);
    // A changed line has its link already; a second one would list the same payment twice.
    if (isNew)
        d.exec(QStringLiteral("INSERT INTO FaktorDetails (FaktorId, DirectPaymentId) VALUES (?, ?)"), {faktorId, id});
    t.commit();
    return id;
}

bool removeLine(db::Database &d, int faktorId, qint64 paymentId)
{
    db::Transaction t(d);
    // Deleting the link is also the test that the payment belongs to this statement. With a
    // payment of another statement no link matches, and the function returns before its payment is
    // erased.
    if (!lockStatement(d, faktorId) ||
        d.exec(QStringLiteral("DELETE FROM FaktorDetails WHERE DirectPaymentId = ? AND FaktorId = ?"),
               {paymentId, faktorId})
                .numRowsAffected() == 0)
        return false;
    DirectPaymentData::erase(d, paymentId);
    t.commit();
    return true;
}

bool remove(db::Database &d, int faktorId)
{
    db::Transaction t(d);
    // With the lock held, saveLine cannot add a line between the check for lines and the deletion
    // below, as it waits for the same row.
    if (!lockStatement(d, faktorId))
        return false;
    if (d.scalar(QStringLiteral("SELECT 1 FROM FaktorDetails WHERE FaktorId = ?"), {faktorId}).isValid())
        throw ExpenseStatementRefused(hasLinesText());
    const bool gone = d.exec(QStringLiteral("DELETE FROM Faktor WHERE FaktorId = ?"), {faktorId}).numRowsAffected() > 0;
    t.commit();
    return gone;
}

std::optional<int> statementOfPayment(db::Database &d, qint64 paymentId)
{
    // MIN without grouping yields one row even when nothing matches, holding NULL, hence the test
    // for NULL besides the one for a missing value. Were a payment linked more than once, the
    // lowest statement number would be named.
    const QVariant v =
        d.scalar(QStringLiteral("SELECT MIN(FaktorId) FROM FaktorDetails WHERE DirectPaymentId = ?"), {paymentId});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

QString paymentOnStatementText(int faktorId)
{
    return QStringLiteral("این پرداخت ردیف صورت هزینه شماره %1 است و حذف آن فقط از همان صورت هزینه امکان پذیر است.")
        .arg(faktorId);
}

std::optional<FolderInfo> folderInfo(db::Database &d, qint64 folderId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT FolderId, MainPersonId, Name, Family, DarsadMosharekat FROM Folder "
                                        "WHERE FolderId = ?"),
                         {folderId});
    if (!q.next())
        return std::nullopt;
    FolderInfo f;
    f.FolderId = q.value(0).toLongLong();
    f.MainPersonId = q.value(1).toLongLong();
    f.Name = q.value(2).toString().trimmed();
    f.Family = q.value(3).toString().trimmed();
    // Left empty for NULL, so that a percentage not entered can be told from one of 0.
    if (!q.value(4).isNull())
        f.DarsadMosharekat = q.value(4).toInt();
    return f;
}

// Reads the row twice, because the DirectPayment struct does not carry the invoice amounts.
std::optional<StatementLine> readLine(db::Database &d, qint64 paymentId)
{
    const auto payment = DirectPaymentData::read(d, paymentId);
    if (!payment)
        return std::nullopt;
    StatementLine line{*payment, {}};
    QSqlQuery q = d.exec(QStringLiteral("SELECT FaktorAmount, FullAmount, BimehAmount, AzadAmount FROM DirectPayment "
                                        "WHERE DirectPaymentId = ?"),
                         {paymentId});
    if (q.next()) {
        // NULL stays an empty amount rather than 0, so saving the line again through saveLine
        // writes NULL back.
        const auto amount = [&](int c) {
            return q.value(c).isNull() ? std::nullopt : std::optional<qint64>(q.value(c).toLongLong());
        };
        line.amounts = {amount(0), amount(1), amount(2), amount(3)};
    }
    return line;
}

// Only builds the text and its named values; nothing runs here. A filter Through 1403/01/01 to
// 1403/01/31 with account 3 gives a BETWEEN condition and s.HesabId = :hesabId joined by AND, with
// the values :start, :end and :hesabId.
ListQuery listQuery(const ListFilter &filter)
{
    QStringList conditions;
    QVariantMap params;
    // A range of dates is compared as text: SQLite then walks the statements in key order, the
    // list's first order, and stops at its first page, instead of collecting a long range through
    // the date index and sorting all of it. PostgreSQL compares the column as text anyway and
    // plans with its statistics as before. A single day still goes through the date index.
    const QString ranged = QStringLiteral("CAST(f.FaktorDate AS TEXT)");
    switch (filter.dateOperator) {
    case DateOperator::None:
        break;
    case DateOperator::Equal:
        conditions << QStringLiteral("f.FaktorDate = :start");
        break;
    case DateOperator::After:
        conditions << ranged + QStringLiteral(" > :start");
        break;
    case DateOperator::Before:
        conditions << ranged + QStringLiteral(" < :start");
        break;
    case DateOperator::Through:
        // Both ends are included. The value :end is bound in this case alone, as no other
        // condition names it.
        conditions << ranged + QStringLiteral(" BETWEEN :start AND :end");
        params.insert(QStringLiteral(":end"), filter.end);
        break;
    }
    // Bound only when a condition uses it, so the values match the placeholders in the text.
    if (filter.dateOperator != DateOperator::None)
        params.insert(QStringLiteral(":start"), filter.start);
    if (filter.folderId) {
        conditions << QStringLiteral("f.FolderId = :folderId");
        params.insert(QStringLiteral(":folderId"), *filter.folderId);
    }
    if (filter.hesabId) {
        // The account comes from the left-joined sums, so this condition also drops statements
        // without lines, whose HesabId is NULL.
        conditions << QStringLiteral("s.HesabId = :hesabId");
        params.insert(QStringLiteral(":hesabId"), *filter.hesabId);
    }
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // A statement is listed once per account of its lines: the row's key names both. The sums
    // are kept per statement and account (FaktorSum, kept by triggers), so the list reads no lines.
    const QString sql =
        QStringLiteral("SELECT CAST(f.FaktorId AS VARCHAR(12)) || '-' || COALESCE(CAST(s.HesabId AS VARCHAR(12)), '') "
                       "AS RowKey, f.FaktorId, f.FaktorDate, f.FolderId, fo.Name, fo.Family, ft.FolderType, "
                       "s.SumFaktorAmount, s.SumAmount, h.Text AS HesabName, s.HesabId, f.CreateInfo, f.EditInfo "
                       "FROM Faktor f "
                       "LEFT JOIN FaktorSum s ON s.FaktorId = f.FaktorId "
                       "LEFT JOIN Folder fo ON fo.FolderId = f.FolderId "
                       "LEFT JOIN FolderType ft ON ft.FolderTypeId = fo.FolderTypeId "
                       "LEFT JOIN Hesab h ON h.HesabId = s.HesabId") +
        where;
    return ListQuery{sql, params, QStringLiteral("RowKey")};
}

} // namespace money::ExpenseStatementData
