/*
 * Treats a member's credit as the sum of the signed Variz lines of a year, with no separate
 * balance stored. payOut checks that sum under the lock the deposit run uses, then adds a negative
 * line and its log entry in one transaction. receiptRow reads a stored line back by the key payOut
 * returned.
 */
#include "money/data/CreditData.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/services/ServiceContext.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/ReceiptRow.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace money::CreditData {

QString overBalanceText()
{
    return QStringLiteral("مبلغ وارد شده بیشتر از مانده اعتبار است.");
}

// Credits count as positive and payments as negative: 900 and -400 leave 500. A member with no
// lines in the year has 0.
qint64 balance(db::Database &d, qint64 personCode, int year)
{
    return d
        .scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Variz WHERE Year = ? AND Person_Code = ?"),
                {year, personCode})
        .toLongLong();
}

// COALESCE keeps one missing name part from turning the whole joined name into null. No value is
// returned for an unknown person code.
std::optional<Holder> holder(db::Database &d, qint64 personCode)
{
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT FolderId, COALESCE(Name, '') || ' ' || COALESCE(Family, '') FROM Person "
                              "WHERE Person_Code = ?"),
               {personCode});
    if (!q.next())
        return std::nullopt;
    return Holder{q.value(0), q.value(1).toString()};
}

// Returns the key of the new line, or throws CreditRefused with nothing written. An amount below 1
// is refused first, since a negative one would be booked as a credit.
qint64 payOut(db::Database &d, const CashOut &p, const QString &formName, const QString &actionName)
{
    if (p.amount < 1)
        throw CreditRefused(QStringLiteral("مبلغ وارد نشده است."));
    db::Transaction tx(d);
    // the deposit run moves the same balances: both queue on its lock
    tx.lock(ServiceLocks::BankDeposit);
    // The balance is read only after the lock is held, as the one a screen shows may be out of
    // date. If two desks each pay 600 out of 1000, the second waits, then finds 400 and is
    // refused. Paying out the exact balance is allowed.
    if (p.amount > balance(d, p.personCode, p.year))
        throw CreditRefused(overBalanceText());
    const QString stamp = TLib::UserInfo();
    // RETURNING hands back the key from the insert itself, so no second query has to look for the
    // new line. The amount is negated here, so callers pass it as positive.
    const qint64 key =
        d.scalar(
             QStringLiteral("INSERT INTO Variz (Person_Code, KhadamatTypeId, HesabId, Date, Year, Amount, "
                            "Bestankar, VarizTitle, CreateInfo, EditInfo, SyncState) "
                            "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1) RETURNING VarizID"),
             {p.personCode, p.KhadamatTypeId, p.HesabId, p.Date, p.year, -p.amount, p.title.left(100), stamp, stamp})
            .toLongLong();
    const QVariant folder =
        d.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?"), {p.personCode});
    // Written before the commit and on the same connection, so a failure to log also keeps the
    // payment from being stored.
    LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("پرداخت از حساب اعتباري به مبلغ ") +
                                                QString::number(p.amount) + QStringLiteral(" در پرونده به شماره ") +
                                                folder.toString(),
                                        .Cmnt = QString::number(key),
                                        .TableName = QStringLiteral("Variz"),
                                        .TableIdName = QStringLiteral("VarizID"),
                                        .TableIdValue = key,
                                        .FormName = formName,
                                        .ActionName = actionName});
    tx.commit();
    return key;
}

QVariantMap receiptRow(db::Database &d, qint64 varizId)
{
    using R = ReceiptRow;
    // The member pointers are matched to the selected columns by position, so a column added to
    // the SELECT needs its pointer at the same place. The LEFT JOINs matter because payOut writes
    // lines with no OrderId, which an inner join on Orders would drop.
    const std::optional<ReceiptRow> row = readReceiptRow(
        d,
        QStringLiteral("SELECT v.VarizID, v.OrderId, v.VarizTitle, v.Person_Code, v.KhadamatTypeId, v.HesabId, "
                       "v.Date, v.Amount, v.Bestankar, v.Cmnt, v.Year, v.CreateInfo, v.EditInfo, k.Text, h.Text, "
                       "COALESCE(p.Name, '') || ' ' || COALESCE(p.Family, ''), o.OrderCode, ft.FolderType, "
                       "p.FolderId FROM Variz v "
                       "LEFT JOIN Person p ON p.Person_Code = v.Person_Code "
                       "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
                       "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                       "LEFT JOIN Orders o ON o.OrderId = v.OrderId "
                       "LEFT JOIN KhadamatType k ON k.KhadamatTypeId = v.KhadamatTypeId "
                       "LEFT JOIN Hesab h ON h.HesabId = v.HesabId WHERE v.VarizID = ?"),
        {varizId}, R::Of::CreditPayment,
        {&R::key, &R::OrderId, &R::VarizTitle, &R::Person_Code, &R::KhadamatTypeId, &R::HesabId, &R::Date, &R::Amount,
         &R::Bestankar, &R::Cmnt, &R::Year, &R::CreateInfo, &R::EditInfo, &R::KhadamatType, &R::Hesab, &R::PersonInfo,
         &R::OrderCode, &R::FolderType, &R::FolderId});
    // An unknown key gives an empty map, not an exception.
    return row ? receiptDataset(*row) : QVariantMap();
}

} // namespace money::CreditData
